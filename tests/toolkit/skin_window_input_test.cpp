// Input routing of the skinned window, driven by messages: hit-testing, hover, press and
// click, dragging, double clicks, the resize border, the wheel, focus, Tab and mnemonics.
#include "platform/system_menu.h"
#include "platform/tooltip_window.h"
#include "tests/toolkit/skin_window_fixture.h"
#include "toolkit/controls/skin_caption_button.h"
#include "toolkit/controls/skin_picture.h"

using namespace skin_test;

namespace {

// A 400 x 300 skinned window without caption controls unless asked.
class InputTest : public ::testing::Test {
protected:
    void attach(SkinWindowOptions options = {})
    {
        // An unset captionFlags becomes 0, so no caption controls are added; a test that passes
        // flags keeps them.
        if (!options.captionFlags)
            options.captionFlags = 0;
        ASSERT_TRUE(skin.attach(window.handle, solidSkin({40, 40}, Qt::gray), options));
        // Cleared after attaching, so each test counts only the messages it causes.
        window.passed.clear();
    }
    // Each helper sends synchronously with window coordinates; only the press carries MK_LBUTTON.
    void press(int x, int y) { sendMessage(window.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y)); }
    void release(int x, int y) { sendMessage(window.handle, WM_LBUTTONUP, 0, at(x, y)); }
    void moveTo(int x, int y) { sendMessage(window.handle, WM_MOUSEMOVE, 0, at(x, y)); }
    void keyDown(WParam key) { sendMessage(window.handle, WM_KEYDOWN, key, 1); }
    void keyUp(WParam key) { sendMessage(window.handle, WM_KEYUP, key, 1); }
    int drags() const { return window.count(WM_NCLBUTTONDOWN, HTCAPTION); }

    // Placed at 100,100 with 400 by 300, the size the coordinates and resize zones below assume.
    RecordedWindow window{QRect(100, 100, 400, 300)};
    SkinWindow skin;
};

} // namespace

TEST_F(InputTest, TheTopMostVisibleControlIsHitAndEdgesFollowTheHalfOpenRule)
{
    attach();
    // lower covers 50..149 by 50..99 and upper 100..199 by 60..109; hidden has upper's bounds, was
    // created last and is invisible.
    ProbeControl lower, upper, hidden;
    lower.create(window.handle, {50, 50, 100, 50});
    upper.create(window.handle, {100, 60, 100, 50});
    hidden.create(window.handle, {100, 60, 100, 50}, Qt::red, ControlKind::Button, true, false);
    struct Case {
        int x, y;
        ProbeControl* expected;
    };
    // (149, 99) is lower's last pixel but also inside upper, so upper takes it; (200, 109) and
    // (120, 110) are one past upper's right and bottom edges.
    const Case cases[] = {
        {120, 70, &upper},                      // overlap: the later control is on top
        {60, 60, &lower},   {50, 50, &lower},   // left and top edges belong to the control
        {149, 99, &upper},  {150, 55, nullptr}, // right edge of lower is outside
        {199, 109, &upper}, {200, 109, nullptr}, {120, 110, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Counts reset so each case checks only its own press.
        for (ProbeControl* p : {&lower, &upper, &hidden})
            p->clear();
        sendMessage(window.handle, WM_RBUTTONDOWN, 0, at(c.x, c.y));
        // Exactly the expected control gets the press; hidden never does, though it was created
        // last.
        for (ProbeControl* p : {&lower, &upper, &hidden})
            EXPECT_EQ(p->count(WM_RBUTTONDOWN), p == c.expected ? 1 : 0);
    }
}

TEST_F(InputTest, ReleaseOverThePressedControlClicksAndReleaseOutsideDoesNot)
{
    attach();
    ProbeControl button;
    // Covers 50..129 by 50..79.
    button.create(window.handle, {50, 50, 80, 30});
    int bound = 0;
    std::vector<int> windowClicks;
    button.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { ++bound; });
    skin.setOnClick([&](WindowHandle, int id, SkinControl&, ControlKind kind) {
        windowClicks.push_back(id);
        EXPECT_EQ(kind, ControlKind::Button);
    });

    // The press also captures the mouse for the window.
    press(60, 60);
    EXPECT_TRUE(skin.isPressed());
    EXPECT_EQ(captureWindow(), window.handle);
    moveTo(300, 200); // the pressed control keeps the mouse
    EXPECT_EQ(button.count(WM_MOUSEMOVE), 1);
    // Releasing outside ends the press and the capture but gives no click to the control, its
    // bound handler or the window.
    release(300, 200);
    EXPECT_EQ(button.count(WM_LBUTTONUP), 1) << "the release goes to the pressed control";
    EXPECT_EQ(button.count(TOOLKIT_CLICK), 0);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(skin.isPressed());
    EXPECT_EQ(captureWindow(), WindowHandle{});

    press(60, 60);
    // Released at another point inside the button, which counts as one click for the control, its
    // bound handler and the window's handler with the control's id.
    release(70, 65);
    EXPECT_EQ(button.count(TOOLKIT_CLICK), 1);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(windowClicks, std::vector<int>{button.id()});
}

