// The control base on a real skinned window: registration and ids, the event table,
// visibility, enabling, geometry, z-order, the paint protocol, timers and calls from
// worker threads.
#include "platform/tooltip_window.h"
#include "platform/ui_thread.h"
#include "tests/support/served_worker.h"
#include "tests/toolkit/skin_window_fixture.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace skin_test;

namespace {

// Fixture: each test gets a RecordedWindow of 400 x 300 at (100, 100) with a solid 60 x 60 skin
// attached, and captionCount holds how many records the skin registered by itself, so tests can
// predict the ids of the controls they add.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkinWindowOptions options;
        options.captionFlags = 0x15D; // caption buttons at the bottom of the list
        options.themeColor = 0xC0C0C0;
        options.fadeSwitch = false;
        // The attach must succeed before any test body runs, because ASSERT_TRUE in SetUp ends the
        // test at once on failure.
        ASSERT_TRUE(skin.attach(window.handle, solidSkin({60, 60}, QColor(40, 90, 160)), options));
        // Counted right after attach, this is the number of records the skin added on its own; the
        // first control a test creates then gets id captionCount + 1.
        captionCount = WindowTable::instance().controlCount(skin.slot());
    }

    // Reads the ids in the table's list order for this window's slot; the z-order tests treat this
    // order as stacking order, with the last entry on top.
    std::vector<int> idsInOrder() const
    {
        std::vector<int> ids;
        for (const ControlRecord& record : WindowTable::instance().controls(skin.slot()))
            ids.push_back(record.id);
        return ids;
    }
    // Only the window's own 400 x 300 area, from the back buffer's origin, takes part in image
    // comparisons.
    QImage windowArea() const { return skin.backBuffer().copy(0, 0, 400, 300); }

    // Declared before skin, so it is constructed first and destroyed last; SetUp attaches skin to
    // window.handle.
    RecordedWindow window{QRect(100, 100, 400, 300)};
    SkinWindow skin;
    int captionCount = 0;
};

} // namespace

// Worked example: a, b and c get first, first + 1 and first + 2, where first is captionCount + 1.
// Destroying b frees first + 1, so d takes it as the smallest free id. Re-creating b then finds
// first to first + 2 taken and gets first + 3.
TEST_F(ControlTest, IdsAreTheSmallestFreeOnesAndComeBackAfterDestroy)
{
    ProbeControl a, b, c, d;
    const int first = a.create(window.handle, {20, 40, 10, 10});
    EXPECT_EQ(first, captionCount + 1);
    EXPECT_EQ(b.create(window.handle, {40, 40, 10, 10}), first + 1);
    EXPECT_EQ(c.create(window.handle, {60, 40, 10, 10}), first + 2);
    EXPECT_TRUE(b.destroy());
    EXPECT_EQ(b.count(WM_DESTROY), 1);
    EXPECT_FALSE(b.isRegistered());
    // A destroyed control's bounds reset to an empty RectF.
    EXPECT_EQ(b.bounds(), RectF{});
    EXPECT_EQ(d.create(window.handle, {80, 40, 10, 10}), first + 1);
    EXPECT_TRUE(b.destroy()) << "destroying an unregistered control is fine";
    EXPECT_EQ(b.create(window.handle, {40, 40, 10, 10}), first + 3) << "a destroyed control can be created again";
}

// create returns 0 and registers nothing when the window has no skin, or when the control is
// already registered. In the second case the control keeps the id and bounds of its first create.
TEST_F(ControlTest, RegistrationAgainstAnUnskinnedWindowOrTwiceDoesNothing)
{
    RecordedWindow plain(QRect(0, 0, 100, 100));
    ProbeControl control;
    EXPECT_EQ(control.create(plain.handle, {0, 0, 10, 10}), 0);
    EXPECT_FALSE(control.isRegistered());
    // A failed create sends the control no paint.
    EXPECT_EQ(control.count(WM_PAINT), 0);

    ProbeControl twice;
    const int id = twice.create(window.handle, {0, 0, 10, 10});
    EXPECT_EQ(twice.create(window.handle, {50, 50, 10, 10}), 0);
    EXPECT_EQ(twice.id(), id);
    EXPECT_EQ(twice.bounds(), (RectF{0, 0, 10, 10}));
}

