// The main window as the form designer laid it out: 608 x 500 at 50, 50, titled "Quarvix",
// with the named standard controls that the rest of the program addresses and the four
// pop-up menus. Of the five overlapping work-area views only the syntax hint starts visible.
// The tree holds the syntax reference and the examples with their two images.
#include "app/shell/main_window_description.h"

#include "app/aids/syntax_tree_items.h"
#include "app/regex/result_columns.h"
#include "app/shell/control_names.h"
#include "app/shell/menu_entries.h"
#include "app/shell/menu_tables.h"
#include "app/shell/skins.h"
#include "app/shell/work_tab.h"
#include "assets/embedded_assets.h"

using assets::embeddedImage;
using platform::ControlDescription;
using platform::ControlKind;
using text::gbk;

namespace shell {

namespace {

// The syntax reference and the examples, with the book image for roots and groups and the
// note image for entries.
void addSyntaxTreeItems(ControlDescription& tree)
{
    tree.images = {embeddedImage("tree_book.png"), embeddedImage("tree_note.png")};
    for (const aids::SyntaxTreeItem& item : aids::syntaxTreeItems())
        tree.treeItems.push_back({item.level, item.text, item.image, item.expanded});
}

ControlDescription describe(const std::string& name, ControlKind kind, const QRect& geometry)
{
    ControlDescription control;
    control.name = name;
    control.kind = kind;
    control.geometry = geometry;
    return control;
}

platform::WindowDescription buildDescription()
{
    platform::WindowDescription window;
    window.title = "Quarvix";
    window.geometry = {50, 50, 608, 500};

    ControlDescription tree = describe(names::syntaxTree, ControlKind::TreeView, {18, 116, 205, 346});
    addSyntaxTreeItems(tree);

    ControlDescription pattern = describe(names::patternEdit, ControlKind::EditBox, {231, 116, 359, 85});

    ControlDescription tabs = describe(names::workTabs, ControlKind::TabStrip, {230, 204, 310, 21});
    for (const WorkTabCaption& tab : kWorkTabs)
        tabs.items.push_back(gbk(tab.caption));

    ControlDescription hint = describe(names::syntaxHintView, ControlKind::EditBox, {231, 230, 359, 230});
    hint.readOnly = true;

    ControlDescription replaceResult = describe(names::replaceResultView, ControlKind::RichEdit, {231, 230, 359, 230});
    replaceResult.visible = false;

    ControlDescription results = describe(names::resultTable, ControlKind::ListView, {231, 232, 359, 228});
    for (const regex::FixedColumn& column : regex::fixedResultColumns())
        results.columns.push_back({column.title, column.width});
    results.visible = false;

    ControlDescription code = describe(names::generatedCodeView, ControlKind::EditBox, {231, 254, 359, 206});
    code.visible = false;

    ControlDescription testText = describe(names::testTextView, ControlKind::RichEdit, {231, 260, 359, 200});
    testText.visible = false;

    ControlDescription fileDialog = describe(names::openFileDialog, ControlKind::OpenFileDialog, {});
    fileDialog.text = gbk(u"请选择要打开的文件");
    fileDialog.items = {gbk(u"文件(txt htm html)|*.txt;*.htm;*.html|所有文件(*.*)|*.*")};
    fileDialog.visible = false;

    window.controls = {tree, pattern, tabs, hint, replaceResult, results, code, testText, fileDialog};

    window.menus = {
        {names::editMenu, menuItems(kEditMenu)},
        {names::trayMenu, menuItems(kTrayMenu)},
        {names::resultMenu, menuItems(kResultMenu)},
        {names::skinMenu, menuItems(kSkins)},
    };
    return window;
}

} // namespace

const platform::WindowDescription& mainWindowDescription()
{
    static const platform::WindowDescription description = buildDescription();
    return description;
}

} // namespace shell
