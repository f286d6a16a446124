// The test text's UTF-16 form, made once.
#include "app/regex/test_text.h"

#include "text/gbk_text.h"

namespace regex {

std::shared_ptr<const std::u16string> TestText::utf16() const
{
    std::call_once(converted_, [this] {
        // Up to the first NUL, as the engines read their texts.
        const std::string& bytes = *gbk_;
        utf16_ = std::make_shared<const std::u16string>(text::gbkToUtf16(std::string_view(bytes).substr(0, bytes.find('\0'))));
    });
    return utf16_;
}

} // namespace regex
