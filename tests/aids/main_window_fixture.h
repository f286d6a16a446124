// The real main window, loaded and composed headless, with the controls the editing aids
// use and helpers to drive them as the user does: clicks and typed characters go to the
// window as messages, the tree gets real Qt key and mouse input.
#pragma once

#include "app/shell/control_names.h"
#include "app/shell/main_window.h"
#include "platform/detail/window_registry.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/rich_edit.h"
#include "platform/tab_strip.h"
#include "platform/tree_view.h"
#include "platform/window_system.h"
#include "tests/support/control_clicks.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string_view>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window_ = mainWindow_.load(); }
    void TearDown() override { platform::destroyWindow(window_); }

    shell::ApplicationObjects& objects() { return mainWindow_.objects(); }

    platform::TreeView tree() const { return platform::TreeView::named(window_, shell::names::syntaxTree); }
    platform::TabStrip tabs() const { return platform::TabStrip::named(window_, shell::names::workTabs); }
    platform::EditBox hintView() const { return platform::EditBox::named(window_, shell::names::syntaxHintView); }
    platform::RichEdit testText() const { return platform::RichEdit::named(window_, shell::names::testTextView); }
    std::string status() { return objects().statusLine().text(); }

    QTreeWidget* treeWidget() const
    {
        platform::WindowEntry* entry = platform::WindowRegistry::instance().find(tree().handle());
        return entry ? qobject_cast<QTreeWidget*>(entry->widget.data()) : nullptr;
    }

    void click(toolkit::SkinControl& control) { clickControl(window_, control); }

    // Clicks into the keyword field and types `bytes` there, one WM_CHAR per byte.
    void typeKeyword(std::string_view bytes)
    {
        click(objects().keywordEdit);
        for (const char byte : bytes)
            platform::sendMessage(window_, platform::WM_CHAR, static_cast<unsigned char>(byte), 1);
    }

    shell::MainWindow mainWindow_;
    platform::WindowHandle window_;
};