TEST_F(InputTest, PressOnAnInertOrNonFocusableControlOrEmptyAreaDragsUnlessDraggingIsOff)
{
    for (bool noDrag : {false, true}) {
        SCOPED_TRACE(noDrag);
        // A fresh window at the screen origin for each setting, attached with empty skin bytes.
        RecordedWindow other(QRect(0, 0, 400, 300));
        SkinWindow otherSkin;
        SkinWindowOptions options;
        options.captionFlags = 0;
        options.noDrag = noDrag;
        otherSkin.attach(other.handle, {}, options);
        ProbeControl inert, label, focusable;
        inert.create(other.handle, {20, 20, 40, 20});
        // inert is made inert after creation; label is created not focusable.
        inert.inert(true);
        label.create(other.handle, {20, 60, 40, 20}, Qt::blue, ControlKind::Label, false);
        focusable.create(other.handle, {20, 100, 40, 20});
        const int expected = noDrag ? 0 : 1;
        // A null control marks the empty area at (200, 200).
        const std::pair<ProbeControl*, QPoint> presses[] = {
            {&inert, {30, 30}}, {&label, {30, 70}}, {nullptr, {200, 200}}};
        for (const auto& [control, point] : presses) {
            other.passed.clear();
            sendMessage(other.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(point.x(), point.y()));
            // A drag start is the caption press passed to the platform window, whose procedure
            // returns at once for it.
            EXPECT_EQ(other.count(WM_NCLBUTTONDOWN, HTCAPTION), expected);
            // None of these presses leaves the window pressed.
            EXPECT_FALSE(otherSkin.isPressed());
            if (control) {
                EXPECT_EQ(control->count(WM_LBUTTONDOWN), 1) << "the control still gets the press";
            }
            sendMessage(other.handle, WM_LBUTTONUP, 0, at(point.x(), point.y()));
        }
        other.passed.clear();
        // The focusable control covers 20..59 by 100..119.
        sendMessage(other.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(30, 110));
        EXPECT_EQ(other.count(WM_NCLBUTTONDOWN, HTCAPTION), 0) << "a pressable control is not a drag handle";
        EXPECT_TRUE(otherSkin.isPressed());
        sendMessage(other.handle, WM_LBUTTONUP, 0, at(30, 110));
        // The inert control and the label never get a click from these presses.
        EXPECT_EQ(inert.count(TOOLKIT_CLICK) + label.count(TOOLKIT_CLICK), 0);
    }
}

TEST_F(InputTest, HoverRepaintsTheLeftControlAndRaisesEnterAndLeave)
{
    attach();
    ProbeControl a, b;
    a.create(window.handle, {50, 50, 40, 40});
    // a covers 50..89 and b 150..189, both at y 50..89; ids count from 1 in creation order.
    b.create(window.handle, {150, 50, 40, 40});
    a.tooltip(std::string("tip of a"));
    std::vector<std::string> events;
    skin.setOnMouseEnter(
        [&](WindowHandle, int id, SkinControl&, ControlKind) { events.push_back("enter " + std::to_string(id)); });
    skin.setOnMouseLeave(
        [&](WindowHandle, int id, SkinControl&, ControlKind) { events.push_back("leave " + std::to_string(id)); });

    moveTo(60, 60);
    // A second move inside a raises no second enter.
    moveTo(61, 61);
    EXPECT_EQ(skin.hoveredControl(), 1);
    EXPECT_EQ(skin.tooltipWindow()->toolText(a.id()), "tip of a");
    a.clear();
    // Moving straight from a to b repaints a once with the pointer-left look and raises leave for
    // a before enter for b.
    moveTo(160, 60);
    ASSERT_EQ(a.count(WM_PAINT), 1);
    EXPECT_EQ(a.of(WM_PAINT)[0].lParam, toLParam(PaintLook::PointerLeft));
    EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "leave 1", "enter 2"}));

    b.clear();
    // A leave from the window repaints the hovered b the same way and clears the hover.
    sendMessage(window.handle, WM_MOUSELEAVE, 0, 0);
    ASSERT_EQ(b.count(WM_PAINT), 1);
    EXPECT_EQ(b.of(WM_PAINT)[0].lParam, toLParam(PaintLook::PointerLeft));
    EXPECT_EQ(skin.hoveredControl(), 0);
}

