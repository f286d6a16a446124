// The report list view: columns and cells as the match run uses them, hit testing in client
// coordinates, the selected row, right-button events and a hundred thousand rows.
#include "platform/list_view.h"

#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <string>

using text::gbk;
using namespace platform;

namespace {

// Each test builds its table on the fixture's window. The helpers below reach through the handle
// to the QTableView, so a test can compare what ListView reports with what the view actually
// shows.
class ListViewTest : public ControlFixture {
protected:
    ListView makeResultTable()
    {
        // The result table starts with two fixed columns, 50 and 110 wide. Sub-expression columns
        // are added after them from index 2 on, which is why a run clears back down to two
        // columns.
        return ListView::create(window, gbk(u"超级列表框1"), {231, 232, 359, 228},
                                {.columns = {{gbk(u"序号"), 50}, {gbk(u"匹配文本"), 110}}});
    }

    // Fills `rows` rows, each "n" / "text n" / "sub n" in three columns.
    static void fill(const ListView& view, int rows)
    {
        // fill adds a third column before any rows, so every row has cells in columns 0 to 2. With
        // the fixed widths the columns span x 0..49, 50..159 and 160..259, which the hit-test
        // cases rely on.
        view.insertColumn(-1, gbk(u"子表达式1"), 100);
        for (int r = 0; r < rows; ++r) {
            // insertItem with -1 appends and returns the new row's index, which setItemText then
            // uses for the other cells; 2 is the row's image index.
            const int row = view.insertItem(-1, std::to_string(r + 1), 2);
            view.setItemText(row, 1, "text " + std::to_string(r + 1));
            view.setItemText(row, 2, "sub " + std::to_string(r + 1));
        }
    }

    QTableView* tree(const ListView& view) { return widgetAs<QTableView>(view.handle()); }
    int headerHeight(const ListView& view) { return tree(view)->horizontalHeader()->height(); }
    // The row height comes from the first row's visual rect, so it only means something once a row
    // exists; callers fill the table first.
    int rowHeight(const ListView& view) { return tree(view)->visualRect(tree(view)->model()->index(0, 0)).height(); }
};

TEST_F(ListViewTest, StartsWithTheDescribedColumns)
{
    const ListView view = makeResultTable();
    ASSERT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.columnTitle(0), gbk(u"序号"));
    EXPECT_EQ(view.columnTitle(1), gbk(u"匹配文本"));
    EXPECT_EQ(view.columnWidth(0), 50);
    EXPECT_EQ(view.columnWidth(1), 110);
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(tree(view)->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf16(u"匹配文本"));
}

TEST_F(ListViewTest, RunClearsDownToTheTwoFixedColumns)
{
    const ListView view = makeResultTable();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(view.insertColumn(-1, gbk(u"子表达式") + std::to_string(k), 100), k + 1);
    view.insertItem(-1, "1", 2);
    // Column 6 is the fifth extra column, so the row has a cell in the last column before the
    // clear.
    view.setItemText(0, 6, "g5");

    // As a new run does: delete all rows, then column 2 as often as there are extra columns.
    view.deleteAllItems();
    // The count is read once before deleting, because deleteColumn(2) shifts the next column into
    // index 2. With 7 columns the loop deletes index 2 five times.
    const int columns = view.columnCount();
    for (int i = 0; i < columns - 2; ++i)
        EXPECT_TRUE(view.deleteColumn(2));
    EXPECT_EQ(view.columnCount(), 2);
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(view.columnWidth(0), 50) << "clearing rows keeps the column widths";
    EXPECT_EQ(view.columnWidth(1), 110);
    EXPECT_FALSE(view.deleteColumn(2)) << "no such column";
    EXPECT_FALSE(view.deleteColumn(-1));
}

