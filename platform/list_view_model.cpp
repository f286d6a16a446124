// The list view's table model.
#include "platform/detail/list_view_model.h"

#include "platform/detail/text_conversion.h"

#include <algorithm>

namespace platform {

// Clamps the index rather than rejecting it, so with three columns an index of 7 appends at 3; the
// returned index is where the column actually went.
int ListViewModel::insertColumn(int index, std::string title)
{
    index = std::clamp(index, 0, columnCount());
    beginInsertColumns({}, index, index);
    titles_.insert(titles_.begin() + index, std::move(title));
    // Only rows whose cells reach past the insertion point get a blank cell; a shorter row stays
    // short, and cell() reads its missing cells as empty, so its cells remain under the right
    // titles.
    rows_.forEachWritable([&](ListRow& row) {
        if (static_cast<int>(row.cells.size()) > index)
            row.cells.insert(row.cells.begin() + index, std::string{});
    });
    endInsertColumns();
    return index;
}

bool ListViewModel::deleteColumn(int index)
{
    // An out-of-range index changes nothing and sends no removal to the view.
    if (index < 0 || index >= columnCount())
        return false;
    beginRemoveColumns({}, index, index);
    titles_.erase(titles_.begin() + index);
    rows_.forEachWritable([&](ListRow& row) {
        if (static_cast<int>(row.cells.size()) > index)
            row.cells.erase(row.cells.begin() + index);
    });
    endRemoveColumns();
    return true;
}

std::string ListViewModel::columnTitle(int index) const
{
    return index >= 0 && index < columnCount() ? titles_[index] : std::string{};
}

int ListViewModel::insertRow(int row, std::string text, int imageIndex)
{
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    // The new row holds only its first cell; the other columns read empty until setCell fills
    // them.
    ListRow item;
    item.cells.push_back(std::move(text));
    item.imageIndex = imageIndex;
    rows_.insert(static_cast<std::size_t>(row), std::move(item));
    endInsertRows();
    return row;
}

void ListViewModel::appendRows(std::vector<NewRow> rows)
{
    if (rows.empty())
        return;
    const int first = rowCount();
    // Announces every new row at once: with 5 rows and 3 new ones, rows 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (NewRow& row : rows) {
        // Cells beyond the column count are dropped, but one is always kept: with 2 titles and 4
        // cells the row keeps 2, and with no titles it keeps 1.
        if (row.cells.size() > titles_.size())
            row.cells.resize(std::max<std::size_t>(titles_.size(), 1));
        rows_.push_back(ListRow{std::move(row.cells), row.imageIndex});
    }
    endInsertRows();
}

bool ListViewModel::setCell(int row, int column, std::string text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    std::vector<std::string>& cells = rows_.writable(static_cast<std::size_t>(row)).cells;
    // A short row grows up to the column being written, and any cells in between become empty
    // strings.
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(column + 1);
    cells[column] = std::move(text);
    const QModelIndex changed = index(row, column);
    // Only this one cell's display role is reported, so the view repaints just that cell.
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

std::string ListViewModel::cell(int row, int column) const
{
    // A column past the row's cells reads empty rather than failing, even beyond the column count.
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const std::vector<std::string>& cells = rows_[row].cells;
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string{};
}

int ListViewModel::imageIndex(int row) const
{
    // An out-of-range row gives -1, which data() shows as no image.
    return row >= 0 && row < rowCount() ? rows_[row].imageIndex : -1;
}

void ListViewModel::clearRows()
{
    // Removal rather than a model reset: a reset would also reset the column widths.
    if (rows_.empty())
        return;
    beginRemoveRows({}, 0, rowCount() - 1);
    rows_.clear();
    endRemoveRows();
}

void ListViewModel::setImages(const std::vector<QImage>& images)
{
    // The images become pixmaps once here, so data() returns stored pixmaps without converting
    // each time.
    images_.clear();
    for (const QImage& image : images)
        images_.push_back(QPixmap::fromImage(image));
    // Only column 0 is reported, because data() shows an image only there.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int ListViewModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : rowCount();
}

int ListViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount();
}

// A cell is drawn on one line, as a report list draws it: each line break of a match that
// spans lines (CR LF, or a lone CR or LF) shows as one "↵", where the view would otherwise
// show only the first line, or nothing but "…" for a text that starts with a break.
QString ListViewModel::oneLine(QString text)
{
    // Text with no line break is returned unchanged.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    // CR LF is replaced first so the pair becomes one arrow: "a\r\nb" gives "a↵b", not two arrows.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\u21B5"));
    text.replace(u'\r', u'\u21B5');
    text.replace(u'\n', u'\u21B5');
    return text;
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return oneLine(toQString(cell(index.row(), index.column())));
    case Qt::DecorationRole: {
        // An image index outside images_ shows no icon instead of reading past the vector.
        const int image = index.column() == 0 ? imageIndex(index.row()) : -1;
        if (image >= 0 && image < static_cast<int>(images_.size()))
            return images_[image];
        return {};
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no header titles; only horizontal headers answer.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return toQString(columnTitle(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace platform
