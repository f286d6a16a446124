// The tab strip over QTabBar.
#include "platform/tab_strip.h"

#include "platform/detail/control_widgets.h"
#include "platform/detail/text_conversion.h"

#include <QTabBar>

namespace platform {

namespace {

// A QTabBar that holds the program's change handler and narrows its tabs so that all of them fit
// the width the form gives it.
class TabStripWidget : public QTabBar {
public:
    explicit TabStripWidget(QWidget* parent)
        : QTabBar(parent)
    {
        // Tabs keep their natural widths instead of stretching to fill the bar; tabSizeHint below
        // only ever shrinks them.
        setExpanding(false);
        setDrawBase(false);
        // The form gives the strip a fixed width for its tabs: a compact font, and tabs
        // narrowed to share that width rather than scroll buttons hiding some of them.
        QFont compact = font();
        compact.setPixelSize(12);
        setFont(compact);
        setStyleSheet(
            QStringLiteral("QTabBar::tab { padding: 2px 4px; border: 1px solid #9aa8b8; border-bottom: none;"
                           " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #dde4ed; }"
                           "QTabBar::tab:selected { background: #ffffff; }"
                           "QTabBar::tab:!selected { margin-top: 2px; }"));
        // With neither scroll buttons nor eliding, the narrowing in tabSizeHint is the only way
        // tabs that are too wide still fit.
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        connect(this, &QTabBar::currentChanged, this, [this](int index) {
            // With no handler set, the change is ignored. This includes the currentChanged that
            // QTabBar sends when create adds the first tab.
            if (!onTabChanged)
                return;
            const TabStrip::ChangeHandler handler = onTabChanged; // may be replaced by the call
            handler(index);
        });
    }

    TabStrip::ChangeHandler onTabChanged;

protected:
    // Scales each tab by the bar's width over the sum of the natural widths. Example: natural
    // widths 80, 100 and 120 (sum 300) in a 240-pixel bar give the 100-pixel tab 100*240/300 = 80.
    // Integer division rounds down, so the total can fall a few pixels short. At width 0, before
    // layout, hints stay natural.
    QSize tabSizeHint(int index) const override
    {
        QSize hint = QTabBar::tabSizeHint(index);
        int natural = 0;
        for (int i = 0; i < count(); ++i)
            natural += QTabBar::tabSizeHint(i).width();
        if (natural > width() && width() > 0)
            hint.setWidth(hint.width() * width() / natural);
        return hint;
    }
};

} // namespace

TabStrip TabStrip::named(WindowHandle parent, std::string_view name)
{
    return TabStrip(findControl<TabStripWidget>(parent, name));
}

TabStrip TabStrip::create(WindowHandle parent, std::string_view name, const QRect& geometry,
                          const TabStripOptions& options)
{
    return TabStrip(callOnUiThread([&] {
        QWidget* host = hostWidget(parent);
        // Without a host widget the handle is empty, and the TabStrip returned refers to no
        // control.
        if (!host)
            return WindowHandle{};
        // Tabs are added before any handler can be set, so no program handler runs during
        // creation.
        auto* widget = new TabStripWidget(host); // owned by its parent widget
        for (const std::string& tab : options.tabs)
            widget->addTab(toQString(tab));
        widget->setGeometry(geometry);
        widget->setVisible(options.visible);
        return registerControl(widget, parent, std::string(name));
    }));
}

int TabStrip::tabCount() const
{
    return withControl<TabStripWidget>(handle_, [](TabStripWidget& widget) { return widget.count(); });
}

std::string TabStrip::tabText(int index) const
{
    return withControl<TabStripWidget>(handle_, [&](TabStripWidget& widget) {
        // An index outside the tabs gives an empty string; otherwise the Qt text is converted back
        // to GBK.
        return index >= 0 && index < widget.count() ? toGbk(widget.tabText(index)) : std::string{};
    });
}

int TabStrip::currentIndex() const
{
    return withControlOr<TabStripWidget>(handle_, -1, [](TabStripWidget& widget) { return widget.currentIndex(); });
}

void TabStrip::setCurrentIndex(int index) const
{
    withControl<TabStripWidget>(handle_, [&](TabStripWidget& widget) {
        // An in-range index goes through QTabBar::setCurrentIndex, which emits currentChanged only
        // when the tab actually changes; that runs the same handler as a user change.
        if (index >= 0 && index < widget.count())
            widget.setCurrentIndex(index);
    });
}

void TabStrip::setOnTabChanged(ChangeHandler handler) const
{
    withControl<TabStripWidget>(handle_, [&](TabStripWidget& widget) { widget.onTabChanged = std::move(handler); });
}

} // namespace platform
