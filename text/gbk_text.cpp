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

// Most test texts are mostly ASCII: runs of units below 0x80 are narrowed 8 at a time.
namespace {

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

// True when none of the eight units at `units` is ASCII.
bool noAscii(const char16_t* units)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128())) == 0;
#else
    for (size_t k = 0; k < 8; ++k)
        if (units[k] < 0x80)
            return false;
    return true;
#endif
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
    // One character by the general rule.
    const auto step = [&] {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            *out++ = byte;
            ++i;
            return;
        }
        if (byte >= 0x81 && i + 1 < length) {
            const char16_t unit = t.decode[(byte << 8) | bytes[i + 1]];
            if (unit != kUnmapped) {
                *out++ = unit;
                i += 2;
                return;
            }
        }
        i += decodeOther(bytes, i, length, out);
    };
    // Sixteen bytes at a time. A block of ASCII is widened in one store. Any other block,
    // as Chinese text mixes pairs with blanks, digits and punctuation at random, is decoded
    // without a branch per character: each byte is a lead byte when it is 0x80 or above and
    // the byte before it was no lead byte, one table read serves ASCII and pairs alike, and
    // the output position moves by a computed step. A block holding anything else (a byte or
    // pair GBK does not define, a four-byte character) is done again by the general rule.
    while (i + 17 <= length) {
#if defined(__SSE2__)
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int high = _mm_movemask_epi8(chunk);
        if (high == 0) {
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            i += 16;
            out += 16;
            continue;
        }
        if (high == 0xFFFF) {
            // Eight pairs, as in Chinese text without a break.
            unsigned undefined = 0;
            for (size_t j = 0; j < 16; j += 2) {
                const char16_t unit = t.decode[(bytes[i + j] << 8) | bytes[i + j + 1]];
                undefined |= static_cast<unsigned>(unit == kUnmapped);
                out[j / 2] = unit;
            }
            if (undefined == 0) {
                i += 16;
                out += 8;
                continue;
            }
        }
        // Which bytes are lead bytes follows from the high bits alone: a run of high bytes
        // starting on a character is lead, trail, lead, ... (its last byte, when the run is
        // odd, takes the byte after it as its trail). Runs starting at an even position are
        // found by adding their start bits, which carries through each of them.
        const auto highBits = static_cast<unsigned>(high);
        const unsigned runStarts = highBits & ~(highBits << 1);
        const unsigned oddRuns = (highBits + (runStarts & 0x5555u)) & highBits;
        const unsigned leads = ((highBits & ~oddRuns) & 0x5555u) | (oddRuns & 0xAAAAu);
        const unsigned seconds = (leads << 1) & 0xFFFFu;
        // The table index of every byte at once: the pair for a lead byte, the byte itself
        // otherwise.
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
        const __m128i zero = _mm_setzero_si128();
        const __m128i laneBits = _mm_set_epi16(128, 64, 32, 16, 8, 4, 2, 1);
        const auto leadLanes = [&](unsigned eight) {
            const __m128i bits = _mm_and_si128(_mm_set1_epi16(static_cast<short>(eight)), laneBits);
            return _mm_cmpeq_epi16(bits, laneBits);
        };
        const __m128i lowLeads = leadLanes(leads & 0xFF);
        const __m128i highLeads = leadLanes(leads >> 8);
        alignas(16) std::uint16_t indices[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(indices),
                        _mm_or_si128(_mm_and_si128(lowLeads, _mm_unpacklo_epi8(next, chunk)),
                                     _mm_andnot_si128(lowLeads, _mm_unpacklo_epi8(chunk, zero))));
        _mm_store_si128(reinterpret_cast<__m128i*>(indices + 8),
                        _mm_or_si128(_mm_and_si128(highLeads, _mm_unpackhi_epi8(next, chunk)),
                                     _mm_andnot_si128(highLeads, _mm_unpackhi_epi8(chunk, zero))));
        size_t written = 0;
        alignas(16) char16_t units[16];
        for (unsigned j = 0; j < 16; ++j) {
            const char16_t unit = t.decode[indices[j]];
            units[j] = unit;
            out[written] = unit; // never more units than bytes: within the buffer
            written += ((seconds >> j) & 1u) ^ 1u;
        }
        // A lead byte whose pair GBK does not define.
        const __m128i lowUndefined = _mm_and_si128(
            lowLeads, _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(units)), zero));
        const __m128i highUndefined = _mm_and_si128(
            highLeads, _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(units + 8)), zero));
        if (_mm_movemask_epi8(_mm_or_si128(lowUndefined, highUndefined)) != 0) {
            for (const size_t end = i + 16; i < end;)
                step();
            continue;
        }
        i += 16 + (leads >> 15);
        out += written;
#else
        const unsigned char* block = bytes + i;
        size_t written = 0;
        unsigned lead = 0;
        unsigned undefined = 0;
        for (size_t j = 0; j < 16; ++j) {
            const unsigned second = lead;
            const unsigned byte = block[j];
            lead = (byte >> 7) & (second ^ 1u);
            const unsigned pairIndex = (byte << 8) | block[j + 1];
            const char16_t unit = t.decode[byte ^ ((pairIndex ^ byte) & (0u - lead))];
            undefined |= lead & static_cast<unsigned>(unit == kUnmapped);
            out[written] = unit; // never more units than bytes: within the buffer
            written += second ^ 1u;
        }
        if (undefined != 0) {
            for (const size_t end = i + 16; i < end;)
                step();
            continue;
        }
        i += 16 + lead;
        out += written;
#endif
    }
    while (i < length)
        step();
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
        // Eight units at a time: ASCII narrowed in one store, anything else (Chinese mixed
        // with ASCII) without a branch per character: one table read each, two bytes always
        // written (an ASCII character's second one is overwritten by the next) and the output
        // moved by a computed step. A block holding a character GBK lacks is done again one
        // unit at a time.
        if (i + 8 <= length) {
            if (const size_t run = narrowAsciiRun(units + i, length - i, out); run > 0) {
                i += run;
                out += run;
                continue;
            }
            if (noAscii(units + i)) {
                // Eight pairs, as in Chinese text without a break.
                unsigned single = 0;
                for (size_t j = 0; j < 8; ++j) {
                    const std::uint16_t code = t.encode[units[i + j]];
                    single |= static_cast<unsigned>(code <= 0xFF);
                    out[2 * j] = static_cast<char>(code >> 8);
                    out[2 * j + 1] = static_cast<char>(code & 0xFF);
                }
                if (single == 0) {
                    i += 8;
                    out += 16;
                    continue;
                }
            }
            size_t written = 0;
            unsigned undefined = 0;
            for (size_t j = 0; j < 8; ++j) {
                const char16_t unit = units[i + j];
                const std::uint16_t code = t.encode[unit];
                undefined |= static_cast<unsigned>(code == 0) & static_cast<unsigned>(unit != 0);
                const unsigned pair = code > 0xFF;
                out[written] = static_cast<char>(code >> (pair * 8));
                out[written + 1] = static_cast<char>(code & 0xFF);
                written += 1 + pair;
            }
            if (undefined == 0) {
                i += 8;
                out += written;
                continue;
            }
        }
        // One character by the general rule.
        const char16_t other = units[i];
        if (const std::uint16_t code = t.encode[other]; code != 0 || other == 0) {
            if (code > 0xFF)
                *out++ = static_cast<char>(code >> 8);
            *out++ = static_cast<char>(code & 0xFF);
            ++i;
            continue;
        }
        if (other >= 0xD800 && other <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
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
