// Program text (GB18030 bytes, see text/gbk_text.h) to Qt's strings and back, where a text
// meets Qt's widgets, fonts and file names. The toolkit's drawing converts to UTF-16 through
// toolkit/text_conversion.h.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The whole text, NUL bytes included; a byte or byte sequence that defines no character
// becomes one "?" per byte (see gbkToUtf16).
QString toQString(std::string_view gbk);
// Every character has a form; only a lone surrogate becomes "?" (see utf16ToGbk).
std::string toGbk(const QString& text);

} // namespace platform
