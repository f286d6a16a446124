// Shared pieces of the skinned-window tests: a platform window whose messages passed on by
// the skinned window are recorded, generated skin images, and a probe control that records
// what it is sent and paints itself in one colour.
#pragma once

#include "platform/application.h"
#include "platform/window_system.h"
#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_window.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace skin_test {

using namespace platform;
using namespace toolkit;

struct Recorded {
    uint32_t message;
    WParam wParam;
    LParam lParam;
};

// PNG bytes of an image.
inline std::vector<unsigned char> pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

inline std::vector<unsigned char> solidSkin(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytes(image);
}

inline Argb pixelOf(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).rgba();
}

// A control that records every message and paints its rectangle in one colour.
class ProbeControl : public SkinControl {
public:
    int create(WindowHandle host, RectF bounds, QColor colour = Qt::blue, ControlKind kind = ControlKind::Button,
               bool focusable = true, bool visible = true)
    {
        colour_ = colour;
        const int id = registerControl(
            {.host = host, .bounds = bounds, .kind = kind, .visible = visible, .focusable = focusable});
        if (id != 0 && visible)
            redraw();
        return id;
    }

    int count(uint32_t message) const
    {
        return static_cast<int>(std::count_if(received.begin(), received.end(),
                                              [&](const ControlMessage& m) { return m.message == message; }));
    }
    std::vector<ControlMessage> of(uint32_t message) const
    {
        std::vector<ControlMessage> found;
        for (const ControlMessage& m : received)
            if (m.message == message)
                found.push_back(m);
        return found;
    }
    void clear() { received.clear(); }
    void startTimerOf(int intervalMs) { startTimer(intervalMs); }

    std::vector<ControlMessage> received;
    Presentation presentation = Presentation::AtOnce;
    std::function<void(const ControlMessage&)> onReceive; // runs after recording

protected:
    MessageResult onMessage(const ControlMessage& message) override
    {
        received.push_back(message);
        if (message.message == WM_PAINT) {
            PaintScope paint(*this, message);
            if (paint.isValid()) {
                paint.painter().fillRect(paint.rect().toQRectF(), colour_);
                paint.finish(presentation);
            }
        }
        if (onReceive)
            onReceive(message);
        return 0;
    }

private:
    QColor colour_;
};

// A hidden platform window under a recording procedure; the skinned window attaches on top
// of it, so `passed` holds what the skinned window passes on.
class RecordedWindow {
public:
    explicit RecordedWindow(QRect geometry = {100, 100, 400, 300},
                            uint32_t style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)
    {
        TopLevelWindowOptions options;
        options.title = "skin test";
        options.geometry = geometry;
        options.style = style;
        handle = createTopLevelWindow(options);
        setWindowProc(handle, [this](WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
            passed.push_back({message, wParam, lParam});
            if (message == WM_NCLBUTTONDOWN)
                return MessageResult{0}; // no system move in tests
            return defWindowProc(window, message, wParam, lParam);
        });
    }
    ~RecordedWindow()
    {
        if (isWindow(handle))
            destroyWindow(handle);
    }

    int count(uint32_t message, std::optional<WParam> wParam = std::nullopt) const
    {
        return static_cast<int>(std::count_if(passed.begin(), passed.end(), [&](const Recorded& r) {
            return r.message == message && (!wParam || r.wParam == *wParam);
        }));
    }

    WindowHandle handle;
    std::vector<Recorded> passed;
};

inline LParam at(int x, int y)
{
    return makeLParam(x, y);
}

// Lets posted messages and timers run for a while.
inline void serve(int milliseconds)
{
    pumpMessagesUntil([] { return false; }, milliseconds);
}

// The id of a control's own timer, the one its fade runs on, and whether that timer runs.
inline uint32_t timerIdOf(const SkinWindow& skin, const SkinControl& control)
{
    return SkinControl::timerIdFor(skin.slot(), WindowTable::instance().controlIndexOf(skin.slot(), &control));
}
inline bool timerRuns(const SkinWindow& skin, const SkinControl& control)
{
    return timerInterval(skin.handle(), timerIdOf(skin, control)).has_value();
}
// One fade step as the screen shows it: `over` drawn onto `under` at opacity / 255.
inline QImage blended(QImage under, const QImage& over, int opacity)
{
    QPainter painter(&under);
    painter.setOpacity(opacity / 255.0);
    painter.drawImage(0, 0, over);
    return under;
}

} // namespace skin_test
