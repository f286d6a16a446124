// Table-driven codec of the program's text. GBK characters go through two flat tables (see
// code_tables.h); GB18030's four-byte characters and the few pairs code page 936 leaves
// undefined take a slower path whose tables are built the first time one of them is met.
#include "text/gbk_text.h"

#include "text/code_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

using detail::ExtendedTables;
using detail::kUnmapped;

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

namespace {

constexpr bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Appends the surrogate pair of the supplementary character `c`.
char16_t* writeSupplementary(char16_t* out, char32_t c)
{
    c -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (c >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    return out + 2;
}

// Decodes the character at bytes[i], which is not ASCII and is no GBK pair;
// returns the number of bytes it took.
size_t decodeOther(const unsigned char* bytes, size_t i, size_t length, char16_t*& out)
{
    const unsigned char byte = bytes[i];
    if (isGbkLeadByte(byte) && i + 1 < length) {
        const unsigned char next = bytes[i + 1];
        if (detail::isFourByteDigit(next)) {
            if (i + 3 < length && isFourByteCharacter(bytes + i)) {
                const std::uint32_t index = detail::fourByteIndex(bytes + i);
                if (index < detail::kFourByteBmpCount)
                    *out++ = detail::extendedTables().fourByte[index];
                else
                    out = writeSupplementary(out, 0x10000 + (index - detail::kFourBytePlanesStart));
                return 4;
            }
        } else if (isTrailByte(next)) {
            const char16_t unit = detail::extendedTables().twoByte[(byte << 8) | next];
            if (unit != kUnmapped) {
                *out++ = unit;
                return 2;
            }
        }
    }
    const char16_t single = detail::gbkTables().decode[byte];
    *out++ = single != kUnmapped ? single : u'?';
    return 1;
}

} // namespace

bool isFourByteCharacter(const unsigned char* bytes)
{
    if (!isGbkLeadByte(bytes[0]) || !detail::isFourByteDigit(bytes[1]) || !isGbkLeadByte(bytes[2])
        || !detail::isFourByteDigit(bytes[3]))
        return false;
    const std::uint32_t index = detail::fourByteIndex(bytes);
    return index < detail::kFourByteBmpCount
        || (index >= detail::kFourBytePlanesStart && index - detail::kFourBytePlanesStart < 0x100000);
}

size_t characterLength(std::string_view text, size_t at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (!isGbkLeadByte(bytes[at]) || at + 1 >= text.size())
        return 1;
    if (at + 3 < text.size() && isFourByteCharacter(bytes + at))
        return 4;
    return 2;
}

size_t decodedLength(std::string_view text, size_t at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (!isGbkLeadByte(bytes[at]) || at + 1 >= text.size())
        return 1;
    if (at + 3 < text.size() && isFourByteCharacter(bytes + at))
        return 4;
    return isTrailByte(bytes[at + 1]) ? 2 : 1;
}

std::string withEuroPairs(std::string text)
{
    const size_t lone = [&text] {
        size_t count = 0;
        for (size_t i = 0; i < text.size(); i += characterLength(text, i))
            count += text[i] == '\x80';
        return count;
    }();
    if (lone == 0)
        return text;
    std::string result;
    result.reserve(text.size() + lone);
    for (size_t i = 0; i < text.size();) {
        const size_t length = characterLength(text, i);
        if (text[i] == '\x80')
            result.append("\xA2\xE3");
        else
            result.append(text, i, length);
        i += length;
    }
    return result;
}

size_t decodeGbkInto(std::string_view gbk, char16_t* result)
{
    const detail::GbkTables& t = detail::gbkTables();
    char16_t* out = result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const size_t length = gbk.size();
    size_t i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {
            const size_t run = widenAsciiRun(bytes + i, length - i, out);
            if (run > 0) {
                i += run;
                out += run;
            } else {
                *out++ = bytes[i++];
            }
            continue;
        }
        // A run of two-byte characters, the bulk of a Chinese text, without a branch on ASCII.
        while (i + 1 < length && bytes[i] >= 0x81) {
            const char16_t unit = t.decode[(bytes[i] << 8) | bytes[i + 1]];
            if (unit == kUnmapped)
                break;
            *out++ = unit;
            i += 2;
        }
        if (i < length && bytes[i] >= 0x80)
            i += decodeOther(bytes, i, length, out);
    }
    return static_cast<size_t>(out - result);
}

std::u16string gbkToUtf16(std::string_view gbk)
{
    std::u16string result;
    result.resize(gbk.size());
    result.resize(decodeGbkInto(gbk, result.data()));
    return result;
}

void appendUtf16AsGbk(std::string& result, std::u16string_view text)
{
    const detail::GbkTables& t = detail::gbkTables();
    // Two bytes per unit cover everything but the BMP's four-byte characters; room for those
    // is made as they come.
    const size_t kept = result.size();
    result.resize(kept + text.size() * 2);
    char* out = result.data() + kept;
    const char16_t* units = text.data();
    const size_t length = text.size();
    size_t i = 0;
    const auto writeFourBytes = [&out](std::uint32_t index) {
        out[0] = static_cast<char>(0x81 + index / 12600);
        out[1] = static_cast<char>(0x30 + index / 1260 % 10);
        out[2] = static_cast<char>(0x81 + index / 10 % 126);
        out[3] = static_cast<char>(0x30 + index % 10);
        out += 4;
    };
    while (i < length) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            const size_t run = narrowAsciiRun(units + i, length - i, out);
            if (run > 0) {
                i += run;
                out += run;
            } else {
                *out++ = static_cast<char>(units[i++]);
            }
            continue;
        }
        // A run of two-byte characters.
        std::uint16_t code;
        while (i < length && (code = t.encode[units[i]]) >= 0x100) {
            out[0] = static_cast<char>(code >> 8);
            out[1] = static_cast<char>(code & 0xFF);
            out += 2;
            ++i;
        }
        if (i == length || units[i] < 0x80)
            continue;
        const char16_t other = units[i];
        if (t.encode[other] != 0) {
            *out++ = static_cast<char>(t.encode[other]);
            ++i;
        } else if (other >= 0xD800 && other <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00
                   && units[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((other - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            writeFourBytes(detail::kFourBytePlanesStart + (c - 0x10000));
            i += 2;
        } else if (other >= 0xD800 && other <= 0xDFFF) {
            *out++ = '?'; // a lone surrogate is no character
            ++i;
        } else {
            const std::uint32_t extended = detail::extendedTables().encode[other];
            if (extended == 0) {
                *out++ = '?';
            } else if (extended & ExtendedTables::kFourByteFlag) {
                // Four bytes for one unit: keep two bytes of room for every unit still to come.
                const size_t used = static_cast<size_t>(out - result.data());
                const size_t needed = used + 4 + 2 * (length - i - 1);
                if (needed > result.size()) {
                    result.resize(std::max(needed, result.size() + result.size() / 4));
                    out = result.data() + used;
                }
                writeFourBytes(extended & ~ExtendedTables::kFourByteFlag);
            } else {
                out[0] = static_cast<char>(extended >> 8);
                out[1] = static_cast<char>(extended & 0xFF);
                out += 2;
            }
            ++i;
        }
    }
    result.resize(static_cast<size_t>(out - result.data()));
}

std::string utf16ToGbk(std::u16string_view text)
{
    std::string result;
    appendUtf16AsGbk(result, text);
    return result;
}

} // namespace text