TEST_F(InputTest, ControlCursorIsShownOverItAndTheArrowElsewhere)
{
    attach();
    ProbeControl edit;
    edit.create(window.handle, {50, 50, 100, 20});
    edit.cursor(CursorShape::IBeam);
    // The cursor follows the control under the pointer on each move.
    moveTo(60, 60);
    EXPECT_EQ(cursor(window.handle), CursorShape::IBeam);
    moveTo(200, 200);
    EXPECT_EQ(cursor(window.handle), CursorShape::Arrow);
}

TEST_F(InputTest, DoubleClickOnTheCaptionBandTogglesMaximiseOnlyWithTheMaximiseFlag)
{
    // The two sets differ only in bit 0x08, the maximise button.
    for (uint32_t flags : {0x1Du, 0x15u}) { // with and without the maximise button
        SCOPED_TRACE(flags);
        RecordedWindow other(QRect(0, 0, 400, 300));
        SkinWindow otherSkin;
        SkinWindowOptions options;
        options.captionFlags = flags;
        otherSkin.attach(other.handle, {}, options);
        // Shown before the double clicks so its maximised state can be read.
        showWindow(other.handle, SW_SHOW);
        // y = 20 is in the caption band; serve lets pending work run before the check.
        sendMessage(other.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(150, 20));
        serve(50);
        EXPECT_EQ(isMaximized(other.handle), flags == 0x1Du);
        // At y = 40, below the band, the state must not change.
        sendMessage(other.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(150, 40)); // below the band
        serve(50);
        EXPECT_EQ(isMaximized(other.handle), flags == 0x1Du);
        if (flags == 0x1Du) {
            // A second double click on the band restores the window.
            sendMessage(other.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(150, 20));
            serve(50);
            EXPECT_FALSE(isMaximized(other.handle));
        }
    }
}

TEST_F(InputTest, DoubleClickOnAControlDeliversADoubleClickAndRaisesItsEvent)
{
    attach();
    ProbeControl control;
    control.create(window.handle, {50, 50, 40, 40});
    int doubles = 0;
    skin.setOnDoubleClick([&](WindowHandle, int, SkinControl&, ControlKind) { ++doubles; });
    sendMessage(window.handle, WM_LBUTTONDBLCLK, MK_LBUTTON, at(60, 60));
    EXPECT_EQ(control.count(WM_LBUTTONDBLCLK), 1);
    // The double click also brings one press, marked with SYNTHETIC_MARK in wParam.
    ASSERT_EQ(control.count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(control.of(WM_LBUTTONDOWN)[0].wParam, SYNTHETIC_MARK);
    EXPECT_EQ(doubles, 1);
}

// Resize zones: 7 pixels at the left and top and 10 at the right and bottom are border.
TEST_F(InputTest, ResizeBorderZonesSetTheCursorAndStartASize)
{
    attach();
    struct Zone {
        int x, y;
        ResizeZone zone;
        CursorShape cursor;
    };
    const int w = 400, h = 300;
    // x = 7 and y = 7 still resize while 8 does not; at the far sides w - 9 = 391 and h - 9 = 291
    // resize while 390 and 290 do not. (9, 7) is past the left band, where x = 8 already gives the
    // arrow, yet counts as top-left, so the corner reaches further along the top edge.
    const Zone zones[] = {
        {7, 150, WMSZ_LEFT, CursorShape::SizeWE},
        {w - 9, 150, WMSZ_RIGHT, CursorShape::SizeWE},
        {5, h - 9, WMSZ_BOTTOMLEFT, CursorShape::SizeNESW},
        {200, h - 9, WMSZ_BOTTOM, CursorShape::SizeNS},
        {w - 5, h - 5, WMSZ_BOTTOMRIGHT, CursorShape::SizeNWSE},
        {200, 7, WMSZ_TOP, CursorShape::SizeNS},
        {w - 9, 3, WMSZ_TOPRIGHT, CursorShape::SizeNESW},
        {9, 7, WMSZ_TOPLEFT, CursorShape::SizeNWSE},
        {8, 150, WMSZ_NONE, CursorShape::Arrow},
        {w - 10, 150, WMSZ_NONE, CursorShape::Arrow},
        {200, 8, WMSZ_NONE, CursorShape::Arrow},
        {200, h - 10, WMSZ_NONE, CursorShape::Arrow},
    };
    for (const Zone& z : zones) {
        SCOPED_TRACE(testing::Message() << z.x << "," << z.y);
        // Each check starts from the window centre, so the cursor comes from this move and not
        // from the last case.
        moveTo(200, 150);
        moveTo(z.x, z.y);
        EXPECT_EQ(cursor(window.handle), z.cursor);
        window.passed.clear();
        press(z.x, z.y);
        release(z.x, z.y);
        // A press and release in a zone passes one SC_SIZE command with the zone added in; outside
        // the zones none is passed.
        EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_SIZE | static_cast<WParam>(z.zone)), z.zone == WMSZ_NONE ? 0 : 1);
    }
}

