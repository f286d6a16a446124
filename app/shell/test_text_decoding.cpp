// Decoding a test-text file: a UTF-8 decoder that either checks strictly (no overlong forms,
// no surrogates, nothing above U+10FFFF) or replaces what is malformed, and UTF-16 with
// either byte order.
#include "app/shell/test_text_decoding.h"

#include "text/gbk_text.h"

#include <algorithm>
#include <string_view>

namespace shell {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

void appendCodePoint(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Decodes `bytes` as UTF-8 into `out`, or only checks them when `out` is null. Strict: false
// at the first malformed sequence. Otherwise each malformed byte becomes "?" and is counted
// in `malformed`. `multiByte` tells whether any character took more than one byte.
bool decodeUtf8(std::string_view bytes, bool strict, std::u16string* out, bool& multiByte, std::size_t& malformed)
{
    if (out)
        out->reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // A run of ASCII goes across as it is.
        const std::size_t asciiStart = i;
        while (i < n && p[i] < 0x80)
            ++i;
        if (out)
            for (std::size_t k = asciiStart; k < i; ++k)
                out->push_back(static_cast<char16_t>(p[k]));
        if (i == n)
            break;
        const unsigned char lead = p[i];
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = p[i + k];
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= minimum && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!valid) {
            if (strict)
                return false;
            if (out)
                out->push_back(u'?');
            ++malformed;
            ++i;
            continue;
        }
        multiByte = true;
        if (out)
            appendCodePoint(*out, c);
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::u16string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string out;
    out.resize(bytes.size() / 2); // an odd last byte is no character
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t k = 0; k < out.size(); ++k) {
        const unsigned char a = p[2 * k];
        const unsigned char b = p[2 * k + 1];
        out[k] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return out;
}

// The program text of `text` up to its first zero character, and how many units became "?"
// (lone surrogates, the only UTF-16 that holds no character).
DecodedTestText toGbkText(std::u16string text, TestTextEncoding encoding)
{
    const std::size_t zero = text.find(u'\0');
    if (zero != std::u16string::npos)
        text.resize(zero);
    const auto questionMarksBefore = static_cast<std::size_t>(std::count(text.begin(), text.end(), u'?'));
    DecodedTestText decoded;
    decoded.encoding = encoding;
    decoded.text = text::utf16ToGbk(text);
    text = {}; // released before counting on the GBK text
    const auto questionMarksAfter = static_cast<std::size_t>(std::count(decoded.text.begin(), decoded.text.end(), '?'));
    decoded.replaced = questionMarksAfter - questionMarksBefore;
    return decoded;
}

// UTF-8 into program text a megabyte at a time, so that the text never exists whole as UTF-16. A
// piece ends before a byte that starts a character (after at most three continuation bytes,
// which are then strays in any case), so it decodes as it would within the whole.
DecodedTestText utf8ToGbkText(std::string_view bytes, TestTextEncoding encoding)
{
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    DecodedTestText decoded;
    decoded.encoding = encoding;
    decoded.text.reserve(bytes.size()); // GB18030 rarely takes more bytes than UTF-8
    std::u16string wide;
    bool multiByte = false;
    for (std::size_t from = 0; from < bytes.size();) {
        std::size_t end = std::min(bytes.size(), from + kPieceBytes);
        for (int back = 0; back < 3 && end < bytes.size() && end > from + 1
             && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80;
             ++back)
            --end;
        wide.clear();
        decodeUtf8(bytes.substr(from, end - from), false, &wide, multiByte, decoded.replaced);
        text::appendUtf16AsGbk(decoded.text, wide);
        from = end;
    }
    return decoded;
}

} // namespace

DecodedTestText decodeTestText(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF")) {
        const bool bigEndian = view[0] == '\xFE';
        std::u16string text = decodeUtf16(view.substr(2), bigEndian);
        bytes = {};
        return toGbkText(std::move(text),
                         bigEndian ? TestTextEncoding::Utf16BigEndian : TestTextEncoding::Utf16LittleEndian);
    }
    // The other forms end at the first zero byte.
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    bool multiByte = false;
    std::size_t malformed = 0;
    const bool marked = std::string_view(bytes).starts_with(kUtf8Mark);
    if (marked || (decodeUtf8(bytes, true, nullptr, multiByte, malformed) && multiByte)) {
        // Before the first zero byte there is no zero character.
        return utf8ToGbkText(std::string_view(bytes).substr(marked ? kUtf8Mark.size() : 0),
                             marked ? TestTextEncoding::Utf8WithMark : TestTextEncoding::Utf8);
    }
    // Code page 936's lone 0x80 (the euro sign) becomes GB18030's pair for it.
    DecodedTestText decoded;
    decoded.text = text::withEuroPairs(std::move(bytes));
    return decoded;
}

} // namespace shell
