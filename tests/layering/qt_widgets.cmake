# Fails when a source above the platform layer includes a QtWidgets header: only the platform
# meets Qt's widgets, the toolkit draws with QtGui and the application goes through the
# platform. QT_WIDGETS_DIR is the folder of Qt's widget headers, whose names are the ones
# looked for ("QWidget", "qwidget.h"), besides anything under "QtWidgets/".
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${QT_WIDGETS_DIR}")
  message(FATAL_ERROR "No folder of QtWidgets headers given (QT_WIDGETS_DIR='${QT_WIDGETS_DIR}')")
endif()
file(GLOB widgetHeaders RELATIVE ${QT_WIDGETS_DIR} ${QT_WIDGETS_DIR}/*)
if(NOT widgetHeaders)
  message(FATAL_ERROR "No QtWidgets headers found in ${QT_WIDGETS_DIR}")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/toolkit/*.h ${SOURCE_DIR}/toolkit/*.cpp
     ${SOURCE_DIR}/text/*.h ${SOURCE_DIR}/text/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST widgetHeaders)
      list(APPEND offenders "${source}: <${header}>")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "QtWidgets headers included from above the platform:\n${report}")
endif()
