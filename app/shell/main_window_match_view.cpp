// Reading the match run's input from the main window and writing its results there. Called
// on the run's worker thread; every control operation is carried out on the UI thread.
#include "main_window_match_view.h"

#include "control_names.h"
#include "main_window.h"

#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/window_system.h"
#include "toolkit/message_box.h"

#include "gbk_literal.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kResultsTab = 2;

platform::ListView resultTable(MainWindow& window)
{
    return platform::ListView::named(window.handle(), names::resultTable);
}

} // namespace

std::string MainWindowMatchView::pattern()
{
    return platform::EditBox::named(window_.handle(), names::patternEdit).text();
}

std::string MainWindowMatchView::testText()
{
    return platform::RichEdit::named(window_.handle(), names::testTextView).text();
}

regex::RegexOptions MainWindowMatchView::options()
{
    auto& boxes = window_.objects().checkBoxes;
    regex::RegexOptions options;
    options.caseSensitive = boxes[checkBox::CaseSensitive].checked();
    options.multiLine = boxes[checkBox::MultiLine].checked();
    options.batch = boxes[checkBox::Batch].checked();
    options.newEngine = boxes[checkBox::NewEngine].checked();
    return options;
}

void MainWindowMatchView::showInputMessage(const std::string& text)
{
    toolkit::MessageBoxOptions message;
    message.title = gbk(u"匹配信息:");
    message.buttons = 0; // "确认" alone
    message.icon = toolkit::IconInformation;
    message.beep = false;
    toolkit::ShowMessageBox(window_.handle(), text, message);
}

bool MainWindowMatchView::showResults()
{
    const platform::TabStrip tabs = platform::TabStrip::named(window_.handle(), names::workTabs);
    if (!tabs)
        return false;
    tabs.setCurrentIndex(kResultsTab);
    window_.ShowTabView();
    return true;
}

bool MainWindowMatchView::clearTable()
{
    const platform::ListView table = resultTable(window_);
    if (!table.exists())
        return false;
    table.deleteAllItems();
    // The two fixed columns stay; every sub-expression column of the last run goes.
    const int columns = table.columnCount();
    for (int i = 2; i < columns; ++i)
        table.deleteColumn(2);
    return true;
}

bool MainWindowMatchView::addColumn(const std::string& title, int width)
{
    const platform::ListView table = resultTable(window_);
    return table.insertColumn(table.columnCount(), title, width) >= 0;
}

bool MainWindowMatchView::addRow(const std::string& text, int image)
{
    const platform::ListView table = resultTable(window_);
    return table.insertItem(table.rowCount(), text, image) >= 0;
}

bool MainWindowMatchView::setCell(int row, int column, const std::string& text)
{
    return resultTable(window_).setItemText(row, column, text);
}

bool MainWindowMatchView::setStatus(const std::string& text)
{
    window_.objects().statusLine().text(text);
    return true;
}

void MainWindowMatchView::pauseAfterRow()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}
