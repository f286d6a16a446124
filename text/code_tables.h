// The tables behind the codec of the program's text: code page 936 (GBK) built at the first
// conversion, and GB18030's additions built only once a character outside GBK turns up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace text::detail {

constexpr char16_t kUnmapped = 0;

// Four-byte codes: b1 0x81..0xFE, b2 0x30..0x39, b3 0x81..0xFE, b4 0x30..0x39, counted
// linearly. The BMP takes the first 39420 of them (up to 0x8431A439); the other planes start
// at 0x90308130 (U+10000) and run on linearly.
constexpr std::size_t kFourByteBmpCount = 39420;
constexpr std::uint32_t kFourBytePlanesStart = (0x90 - 0x81) * 12600;

constexpr bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

constexpr bool isFourByteDigit(unsigned char byte)
{
    return byte >= 0x30 && byte <= 0x39;
}

constexpr std::uint32_t fourByteIndex(const unsigned char* bytes)
{
    return ((bytes[0] - 0x81u) * 10 + (bytes[1] - 0x30u)) * 1260 + (bytes[2] - 0x81u) * 10 + (bytes[3] - 0x30u);
}

struct GbkTables {
    // decode[(lead << 8) | trail] for two-byte codes, decode[byte] for single bytes.
    std::array<char16_t, 65536> decode{};
    // encode[unit]: the GBK code (one byte when below 0x100), 0 when GBK cannot hold it.
    std::array<std::uint16_t, 65536> encode{};
};

struct ExtendedTables {
    // Two-byte codes code page 936 leaves undefined and GB18030 defines (the user-defined
    // areas, the vertical forms and a few ideographs).
    std::array<char16_t, 65536> twoByte{};
    // The BMP's four-byte codes by linear index.
    std::array<char16_t, kFourByteBmpCount> fourByte{};
    // encode[unit] for units GBK cannot hold: a two-byte code (below 0x10000) or the linear
    // index of a four-byte code plus kFourByteFlag.
    std::array<std::uint32_t, 65536> encode{};
    static constexpr std::uint32_t kFourByteFlag = 0x80000000u;
};

const GbkTables& gbkTables();
const ExtendedTables& extendedTables();
// Whether extendedTables() has been built yet (they are built on first use only).
bool extendedTablesBuilt();

} // namespace text::detail