// A button down and up at (25, 45), inside the 30 x 20 control at (20, 40), make one
// TOOLKIT_CLICK. Binding that code again replaced the first handler, so "first" never runs and the
// click comes before the right-button handler's call.
TEST_F(ControlTest, BindingACodeTwiceReplacesItsHandlerInPlace)
{
    ProbeControl control;
    control.create(window.handle, {20, 40, 30, 20});
    std::vector<std::string> calls;
    control.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent&) { calls.push_back("first"); });
    control.bindEvent(WM_RBUTTONUP, [&](const ControlEvent&) { calls.push_back("right"); });
    control.bindEvent(TOOLKIT_CLICK, [&](const ControlEvent& event) {
        calls.push_back("second");
        // The event carries the control's position in the window table's list, which is looked up
        // here from its id.
        EXPECT_EQ(event.controlIndex, WindowTable::instance().controlIndexOf(skin.slot(), control.id()));
    });
    sendMessage(window.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(25, 45));
    sendMessage(window.handle, WM_LBUTTONUP, 0, at(25, 45));
    sendMessage(window.handle, WM_RBUTTONUP, 0, at(25, 45));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "right"}));
}

// visible(false) raises TOOLKIT_HIDDEN only when the control was shown, so the second call raises
// nothing. Every visible(true) raises TOOLKIT_SHOWN and sends one WM_PAINT, even when the control
// is already visible.
TEST_F(ControlTest, HidingAHiddenControlRaisesNothingAndShowingAlwaysRaisesShown)
{
    ProbeControl control;
    control.create(window.handle, {20, 40, 30, 20});
    int hidden = 0, shown = 0;
    control.bindEvent(TOOLKIT_HIDDEN, [&](const ControlEvent&) { ++hidden; });
    control.bindEvent(TOOLKIT_SHOWN, [&](const ControlEvent&) { ++shown; });
    EXPECT_FALSE(control.visible(false));
    EXPECT_FALSE(control.visible(false));
    EXPECT_EQ(hidden, 1);
    // Emptying the recorded messages here means the paint count below counts only the two show
    // calls.
    control.clear();
    EXPECT_TRUE(control.visible(true));
    EXPECT_TRUE(control.visible(true));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(control.count(WM_PAINT), 2);
}

// A red control is painted into both the back buffer and the window surface. Hiding it must bring
// back the exact skin pixels in both places.
TEST_F(ControlTest, HidingRestoresTheSkinUnderTheControl)
{
    const QImage before = windowArea();
    ProbeControl control;
    control.create(window.handle, {20, 40, 30, 20}, Qt::red);
    EXPECT_EQ(skin.backBuffer().pixelColor(30, 50), QColor(Qt::red));
    EXPECT_EQ(windowSurface(window.handle).pixelColor(30, 50), QColor(Qt::red));
    control.visible(false);
    EXPECT_EQ(windowArea(), before);
    EXPECT_EQ(windowSurface(window.handle).pixel(30, 50), before.pixel(30, 50));
}

// While the control is disabled, neither redraw, a full skin repaint nor a click delivers any
// message to it, yet a hit test at (25, 45) still returns its id. After enable, one redraw gives
// exactly one WM_PAINT.
TEST_F(ControlTest, ADisabledControlGetsNoPaintAndNoClickButKeepsItsPlace)
{
    ProbeControl control;
    control.create(window.handle, {20, 40, 30, 20});
    control.disable();
    control.clear();
    control.redraw();
    skin.repaint();
    sendMessage(window.handle, WM_LBUTTONDOWN, MK_LBUTTON, at(25, 45));
    sendMessage(window.handle, WM_LBUTTONUP, 0, at(25, 45));
    EXPECT_TRUE(control.received.empty());
    EXPECT_EQ(WindowTable::instance().hitTest(skin.slot(), {25, 45}).id, control.id());
    control.enable();
    control.redraw();
    EXPECT_EQ(control.count(WM_PAINT), 1);
}

