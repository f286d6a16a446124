// The benchmark's test text: generated, repeatable GBK text of a given size mixing ASCII
// words, numbers, e-mail-like tokens and Chinese words, in CR LF lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string generateMixedGbkText(std::size_t bytes, std::uint32_t seed = 1);
