// Program text (GBK bytes) to Qt's strings and back: the one conversion every layer above
// the text library uses where a text meets Qt (widgets, fonts, file names).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The whole text, NUL bytes included; a byte or byte pair GBK does not define becomes "?"
// each (see gbkToUtf16).
QString toQString(std::string_view gbk);
// Characters GBK cannot hold become "?".
std::string toGbk(const QString& text);

} // namespace platform
