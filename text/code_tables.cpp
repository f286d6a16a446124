// Building the codec's tables from the C library's converters, in bulk conversions: a call
// per code would cost a good part of the program's start. Code page 936 is read at the first
// conversion; GB18030's additions the first time a character outside GBK is met, so a start
// with GBK text never pays for them.
#include "text/code_tables.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>
#include <vector>

namespace text::detail {

namespace {

// Both forms of the euro sign: code page 936's single byte and GB18030's pair, which is
// the one written so that the sign survives in a GB18030 text.
constexpr unsigned char kEuroByte = 0x80;
constexpr std::uint16_t kEuroPair = 0xA2E3;
constexpr char16_t kEuro = u'\u20AC';

std::atomic<bool> extendedBuilt{false};

// Every two-byte code with a lead byte, lead-major, as one string for a bulk conversion.
std::string allPairs()
{
    std::string pairs;
    pairs.reserve(126 * 190 * 2);
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) {
                pairs.push_back(static_cast<char>(lead));
                pairs.push_back(static_cast<char>(trail));
            }
    return pairs;
}

std::uint16_t pairCode(const std::string& pairs, size_t index)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(pairs[2 * index]) << 8)
                                      | static_cast<unsigned char>(pairs[2 * index + 1]));
}

// Converts `codes` (each `width` bytes) from `charset` in one pass: one call per run of
// codes the converter accepts rather than one per code. A code the converter rejects, or one
// beyond the BMP or in the surrogate range, gives kUnmapped.
std::vector<char16_t> convertCodes(const char* charset, const std::string& codes, size_t width)
{
    const size_t count = codes.size() / width;
    std::vector<char32_t> wide(count);
    std::vector<char16_t> units(count, kUnmapped);
    iconv_t converter = iconv_open("UTF-32LE", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return units;
    char* in = const_cast<char*>(codes.data());
    size_t inLeft = codes.size();
    char* out = reinterpret_cast<char*>(wide.data());
    size_t outLeft = wide.size() * sizeof(char32_t);
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        // A rejected code: skip it and leave its slot unmapped.
        const size_t skip = std::min(width, inLeft);
        in += skip;
        inLeft -= skip;
        std::memset(out, 0, sizeof(char32_t));
        out += sizeof(char32_t);
        outLeft -= sizeof(char32_t);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    for (size_t k = 0; k < count; ++k)
        if (wide[k] < 0x10000 && (wide[k] < 0xD800 || wide[k] > 0xDFFF))
            units[k] = static_cast<char16_t>(wide[k]);
    return units;
}

std::unique_ptr<GbkTables> buildGbkTables()
{
    auto tables = std::make_unique<GbkTables>();
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        tables->decode[byte] = static_cast<char16_t>(byte);
        tables->encode[byte] = static_cast<uint16_t>(byte);
    }
    tables->decode[kEuroByte] = kEuro;
    tables->decode[kEuroPair] = kEuro;
    tables->encode[kEuro] = kEuroPair;
    const std::string pairs = allPairs();
    const std::vector<char16_t> pairUnits = convertCodes("CP936", pairs, 2);
    for (size_t k = 0; k < pairUnits.size(); ++k) {
        const char16_t unit = pairUnits[k];
        if (unit == kUnmapped)
            continue;
        const std::uint16_t code = pairCode(pairs, k);
        tables->decode[code] = unit;
        if (tables->encode[unit] == 0)
            tables->encode[unit] = code;
    }
    return tables;
}

