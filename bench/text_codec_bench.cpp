// The codec of the program's text (GB18030) against the GBK-only codec it replaced, both
// directions, on 10 MB of mostly ASCII text (a log), of mostly Chinese text, and of Chinese
// text without a break; then the new codec alone on text beyond GBK, which the old one
// could not hold. Ratios below 1 mean the new codec is faster.
#include "bench/baseline_gbk_codec.h"
#include "bench/paired_ratio.h"
#include "bench/regex_bench_text.h"
#include "text/gbk_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kBytes = 10u << 20;

// Two-byte characters only, from the first level of GB2312.
std::string unbrokenChinese(std::size_t bytes)
{
    std::string out;
    out.reserve(bytes);
    std::uint32_t state = 7;
    while (out.size() + 2 <= bytes) {
        state = state * 1664525u + 1013904223u;
        out.push_back(static_cast<char>(0xB0 + (state >> 8) % (0xD7 - 0xB0)));
        out.push_back(static_cast<char>(0xA1 + (state >> 16) % (0xFE - 0xA1)));
    }
    return out;
}

double gigabytesPerSecond(std::size_t bytes, double milliseconds)
{
    return static_cast<double>(bytes) / 1e9 / (milliseconds / 1e3);
}

void compare(const char* name, const std::string& gbk)
{
    std::u16string wide(gbk.size(), u'\0');
    const std::u16string decoded = text::gbkToUtf16(gbk);
    const PairedRatio decode = measurePaired(
        [&] { benchmark::DoNotOptimize(text::decodeGbkInto(gbk, wide.data())); },
        [&] { benchmark::DoNotOptimize(baseline::decodeGbkInto(gbk, wide.data())); }, 9);
    const PairedRatio encode = measurePaired(
        [&] {
            std::string out;
            text::appendUtf16AsGbk(out, decoded);
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            std::string out;
            baseline::appendUtf16AsGbk(out, decoded);
            benchmark::DoNotOptimize(out.data());
        },
        9);
    std::printf("%s (%zu bytes)\n", name, gbk.size());
    printPaired("decode: new / old", decode);
    std::printf("    new %.2f GB/s, old %.2f GB/s\n", gigabytesPerSecond(gbk.size(), decode.subjectMs),
                gigabytesPerSecond(gbk.size(), decode.baselineMs));
    printPaired("encode: new / old", encode);
    std::printf("    new %.2f GB/s, old %.2f GB/s\n", gigabytesPerSecond(gbk.size(), encode.subjectMs),
                gigabytesPerSecond(gbk.size(), encode.baselineMs));
}

// Beyond GBK the old codec loses every character, so the new one is measured against a
// plain copy of the same bytes.
void beyondGbk()
{
    std::u16string wide;
    const char16_t* const words[] = {u"\uC548\uB155\uD558\uC138\uC694 ", u"\U0001F600\U0001F680 ", u"abc ",
                                     u"\u4E2D\u6587 ", u"\u0645\u0631\u062D\u0628\u0627 "};
    for (std::size_t k = 0; wide.size() < kBytes / 3; ++k)
        wide += words[k % std::size(words)];
    const std::string bytes = text::utf16ToGbk(wide);
    std::u16string back(bytes.size(), u'\0');
    const PairedRatio decode = measurePaired([&] { benchmark::DoNotOptimize(text::decodeGbkInto(bytes, back.data())); },
                                             [&] {
                                                 std::string copy = bytes;
                                                 benchmark::DoNotOptimize(copy.data());
                                             },
                                             9);
    std::printf("Hangul, emoji, Arabic and Chinese (%zu bytes)\n", bytes.size());
    printPaired("decode / copy of the bytes", decode);
    std::printf("    new %.2f GB/s\n", gigabytesPerSecond(bytes.size(), decode.subjectMs));
}

} // namespace

int main()
{
    compare("Mostly ASCII", generateGbkTextWithChinese(kBytes, 2));
    compare("Mostly Chinese", generateGbkTextWithChinese(kBytes, 90));
    compare("Chinese without a break", unbrokenChinese(kBytes));
    beyondGbk();
    return 0;
}