TEST_F(InputTest, NoResizeBorderWhenMaximisedOrFixedSize)
{
    attach();
    // Maximised, x = 2 is no resize zone: no command and an arrow cursor.
    showWindow(window.handle, SW_SHOWMAXIMIZED);
    window.passed.clear();
    press(2, 150);
    release(2, 150);
    EXPECT_EQ(window.count(WM_SYSCOMMAND), 0);
    moveTo(2, 150);
    EXPECT_EQ(cursor(window.handle), CursorShape::Arrow);

    RecordedWindow fixed(QRect(0, 0, 300, 200));
    SkinWindow fixedSkin;
    SkinWindowOptions options;
    // A fixed-size 300 by 200 window has no resize border either.
    options.fixedSize = true;
    options.captionFlags = 0;
    fixedSkin.attach(fixed.handle, {}, options);
    fixed.passed.clear();
    sendMessage(fixed.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 100));
    EXPECT_EQ(fixed.count(WM_SYSCOMMAND), 0);
}

TEST_F(InputTest, ABorderMoveRepaintsTheHoveredControlForTheBorder)
{
    attach();
    ProbeControl nearEdge;
    // Covers x 8..47, so x = 3 is on the border, outside the control.
    nearEdge.create(window.handle, {8, 100, 40, 40});
    moveTo(20, 120);
    nearEdge.clear();
    // Leaving the control for the border repaints it once with the border look.
    moveTo(3, 120);
    ASSERT_EQ(nearEdge.count(WM_PAINT), 1);
    EXPECT_EQ(nearEdge.of(WM_PAINT)[0].lParam, toLParam(PaintLook::OnResizeBorder));
}

TEST_F(InputTest, WheelPositionIsOnTheScreen)
{
    attach();
    ProbeControl control;
    control.create(window.handle, {50, 50, 40, 40});
    const QRect rect = windowRect(window.handle);
    // The wheel's lParam is in screen coordinates: the window's top-left plus (60, 60) lands
    // inside the control at 50..89; the delta 120 sits in the high word.
    sendMessage(window.handle, WM_MOUSEWHEEL, static_cast<WParam>(120) << 16, at(rect.left() + 60, rect.top() + 60));
    ASSERT_EQ(control.count(WM_MOUSEWHEEL), 1);
    EXPECT_FALSE(control.of(WM_MOUSEWHEEL)[0].present);
    // Read as a screen point, (60, 60) lies left of and above a window placed at (100, 100).
    sendMessage(window.handle, WM_MOUSEWHEEL, 0, at(60, 60)); // window coordinates miss it
    EXPECT_EQ(control.count(WM_MOUSEWHEEL), 1);
}

