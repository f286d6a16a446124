// The test text's UTF-16 form, made once.
#include "app/regex/test_text.h"

#include "text/gbk_text.h"

namespace regex {

std::shared_ptr<const std::u16string> TestText::utf16() const
{
    std::call_once(converted_, [this] {
        if (givenUtf16_) {
            // Shared as it is unless a NUL cuts it short.
            const std::size_t nul = givenUtf16_->find(u'\0');
            utf16_ = nul == std::u16string::npos ? givenUtf16_
                                                 : std::make_shared<const std::u16string>(givenUtf16_->substr(0, nul));
            return;
        }
        const std::string& bytes = *gbk_;
        utf16_ = std::make_shared<const std::u16string>(
            text::gbkToUtf16(std::string_view(bytes).substr(0, bytes.find('\0'))));
    });
    return utf16_;
}

} // namespace regex
