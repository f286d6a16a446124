// The clipboard's plain text, as GBK program text, and a count of its changes so that a copy
// that takes a while can tell whether a later one came first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
public:
    // Puts `gbk` on the clipboard as it is (CR LF stays CR LF). False when the clipboard
    // did not take it.
    static bool setText(std::string_view gbk);

    // The same, only when the clipboard's content has not changed since changeCount() gave
    // `count`. The check and the write are one step on the UI thread, so no write can come
    // between them. False when the clipboard changed meanwhile or did not take the text.
    static bool setTextUnlessChangedSince(std::string_view gbk, std::uint64_t count);

    // How often the clipboard's content has changed: every write, whichever way it was made
    // (these functions, the copy and cut keys and menus of every view, another program).
    // Reading or pasting is no change. Counting begins with the first call on the UI thread;
    // callable from any thread.
    static std::uint64_t changeCount();

    // The clipboard's text; a lone LF (as other programs here write) becomes CR LF. Empty
    // when the clipboard holds no text.
    static std::optional<std::string> text();
};

} // namespace platform