TEST_F(ListViewTest, ManyColumnsAreAddedAndRemovedInOneStep)
{
    // A few columns go one by one, thousands at once with the header off the model; either
    // way the table must look the same: titles, widths, the fixed columns' widths, the rows'
    // cells, and a view that still selects.
    for (const int count : {3, 5000}) {
        // A count of 3 and a count of 5000 must give the same table. The last column gets width
        // 70, so a width taken from the wrong column would show.
        const ListView view = makeResultTable();
        view.insertItem(-1, "1", 2);
        view.setItemText(0, 1, "whole");
        std::vector<ListColumn> columns;
        for (int k = 1; k <= count; ++k)
            columns.push_back({gbk(u"子表达式") + std::to_string(k), k == count ? 70 : 100});
        // appendColumns returns the index of the first column it added, 2 here. With nothing to
        // add it still returns 2, the current column count.
        ASSERT_EQ(view.appendColumns(columns), 2) << count;
        ASSERT_EQ(view.columnCount(), count + 2) << count;
        EXPECT_EQ(view.columnTitle(2), gbk(u"子表达式1")) << count;
        EXPECT_EQ(view.columnTitle(count + 1), gbk(u"子表达式") + std::to_string(count)) << count;
        EXPECT_EQ(view.columnWidth(0), 50) << count;
        EXPECT_EQ(view.columnWidth(1), 110) << count;
        EXPECT_EQ(view.columnWidth(2), 100) << count;
        EXPECT_EQ(view.columnWidth(count + 1), 70) << count;
        EXPECT_EQ(view.itemText(0, 1), "whole") << count;
        // Writing the last cell checks that the rows really have count + 2 columns, not only the
        // header.
        EXPECT_TRUE(view.setItemText(0, count + 1, "last")) << count;
        EXPECT_EQ(view.itemText(0, count + 1), "last") << count;
        view.selectRow(0);
        EXPECT_EQ(view.selectedRow(), 0) << count;

        // deleteColumnsFrom(2) removes every column from index 2 on in one call. It returns false
        // when no column is at that index.
        EXPECT_TRUE(view.deleteColumnsFrom(2)) << count;
        EXPECT_EQ(view.columnCount(), 2) << count;
        EXPECT_EQ(view.columnWidth(0), 50) << count;
        EXPECT_EQ(view.columnWidth(1), 110) << count;
        EXPECT_EQ(view.itemText(0, 1), "whole") << count;
        EXPECT_FALSE(view.deleteColumnsFrom(2)) << "no column there";
        EXPECT_EQ(view.appendColumns({}), 2) << "nothing to add";
    }
}

