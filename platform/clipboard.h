// The clipboard's plain text, as GBK program text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
public:
    // Puts `gbk` on the clipboard as it is (CR LF stays CR LF). False when the clipboard
    // did not take it.
    static bool setText(std::string_view gbk);

    // The clipboard's text; a lone LF (as other programs here write) becomes CR LF. Empty
    // when the clipboard holds no text.
    static std::optional<std::string> text();
};

} // namespace platform
