// Building the hint of a syntax entry from its text.
#include "app/aids/syntax_entry_hint.h"

namespace aids {

std::string syntaxEntryHint(std::string_view itemText)
{
    if (itemText.empty())
        return {};
    const std::size_t firstBlank = itemText.find(' ');
    std::string hint(itemText.substr(0, firstBlank));
    hint += kHintSeparator;
    if (firstBlank == std::string_view::npos)
        return hint;
    // The explanation: every other piece, the blanks between them dropped. GBK trail bytes
    // are never 0x20, so no double-byte character is split here.
    for (const char c : itemText.substr(firstBlank))
        if (c != ' ')
            hint += c;
    return hint;
}

} // namespace aids
