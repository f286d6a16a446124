// Tooltips over Qt's tool-tip window. The tooltip watches the host widget's pointer events
// itself (as a subclassing tool does), so the host's procedure need not forward them.
#include "platform/tooltip_window.h"

#include "platform/detail/text_conversion.h"
#include "platform/detail/window_registry.h"
#include "platform/ui_thread.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <map>

namespace platform {

namespace {

// One tool: a rectangle in the host widget's coordinates and its GBK text. A tool with empty text
// never shows a tip.
struct Tool {
    QRect rect;
    std::string text;
};

} // namespace

// Holds the tools and pointer state and is also the event filter on the host widget. Every member
// is used only inside UI-thread calls.
struct TooltipWindow::State : QObject {
    WindowHandle host;
    QPointer<QWidget> widget;
    // Ordered by id, so where rectangles overlap, toolAt picks the lowest id with text.
    std::map<int, Tool> tools;
    int initialDelay = 500;
    int maxTipWidth = 1024;
    // 0 stands for no tool, as toolAt returns 0 when nothing matches.
    int pendingTool = 0; // tool under the pointer whose tip waits for the delay
    int shownTool = 0;
    QPoint pointer; // last pointer position in widget coordinates
    QTimer delay;

    State()
    {
        delay.setSingleShot(true);
        // Single-shot: one timeout, initialDelay after the pointer enters a tool, shows that
        // tool's tip.
        QObject::connect(&delay, &QTimer::timeout, [this] { show(); });
    }

    int toolAt(QPoint point) const
    {
        for (const auto& [id, tool] : tools)
            if (tool.rect.contains(point) && !tool.text.empty())
                return id;
        return 0;
    }

    QString tipText(const std::string& text) const
    {
        // Wrap at the maximum tip width the way rich text does.
        const QString plain = toQString(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        // The text is HTML-escaped above so it shows literally. With the default width this yields
        // max-width:1024px, at which long lines wrap.
        return QStringLiteral("<p style='white-space:pre-wrap; max-width:%1px'>%2</p>").arg(maxTipWidth).arg(plain);
    }

    void show()
    {
        auto it = tools.find(pendingTool);
        // While the delay ran, the tool may have been removed, its text cleared, or the widget
        // destroyed; in that case nothing is shown.
        if (!widget || it == tools.end() || it->second.text.empty())
            return;
        shownTool = pendingTool;
        // Placed 20 pixels below the pointer. Passing the tool rectangle lets Qt hide the tip when
        // the pointer leaves it; otherwise the tip lasts up to 30 seconds.
        QToolTip::showText(widget->mapToGlobal(pointer) + QPoint(0, 20), tipText(it->second.text), widget,
                           it->second.rect, 30000);
    }

    void hide()
    {
        delay.stop();
        pendingTool = 0;
        // QToolTip is shared by the whole process, so hideText is called only when this tooltip
        // showed the current tip.
        if (shownTool != 0) {
            shownTool = 0;
            QToolTip::hideText();
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
            const int tool = toolAt(pointer);
            // Movement inside the pending or shown tool changes nothing. Example: moving from tool
            // 3 into tool 5 hides the tip and restarts the delay for 5. Moving from tool 5 onto no
            // tool hides the tip and starts no timer.
            if (tool != pendingTool && tool != shownTool) {
                hide();
                pendingTool = tool;
                if (tool != 0)
                    delay.start(initialDelay);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
        case QEvent::Hide: hide(); break;
        // Consumes the widget's own ToolTip event so Qt does not show a second tip.
        case QEvent::ToolTip: return true; // the widget's own tool-tip text is not used
        default: break;
        }
        // Returns false so the host widget still receives every mouse, leave and hide event.
        return false;
    }
};

TooltipWindow::TooltipWindow(WindowHandle host)
    : state_(std::make_unique<State>())
{
    // The filter is installed only when the host is registered with a widget. Otherwise tools can
    // be stored but never shown.
    runOnUiThread([&] {
        state_->host = host;
        if (WindowEntry* entry = WindowRegistry::instance().find(host)) {
            state_->widget = entry->widget;
            if (state_->widget)
                state_->widget->installEventFilter(state_.get());
        }
    });
}

TooltipWindow::~TooltipWindow()
{
    // The tip is hidden and the filter removed before state_ is destroyed, so the widget holds no
    // filter that points to freed memory.
    runOnUiThread([&] {
        state_->hide();
        if (state_->widget)
            state_->widget->removeEventFilter(state_.get());
    });
}

WindowHandle TooltipWindow::host() const
{
    return state_->host;
}

void TooltipWindow::addTool(int toolId, const QRect& rect)
{
    // operator[] creates a new tool with empty text, and keeps the text of an existing tool whose
    // rectangle is replaced.
    runOnUiThread([&] { state_->tools[toolId].rect = rect; });
}

void TooltipWindow::removeTool(int toolId)
{
    runOnUiThread([&] {
        // The tip is hidden before the tool is erased, so neither a pending nor a shown tip
        // outlives its tool.
        if (state_->pendingTool == toolId || state_->shownTool == toolId)
            state_->hide();
        state_->tools.erase(toolId);
    });
}

bool TooltipWindow::hasTool(int toolId) const
{
    return callOnUiThread([&] { return state_->tools.count(toolId) != 0; });
}

void TooltipWindow::setToolText(int toolId, std::string_view text)
{
    runOnUiThread([&] {
        auto it = state_->tools.find(toolId);
        if (it == state_->tools.end())
            return;
        it->second.text = std::string(text);
        // A visible tip updates at once: empty text hides it, and new text re-shows it at the last
        // pointer position.
        if (state_->shownTool == toolId) {
            if (text.empty())
                state_->hide();
            else
                state_->show();
        }
    });
}

std::string TooltipWindow::toolText(int toolId) const
{
    return callOnUiThread([&] {
        auto it = state_->tools.find(toolId);
        return it == state_->tools.end() ? std::string{} : it->second.text;
    });
}

void TooltipWindow::setInitialDelay(int milliseconds)
{
    // Negative delays become 0.
    runOnUiThread([&] { state_->initialDelay = std::max(milliseconds, 0); });
}

int TooltipWindow::initialDelay() const
{
    return callOnUiThread([&] { return state_->initialDelay; });
}

void TooltipWindow::setMaxTipWidth(int pixels)
{
    // Widths below 1 become 1.
    runOnUiThread([&] { state_->maxTipWidth = std::max(pixels, 1); });
}

void TooltipWindow::pop()
{
    runOnUiThread([&] { state_->hide(); });
}

bool TooltipWindow::isTipVisible() const
{
    // Both checks are needed because Qt can hide the tip itself, on its timeout or when the
    // pointer leaves the rectangle, without shownTool being cleared.
    return callOnUiThread([&] { return state_->shownTool != 0 && QToolTip::isVisible(); });
}

} // namespace platform
