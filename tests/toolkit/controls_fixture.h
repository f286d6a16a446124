// Shared set-up of the custom-drawn control tests: a real skinned window over a solid skin,
// and helpers that read its back buffer and screen or mark an area so that a later repaint
// shows.
#pragma once

#include "platform/ui_thread.h"
#include "tests/toolkit/skin_window_fixture.h"

#include <QPainter>

namespace controls_test {

using namespace skin_test;

constexpr QRgb kMark = 0xFFFF00FF; // magenta: never drawn by a control

class ControlsTest : public ::testing::Test {
protected:
    // Light grey skin, no caption, no fading, square corners unless a test asks otherwise.
    virtual SkinWindowOptions options() const
    {
        SkinWindowOptions options;
        options.captionFlags = 0;
        options.themeColor = 0xC0C0C0;
        options.fadeSwitch = false;
        options.cornerStyle = 0;
        return options;
    }
    virtual QColor skinColour() const { return QColor(200, 200, 200); }

    void SetUp() override { ASSERT_TRUE(skin.attach(window.handle, solidSkin({400, 300}, skinColour()), options())); }

    // Paints an area of the back buffer magenta, as if something else had drawn there.
    void mark(const QRect& area)
    {
        SkinWindow::BackBufferPainter painter(skin);
        painter->save();
        painter->setClipping(false);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(area, QColor::fromRgba(kMark));
        painter->restore();
    }
    bool isMarked(const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (skin.backBuffer().pixel(x, y) != kMark)
                    return false;
        return true;
    }
    // The back buffer and the skin layer differ only inside `allowed`.
    QRect changedArea(const QRect& within) const
    {
        QRect changed;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (skin.backBuffer().pixel(x, y) != skin.skinLayer().pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }
    QImage backArea(const QRect& area) const { return skin.backBuffer().copy(area); }
    QImage screenArea(const QRect& area) const { return windowSurface(window.handle).copy(area); }

    void mouse(uint32_t message, int x, int y)
    {
        sendMessage(window.handle, message, message == WM_LBUTTONDOWN ? WParam{MK_LBUTTON} : WParam{0}, at(x, y));
    }
    void click(int x, int y)
    {
        mouse(WM_MOUSEMOVE, x, y);
        mouse(WM_LBUTTONDOWN, x, y);
        mouse(WM_LBUTTONUP, x, y);
    }

    RecordedWindow window{QRect(100, 100, 400, 300)};
    SkinWindow skin;
};

} // namespace controls_test
