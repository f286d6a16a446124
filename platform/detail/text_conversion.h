// Line breaks of text crossing between the program (CR LF) and Qt's widgets ("\n"). Used
// only inside the platform layer, where text enters or leaves a control or the clipboard;
// the GBK <-> QString conversion itself is public (gbk_qstring.h).
#pragma once

#include "platform/gbk_qstring.h"

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// Program text to screen lines: CR LF, a lone CR and a lone LF each become one "\n".
QString toScreenLines(std::string_view gbk);

// Screen text to program text: each line break ("\n", or Qt's paragraph and line
// separators U+2029 / U+2028) becomes CR LF.
std::string fromScreenLines(const QString& text);

// Text from outside the program (the clipboard): a lone LF becomes CR LF; CR LF and every
// other byte stay as they are.
std::string withCrLfLineBreaks(std::string gbk);

} // namespace platform