// move takes optional left, top, width and height, and nullopt keeps a value. From {20, 40, 30,
// 20}, move(50, nullopt, -5) gives {50, 40, 0, 20}: the negative width clamps to 0, and the
// table's copy of the bounds matches the control's own.
TEST_F(ControlTest, MoveUpdatesBothCopiesOfTheBoundsAndClampsNegativeSizes)
{
    ProbeControl control;
    control.create(window.handle, {20, 40, 30, 20}, Qt::red);
    control.move(50.0f, std::nullopt, -5.0f);
    EXPECT_EQ(control.bounds(), (RectF{50, 40, 0, 20}));
    const int index = WindowTable::instance().controlIndexOf(skin.slot(), control.id());
    EXPECT_EQ(WindowTable::instance().control(skin.slot(), index)->bounds, (RectF{50, 40, 0, 20}));
    // A height of -0.5 clamps to 0 as well.
    control.move(std::nullopt, std::nullopt, 30.0f, -0.5f);
    EXPECT_EQ(control.height(), 0);
    control.move(60.0f, 60.0f, 30.0f, 20.0f);
    EXPECT_EQ(control.left(), 60);
    // top(70) changes only the top edge. The red fill then appears at (65, 75), and (25, 45) shows
    // skin again.
    control.top(70);
    EXPECT_EQ(control.bounds(), (RectF{60, 70, 30, 20}));
    EXPECT_EQ(skin.backBuffer().pixelColor(65, 75), QColor(Qt::red));
    EXPECT_NE(skin.backBuffer().pixelColor(25, 45), QColor(Qt::red)) << "the old place shows the skin again";
}

TEST_F(ControlTest, ZOrderTwoGoesJustAboveTheCaptionButtonsAndNoneGoesOnTop)
{
    ProbeControl a, b, c;
    a.create(window.handle, {20, 40, 10, 10});
    b.create(window.handle, {40, 40, 10, 10});
    c.create(window.handle, {60, 40, 10, 10});
    const int captionButtons = static_cast<int>(skin.captionButtons().size());
    // Bottom puts c in the list right after the caption-button records. The loop checks that
    // control() still finds those records at positions 1 to captionButtons.
    c.setZOrder(ZOrder::Bottom);
    const std::vector<int> ids = idsInOrder();
    EXPECT_EQ(ids[captionButtons], c.id()) << "below the icon picture and every other control";
    for (int i = 0; i < captionButtons; ++i)
        EXPECT_EQ(WindowTable::instance().control(skin.slot(), i + 1)->kind, ControlKind::CaptionButton);
    // setZOrder() with no argument moves a to the end of the list, which is the top.
    a.setZOrder();
    EXPECT_EQ(idsInOrder().back(), a.id());
}

// Focus follows the control, not its list position: after a moves to the top, a still has focus
// and b does not.
TEST_F(ControlTest, ZOrderKeepsFocusAndHoverOnTheSameControls)
{
    ProbeControl a, b;
    a.create(window.handle, {20, 40, 10, 10});
    b.create(window.handle, {40, 40, 10, 10});
    skin.setFocusControl(a.id());
    a.setZOrder();
    EXPECT_TRUE(a.hasFocus());
    EXPECT_FALSE(b.hasFocus());
}

