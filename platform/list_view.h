// The report-style list view: titled columns, rows of cell texts (GBK) with an image index
// for the first cell, sub-item hit testing, the selected row and right-button events.
// Rows and columns count from 0. Stays fast with a hundred thousand rows.
//
// Client coordinates have their origin at the top left of the control's inside (within its
// border), so the column header occupies their top rows, as in the list view this stands in
// for.
#pragma once

#include "platform/list_rows.h"
#include "platform/standard_control.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListColumn {
    std::string title; // GBK
    int width = 0;
};

struct ListViewOptions {
    std::vector<ListColumn> columns;
    bool visible = true;
};

// Hit-test flags, with the values the program stores.
enum ListHitFlag : int {
    LVHT_NOWHERE = 0x01,     // on no cell
    LVHT_ONITEMICON = 0x02,  // on the image of a first cell
    LVHT_ONITEMLABEL = 0x04, // on the text of a cell
};

struct ListHit {
    int row = -1;    // -1 when the point is on no cell
    int column = -1; // -1 when the point is on no cell
    ListHitFlag flags = LVHT_NOWHERE;

    friend bool operator==(const ListHit&, const ListHit&) = default;
};

// The table at one moment: its column count and its rows, shared with the view rather than
// copied, and readable on any thread while the view goes on changing.
struct ListViewSnapshot {
    int columns = 0;
    ListRows::Snapshot rows;
};

class ListView : public StandardControl {
public:
    using MouseHandler = std::function<void(QPoint clientPoint, QPoint screenPoint)>;

    ListView() = default;

    static ListView named(WindowHandle parent, std::string_view name);
    static ListView create(WindowHandle parent, std::string_view name, const QRect& geometry,
                           const ListViewOptions& options = {});

    // `index` past the end (or below 0) appends. Returns the column's index, -1 when the
    // control is gone. Rows get an empty cell in the new column.
    int insertColumn(int index, std::string_view title, int width) const;
    // Appends `columns` at the end in one step: the header lays itself out once for all of
    // them, not once per column. Returns the index of the first, -1 when the control is gone.
    int appendColumns(const std::vector<ListColumn>& columns) const;
    bool deleteColumn(int index) const;
    // Deletes every column from `index` on, in one step as appendColumns adds them. False
    // when there is no column at `index`.
    bool deleteColumnsFrom(int index) const;
    int columnCount() const;
    std::string columnTitle(int index) const;
    int columnWidth(int index) const;

    // Inserts a row whose first cell is `text`; `row` past the end (or below 0) appends.
    // Returns the row's index, -1 when the control is gone.
    int insertItem(int row, std::string_view text, int imageIndex) const;
    // Appends rows in one step: per row its cells from the first column on (cells beyond
    // the last column are dropped) and the first cell's image index. Returns the index of
    // the first new row, -1 when the control is gone.
    struct Item {
        std::vector<std::string> cells; // GBK
        int imageIndex = -1;
    };
    int appendItems(std::vector<Item> items) const;
    // False when the cell does not exist.
    bool setItemText(int row, int column, std::string_view text) const;
    // Empty for a cell that does not exist, row -1 included.
    std::string itemText(int row, int column) const;
    int imageIndex(int row) const;
    int rowCount() const;
    // Removes every row; the columns stay.
    void deleteAllItems() const;
    // Takes a snapshot in time proportional to rows / ListRows::kChunkRows. Empty when the
    // control is gone.
    ListViewSnapshot snapshot() const;

    ListHit subItemHitTest(QPoint clientPoint) const;

    // The first selected row, -1 when none is selected.
    int selectedRow() const;
    // Selects only `row` (-1 or a row that does not exist clears the selection).
    void selectRow(int row) const;

    // The pictures for the first cells, by image index.
    void setImageList(const std::vector<QImage>& images) const;

    // Right button pressed / released over the rows (not the header).
    void setOnRightButtonDown(MouseHandler handler) const;
    void setOnRightButtonUp(MouseHandler handler) const;
    // A row double-clicked with the left button, or Enter pressed on the current row.
    void setOnRowActivated(std::function<void(int row)> handler) const;

private:
    explicit ListView(WindowHandle handle)
        : StandardControl(handle)
    { }
};

} // namespace platform
