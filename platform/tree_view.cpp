// The tree view over QTreeWidget. Items are kept in a list in pre-order next to the
// widget's tree, so an index names an item in O(1) and an item knows its index.
#include "platform/tree_view.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_conversion.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int kIndexRole = Qt::UserRole;
constexpr int kRowHeight = 18;

// Every row is 18 pixels high (more only for a font that needs it), as in the window
// system's tree with 16-pixel images, so the place of an item follows from its row alone.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(kRowHeight, option.fontMetrics.height() + 2));
        return size;
    }
};

class TreeViewWidget : public QTreeWidget {
public:
    explicit TreeViewWidget(QWidget* parent)
        : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setIconSize(QSize(16, 16));
        setUniformRowHeights(true);
        setContextMenuPolicy(Qt::PreventContextMenu);
        setItemDelegate(new FixedRowDelegate(this)); // owned by the view
        connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            // A destroyed control waits for its deletion and may still take focus, which
            // makes an item current; its handler may belong to what is gone by then.
            if (!onSelectionChanged || !WindowRegistry::instance().handleOf(this))
                return;
            const TreeView::SelectionHandler handler = onSelectionChanged; // may be replaced by the call
            handler(indexOf(current));
        });
    }

    int append(const TreeItem& item)
    {
        const int level = std::clamp(item.level, 1, static_cast<int>(lastOfLevel_.size()) + 1);
        lastOfLevel_.resize(level);
        QTreeWidgetItem* node = level == 1 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(lastOfLevel_[level - 2]);
        lastOfLevel_[level - 1] = node; // the tree owns the item
        const int index = static_cast<int>(items_.size());
        node->setText(0, toQString(item.text));
        node->setData(0, kIndexRole, index);
        items_.push_back({node, item.text, item.imageIndex});
        applyImage(index);
        if (item.expanded)
            node->setExpanded(true);
        return index;
    }

    void setImages(const std::vector<QImage>& images)
    {
        icons_.clear();
        for (const QImage& image : images)
            icons_.push_back(QIcon(QPixmap::fromImage(image)));
        if (!images.empty())
            setIconSize(images.front().size());
        for (int i = 0; i < count(); ++i)
            applyImage(i);
    }

    int count() const { return static_cast<int>(items_.size()); }
    bool contains(int index) const { return index >= 0 && index < count(); }
    QTreeWidgetItem* node(int index) const { return contains(index) ? items_[index].node : nullptr; }
    const std::string& text(int index) const { return items_[index].text; }
    int image(int index) const { return items_[index].imageIndex; }

    static int indexOf(const QTreeWidgetItem* node) { return node ? node->data(0, kIndexRole).toInt() : -1; }

    TreeView::SelectionHandler onSelectionChanged;

private:
    void applyImage(int index)
    {
        const int image = items_[index].imageIndex;
        items_[index].node->setIcon(0, image >= 0 && image < static_cast<int>(icons_.size()) ? icons_[image] : QIcon());
    }

    struct Item {
        QTreeWidgetItem* node;
        std::string text; // as the program gave it
        int imageIndex;
    };
    std::vector<Item> items_;                   // pre-order
    std::vector<QTreeWidgetItem*> lastOfLevel_; // the latest item of each level: where children go
    std::vector<QIcon> icons_;
};

} // namespace

TreeView TreeView::named(WindowHandle parent, std::string_view name)
{
    return TreeView(findControl<TreeViewWidget>(parent, name));
}

TreeView TreeView::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                          const TreeViewOptions& options)
{
    return TreeView(callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        if (!host)
            return WindowHandle{};
        auto* widget = new TreeViewWidget(host); // owned by its parent widget
        widget->setGeometry(geometry);
        widget->setImages(options.images);
        for (const TreeItem& item : options.items)
            widget->append(item);
        widget->setVisible(options.visible);
        return registerControl(widget, parent, std::string(name));
    }));
}

void TreeView::setImageList(const std::vector<QImage>& images) const
{
    withControl<TreeViewWidget>(handle_, [&](TreeViewWidget& widget) { widget.setImages(images); });
}

int TreeView::appendItem(const TreeItem& item) const
{
    return withControlOr<TreeViewWidget>(handle_, -1, [&](TreeViewWidget& widget) { return widget.append(item); });
}

int TreeView::itemCount() const
{
    return withControl<TreeViewWidget>(handle_, [](TreeViewWidget& widget) { return widget.count(); });
}

std::string TreeView::itemText(int index) const
{
    return withControl<TreeViewWidget>(
        handle_, [&](TreeViewWidget& widget) { return widget.contains(index) ? widget.text(index) : std::string{}; });
}

int TreeView::itemImage(int index) const
{
    return withControlOr<TreeViewWidget>(
        handle_, -1, [&](TreeViewWidget& widget) { return widget.contains(index) ? widget.image(index) : -1; });
}

bool TreeView::isExpanded(int index) const
{
    return withControl<TreeViewWidget>(handle_, [&](TreeViewWidget& widget) {
        const QTreeWidgetItem* node = widget.node(index);
        return node && node->isExpanded();
    });
}

int TreeView::currentIndex() const
{
    return withControlOr<TreeViewWidget>(
        handle_, -1, [](TreeViewWidget& widget) { return TreeViewWidget::indexOf(widget.currentItem()); });
}

void TreeView::setCurrent(int index) const
{
    withControl<TreeViewWidget>(handle_, [&](TreeViewWidget& widget) {
        QTreeWidgetItem* node = widget.node(index);
        widget.setCurrentItem(node);
        if (node)
            widget.scrollToItem(node); // expands its parents
        else
            widget.clearSelection();
    });
}

void TreeView::setOnSelectionChanged(SelectionHandler handler) const
{
    withControl<TreeViewWidget>(handle_,
                                [&](TreeViewWidget& widget) { widget.onSelectionChanged = std::move(handler); });
}

} // namespace platform
