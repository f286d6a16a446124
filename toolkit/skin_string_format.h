// SkinStringFormat: how text is laid out in its box — horizontal and vertical alignment,
// trimming of text that does not fit, the hotkey prefix "&" and the format flags. The edit
// keeps one for measuring and drawing its text; drawText makes one per call.
#pragma once

#include <cstdint>

namespace toolkit {

enum class StringAlignment : int { Near = 0, Center = 1, Far = 2 };

// Where a control's text sits in its box: the horizontal alignment is the value mod 3 (near,
// centre, far); 0..2 keep the text at the top, 3..5 centre it vertically.
enum class TextAlignment : int {
    NearTop = 0,
    CenterTop = 1,
    FarTop = 2,
    NearMiddle = 3,
    CenterMiddle = 4,
    FarMiddle = 5,
};

// What happens to text that does not fit its box.
enum class StringTrimming : int {
    None = 0,
    Character = 1,         // cut after the last character that fits
    Word = 2,              // cut after the last word that fits
    EllipsisCharacter = 3, // as Character, ending in an ellipsis
    EllipsisWord = 4,      // as Word, ending in an ellipsis
    EllipsisPath = 5,      // ellipsis in the middle, keeping the end of the text
};

// "&" before a character: 0 shows the "&"; 1 drops it and underlines the character;
// 2 drops it without underlining. "&&" stands for one "&" in modes 1 and 2.
enum class HotkeyPrefix : int { None = 0, Show = 1, Hide = 2 };

// Format flag bits, numbered as callers pass them. The layout honours those listed; the
// others are stored and have no effect.
namespace StringFormatFlag {
inline constexpr std::uint32_t DirectionRightToLeft = 0x0001; // near and far swap sides
inline constexpr std::uint32_t DirectionVertical = 0x0002;
inline constexpr std::uint32_t NoFitBlackBox = 0x0004;
inline constexpr std::uint32_t DisplayFormatControl = 0x0020;
inline constexpr std::uint32_t NoFontFallback = 0x0400;
inline constexpr std::uint32_t MeasureTrailingSpaces = 0x0800; // trailing blanks count in widths
inline constexpr std::uint32_t NoWrap = 0x1000;                // one line per paragraph
inline constexpr std::uint32_t LineLimit = 0x2000;             // only lines that fit whole are shown
inline constexpr std::uint32_t NoClip = 0x4000;                // text may spill out of its box
} // namespace StringFormatFlag

class SkinStringFormat {
public:
    // An empty format, as before create(). Text functions treat it as genericDefault().
    SkinStringFormat() = default;

    // Near alignment, no trimming, no hotkey prefix, flags NoFitBlackBox | LineLimit |
    // NoClip: tight measurement, whole lines, no clipping.
    static SkinStringFormat genericTypographic();
    // Near alignment, character trimming, no hotkey prefix, no flags (wraps and clips).
    static SkinStringFormat genericDefault();

    // Makes this a fresh generic typographic format.
    void create();
    // Back to an empty format; harmless on an empty one.
    void release();
    bool isCreated() const { return created_; }

    // Each setter returns false, and changes nothing, for a value outside its range or on
    // an empty format.
    bool setAlignment(StringAlignment alignment);
    bool setLineAlignment(StringAlignment alignment);
    bool setTrimming(StringTrimming trimming);
    bool setHotkeyPrefix(HotkeyPrefix mode);
    bool setFlags(std::uint32_t flags);

    StringAlignment alignment() const { return alignment_; }
    StringAlignment lineAlignment() const { return lineAlignment_; }
    StringTrimming trimming() const { return trimming_; }
    HotkeyPrefix hotkeyPrefix() const { return hotkeyPrefix_; }
    std::uint32_t flags() const { return flags_; }
    bool hasFlag(std::uint32_t flag) const { return (flags_ & flag) != 0; }

    friend bool operator==(const SkinStringFormat&, const SkinStringFormat&) = default;

private:
    bool created_ = false;
    StringAlignment alignment_ = StringAlignment::Near;
    StringAlignment lineAlignment_ = StringAlignment::Near;
    StringTrimming trimming_ = StringTrimming::Character;
    HotkeyPrefix hotkeyPrefix_ = HotkeyPrefix::None;
    std::uint32_t flags_ = 0;
};

} // namespace toolkit
