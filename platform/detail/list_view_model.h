// The rows and columns of a report-style list view: column titles, and per row the cell
// texts (GBK, kept as the program gave them) and the image index of its first cell.
// Appending a row is O(1); texts are decoded only when a cell is painted. The rows can be
// taken as a snapshot for another thread without copying them (see ListRows).
#pragma once

#include "platform/list_rows.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

namespace platform {

class ListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // `index` is clamped to 0 .. columnCount(); returns where the column went.
    int insertColumn(int index, std::string title);
    bool deleteColumn(int index);
    int columnCount() const { return static_cast<int>(titles_.size()); }
    std::string columnTitle(int index) const;

    // `row` is clamped to 0 .. rowCount(); returns where the row went. `text` is the
    // first cell.
    int insertRow(int row, std::string text, int imageIndex);
    // Appends rows of cells in one step (one insertion for the views); each row's first
    // cell is shown with its image index. Cells past the last column are dropped.
    struct NewRow {
        std::vector<std::string> cells;
        int imageIndex = -1;
    };
    void appendRows(std::vector<NewRow> rows);
    // False when the row or the column does not exist.
    bool setCell(int row, int column, std::string text);
    // Empty for a cell that does not exist (row -1 included).
    std::string cell(int row, int column) const;
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int imageIndex(int row) const;
    void clearRows();
    // The rows as they are now; cheap (a pointer per few thousand rows).
    ListRows::Snapshot rowsSnapshot() const { return rows_.snapshot(); }

    // The pictures of the first cells, by image index.
    void setImages(const std::vector<QImage>& images);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static QString oneLine(QString text);

    std::vector<std::string> titles_;
    ListRows rows_;
    std::vector<QPixmap> images_;
};

} // namespace platform
