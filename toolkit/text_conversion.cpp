// Text conversion at the toolkit's edges, cut at the first NUL as the platform's wide and
// narrow text always was.
#include "toolkit/text_conversion.h"

#include "text/gbk_text.h"

namespace toolkit {

std::u16string toWideText(std::string_view text)
{
    const std::size_t end = text.find('\0');
    return text::gbkToUtf16(end == std::string_view::npos ? text : text.substr(0, end));
}

std::string toAnsiText(std::u16string_view text)
{
    const std::size_t end = text.find(u'\0');
    return text::utf16ToGbk(end == std::u16string_view::npos ? text : text.substr(0, end));
}

} // namespace toolkit
