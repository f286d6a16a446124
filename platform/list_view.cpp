// The list view as a QTableView over ListViewModel, dressed as a report list: no grid, no row
// header, rows of one fixed height. A table view keeps no record per row (a tree view
// rebuilds one for every row on each insertion), so appending rows to a table of any size
// costs the same, and painting costs only the rows on screen.
#include "platform/list_view.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/list_view_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// The table widget behind a ListView. It owns its ListViewModel and holds the handlers that
// ListView's setters store; it reports right-button presses, releases and row activation to them.
class ListViewWidget : public QTableView {
public:
    explicit ListViewWidget(QWidget* parent)
        : QTableView(parent)
        , model_(new ListViewModel(this))
    {
        // The model is a Qt child, so it outlives the view's own teardown.
        setModel(model_);
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setContextMenuPolicy(Qt::PreventContextMenu); // the program pops its own menu
        setIconSize(QSize(16, 16));
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // All rows share this fixed height: the font's height plus 4, but at least 18 pixels. A
        // font 13 pixels high gives 18 and one 16 pixels high gives 20.
        verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 4, 18));
        horizontalHeader()->setHighlightSections(false);
        // The last column is not stretched and the header does not allow columns to be moved, so
        // each column keeps the width and place it was given. The user can still drag the widths
        // (Interactive).
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    QHeaderView* header() const { return horizontalHeader(); }

    ListViewModel& listModel() { return *model_; }

    // Converts between viewport points and client points, whose origin is the top left inside the
    // border. The header sits between the two. With the viewport at (1, 25) and contentsRect's top
    // left at (1, 1), viewport point (10, 5) is client point (10, 29).
    QPoint clientFromViewport(QPoint point) const { return point + viewport()->pos() - contentsRect().topLeft(); }
    QPoint viewportFromClient(QPoint point) const { return point + contentsRect().topLeft() - viewport()->pos(); }

    // Set through ListView's setters. An empty handler means the event is not reported.
    ListView::MouseHandler onRightButtonDown;
    ListView::MouseHandler onRightButtonUp;
    std::function<void(int row)> onRowActivated;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The base class runs first, so the selection has already followed the click when the row
        // is activated. Only a left double-click on a cell activates a row; a double-click below
        // the last row does not.
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) {
            const QModelIndex index = indexAt(event->position().toPoint());
            if (index.isValid())
                activate(index.row());
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Return or Enter on a current row is consumed here and never reaches QTableView. Without
        // a current row, the key goes on to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            activate(currentIndex().row());
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class handles the press first, so a right-click has already moved the selection
        // when the handler runs, for instance to pop up a menu for that row.
        QTableView::mousePressEvent(event);
        if (event->button() == Qt::RightButton)
            report(onRightButtonDown, event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        if (event->button() == Qt::RightButton)
            report(onRightButtonUp, event);
    }

private:
    void activate(int row)
    {
        // A copy: the handler may replace itself.
        if (const auto handler = onRowActivated)
            handler(row);
    }

    void report(const ListView::MouseHandler& handler, QMouseEvent* event)
    {
        if (!handler)
            return;
        // A copy: the handler may pop a menu whose command replaces the handler.
        const ListView::MouseHandler call = handler;
        // Hands the handler the point in client coordinates, where the header's rows come first,
        // together with the screen position.
        call(clientFromViewport(event->position().toPoint()), event->globalPosition().toPoint());
    }

    // A Qt child of this widget, made in the constructor. Not deleted here.
    ListViewModel* model_;
};

int appendIfOutside(int index, int count)
{
    // The index to insert at: `index` itself when it lies within 0..count, otherwise count, which
    // appends. With count 5, index 3 gives 3, 5 gives 5, and both 9 and -1 give 5.
    return index < 0 || index > count ? count : index;
}

} // namespace

ListView ListView::named(WindowHandle parent, std::string_view name)
{
    return ListView(findControl<ListViewWidget>(parent, name));
}

ListView ListView::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                          const ListViewOptions& options)
{
    // The widget is built on the UI thread. A parent without a host widget yields an empty handle.
    // The columns are added afterwards through the handle, each at INT_MAX, which appends them.
    const ListView view(callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        if (!host)
            return WindowHandle{};
        auto* widget = new ListViewWidget(host); // owned by its parent widget
        widget->setGeometry(geometry);
        widget->setVisible(options.visible);
        return registerControl(widget, parent, std::string(name));
    }));
    for (const ListColumn& column : options.columns)
        view.insertColumn(INT_MAX, column.title, column.width);
    return view;
}

int ListView::insertColumn(int index, std::string_view title, int width) const
{
    return withControlOr<ListViewWidget>(handle_, -1, [&](ListViewWidget& widget) {
        ListViewModel& model = widget.listModel();
        // A negative width is taken as 0. The index returned is the one the model reports for the
        // new column.
        const int column = model.insertColumn(appendIfOutside(index, model.columnCount()), std::string(title));
        widget.header()->resizeSection(column, std::max(width, 0));
        return column;
    });
}