TEST_F(InputTest, PressFocusesAndBlursAndClearsTheKeyboardCue)
{
    attach();
    ProbeControl a, b;
    a.create(window.handle, {20, 20, 40, 20});
    b.create(window.handle, {20, 60, 40, 20});
    std::vector<std::string> events;
    skin.setOnFocus(
        [&](WindowHandle, int id, SkinControl&, ControlKind) { events.push_back("focus " + std::to_string(id)); });
    skin.setOnBlur(
        [&](WindowHandle, int id, SkinControl&, ControlKind) { events.push_back("blur " + std::to_string(id)); });
    // Tab focuses a, raising focus 1, and turns the keyboard cue on.
    keyUp(VK_TAB);
    EXPECT_TRUE(skin.keyboardFocusCue());
    // A mouse press clears the cue and moves the focus, with blur for a before focus for b.
    press(30, 70);
    release(30, 70);
    EXPECT_FALSE(skin.keyboardFocusCue());
    EXPECT_EQ(skin.focusedControl(), 2);
    EXPECT_TRUE(b.hasFocus());
    EXPECT_FALSE(a.hasFocus());
    EXPECT_EQ(events, (std::vector<std::string>{"focus 1", "blur 1", "focus 2"}));
    ASSERT_GE(a.count(WM_PAINT), 1);
    // a's last paint uses the focus-gone look.
    EXPECT_EQ(a.of(WM_PAINT).back().lParam, toLParam(PaintLook::FocusGone));
}

TEST_F(InputTest, TabWrapsAndSkipsCaptionButtonsTheIconAndUnfocusableControls)
{
    SkinWindowOptions options;
    // Flags that add caption controls and the icon, which Tab must pass over.
    options.captionFlags = 0x15D;
    attach(options);
    ProbeControl a, label, hidden, inert, b;
    a.create(window.handle, {20, 40, 40, 20});
    label.create(window.handle, {20, 70, 40, 20}, Qt::blue, ControlKind::Label, false);
    hidden.create(window.handle, {20, 100, 40, 20}, Qt::blue, ControlKind::Button, true, false);
    inert.create(window.handle, {20, 130, 40, 20});
    inert.inert(true);
    b.create(window.handle, {20, 160, 40, 20});
    std::vector<int> order;
    // Four Tabs land on a, b, a, b: the label is not focusable, hidden is invisible, inert is
    // inert, and the order wraps after b.
    for (int i = 0; i < 4; ++i) {
        keyUp(VK_TAB);
        order.push_back(WindowTable::instance().control(skin.slot(), skin.focusedControl())->id);
    }
    EXPECT_EQ(order, (std::vector<int>{a.id(), b.id(), a.id(), b.id()}));
    EXPECT_TRUE(skin.keyboardFocusCue());

    // The simulated Ctrl state is reset right after, so later keys are plain.
    setSimulatedKeyState(VK_CONTROL, true);
    keyUp(VK_TAB);
    setSimulatedKeyState(VK_CONTROL, false);
    EXPECT_TRUE(b.hasFocus()) << "Ctrl+Tab does not move the focus";
}

TEST_F(InputTest, TabStopsAfterOneRoundWhenNothingCanTakeTheFocus)
{
    SkinWindowOptions options;
    options.captionFlags = 0x15D;
    attach(options);
    ProbeControl label;
    label.create(window.handle, {20, 70, 40, 20}, Qt::blue, ControlKind::Label, false);
    // With only an unfocusable label and the caption controls, one Tab finds nothing and returns,
    // leaving no focus and no cue.
    keyUp(VK_TAB);
    EXPECT_EQ(skin.focusedControl(), 0);
    EXPECT_FALSE(skin.keyboardFocusCue());
}

