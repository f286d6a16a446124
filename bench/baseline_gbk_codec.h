// The GBK codec as it was before GB18030, the baseline of the codec benchmark.
#pragma once

#include <string>
#include <string_view>

namespace baseline {

size_t decodeGbkInto(std::string_view gbk, char16_t* out);
void appendUtf16AsGbk(std::string& out, std::u16string_view text);

} // namespace baseline