namespace {

// Up to this many columns are told to the header one by one.
constexpr std::size_t kColumnsOneByOne = 16;

// Changes the columns through `change` (on the model) with the header off the model: the
// header lays out all its sections at each column it is told of, so thousands of columns
// told one by one cost seconds. Told all at once when the model comes back, it lays them out
// once; `widths` (one per column after the change) are the sizes it is then given.
template <typename Change>
void changeColumnsDetached(ListViewWidget& widget, const std::vector<int>& widths, Change change)
{
    // The steps must stay in this order. First detach the model, then change it, then set the
    // default size to the last width so that new sections arrive at that size. After that,
    // re-attach and free the old selection model, and resize only the sections that do not match.
    // When 2000 columns of width 80 are appended, none of them needs its own resizeSection call.
    QHeaderView& header = *widget.header();
    QItemSelectionModel* oldSelection = widget.selectionModel();
    widget.setModel(nullptr);
    change(widget.listModel());
    if (!widths.empty())
        header.setDefaultSectionSize(widths.back());
    widget.setModel(&widget.listModel());
    delete oldSelection; // the view made a new one for the model
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        if (header.sectionSize(i) != widths[i])
            header.resizeSection(i, widths[i]);
}

} // namespace

int ListView::appendColumns(const std::vector<ListColumn>& columns) const
{
    return withControlOr<ListViewWidget>(handle_, -1, [&](ListViewWidget& widget) {
        ListViewModel& model = widget.listModel();
        QHeaderView& header = *widget.header();
        const int first = model.columnCount();
        // Small batches skip the detaching: each column is inserted and sized in turn, as
        // insertColumn does.
        if (columns.size() <= kColumnsOneByOne) {
            for (const ListColumn& column : columns)
                header.resizeSection(model.insertColumn(model.columnCount(), column.title), std::max(column.width, 0));
            return first;
        }
        // The widths of the existing columns are listed too. Any column that comes back from
        // re-attaching at another size is set back to its old width, and the new columns follow at
        // their given widths.
        std::vector<int> widths;
        widths.reserve(first + columns.size());
        for (int i = 0; i < first; ++i)
            widths.push_back(header.sectionSize(i));
        for (const ListColumn& column : columns)
            widths.push_back(std::max(column.width, 0));
        changeColumnsDetached(widget, widths, [&](ListViewModel& detached) {
            for (const ListColumn& column : columns)
                detached.insertColumn(detached.columnCount(), column.title);
        });
        return first;
    });
}

bool ListView::deleteColumnsFrom(int index) const
{
    return withControlOr<ListViewWidget>(handle_, false, [&](ListViewWidget& widget) {
        ListViewModel& model = widget.listModel();
        const int count = model.columnCount();
        if (index < 0 || index >= count)
            return false;
        // Deleting from the last column down leaves the indices still to be deleted unchanged.
        // With 10 columns and index 7, this deletes 9, 8 and 7; three columns are few enough to go
        // one by one.
        const auto deleteFromTheEnd = [&](ListViewModel& columns) {
            for (int i = count - 1; i >= index; --i)
                columns.deleteColumn(i);
        };
        if (static_cast<std::size_t>(count - index) <= kColumnsOneByOne) {
            deleteFromTheEnd(model);
            return true;
        }
        // Only the kept columns' widths are listed, so after re-attaching, columns 0..index-1 get
        // their old sizes back.
        std::vector<int> widths;
        for (int i = 0; i < index; ++i)
            widths.push_back(widget.header()->sectionSize(i));
        changeColumnsDetached(widget, widths, deleteFromTheEnd);
        return true;
    });
}

bool ListView::deleteColumn(int index) const
{
    return withControl<ListViewWidget>(handle_,
                                       [&](ListViewWidget& widget) { return widget.listModel().deleteColumn(index); });
}

int ListView::columnCount() const
{
    return withControl<ListViewWidget>(handle_,
                                       [](ListViewWidget& widget) { return widget.listModel().columnCount(); });
}

std::string ListView::columnTitle(int index) const
{
    return withControl<ListViewWidget>(handle_,
                                       [&](ListViewWidget& widget) { return widget.listModel().columnTitle(index); });
}

int ListView::columnWidth(int index) const
{
    return withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) {
        // 0 for a column that does not exist, since the header is not asked about it.
        return index >= 0 && index < widget.listModel().columnCount() ? widget.header()->sectionSize(index) : 0;
    });
}

int ListView::insertItem(int row, std::string_view text, int imageIndex) const
{
    return withControlOr<ListViewWidget>(handle_, -1, [&](ListViewWidget& widget) {
        ListViewModel& model = widget.listModel();
        // The new row's first cell is `text`. A row outside 0..rowCount() is appended.
        return model.insertRow(appendIfOutside(row, model.rowCount()), std::string(text), imageIndex);
    });
}

