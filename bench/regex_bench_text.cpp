// Generator of the benchmark text. A small linear congruential generator keeps the text the
// same on every machine and run.
#include "bench/regex_bench_text.h"

namespace {

class Random {
public:
    explicit Random(std::uint32_t seed)
        : state_(seed)
    { }
    std::uint32_t below(std::uint32_t bound)
    {
        // Unsigned arithmetic wraps, so the state runs modulo 2^32; the low bits of such a
        // generator repeat with short periods, so they are shifted out before `% bound`, which
        // gives 0 to bound - 1.
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    std::uint32_t state_;
};

void appendWord(std::string& out, Random& random)
{
    // Two to nine lowercase letters.
    const std::uint32_t length = 2 + random.below(8);
    for (std::uint32_t i = 0; i < length; ++i)
        out.push_back(static_cast<char>('a' + random.below(26)));
}

void appendNumber(std::string& out, Random& random)
{
    // One to six digits.
    const std::uint32_t length = 1 + random.below(6);
    for (std::uint32_t i = 0; i < length; ++i)
        out.push_back(static_cast<char>('0' + random.below(10)));
}

// Chinese characters from the first level of GB2312 (lead bytes 0xB0-0xD7), all of which
// lie in the range U+4E00-U+9FA5.
void appendChineseWord(std::string& out, Random& random)
{
    const std::uint32_t length = 2 + random.below(3);
    for (std::uint32_t i = 0; i < length; ++i) {
        // Lead bytes 0xB0-0xD6 and trail bytes 0xA1-0xFD, since below() never reaches its bound.
        out.push_back(static_cast<char>(0xB0 + random.below(0xD7 - 0xB0)));
        out.push_back(static_cast<char>(0xA1 + random.below(0xFE - 0xA1)));
    }
}

// Cuts `out` to `bytes` without ending on half of a two-byte character.
std::string cutToSize(std::string out, std::size_t bytes)
{
    // After the resize, the walk from the start steps two bytes for each lead byte (0x81 and
    // above); trail bytes here are at least 0xA1 too, so only a walk from the start tells lead
    // from trail. With 10 bytes and a lead at index 9, `i` ends at 11, and byte 9 becomes a space.
    out.resize(bytes);
    std::size_t i = 0;
    while (i < out.size())
        i += static_cast<unsigned char>(out[i]) >= 0x81 ? 2 : 1;
    if (i > out.size())
        out.back() = ' ';
    return out;
}

} // namespace

std::string generateMixedGbkText(std::size_t bytes, std::uint32_t seed)
{
    static const char* const keywords[] = {"alpha", "beta", "gamma", "delta", "regex", "quarvix"};
    Random random(seed);
    std::string out;
    // The loop can pass `bytes` by one token and its separator, which the extra 64 bytes hold
    // before the cut.
    out.reserve(bytes + 64);
    std::size_t lineStart = 0;
    while (out.size() < bytes) {
        // Out of ten: three ASCII words, two Chinese words, and one each of numbers, e-mail-like
        // tokens, keywords, commas and a Chinese word followed by a number.
        switch (random.below(10)) {
        case 0:
        case 1:
        case 2: appendWord(out, random); break;
        case 3:
        case 4: appendChineseWord(out, random); break;
        case 5: appendNumber(out, random); break;
        case 6:
            appendWord(out, random);
            out.push_back('@');
            appendWord(out, random);
            out.push_back('.');
            out += random.below(2) ? "com" : "cn";
            break;
        case 7: out += keywords[random.below(6)]; break;
        case 8:
            out += random.below(2) ? "\xA3\xAC" : ","; // full-width or ASCII comma
            break;
        default:
            appendChineseWord(out, random);
            appendNumber(out, random);
            break;
        }
        // A line breaks once it passes 70 bytes; `lineStart` then moves past the CR LF.
        if (out.size() - lineStart > 70) {
            out += "\r\n";
            lineStart = out.size();
        } else {
            out.push_back(' ');
        }
    }
    return cutToSize(std::move(out), bytes);
}

std::string generateGbkTextWithChinese(std::size_t bytes, int chinesePercent, std::uint32_t seed)
{
    Random random(seed);
    std::string out;
    out.reserve(bytes + 64);
    std::size_t lineStart = 0;
    while (out.size() < bytes) {
        // below(100) gives 0 to 99, so a chinesePercent of 90 picks a Chinese word about 90 times
        // in 100.
        if (static_cast<int>(random.below(100)) < chinesePercent)
            appendChineseWord(out, random);
        else if (random.below(4) == 0)
            appendNumber(out, random);
        else
            appendWord(out, random);
        if (out.size() - lineStart > 70) {
            out += "\r\n";
            lineStart = out.size();
        } else {
            out.push_back(' ');
        }
    }
    return cutToSize(std::move(out), bytes);
}
