// The new engine's flag word as a typed set of options. The enumerators keep the bit values
// of the word, because generated snippets print the word as a number.
#pragma once

namespace regex {

enum class NewRegexFlag : int {
    DotAll = 1,       // "." also matches CR and LF
    MultiLine = 2,    // "^" and "$" also match at the start and end of every line
    SearchAnchor = 4, // "\G" matches where each search of the loop began
    IgnoreCase = 8,   // letters match regardless of case
    RightToLeft = 16, // matches are reported from the end of the text toward its start
    FreeSpacing = 32, // unescaped white space and "#" comments in the pattern are ignored
};

// A combination of NewRegexFlag values. Only the enumerators' bits can be set: a word from
// outside the program (fuzz input) comes in through withKnownBits.
class NewRegexFlags {
public:
    constexpr NewRegexFlags() = default;
    // Implicit, so that a single flag passes where a set is expected.
    constexpr NewRegexFlags(NewRegexFlag flag)
        : bits_(static_cast<int>(flag))
    { }

    // The flags among the bits of `word`; bits no flag has are dropped.
    static constexpr NewRegexFlags withKnownBits(int word)
    {
        NewRegexFlags flags;
        flags.bits_ = word & kKnownBits;
        return flags;
    }

    constexpr bool contains(NewRegexFlag flag) const { return (bits_ & static_cast<int>(flag)) != 0; }
    // The flag word as a number, as generated snippets print it.
    constexpr int toInt() const { return bits_; }

    constexpr NewRegexFlags& operator|=(NewRegexFlags other)
    {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr NewRegexFlags& operator&=(NewRegexFlags other)
    {
        bits_ &= other.bits_;
        return *this;
    }
    friend constexpr NewRegexFlags operator|(NewRegexFlags a, NewRegexFlags b) { return a |= b; }
    friend constexpr NewRegexFlags operator&(NewRegexFlags a, NewRegexFlags b) { return a &= b; }
    friend constexpr bool operator==(NewRegexFlags, NewRegexFlags) = default;

private:
    static constexpr int kKnownBits = 63;
    int bits_ = 0;
};

constexpr NewRegexFlags operator|(NewRegexFlag a, NewRegexFlag b)
{
    return NewRegexFlags(a) | b;
}

} // namespace regex