// A control's timer id holds its list index: when a control below it goes or the order
// changes, its running timer must keep reaching it, and no other control.
TEST_F(ControlTest, RunningTimersFollowTheirControlsToNewIndexes)
{
    struct Change {
        const char* what;
        std::function<void(ProbeControl& first, ProbeControl& last)> apply;
    };
    // Each change moves last to a different list index, either by removing a record below it or by
    // reordering, so the index inside its already running timer id goes stale.
    const Change changes[] = {
        {"a control below is destroyed", [](ProbeControl& first, ProbeControl&) { first.destroy(); }},
        {"a control below goes on top", [](ProbeControl& first, ProbeControl&) { first.setZOrder(); }},
        {"the control goes to the bottom", [](ProbeControl&, ProbeControl& last) { last.setZOrder(ZOrder::Bottom); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ProbeControl first, middle, last;
        first.create(window.handle, {20, 40, 10, 10});
        middle.create(window.handle, {40, 40, 10, 10});
        last.create(window.handle, {60, 40, 10, 10});
        // The timer starts before the change, so its id was built from last's old index.
        last.startTimerOf(10);
        change.apply(first, last);
        // Clearing after the change drops whatever the change itself delivered. Two later ticks,
        // awaited for up to 5000 ms, must reach last and never first or middle.
        first.clear();
        middle.clear();
        last.clear();
        ASSERT_TRUE(pumpMessagesUntil([&] { return last.count(WM_TIMER) >= 2; }, 5000));
        EXPECT_EQ(middle.count(WM_TIMER), 0);
        EXPECT_EQ(first.count(WM_TIMER), 0);
    }
}

// The repaint of a control under a translucent panel restores the skin, draws the control
// and the panel over it, within the control's rectangle only: a second blend of the panel
// anywhere would change pixels, a missing one too.
TEST_F(ControlTest, RepaintingUnderATranslucentPanelRepaintsThePanelWithinTheRectangleOnly)
{
    // under (red, alpha 200) lies fully inside panel (blue, alpha 100). Redrawing under alone must
    // reproduce composed pixel for pixel, and it sends the panel exactly one WM_PAINT, whose
    // present flag is false.
    ProbeControl under, panel;
    under.create(window.handle, {60, 60, 40, 30}, QColor(255, 0, 0, 200));
    panel.create(window.handle, {40, 40, 200, 150}, QColor(0, 0, 255, 100));
    const QImage composed = windowArea();
    panel.clear();
    under.redraw();
    EXPECT_EQ(windowArea(), composed);
    ASSERT_EQ(panel.count(WM_PAINT), 1);
    EXPECT_FALSE(panel.of(WM_PAINT)[0].present);

    // A control above the panel likewise repaints the panel under it.
    ProbeControl over;
    // over lies inside the panel's right part (x 150 to 190, y 100 to 130). Redrawing it must
    // leave both the back buffer and the window surface equal to the image taken just after its
    // creation.
    over.create(window.handle, {150, 100, 40, 30}, QColor(0, 255, 0, 120));
    const QImage withOver = windowArea();
    over.redraw();
    EXPECT_EQ(windowArea(), withOver);
    EXPECT_EQ(windowSurface(window.handle).copy(0, 0, 400, 300), withOver);
}

TEST_F(ControlTest, KeyboardFocusCueIsDrawnOnlyAfterKeyboardFocus)
{
    ProbeControl control;
    control.create(window.handle, {40, 40, 60, 30}, Qt::white);
    // Focus set through the skin alone leaves the white corner pixel at (40, 40) unchanged.
    skin.setFocusControl(control.id());
    EXPECT_EQ(skin.backBuffer().pixelColor(40, 40), QColor(Qt::white));
    // A Tab key-up turns the cue on. After that, some pixel on row y = 40 between x 40 and 99 must
    // differ from white.
    sendMessage(window.handle, WM_KEYUP, VK_TAB, 1);
    ASSERT_TRUE(skin.keyboardFocusCue());
    bool dotted = false;
    for (int x = 40; x < 100; ++x)
        dotted |= skin.backBuffer().pixelColor(x, 40) != QColor(Qt::white);
    EXPECT_TRUE(dotted);
}

// tooltip(text, true) returns the text and registers a tool under the control's id. A second call
// changes that tool's text, applyTooltip("") keeps the tool registered, and only destroy removes
// it.
TEST_F(ControlTest, TooltipIsRegisteredOnceAndAnEmptyTextKeepsTheTool)
{
    ProbeControl control;
    control.create(window.handle, {40, 40, 60, 30});
    EXPECT_EQ(control.tooltip(std::string("first"), true), "first");
    platform::TooltipWindow* tips = skin.tooltipWindow();
    ASSERT_TRUE(tips->hasTool(control.id()));
    EXPECT_EQ(tips->toolText(control.id()), "first");
    EXPECT_EQ(tips->initialDelay(), 500);
    control.tooltip(std::string("second"), true);
    EXPECT_EQ(tips->toolText(control.id()), "second");
    control.applyTooltip("");
    EXPECT_TRUE(tips->hasTool(control.id()));
    control.destroy();
    EXPECT_FALSE(tips->hasTool(control.id()));
}

TEST_F(ControlTest, ControlTimerIdsCarryTheSlotAndTheIndex)
{
    ProbeControl control;
    control.create(window.handle, {40, 40, 60, 30});
    const int index = WindowTable::instance().controlIndexOf(skin.slot(), control.id());
    // timerIdFor packs the slot into the low 16 bits and the list index into the high 16 bits. For
    // example, slot 3 and index 5 give 0x00050003.
    const uint32_t id = SkinControl::timerIdFor(skin.slot(), index);
    EXPECT_EQ(id & 0xFFFF, static_cast<uint32_t>(skin.slot()));
    EXPECT_EQ(id >> 16, static_cast<uint32_t>(index));
    // A plain window timer with that id reaches the control, and the id arrives as the WM_TIMER's
    // wParam.
    setTimer(window.handle, id, 5);
    ASSERT_TRUE(pumpMessagesUntil([&] { return control.count(WM_TIMER) >= 2; }, 2000));
    EXPECT_EQ(control.of(WM_TIMER)[0].wParam, id);
    killTimer(window.handle, id);
}

TEST_F(ControlTest, FadePresentationStartsTheControlTimerWhenTheWindowAllowsFading)
{
    // With animations enabled, the Fade presentation set before create starts a control timer.
    skin.animationsEnabled(true);
    ProbeControl control;
    control.presentation = Presentation::Fade;
    control.create(window.handle, {40, 40, 60, 30}, Qt::red);
    ASSERT_TRUE(pumpMessagesUntil([&] { return control.count(WM_TIMER) >= 1; }, 2000));
    control.destroy();
    // The count is taken after destroy. Any tick during the next 250 ms of served messages would
    // raise it.
    const int ticks = control.count(WM_TIMER);
    serve(250);
    EXPECT_EQ(control.count(WM_TIMER), ticks) << "the timer went with the control";
}

// The worker sets done only after all three calls have returned. Meanwhile the main thread keeps
// pumping messages, so the operations can be carried out on the UI thread.
TEST_F(ControlTest, OperationsFromAWorkerThreadRunOnTheUiThread)
{
    ProbeControl control;
    control.create(window.handle, {40, 40, 60, 30}, Qt::red);
    std::atomic<bool> done = false;
    std::atomic<bool> allOnUi = true;
    // allOnUi starts true and stays false once any message reaches the control off the UI thread.
    control.onReceive = [&](const ControlMessage&) { allOnUi = allOnUi && isUiThread(); };
    std::atomic<bool> hiddenResult = true;
    ServedWorker worker([&] {
        hiddenResult = control.visible(false);
        control.move(100.0f, 100.0f);
        control.visible(true);
        done = true;
    });
    ASSERT_TRUE(pumpMessagesUntil([&] { return done.load(); }, 5000));
    worker.join();
    // visible(false)'s result is carried back to the worker thread as false.
    EXPECT_FALSE(hiddenResult);
    EXPECT_TRUE(allOnUi);
    EXPECT_EQ(control.bounds(), (RectF{100, 100, 60, 30}));
    EXPECT_EQ(skin.backBuffer().pixelColor(110, 110), QColor(Qt::red));
}

// The mouse move at (50, 50) happens inside temporary. After the scope ends, its record count is
// back to before and the hovered control reads 0, so the later mouse move meets no leftover
// record.
TEST_F(ControlTest, ADestroyedObjectLeavesNoRecordBehind)
{
    const int before = WindowTable::instance().controlCount(skin.slot());
    {
        ProbeControl temporary;
        temporary.create(window.handle, {40, 40, 60, 30});
        sendMessage(window.handle, WM_MOUSEMOVE, 0, at(50, 50));
        EXPECT_EQ(WindowTable::instance().controlCount(skin.slot()), before + 1);
    }
    EXPECT_EQ(WindowTable::instance().controlCount(skin.slot()), before);
    EXPECT_EQ(skin.hoveredControl(), 0);
    sendMessage(window.handle, WM_MOUSEMOVE, 0, at(55, 55));
}

// paintLookOf maps 0, 1 and 2 to the three named looks and every other value to CurrentState.
// 0x10001 has a low word of 1 yet gives CurrentState, which shows that the whole value is
// compared, not only its low word.
TEST(PaintLookOfLParam, EachLookComesBackAndAnyOtherValueAsksForTheCurrentState)
{
    const struct {
        LParam lParam;
        PaintLook look;
    } cases[] = {
        {-1, PaintLook::CurrentState},      {0, PaintLook::OnResizeBorder}, {1, PaintLook::PointerLeft},
        {2, PaintLook::FocusGone},          {3, PaintLook::CurrentState},   {-2, PaintLook::CurrentState},
        {0x10001, PaintLook::CurrentState},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paintLookOf(c.lParam), c.look) << c.lParam;
}
