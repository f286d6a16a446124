// Text crossing between the program (GBK bytes, CR LF line breaks) and Qt's widgets
// (UTF-16, "\n" line breaks). Used only inside the platform layer, where text enters or
// leaves a control, a dialog, the clipboard or a file name.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QString toQString(std::string_view gbk);
std::string toGbk(const QString& text);

// Program text to screen lines: CR LF, a lone CR and a lone LF each become one "\n".
QString toScreenLines(std::string_view gbk);

// Screen text to program text: each line break ("\n", or Qt's paragraph and line
// separators U+2029 / U+2028) becomes CR LF.
std::string fromScreenLines(const QString& text);

// Text from outside the program (the clipboard): a lone LF becomes CR LF; CR LF and every
// other byte stay as they are.
std::string withCrLfLineBreaks(std::string gbk);

} // namespace platform