TEST_F(ListViewTest, CellsHoldGbkTextPerRowAndColumn)
{
    const ListView view = makeResultTable();
    view.insertColumn(-1, gbk(u"子表达式1"), 100);
    EXPECT_EQ(view.insertItem(-1, "1", 2), 0);
    // A row index past the end appends, so the returned index is 1, not 99.
    EXPECT_EQ(view.insertItem(99, "2", 2), 1) << "a row past the end appends";
    EXPECT_TRUE(view.setItemText(0, 1, gbk(u"中文匹配")));
    EXPECT_TRUE(view.setItemText(1, 2, "b"));

    struct Case {
        int row, column;
        std::string expected;
        const char* why;
    };
    // Reads outside the rows or columns, including row -1, give an empty string rather than
    // failing.
    const Case cases[] = {
        {0, 0, "1", "the item text is the first cell"},
        {0, 1, gbk(u"中文匹配"), "GBK cell"},
        {0, 2, "", "a cell never set is empty"},
        {1, 2, "b", "last column"},
        {-1, 0, "", "row -1, as after a right click outside the rows"},
        {2, 0, "", "a row past the end"},
        {0, 3, "", "a column past the end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.itemText(c.row, c.column), c.expected) << c.why;

    EXPECT_FALSE(view.setItemText(2, 0, "x")) << "no such row";
    EXPECT_FALSE(view.setItemText(0, 3, "x")) << "no such column";
    EXPECT_FALSE(view.setItemText(-1, 0, "x"));
    // imageIndex gives the index passed at insert, and -1 for a row that does not exist.
    EXPECT_EQ(view.imageIndex(0), 2);
    EXPECT_EQ(view.imageIndex(5), -1);
}

// A match over several lines is drawn on one line, each line break as one mark; the cell's
// text stays as it is.
TEST_F(ListViewTest, ACellOverSeveralLinesIsShownOnOneLine)
{
    const ListView view = makeResultTable();
    view.insertItem(-1, "1", 2);
    // CR LF counts as one break. The four breaks here (CR LF, CR LF, LF, CR) give four marks in
    // the display text, while itemText returns all six break bytes unchanged.
    const std::string text = "\r\n<td>" + gbk(u"中") + "</td>\r\n\n\rx";
    view.setItemText(0, 1, text);
    EXPECT_EQ(tree(view)->model()->index(0, 1).data(Qt::DisplayRole).toString(),
              QStringLiteral("\u21B5<td>中</td>\u21B5\u21B5\u21B5x"));
    EXPECT_EQ(view.itemText(0, 1), text);
    EXPECT_EQ(tree(view)->model()->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("1"));
}

TEST_F(ListViewTest, CellBytesComeBackExactlyEvenWhenNotValidGbk)
{
    // A byte match can end inside a double-byte character; its cell keeps the bytes.
    const ListView view = makeResultTable();
    view.insertItem(-1, "1", 2);
    // substr(0, 1) keeps only the lead byte of the double-byte character, so the cell holds bytes
    // that do not decode as GBK. itemText must still give them back byte for byte.
    const std::string halfCharacter = std::string("a") + gbk(u"中").substr(0, 1);
    view.setItemText(0, 1, halfCharacter);
    EXPECT_EQ(view.itemText(0, 1), halfCharacter);
}

TEST_F(ListViewTest, InsertingInTheMiddleShiftsRowsAndColumns)
{
    const ListView view = makeResultTable();
    view.insertItem(-1, "a", 1);
    view.insertItem(-1, "c", 1);
    // Inserting at 1 returns 1 and pushes "c" down to row 2.
    EXPECT_EQ(view.insertItem(1, "b", 1), 1);
    EXPECT_EQ(view.itemText(2, 0), "c");

    view.setItemText(0, 1, "a1");
    // insertColumn returns the index it took. The old column 1, with its title and its cells,
    // becomes column 2, and deleting the new column brings it back to 1.
    EXPECT_EQ(view.insertColumn(1, "new", 30), 1);
    EXPECT_EQ(view.itemText(0, 1), "");
    EXPECT_EQ(view.itemText(0, 2), "a1") << "cells move right with their column";
    EXPECT_EQ(view.columnTitle(2), gbk(u"匹配文本"));
    EXPECT_TRUE(view.deleteColumn(1));
    EXPECT_EQ(view.itemText(0, 1), "a1");
}

TEST_F(ListViewTest, HitTestFindsRowAndColumnInClientCoordinates)
{
    const ListView view = makeResultTable();
    fill(view, 3); // columns 0..49, 50..159, 160..259
    // Points are in client coordinates, so every y includes the header height. Each case puts y
    // one pixel or half a row inside the row it means.
    const int header = headerHeight(view);
    const int row = rowHeight(view);
    ASSERT_GT(row, 0);

    struct Case {
        QPoint point;
        ListHit expected;
        const char* why;
    };
    // A miss gives a default ListHit. For example, x 300 lies past 259, the right edge of the last
    // column, and y header + 3 rows lies below row 2.
    const Case cases[] = {
        {{70, header + row + row / 2}, {1, 1, LVHT_ONITEMLABEL}, "second row, second column"},
        {{200, header + 2 * row + 1}, {2, 2, LVHT_ONITEMLABEL}, "sub-item column"},
        {{40, header + 1}, {0, 0, LVHT_ONITEMLABEL}, "first cell, right of its image area"},
        {{10, header / 2}, {}, "on the column header"},
        {{70, header + 3 * row + 2}, {}, "below the last row"},
        {{300, header + 1}, {}, "right of the last column"},
        {{-5, header + 1}, {}, "left of the control"},
        {{70, 10000}, {}, "far outside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.subItemHitTest(c.point), c.expected) << c.why;
}

TEST_F(ListViewTest, HitOnTheImageOfAFirstCell)
{
    const ListView view = makeResultTable();
    // Three images make the index 2 used by fill valid. In the first cell, x 6 falls on the image
    // and x 45 on the label.
    QImage dot(16, 16, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    view.setImageList({dot, dot, dot});
    fill(view, 1);
    const int y = headerHeight(view) + rowHeight(view) / 2;
    EXPECT_EQ(view.subItemHitTest({6, y}).flags, LVHT_ONITEMICON);
    EXPECT_EQ(view.subItemHitTest({45, y}).flags, LVHT_ONITEMLABEL);
    EXPECT_TRUE(tree(view)->model()->index(0, 0).data(Qt::DecorationRole).isValid());
    // Image index 7 is beyond the three images, so this row's first cell has no decoration.
    view.insertItem(-1, "no image", 7);
    EXPECT_FALSE(tree(view)->model()->index(1, 0).data(Qt::DecorationRole).isValid()) << "index outside the list";
}

TEST_F(ListViewTest, RightPressReportsTheClientPointThatHitTestsTheRow)
{
    const ListView view = makeResultTable();
    fill(view, 4);
    std::vector<QPoint> downs, ups, screens;
    // A right press reports both the client point and the screen point. The client point must be
    // one that subItemHitTest understands.
    view.setOnRightButtonDown([&](QPoint client, QPoint screen) {
        downs.push_back(client);
        screens.push_back(screen);
    });
    view.setOnRightButtonUp([&](QPoint client, QPoint) { ups.push_back(client); });

    QTableView* widget = tree(view);
    // The press point is in viewport coordinates, but the reported point is client-relative. So
    // the test hit-tests the reported point instead of comparing it with the press point.
    const QPoint inViewport = widget->visualRect(widget->model()->index(2, 1)).center();
    QTest::mousePress(widget->viewport(), Qt::RightButton, {}, inViewport);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_TRUE(ups.empty());
    EXPECT_EQ(view.subItemHitTest(downs[0]), (ListHit{2, 1, LVHT_ONITEMLABEL}));
    EXPECT_EQ(screens[0], widget->viewport()->mapToGlobal(inViewport));
    EXPECT_EQ(view.selectedRow(), 2) << "a right press selects the row, as a left one does";

    QTest::mouseRelease(widget->viewport(), Qt::RightButton, {}, inViewport);
    ASSERT_EQ(ups.size(), 1u);
    // The release reports the same client point as the press because the mouse did not move.
    EXPECT_EQ(ups[0], downs[0]);

    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, inViewport);
    EXPECT_EQ(downs.size(), 1u) << "left clicks are not reported";
}

TEST_F(ListViewTest, SelectedRowIsTheFirstSelected)
{
    const ListView view = makeResultTable();
    EXPECT_EQ(view.selectedRow(), -1) << "empty list";
    fill(view, 5);
    EXPECT_EQ(view.selectedRow(), -1) << "nothing selected";
    view.selectRow(3);
    EXPECT_EQ(view.selectedRow(), 3);

    QTableView* widget = tree(view);
    // Ctrl adds row 1 to the existing selection of row 3. selectedRow gives the lowest selected
    // row, not the one clicked last.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      widget->visualRect(widget->model()->index(1, 0)).center());
    EXPECT_EQ(view.selectedRow(), 1) << "rows 1 and 3 selected: the first counts";

    view.selectRow(-1);
    EXPECT_EQ(view.selectedRow(), -1);
    view.selectRow(2);
    view.deleteAllItems();
    EXPECT_EQ(view.selectedRow(), -1) << "rows gone, selection gone";
}

TEST_F(ListViewTest, HundredThousandRowsAppendedOneByOne)
{
    const ListView view = makeResultTable();
    // fill calls insertItem once per row, so this runs the one-by-one append path 100000 times
    // before the cell reads.
    fill(view, 100000);
    EXPECT_EQ(view.rowCount(), 100000);
    EXPECT_EQ(view.itemText(99999, 0), "100000");
    EXPECT_EQ(view.itemText(99999, 2), "sub 100000");
    EXPECT_EQ(view.itemText(50000, 1), "text 50001");
    QTest::qWait(1); // let the view lay itself out once with all rows
    view.deleteAllItems();
    EXPECT_EQ(view.rowCount(), 0);
}

// Rows appended together arrive whole, after the rows already there, in one insertion.
TEST_F(ListViewTest, AppendedItemsArriveWholeInOneInsertion)
{
    const ListView view = makeResultTable();
    view.insertItem(-1, "0", 1);
    int insertions = 0;
    // Counting rowsInserted on the model checks that appendItems sends all three rows as one
    // insertion.
    QObject::connect(tree(view)->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    // Each item is its cells followed by its image index. The table has two columns here, so the
    // second item's third cell has nowhere to go, and the last item sets only its first cell.
    const int first = view.appendItems({{{"1", "a"}, 2}, {{"2", "b", "beyond the last column"}, 2}, {{"3"}, 1}});
    // appendItems returns the row of the first appended item, 1 after the existing row 0. With
    // nothing to append it returns the row count, and -1 on a ListView without a control.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(insertions, 1);
    ASSERT_EQ(view.rowCount(), 4);
    EXPECT_EQ(view.itemText(2, 1), "b");
    EXPECT_EQ(view.itemText(2, 2), "") << "a cell past the last column is dropped";
    EXPECT_EQ(view.itemText(3, 1), "") << "a short row leaves its other cells empty";
    EXPECT_EQ(view.imageIndex(3), 1);
    EXPECT_EQ(view.appendItems({}), 4) << "nothing to append";
    EXPECT_EQ(ListView().appendItems({{{"x"}, 0}}), -1) << "no control";
}

TEST_F(ListViewTest, RowsWrittenByAWorkerArriveInOrder)
{
    const ListView view = makeResultTable();
    // fill runs entirely on a worker thread. When runOnWorker returns, all 500 rows must be there,
    // in order.
    runOnWorker([&] { fill(view, 500); });
    ASSERT_EQ(view.rowCount(), 500);
    for (int r : {0, 249, 499})
        EXPECT_EQ(view.itemText(r, 0), std::to_string(r + 1));
}

} // namespace
