// A shown top-level window to put standard controls on, torn down after each test, and
// helpers to reach a control's widget for driving it with real Qt input.
#pragma once

#include "platform/window_handle.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The Qt widget behind a window or control handle (null when gone).
    static QWidget* widgetOf(platform::WindowHandle handle);
    template <typename Widget>
    static Widget* widgetAs(platform::WindowHandle handle)
    {
        return dynamic_cast<Widget*>(widgetOf(handle));
    }

    // Runs `work` on a worker thread while this (UI) thread serves messages, as a run
    // thread of the program does; returns once the worker has finished.
    static void runOnWorker(const std::function<void()>& work);

    // Runs `act`, which may block in the loop of a window it opens, and hands each shown
    // top-level widget to `answer` until `answer` takes one (returns true) or 5 s have
    // passed. True when one was taken.
    static bool answerShownWindow(const std::function<void()>& act, const std::function<bool(QWidget&)>& answer);

    // The items of the context menu `target` (a scrolling view's viewport, where Qt delivers
    // mouse menus) pops up for a right click at its centre; the menu is read and closed as
    // soon as it shows. Empty when none comes within 5 s.
    static QStringList contextMenuTexts(QWidget* target);

    platform::WindowHandle window;
};
