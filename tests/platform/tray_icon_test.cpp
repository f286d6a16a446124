// The tray icon without a tray (offscreen): state kept, nothing shown, nothing fails, and
// activations become the program's event types.
#include "platform/tray_icon.h"

#include "platform/tree_view.h"
#include "platform/window_system.h"
#include "tests/platform/control_fixture.h"
#include "text/gbk_literal.h"

using text::gbk;
using namespace platform;

namespace {

QImage icon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::green);
    return image;
}

class TrayIconTest : public ControlFixture { };

TEST_F(TrayIconTest, KeepsImageAndTipWithoutATray)
{
    const TrayIcon tray = TrayIcon::of(window);
    EXPECT_FALSE(tray.isSet());
    tray.set(icon(), gbk(u"Quarvix\r\n   v1.3.0"));
    EXPECT_TRUE(tray.isSet());
    EXPECT_EQ(tray.image(), icon());
    EXPECT_EQ(tray.tip(), gbk(u"Quarvix\r\n   v1.3.0"));
    EXPECT_FALSE(tray.isShownBySystem()) << "the offscreen platform has no tray";

    tray.set(QImage(), "gone");
    EXPECT_FALSE(tray.isSet()) << "an empty image removes the icon";
    tray.set(icon(), "again");
    tray.remove();
    EXPECT_FALSE(tray.isSet());
}

TEST_F(TrayIconTest, ActivationsBecomeEventTypes)
{
    const TrayIcon tray = TrayIcon::of(window);
    tray.set(icon(), "tip");
    std::vector<TrayEventType> events;
    tray.setOnEvent([&](TrayEventType type) { events.push_back(type); });
    for (TrayActivation a :
         {TrayActivation::Click, TrayActivation::DoubleClick, TrayActivation::ContextMenu, TrayActivation::MiddleClick})
        tray.deliver(a);
    EXPECT_EQ(events,
              (std::vector<TrayEventType>{TrayEventType::LeftButtonUp, TrayEventType::LeftDoubleClick,
                                          TrayEventType::ContextMenu}))
        << "the middle button is no event";
}

TEST_F(TrayIconTest, OneIconPerWindowAndGoneWithIt)
{
    TrayIcon::of(window).set(icon(), "tip");
    EXPECT_TRUE(TrayIcon::of(window).isSet()) << "another value for the same window sees the same icon";

    TopLevelWindowOptions options;
    const WindowHandle other = createTopLevelWindow(options);
    EXPECT_FALSE(TrayIcon::of(other).isSet());
    TrayIcon::of(other).set(icon(), "x");
    destroyWindow(other);
    EXPECT_FALSE(TrayIcon::of(other).isSet());
    TrayIcon::of(other).set(icon(), "x"); // a gone window: nothing happens, nothing fails
    TrayIcon().deliver(TrayActivation::Click);
}

// The icon's state is an object of its own under the window: a window that already has
// children (the main window's first one is its tree view) must not have one of them taken
// for it and written over.
TEST_F(TrayIconTest, KeepsItsStateApartFromTheWindowsOtherChildren)
{
    const TreeView tree = TreeView::create(window, "tree", QRect(0, 0, 100, 100));
    tree.appendItem(TreeItem{1, "root", 0, false});
    const auto children = widgetOf(window)->children().size();

    TrayIcon::of(window).set(icon(), "tip");
    EXPECT_EQ(widgetOf(window)->children().size(), children + 1) << "the state is a child of its own";
    EXPECT_EQ(TrayIcon::of(window).tip(), "tip");
    EXPECT_EQ(tree.itemCount(), 1) << "the tree view is untouched";
    TrayIcon::of(window).remove();
    EXPECT_FALSE(TrayIcon::of(window).isSet());
    EXPECT_EQ(tree.itemText(0), "root");
}

TEST_F(TrayIconTest, HandlerMayRemoveTheIcon)
{
    const TrayIcon tray = TrayIcon::of(window);
    tray.set(icon(), "tip");
    tray.setOnEvent([&](TrayEventType) {
        tray.remove();
        tray.setOnEvent({});
    });
    tray.deliver(TrayActivation::ContextMenu);
    EXPECT_FALSE(tray.isSet());
}

} // namespace