int ListView::appendItems(std::vector<Item> items) const
{
    return withControlOr<ListViewWidget>(handle_, -1, [&](ListViewWidget& widget) {
        ListViewModel& model = widget.listModel();
        // The index of the first new row is the row count before appending. The cells are moved
        // into the model, not copied.
        const int first = model.rowCount();
        std::vector<ListViewModel::NewRow> rows;
        rows.reserve(items.size());
        for (Item& item : items)
            rows.push_back({std::move(item.cells), item.imageIndex});
        model.appendRows(std::move(rows));
        return first;
    });
}

bool ListView::setItemText(int row, int column, std::string_view text) const
{
    return withControl<ListViewWidget>(
        handle_, [&](ListViewWidget& widget) { return widget.listModel().setCell(row, column, std::string(text)); });
}

std::string ListView::itemText(int row, int column) const
{
    return withControl<ListViewWidget>(handle_,
                                       [&](ListViewWidget& widget) { return widget.listModel().cell(row, column); });
}

int ListView::imageIndex(int row) const
{
    return withControlOr<ListViewWidget>(handle_, -1,
                                         [&](ListViewWidget& widget) { return widget.listModel().imageIndex(row); });
}

int ListView::rowCount() const
{
    return withControl<ListViewWidget>(handle_, [](ListViewWidget& widget) { return widget.listModel().rowCount(); });
}

void ListView::deleteAllItems() const
{
    withControl<ListViewWidget>(handle_, [](ListViewWidget& widget) { widget.listModel().clearRows(); });
}

ListViewSnapshot ListView::snapshot() const
{
    return withControl<ListViewWidget>(handle_, [](ListViewWidget& widget) {
        // The column count and the rows are read in the same call on the control, so the two
        // describe the same moment.
        return ListViewSnapshot{widget.listModel().columnCount(), widget.listModel().rowsSnapshot()};
    });
}

ListHit ListView::subItemHitTest(QPoint clientPoint) const
{
    return withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) {
        const QPoint point = widget.viewportFromClient(clientPoint);
        // Points outside the viewport, such as on the header or a scroll bar, hit no cell. Points
        // below the last row also hit no cell.
        const QModelIndex index = widget.viewport()->rect().contains(point) ? widget.indexAt(point) : QModelIndex();
        if (!index.isValid())
            return ListHit{};
        ListHit hit{index.row(), index.column(), LVHT_ONITEMLABEL};
        // Only a first cell that shows an image has an icon part. That part is the cell's left
        // edge plus the icon width plus twice the style's focus-frame margin. Points within it
        // count as LVHT_ONITEMICON; the rest of the cell counts as the label.
        if (index.column() == 0 && widget.model()->data(index, Qt::DecorationRole).isValid()) {
            const QRect cell = widget.visualRect(index);
            if (point.x() < cell.left() + widget.iconSize().width()
                    + widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) * 2)
                hit.flags = LVHT_ONITEMICON;
        }
        return hit;
    });
}

int ListView::selectedRow() const
{
    return withControlOr<ListViewWidget>(handle_, -1, [](ListViewWidget& widget) {
        int first = INT_MAX;
        // Selection ranges come in no set order, so the smallest top across all ranges is taken.
        // With no ranges, first stays INT_MAX and the result is -1.
        for (const QItemSelectionRange& range : widget.selectionModel()->selection())
            first = std::min(first, range.top());
        return first == INT_MAX ? -1 : first;
    });
}

void ListView::selectRow(int row) const
{
    withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) {
        QItemSelectionModel* selection = widget.selectionModel();
        if (row < 0 || row >= widget.listModel().rowCount()) {
            selection->clearSelection();
            return;
        }
        const QModelIndex index = widget.listModel().index(row, 0);
        // This makes the row current and selects it as the only selection, as a whole row.
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void ListView::setImageList(const std::vector<QImage>& images) const
{
    withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) {
        // The icon size follows the first image. An empty list keeps the current size and still
        // passes the empty list to the model.
        if (!images.empty())
            widget.setIconSize(images.front().size());
        widget.listModel().setImages(images);
    });
}

void ListView::setOnRightButtonDown(MouseHandler handler) const
{
    // Replaces the handler. Right-button presses over the rows go to it from then on.
    withControl<ListViewWidget>(handle_,
                                [&](ListViewWidget& widget) { widget.onRightButtonDown = std::move(handler); });
}

void ListView::setOnRowActivated(std::function<void(int row)> handler) const
{
    // Replaces the handler for double-clicks and for Enter.
    withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) { widget.onRowActivated = std::move(handler); });
}

void ListView::setOnRightButtonUp(MouseHandler handler) const
{
    // Replaces the handler for right-button releases over the rows.
    withControl<ListViewWidget>(handle_, [&](ListViewWidget& widget) { widget.onRightButtonUp = std::move(handler); });
}

} // namespace platform
