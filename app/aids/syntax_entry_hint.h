// The hint of a syntax entry: the entry's token, a separator line and its explanation, built
// from the entry's text. UI-free.
#pragma once

#include <string>
#include <string_view>

namespace aids {

// CR LF, 48 hyphens, CR LF: between an entry's token (or an example's title) and the rest.
inline constexpr std::string_view kHintSeparator = "\r\n------------------------------------------------\r\n";

// Splits `itemText` at every ASCII blank: the first piece, the separator, then the other
// pieces joined with nothing between them. So the padding after the token disappears. An
// empty text gives an empty hint; a text without blanks gives the text and the separator.
std::string syntaxEntryHint(std::string_view itemText);

} // namespace aids
