// Table-driven GBK codec. The tables are filled once from the C library's CP936 converter
// and then used without any further iconv call, which keeps conversion of large texts fast
// and independent of the process locale.
#include "gbk_text.h"

#include <array>
#include <iconv.h>
#include <memory>

namespace {

constexpr char16_t kUnmapped = 0;

struct GbkTables {
    // decode[(lead << 8) | trail] for two-byte codes, decode[byte] for single bytes.
    std::array<char16_t, 65536> decode{};
    // encode[unit]: the GBK code (one byte when below 0x100), 0 when GBK cannot hold it.
    std::array<uint16_t, 65536> encode{};
};

char16_t convertWithIconv(iconv_t converter, const unsigned char* bytes, size_t length)
{
    char input[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
    char output[8] = {};
    char* in = input;
    char* out = output;
    size_t inLeft = length;
    size_t outLeft = sizeof output;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0
        || sizeof output - outLeft != 2)
        return kUnmapped;
    return static_cast<char16_t>(static_cast<unsigned char>(output[0])
                                 | (static_cast<unsigned char>(output[1]) << 8));
}

std::unique_ptr<GbkTables> buildTables()
{
    auto tables = std::make_unique<GbkTables>();
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        tables->decode[byte] = static_cast<char16_t>(byte);
        tables->encode[byte] = static_cast<uint16_t>(byte);
    }
    iconv_t converter = iconv_open("UTF-16LE", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return tables; // ASCII only: every other byte decodes to "?"
    const unsigned char euro = 0x80; // code page 936 maps the single byte 0x80 to the euro sign
    if (char16_t unit = convertWithIconv(converter, &euro, 1); unit != kUnmapped) {
        tables->decode[euro] = unit;
        tables->encode[unit] = euro;
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char16_t unit = convertWithIconv(converter, pair, 2);
            if (unit == kUnmapped || (unit >= 0xD800 && unit <= 0xDFFF))
                continue;
            const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
            tables->decode[code] = unit;
            if (tables->encode[unit] == 0)
                tables->encode[unit] = code;
        }
    }
    iconv_close(converter);
    return tables;
}

const GbkTables& tables()
{
    static const std::unique_ptr<GbkTables> instance = buildTables();
    return *instance;
}

} // namespace

std::u16string gbkToUtf16(std::string_view gbk)
{
    const GbkTables& t = tables();
    std::u16string result;
    result.resize(gbk.size());
    size_t out = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const size_t length = gbk.size();
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            result[out++] = byte;
            continue;
        }
        if (isGbkLeadByte(byte) && i + 1 < length) {
            const char16_t unit = t.decode[(byte << 8) | bytes[i + 1]];
            if (unit != kUnmapped) {
                result[out++] = unit;
                ++i;
                continue;
            }
        }
        const char16_t single = t.decode[byte];
        result[out++] = single != kUnmapped ? single : u'?';
    }
    result.resize(out);
    return result;
}

std::string utf16ToGbk(std::u16string_view text)
{
    const GbkTables& t = tables();
    std::string result;
    result.reserve(text.size() * 2);
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            result.push_back(static_cast<char>(unit));
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF)
            ++i; // a character beyond the BMP: GBK has none of these
        const uint16_t code = t.encode[unit];
        if (code == 0) {
            result.push_back('?');
        } else if (code < 0x100) {
            result.push_back(static_cast<char>(code));
        } else {
            result.push_back(static_cast<char>(code >> 8));
            result.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return result;
}