// Codes whose private-use characters the C library's GB18030 gives no byte form (it follows
// the 2022 revision, which moved these codes to standard characters but kept the old
// characters' forms undefined). Putting the private-use characters back on the codes they
// are paired with keeps every BMP character encodable and each code decodable.
struct PrivateUseCode {
    std::uint32_t code; // two-byte code, or a four-byte linear index with kFourByteFlag
    char16_t unit;
};
// clang-format off
constexpr PrivateUseCode kPrivateUseCodes[] = {
    {0xFE51, u'\uE816'}, {0xFE52, u'\uE817'}, {0xFE53, u'\uE818'},
    {0xFE6C, u'\uE831'}, {0xFE76, u'\uE83B'}, {0xFE91, u'\uE855'},
    {ExtendedTables::kFourByteFlag | 19057, u'\uE81E'}, {ExtendedTables::kFourByteFlag | 19058, u'\uE826'},
    {ExtendedTables::kFourByteFlag | 19059, u'\uE82B'}, {ExtendedTables::kFourByteFlag | 19060, u'\uE82C'},
    {ExtendedTables::kFourByteFlag | 19061, u'\uE832'}, {ExtendedTables::kFourByteFlag | 19062, u'\uE843'},
    {ExtendedTables::kFourByteFlag | 19063, u'\uE854'}, {ExtendedTables::kFourByteFlag | 19064, u'\uE864'},
    {ExtendedTables::kFourByteFlag | 39076, u'\uE78D'}, {ExtendedTables::kFourByteFlag | 39077, u'\uE78E'},
    {ExtendedTables::kFourByteFlag | 39078, u'\uE78F'}, {ExtendedTables::kFourByteFlag | 39079, u'\uE790'},
    {ExtendedTables::kFourByteFlag | 39080, u'\uE791'}, {ExtendedTables::kFourByteFlag | 39081, u'\uE792'},
    {ExtendedTables::kFourByteFlag | 39082, u'\uE793'}, {ExtendedTables::kFourByteFlag | 39083, u'\uE794'},
    {ExtendedTables::kFourByteFlag | 39084, u'\uE795'}, {ExtendedTables::kFourByteFlag | 39085, u'\uE796'},
};
// clang-format on

std::unique_ptr<ExtendedTables> buildExtendedTables()
{
    const GbkTables& gbk = gbkTables();
    auto tables = std::make_unique<ExtendedTables>();

    const std::string pairs = allPairs();
    const std::vector<char16_t> pairUnits = convertCodes("GB18030", pairs, 2);
    for (size_t k = 0; k < pairUnits.size(); ++k) {
        const std::uint16_t code = pairCode(pairs, k);
        if (gbk.decode[code] == kUnmapped)
            tables->twoByte[code] = pairUnits[k];
    }

    std::string quads(kFourByteBmpCount * 4, '\0');
    for (std::uint32_t index = 0; index < kFourByteBmpCount; ++index) {
        quads[4 * index] = static_cast<char>(0x81 + index / 12600);
        quads[4 * index + 1] = static_cast<char>(0x30 + index / 1260 % 10);
        quads[4 * index + 2] = static_cast<char>(0x81 + index / 10 % 126);
        quads[4 * index + 3] = static_cast<char>(0x30 + index % 10);
    }
    const std::vector<char16_t> quadUnits = convertCodes("GB18030", quads, 4);
    std::copy(quadUnits.begin(), quadUnits.end(), tables->fourByte.begin());

    for (const PrivateUseCode& fix : kPrivateUseCodes) {
        if (gbk.encode[fix.unit] != 0)
            continue;
        if (fix.code & ExtendedTables::kFourByteFlag) {
            char16_t& slot = tables->fourByte[fix.code & ~ExtendedTables::kFourByteFlag];
            if (slot == kUnmapped)
                slot = fix.unit;
        } else if (gbk.decode[fix.code] == kUnmapped) {
            tables->twoByte[fix.code] = fix.unit;
        }
    }

    // Encoding: code page 936 first (the base table), then GB18030's pairs, then four bytes.
    for (std::uint32_t code = 0x8100; code < 0x10000; ++code) {
        const char16_t unit = tables->twoByte[code];
        if (unit != kUnmapped && gbk.encode[unit] == 0 && tables->encode[unit] == 0)
            tables->encode[unit] = code;
    }
    for (std::uint32_t index = 0; index < kFourByteBmpCount; ++index) {
        const char16_t unit = tables->fourByte[index];
        if (unit != kUnmapped && gbk.encode[unit] == 0 && tables->encode[unit] == 0)
            tables->encode[unit] = ExtendedTables::kFourByteFlag | index;
    }
    extendedBuilt.store(true);
    return tables;
}

} // namespace

const GbkTables& gbkTables()
{
    static const std::unique_ptr<GbkTables> instance = buildGbkTables();
    return *instance;
}

const ExtendedTables& extendedTables()
{
    static const std::unique_ptr<ExtendedTables> instance = buildExtendedTables();
    return *instance;
}

bool extendedTablesBuilt()
{
    return extendedBuilt.load();
}

} // namespace text::detail
