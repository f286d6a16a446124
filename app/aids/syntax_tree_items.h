// The syntax-help tree as data: 59 items in pre-order, each with its level, image, whether it
// starts expanded, its text and, for the 22 examples, the text the hint view shows. A
// reference collection of 32 syntax entries and a collection of example patterns in three
// groups. No UI here: the window description and the tree's handler both read this table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace aids {

// The images of the tree's image list.
enum TreeImage : int {
    kBookImage = 0, // roots and groups
    kNoteImage = 1, // entries: only these react to selection
};

struct SyntaxTreeItem {
    int level = 1; // 1 = root, 2, 3
    int image = kBookImage;
    bool expanded = false; // open when the tree is created
    std::string text;      // GBK
    std::string example;   // GBK, CR LF; the whole hint of an example, empty for every other item
};

inline constexpr int kSyntaxTreeItemCount = 59;
// Items 1 to 32 are the syntax entries; from this index on, entries are examples.
inline constexpr int kFirstExampleIndex = 35;

// The items in pre-order (index = position), converted to GBK once.
const std::vector<SyntaxTreeItem>& syntaxTreeItems();

// The hint text of the example at `index`; none for an index that is no example.
std::optional<std::string> exampleText(int index);

} // namespace aids
