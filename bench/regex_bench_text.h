// The benchmark's test text: generated, repeatable GBK text of a given size mixing ASCII
// words, numbers, e-mail-like tokens and Chinese words, in CR LF lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string generateMixedGbkText(std::size_t bytes, std::uint32_t seed = 1);
// The same kinds of lines with about `chinesePercent` of the words Chinese: 2 gives a mostly
// ASCII text such as a log, 90 a mostly Chinese one.
std::string generateGbkTextWithChinese(std::size_t bytes, int chinesePercent, std::uint32_t seed = 1);
