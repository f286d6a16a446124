# Fails when a source above the platform layer includes one of the platform's private headers
# (platform/detail/). Tests and benchmarks of the layer may; the application and the toolkit
# must go through the public headers.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/toolkit/*.h ${SOURCE_DIR}/toolkit/*.cpp
     ${SOURCE_DIR}/text/*.h ${SOURCE_DIR}/text/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "#include [\"<]platform/detail/")
  if(lines)
    list(APPEND offenders "${source}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "Private platform headers included from above the platform:\n${report}")
endif()