TEST_F(InputTest, EnterAndSpaceClickTheFocusedControlAndKeysReachIt)
{
    attach();
    ProbeControl a;
    a.create(window.handle, {20, 40, 40, 20});
    // Tab gives a the focus.
    keyUp(VK_TAB);
    int clicks = 0;
    skin.setOnClick([&](WindowHandle, int, SkinControl&, ControlKind) { ++clicks; });
    // Return and Space each click it while 'Q' only reaches it: three key-downs, two clicks.
    keyDown(VK_RETURN);
    keyDown(VK_SPACE);
    keyDown('Q');
    EXPECT_EQ(a.count(TOOLKIT_CLICK), 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(a.count(WM_KEYDOWN), 3);
    sendMessage(window.handle, WM_CHAR, 'q', 1);
    EXPECT_EQ(a.count(WM_CHAR), 1);

    // A key handler that answers keeps the key from the control.
    skin.setOnKeyDown([](WindowHandle, int, WParam, LParam) -> MessageResult { return 0; });
    keyDown(VK_RETURN);
    EXPECT_EQ(a.count(TOOLKIT_CLICK), 2);
    EXPECT_EQ(a.count(WM_KEYDOWN), 3);
}

TEST_F(InputTest, EditGetsItsEditingKeysAsCharactersAndCtrlTabGoesToItsKind)
{
    attach();
    ProbeControl edit, tabbed;
    edit.create(window.handle, {20, 40, 100, 20}, Qt::white, ControlKind::Edit);
    tabbed.create(window.handle, {20, 80, 100, 20}, Qt::white, ControlKind::CtrlTabReceiver);
    skin.setFocusControl(edit.id());
    // With Ctrl down, C reaches the edit as a character marked synthetic in lParam while B does
    // not; Home also becomes a character and a plain B does not, while all four key-downs still
    // reach the edit.
    setSimulatedKeyState(VK_CONTROL, true);
    keyDown('C');
    keyDown('B');
    setSimulatedKeyState(VK_CONTROL, false);
    keyDown(VK_HOME);
    keyDown('B');
    const auto chars = edit.of(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, WParam{'C'});
    EXPECT_EQ(chars[0].lParam, static_cast<LParam>(SYNTHETIC_MARK));
    EXPECT_EQ(chars[1].wParam, WParam{VK_HOME});
    EXPECT_EQ(edit.count(WM_KEYDOWN), 4);

    skin.setFocusControl(tabbed.id());
    setSimulatedKeyState(VK_CONTROL, true);
    // Ctrl+Tab on this kind of control raises TOOLKIT_CTRL_TAB at it.
    keyDown(VK_TAB);
    setSimulatedKeyState(VK_CONTROL, false);
    EXPECT_EQ(tabbed.count(TOOLKIT_CTRL_TAB), 1);
}

TEST_F(InputTest, AltLetterClicksTheMnemonicControlInEitherCase)
{
    attach();
    ProbeControl open, save;
    open.create(window.handle, {20, 40, 40, 20});
    save.create(window.handle, {20, 80, 40, 20});
    // The letter can be set by message, which returns 1, or by the method; case does not matter,
    // so 'o' matches Alt+O and 'S' matches Alt+s.
    EXPECT_EQ(sendMessage(window.handle, SKIN_SET_MNEMONIC, open.id(), 'o'), 1);
    skin.setMnemonic(save.id(), 'S');
    sendMessage(window.handle, WM_SYSKEYDOWN, 'O', 1);
    sendMessage(window.handle, WM_SYSKEYDOWN, 's', 1);
    // A letter no control has clicks nothing.
    sendMessage(window.handle, WM_SYSKEYDOWN, 'X', 1);
    EXPECT_EQ(open.count(TOOLKIT_CLICK), 1);
    EXPECT_EQ(save.count(TOOLKIT_CLICK), 1);

    skin.setMnemonic(open.id(), 'P'); // replaces the entry
    // Alt+O no longer clicks open once its letter is P.
    sendMessage(window.handle, WM_SYSKEYDOWN, 'O', 1);
    EXPECT_EQ(open.count(TOOLKIT_CLICK), 1);
    // Letter 0 removes open's entry, so Alt+P afterwards clicks nothing.
    EXPECT_TRUE(skin.setMnemonic(open.id(), 0));
    EXPECT_FALSE(skin.setMnemonic(open.id(), 0)) << "nothing left to remove";
    sendMessage(window.handle, WM_SYSKEYDOWN, 'P', 1);
    EXPECT_EQ(open.count(TOOLKIT_CLICK), 1);

    save.inert(true);
    sendMessage(window.handle, WM_SYSKEYDOWN, 'S', 1);
    EXPECT_EQ(save.count(TOOLKIT_CLICK), 1) << "an inert control is not clicked";
}

TEST_F(InputTest, FocusByProgramRaisesNoEventsAndRefusesInertControls)
{
    attach();
    ProbeControl a, inert;
    a.create(window.handle, {20, 40, 40, 20});
    inert.create(window.handle, {20, 80, 40, 20});
    inert.inert(true);
    int events = 0;
    skin.setOnFocus([&](WindowHandle, int, SkinControl&, ControlKind) { ++events; });
    // Program focus returns 1 even for the inert control and the unknown id 99, so the result
    // tells nothing of a refusal; focusing a also makes it the hovered control, and no focus event
    // is raised.
    EXPECT_EQ(skin.setFocusControl(a.id()), 1);
    EXPECT_EQ(skin.hoveredControl(), 1);
    EXPECT_EQ(skin.setFocusControl(inert.id()), 1);
    EXPECT_EQ(skin.setFocusControl(99), 1);
    EXPECT_EQ(events, 0);
}

TEST_F(InputTest, DeactivationRepaintsTheFocusedControlAndRaisesBlur)
{
    attach();
    ProbeControl a;
    a.create(window.handle, {20, 40, 40, 20});
    skin.setFocusControl(a.id());
    int blurs = 0, focuses = 0;
    skin.setOnBlur([&](WindowHandle, int, SkinControl&, ControlKind) { ++blurs; });
    skin.setOnFocus([&](WindowHandle, int, SkinControl&, ControlKind) { ++focuses; });
    a.clear();
    // Deactivating repaints the focused control with the focus-gone look and raises blur;
    // reactivating repaints it in its current state and raises focus.
    sendMessage(window.handle, WM_ACTIVATE, WA_INACTIVE, 0);
    sendMessage(window.handle, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(a.count(WM_PAINT), 2);
    EXPECT_EQ(a.of(WM_PAINT)[0].lParam, toLParam(PaintLook::FocusGone));
    EXPECT_EQ(a.of(WM_PAINT)[1].lParam, toLParam(PaintLook::CurrentState));
    EXPECT_EQ(blurs, 1);
    EXPECT_EQ(focuses, 1);
}

TEST_F(InputTest, AClickHandlerThatDestroysControlsLeavesTheWindowConsistent)
{
    attach();
    ProbeControl a, b;
    a.create(window.handle, {20, 40, 40, 20});
    b.create(window.handle, {20, 80, 40, 20});
    int upEvents = 0;
    skin.setOnMouseUp([&](WindowHandle, int, SkinControl&, ControlKind) { ++upEvents; });
    // The click handler destroys both controls, the clicked one included, while the release is
    // being handled.
    b.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) {
        a.destroy();
        b.destroy();
    });
    press(30, 90);
    release(30, 90);
    // Afterwards nothing is registered, the focus, hover and press ids are 0, and no mouse-up
    // event is raised for the destroyed control.
    EXPECT_FALSE(a.isRegistered());
    EXPECT_FALSE(b.isRegistered());
    EXPECT_EQ(skin.focusedControl(), 0);
    EXPECT_EQ(skin.hoveredControl(), 0);
    EXPECT_EQ(skin.pressedControl(), 0);
    EXPECT_EQ(upEvents, 0);
    moveTo(30, 90);
    // A new press where b was finds no control, so the window is not pressed.
    press(30, 90);
    EXPECT_FALSE(skin.isPressed());
}

