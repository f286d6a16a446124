// What the hint view shows for each entry of the syntax tree, written out independently of
// the program's table: syntax entries as token and explanation, examples as their lines.
#pragma once

#include <string>
#include <vector>

namespace aids_test {

struct EntryHint {
    std::u16string token;
    std::u16string explanation;
};

struct ExampleHint {
    int index;
    std::u16string title;
    std::vector<std::u16string> lines; // after the title and the separator line
    bool endsWithLineBreak;
};

// Items 1 to 32, in order.
extern const std::vector<EntryHint> kEntryHints;
// The 22 examples by tree index.
extern const std::vector<ExampleHint> kExampleHints;

// The separator line of every hint.
inline const std::u16string kHyphens(48, u'-');

// The hint texts as the view holds them (GBK, CR LF).
std::string entryHintText(const EntryHint& entry);
std::string exampleHintText(const ExampleHint& example);

} // namespace aids_test
