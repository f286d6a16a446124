// The click handlers of "生成代码 " and "复制代码". Both run wholly on the calling thread.
#pragma once

#include "app/codegen/snippet_view.h"

namespace codegen {

// Refuses the empty pattern (a blank is a pattern), else shows the code tab, writes the
// routine into the view in one write and reports its kind in the status line.
void GenerateSnippet(SnippetView& view);

// Copies whatever the generated-code view holds; an empty view is refused and the
// clipboard is left alone.
void CopyGeneratedCode(SnippetView& view);

} // namespace codegen
