// The GBK codec as it was before GB18030 (code page 936 only, "?" for everything else),
// kept unchanged as the codec benchmark's baseline.
#include "bench/baseline_gbk_codec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace baseline {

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
    return static_cast<char16_t>(static_cast<unsigned char>(output[0]) | (static_cast<unsigned char>(output[1]) << 8));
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
        return tables;               // ASCII only: every other byte decodes to "?"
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

// Most test texts are mostly ASCII: runs of bytes below 0x80 are widened (or narrowed) 16 at
// a time, and only the other characters go through the tables.
namespace {

// Widens the ASCII bytes at the start of `bytes` into `out`; returns how many it took
// (a multiple of 16; the caller handles the rest one by one).
size_t widenAsciiRun(const unsigned char* bytes, size_t length, char16_t* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        if (_mm_movemask_epi8(chunk) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#else
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
        for (size_t k = 0; k < 8; ++k)
            out[i + k] = bytes[i + k];
    }
#endif
    return i;
}

// Narrows the UTF-16 units below 0x80 at the start of `units` into `out`; returns how many
// it took (a multiple of 8).
size_t narrowAsciiRun(const char16_t* units, size_t length, char* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 8 <= length; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(chunk, chunk));
    }
#else
    for (; i + 4 <= length; i += 4) {
        if ((units[i] | units[i + 1] | units[i + 2] | units[i + 3]) >= 0x80)
            break;
        for (size_t k = 0; k < 4; ++k)
            out[i + k] = static_cast<char>(units[i + k]);
    }
#endif
    return i;
}

} // namespace

size_t decodeGbkInto(std::string_view gbk, char16_t* result)
{
    const GbkTables& t = tables();
    size_t out = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const size_t length = gbk.size();
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            const size_t run = widenAsciiRun(bytes + i, length - i, result + out);
            if (run > 0) {
                i += run - 1;
                out += run;
                continue;
            }
            result[out++] = byte;
            continue;
        }
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < length) {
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
    return out;
}

void appendUtf16AsGbk(std::string& result, std::u16string_view text)
{
    const GbkTables& t = tables();
    // At most two bytes per unit; the true size is set at the end.
    const size_t kept = result.size();
    result.resize(kept + text.size() * 2);
    char* out = result.data() + kept;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            const size_t run = narrowAsciiRun(text.data() + i, length - i, out);
            if (run > 0) {
                i += run - 1;
                out += run;
                continue;
            }
            *out++ = static_cast<char>(unit);
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i; // a character beyond the BMP: GBK has none of these
        const uint16_t code = t.encode[unit];
        if (code == 0) {
            *out++ = '?';
        } else if (code < 0x100) {
            *out++ = static_cast<char>(code);
        } else {
            *out++ = static_cast<char>(code >> 8);
            *out++ = static_cast<char>(code & 0xFF);
        }
    }
    result.resize(static_cast<size_t>(out - result.data()));
}

} // namespace baseline