TEST_F(InputTest, IconPictureOpensTheSystemMenuWhoseChoiceBecomesASystemCommand)
{
    SkinWindowOptions options;
    options.captionFlags = 0x15D;
    attach(options);
    QPoint shownAt;
    // Stands in for the system menu, recording where it is shown and choosing SC_MINIMIZE.
    setSystemMenuTestResponder([&](WindowHandle, QPoint at) -> uintptr_t {
        shownAt = at;
        return SC_MINIMIZE;
    });
    const QRect rect = windowRect(window.handle);
    // A right press on the icon at (14, 14); serve lets pending work run before the checks.
    sendMessage(window.handle, WM_RBUTTONDOWN, 0, at(14, 14));
    serve(30);
    // Shown at the window's top-left plus (19, 24), 5 right of and 10 below the press.
    EXPECT_EQ(shownAt, rect.topLeft() + QPoint(14 + 5, 14 + 10));
    // The choice comes back as one SC_MINIMIZE command passed to the platform window.
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_MINIMIZE), 1);

    window.passed.clear();
    press(14, 14);
    release(14, 14);
    serve(30);
    EXPECT_EQ(window.count(WM_SYSCOMMAND, SC_MINIMIZE), 1) << "a click on the icon opens it as well";
    // Cleared because the responder holds shownAt by reference, which ends with this test.
    setSystemMenuTestResponder({});
}
