// The message box: button sets and geometry as data, then real boxes on the UI thread and
// from a worker thread, answered by mouse and keyboard messages, with the owner disabled
// while a box is up and enabled again on every way out.
#include "toolkit/message_box.h"

#include "platform/ui_thread.h"
#include "tests/support/served_worker.h"
#include "tests/toolkit/skin_window_fixture.h"
#include "text/gbk_literal.h"
#include "toolkit/controls/skin_label.h"
#include "toolkit/controls/skin_text_button.h"
#include "toolkit/drawing.h"
#include "toolkit/toolkit_runtime.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>

using text::gbk;
using namespace skin_test;

namespace {

struct ButtonView {
    std::string caption;
    RectF bounds;
    int index = 0;
};

// What a box holds, read through the window table.
struct BoxView {
    WindowHandle box;
    int slot = 0;
    std::vector<ButtonView> buttons; // in list order: right, middle, left
    RectF label;
    std::string labelText;
    int focused = 0;
};

// Reads a box back from the window table: each control record of the box's slot is tested both as
// a text button and as a label, and a later label overwrites an earlier one. The focus stays 0
// when the slot holds no window.
BoxView viewOf(WindowHandle box)
{
    BoxView view;
    view.box = box;
    view.slot = WindowTable::instance().slotOf(box);
    const std::vector<ControlRecord> records = WindowTable::instance().controls(view.slot);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ControlRecord& record = records[i];
        if (auto* button = dynamic_cast<SkinTextButton*>(record.control))
            view.buttons.push_back({button->caption(), record.bounds, static_cast<int>(i) + 1});
        if (auto* label = dynamic_cast<SkinLabel*>(record.control)) {
            view.label = record.bounds;
            view.labelText = label->text();
        }
    }
    if (SkinWindow* window = WindowTable::instance().windowAt(view.slot))
        view.focused = window->focusedControl();
    return view;
}

// Sends a whole move, press and release at the centre of the bounds, truncated to whole pixels. A
// 70 by 24 button at x 237, y 114 is hit at 272, 126.
void clickAt(WindowHandle box, const RectF& bounds)
{
    const LParam centre = at(static_cast<int>(bounds.x + bounds.width / 2),
                             static_cast<int>(bounds.y + bounds.height / 2));
    sendMessage(box, WM_MOUSEMOVE, 0, centre);
    sendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    sendMessage(box, WM_LBUTTONUP, 0, centre);
}

// Captions are compared in their GBK form, as the box stores them. The pointer aims into
// `view.buttons`, so it lives only as long as that view; null comes back when no button matches.
const ButtonView* buttonCaptioned(const BoxView& view, std::u16string_view caption)
{
    for (const ButtonView& button : view.buttons)
        if (button.caption == gbk(caption))
            return &button;
    return nullptr;
}

// Shows a box on the UI thread; `answer` runs inside the box's loop once it is up.
struct Shown {
    std::optional<MessageBoxResult> result;
    BoxView view;
    QSize size;
    bool ownerDisabledWhileUp = false;
};

// The creation hook records the size, arms a ten-second guard and posts the answer instead of
// running it at once. Reading the view and answering then happen once the hook has returned and
// the box's own loop runs the posted task. Everything is captured by reference, which holds
// because the answer runs while ShowMessageBox is still inside the box's loop.
Shown showAndAnswer(WindowHandle owner, std::string_view text, MessageBoxOptions options,
                    const std::function<void(const BoxView&)>& answer)
{
    Shown shown;
    options.onCreated = [&](WindowHandle box, int width, int height) {
        shown.size = QSize(width, height);
        // A box the test fails to answer must not hold the whole run.
        QTimer::singleShot(10000, [box] {
            if (isWindow(box))
                destroyWindow(box);
        });
        postToUiThread([&, box] {
            shown.view = viewOf(box);
            // Without an owner this stays false; with one, it records the owner being disabled
            // while the box is up.
            shown.ownerDisabledWhileUp = owner && !isWindowEnabled(owner);
            answer(shown.view);
        });
    };
    shown.result = ShowMessageBox(owner, text, options);
    return shown;
}

// The YesNo exit question with the information icon and no beep, shared by several tests.
MessageBoxOptions closeRequest()
{
    MessageBoxOptions options;
    options.buttons = MessageBoxButtons::YesNo;
    options.title = gbk(u"温馨提示");
    options.icon = MessageBoxIcon::Information;
    options.beep = false;
    return options;
}

} // namespace

// Each set maps to its captions right first, with their result numbers: 确认 0, 取消 1, 放弃 2, 重试 3, 忽略
// 4, 是 5, 否 6. Set 6 and the negative set -1 give no buttons. A size mismatch stops the case
// before its entries are indexed.
TEST(MessageBoxData, ButtonSetsListTheirButtonsRightFirst)
{
    struct Case {
        int set;
        std::vector<std::pair<std::u16string, int>> buttons;
    } cases[] = {
        {0, {{u"确认", 0}}},
        {1, {{u"取消", 1}, {u"确认", 0}}},
        {2, {{u"放弃", 2}, {u"重试", 3}, {u"忽略", 4}}},
        {3, {{u"取消", 1}, {u"否", 6}, {u"是", 5}}},
        {4, {{u"否", 6}, {u"是", 5}}},
        {5, {{u"取消", 1}, {u"重试", 3}}},
        {6, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<MessageBoxButton> buttons = messageBoxButtons(MessageBoxButtons(c.set));
        ASSERT_EQ(buttons.size(), c.buttons.size()) << "set " << c.set;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].caption, gbk(c.buttons[i].first));
            EXPECT_EQ(static_cast<int>(buttons[i].result), c.buttons[i].second);
        }
    }
}

// The text rectangle starts at x 30 (85 with an icon) and is 260 wide (200 with an icon). A line
// under 30 high moves it from y 43 to y 47. A wide line sets the width to text plus 60, or plus
// 120 with an icon, truncated: 600.7 gives 720, while the label gets text plus 10, 610.7. A tall
// text gives height plus 100 and label height plus 5: 84 gives 184 and 89.
TEST(MessageBoxData, GeometryGrowsWithTheTextWithoutLimit)
{
    struct Case {
        bool icon;
        std::optional<QSizeF> text;
        int width, height;
        RectF t;
        const char* why;
    } cases[] = {
        {false, std::nullopt, 320, 150, {30, 43, 260, 50}, "nothing measured"},
        {true, std::nullopt, 320, 150, {85, 43, 200, 50}, "room for the icon"},
        {false, QSizeF(100, 14), 320, 150, {30, 47, 260, 50}, "a short line moves down by 4"},
        {false, QSizeF(600, 14), 660, 150, {30, 47, 610, 50}, "a 600-pixel line"},
        {true, QSizeF(600.7, 14), 720, 150, {85, 47, 610.7f, 50}, "the icon's margin is 120"},
        {false, QSizeF(3000, 14), 3060, 150, {30, 47, 3010, 50}, "no upper limit"},
        {false, QSizeF(200, 84), 320, 184, {30, 43, 260, 89}, "several lines"},
        {false, QSizeF(200, 30), 320, 150, {30, 43, 260, 50}, "30 high is not short"},
        {false, QSizeF(200, 29.9999), 320, 150, {30, 47, 260, 50}, "just under 30 is"},
    };
    for (const Case& c : cases) {
        const MessageBoxGeometry geometry = messageBoxGeometry(c.icon, c.text);
        EXPECT_EQ(geometry.width, c.width) << c.why;
        EXPECT_EQ(geometry.height, c.height) << c.why;
        EXPECT_EQ(geometry.text, c.t) << c.why;
    }
    // 237 and 114 are 320 − 83 and 150 − 36, the same offsets the live close-request box shows.
    // Index 2 sits 150 further left.
    EXPECT_EQ(messageBoxButtonPosition(0, 320, 150), QPoint(237, 114));
    EXPECT_EQ(messageBoxButtonPosition(2, 320, 150), QPoint(87, 114));
    EXPECT_EQ(messageBoxButtonRelayout(1, 320, 150), QPoint(155, 114));
}

TEST(MessageBoxData, IconCodesPickTheirColumn)
{
    // Columns step by 40 for 16, 48, 32, 64 and 128. The unlisted code 7 falls back to column 0,
    // and 0x40 is 64.
    const std::pair<int, int> cases[] = {{16, 0}, {48, 40}, {32, 80}, {64, 120}, {128, 160}, {7, 0}, {0x40, 120}};
    for (const auto& [icon, column] : cases)
        EXPECT_EQ(messageIconColumn(MessageBoxIcon(icon)), column) << icon;
}

// Every test starts the toolkit first and owns a 300 by 200 window at 50, 50 as the owner.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { startToolkit(); }
    RecordedWindow owner{QRect(50, 50, 300, 200)};
};

// Answered by clicking 是. Checked afterwards: the list order, that 是 stands left of 否, the 70 by
// 24 size, the offsets from the box's reported size, the focus, the owner re-enabled and the box
// destroyed.
TEST_F(MessageBoxTest, CloseRequestBoxOffersYesLeftOfNoWithTheFocusOnNo)
{
    const Shown shown = showAndAnswer(owner.handle, gbk(u"是否退出程序 ？"), closeRequest(), [](const BoxView& view) {
        if (const ButtonView* yes = buttonCaptioned(view, u"是"))
            clickAt(view.box, yes->bounds);
    });
    EXPECT_EQ(shown.result, MessageBoxResult::Yes);
    ASSERT_EQ(shown.view.buttons.size(), 2u);
    // The list is right first, so 否 comes before 是.
    const ButtonView& no = shown.view.buttons[0];
    const ButtonView& yes = shown.view.buttons[1];
    EXPECT_EQ(no.caption, gbk(u"否"));
    EXPECT_EQ(yes.caption, gbk(u"是"));
    EXPECT_LT(yes.bounds.x + yes.bounds.width, no.bounds.x) << "是 stands left of 否";
    EXPECT_EQ(no.bounds.y, yes.bounds.y);
    EXPECT_EQ(no.bounds.width, 70);
    EXPECT_EQ(no.bounds.height, 24);
    EXPECT_EQ(no.bounds.y, static_cast<float>(shown.size.height() - 36));
    // The box is never resized once its buttons exist: they keep their places of creation.
    EXPECT_EQ(no.bounds.x, static_cast<float>(shown.size.width() - 83));
    // 158 − 83 leaves 75 between the two left edges, so two 70-wide buttons keep a 5-pixel gap.
    EXPECT_EQ(yes.bounds.x, static_cast<float>(shown.size.width() - 158));
    EXPECT_EQ(shown.view.focused, no.index) << "the focus is on the right-most button";
    EXPECT_TRUE(shown.ownerDisabledWhileUp);
    EXPECT_TRUE(isWindowEnabled(owner.handle));
    EXPECT_FALSE(isWindow(shown.view.box));
}

// Each case shows a fresh box of the same request. All must end with the owner disabled while up,
// then enabled again, and the box destroyed.
TEST_F(MessageBoxTest, EveryWayOutReturnsItsCodeAndEnablesTheOwner)
{
    struct Case {
        const char* way;
        std::function<void(const BoxView&)> answer;
        MessageBoxResult expected;
    } cases[] = {
        {"click 是", [](const BoxView& v) { clickAt(v.box, buttonCaptioned(v, u"是")->bounds); },
         MessageBoxResult::Yes},
        {"click 否", [](const BoxView& v) { clickAt(v.box, buttonCaptioned(v, u"否")->bounds); }, MessageBoxResult::No},
        {"Enter on the focused 否", [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_RETURN, 1); },
         MessageBoxResult::No},
        {"Esc", [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1); }, MessageBoxResult::Cancel},
        {"system close", [](const BoxView& v) { sendMessage(v.box, WM_SYSCOMMAND, SC_CLOSE, 0); },
         MessageBoxResult::Cancel},
        {"close button",
         [](const BoxView& v) {
             // Finds the caption button whose type is Close among the box's records and clicks it
             // like a real button.
             SkinWindow* window = WindowTable::instance().windowAt(v.slot);
             for (const ControlRecord& record : WindowTable::instance().controls(v.slot))
                 if (record.kind == ControlKind::CaptionButton
                     && window->captionButtonType(record.id) == CaptionButtonKind::Close)
                     clickAt(v.box, record.bounds);
         },
         MessageBoxResult::Cancel},
        {"a button whose result number names no result",
         [](const BoxView& v) {
             // Every text button's tag is overwritten with "99" before the click, so the clicked 是
             // carries a number no result has; the box still closes, with Cancel.
             for (const ControlRecord& record : WindowTable::instance().controls(v.slot))
                 if (record.kind == ControlKind::TextButton)
                     record.control->tag("99");
             clickAt(v.box, buttonCaptioned(v, u"是")->bounds);
         },
         MessageBoxResult::Cancel},
    };
    for (const Case& c : cases) {
        const Shown shown = showAndAnswer(owner.handle, gbk(u"是否退出程序 ？"), closeRequest(), c.answer);
        EXPECT_EQ(shown.result, c.expected) << c.way;
        EXPECT_TRUE(shown.ownerDisabledWhileUp) << c.way;
        EXPECT_TRUE(isWindowEnabled(owner.handle)) << c.way;
        EXPECT_FALSE(isWindow(shown.view.box)) << c.way;
    }
}

// Default options give the single 确认 button. Two letters measure under 30 high, so the plain 320
// by 150 size stays and the label moves to y 47.
TEST_F(MessageBoxTest, ShortTextKeepsThePlainSizeAndMovesDown)
{
    MessageBoxOptions options;
    const Shown shown = showAndAnswer(owner.handle, "OK", options,
                                      [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_EQ(shown.size, QSize(320, 150));
    EXPECT_EQ(shown.view.label, (RectF{30, 47, 260, 50}));
    EXPECT_EQ(shown.view.labelText, "OK");
    ASSERT_EQ(shown.view.buttons.size(), 1u);
    EXPECT_EQ(shown.view.buttons[0].caption, gbk(u"确认"));
}

// Widths come from the same measurement the box uses. A measured width of 700.4 would give a
// 760-wide box and a 710-wide label. Six CRLF-separated lines must measure over 50 high for the
// taller branch to be exercised.
TEST_F(MessageBoxTest, LongLineWidensTheBoxAndLinesMakeItTaller)
{
    const std::string line(120, 'W');
    const std::optional<RectF> wide = measureText(line, defaultFont(), RectF{});
    ASSERT_TRUE(wide && wide->width > 260);
    const Shown one = showAndAnswer(owner.handle, line, {},
                                    [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_EQ(one.size.width(), static_cast<int>(wide->width + 60));
    EXPECT_EQ(one.view.label.width, static_cast<float>(static_cast<int>(wide->width + 10)));

    const std::string lines = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix";
    const std::optional<RectF> tall = measureText(lines, defaultFont(), RectF{});
    ASSERT_TRUE(tall && tall->height > 50);
    const Shown many = showAndAnswer(owner.handle, lines, {},
                                     [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_EQ(many.size, QSize(320, static_cast<int>(tall->height + 100)));
    EXPECT_EQ(many.view.label, (RectF{30, 43, 260, static_cast<float>(static_cast<int>(tall->height + 5))}));
    // Showing boxes over it leaves the owner's size unchanged.
    EXPECT_EQ(windowRect(owner.handle).size(), QSize(300, 200)) << "the owner is left as it was";
}

TEST_F(MessageBoxTest, IconIsDrawnAndPushesTheTextRight)
{
    QImage withIcon, without;
    RectF labelWith, labelWithout;
    // Builds an answer that copies the 40 by 40 area at 30, 40 of the box's skin layer while the
    // box is up, then closes it with Esc. The reference to the image stays valid because
    // showAndAnswer returns only after the answer has run.
    auto capture = [](QImage& picture) {
        return [&picture](const BoxView& v) {
            picture = WindowTable::instance().windowAt(v.slot)->skinLayer().copy(30, 40, 40, 40);
            sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1);
        };
    };
    MessageBoxOptions options;
    options.beep = false;
    options.icon = MessageBoxIcon::Information;
    labelWith = showAndAnswer(owner.handle, "Hi", options, capture(withIcon)).view.label;
    options.icon = MessageBoxIcon::None;
    labelWithout = showAndAnswer(owner.handle, "Hi", options, capture(without)).view.label;
    EXPECT_EQ(labelWith.x, 85);
    EXPECT_EQ(labelWithout.x, 30);
    ASSERT_FALSE(withIcon.isNull());
    EXPECT_NE(withIcon, without);
    // The "i" is blue.
    int blue = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QColor c = withIcon.pixelColor(x, y);
            // A pixel counts when its blue exceeds its red by more than 80; more than 200 of the
            // 1600 must pass.
            blue += c.blue() > c.red() + 80;
        }
    EXPECT_GT(blue, 200);
}

// Set 9 lists no buttons, yet Esc still closes the box with Cancel and frees the owner.
TEST_F(MessageBoxTest, SetWithoutButtonsCanStillBeClosed)
{
    MessageBoxOptions options;
    options.buttons = MessageBoxButtons(9);
    const Shown shown = showAndAnswer(owner.handle, "x", options,
                                      [](const BoxView& v) { sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_TRUE(shown.view.buttons.empty());
    EXPECT_EQ(shown.result, MessageBoxResult::Cancel);
    EXPECT_TRUE(isWindowEnabled(owner.handle));
}

// The owner wears a 64 by 48 solid red skin with corner style 3. The box's corner style,
// background size and a pixel at 20, 20 are read inside the answer, while the box still exists.
TEST_F(MessageBoxTest, BoxWearsTheSkinOfASkinnedOwner)
{
    SkinWindow ownerSkin;
    SkinWindowOptions look;
    look.themeColor = 0x00AA00;
    look.cornerStyle = 3;
    ASSERT_TRUE(ownerSkin.attach(owner.handle, solidSkin({64, 48}, QColor(120, 30, 30)), look));
    int corner = -1;
    QSize skinSize;
    QColor middle;
    const Shown shown = showAndAnswer(owner.handle, "x", {}, [&](const BoxView& v) {
        SkinWindow* box = WindowTable::instance().windowAt(v.slot);
        corner = box->cornerStyleValue();
        skinSize = QSize(box->backgroundImage().width(), box->backgroundImage().height());
        middle = box->skinLayer().pixelColor(20, 20);
        sendMessage(v.box, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_EQ(shown.result, MessageBoxResult::Cancel);
    EXPECT_EQ(corner, 3);
    EXPECT_EQ(skinSize, QSize(64, 48));
    EXPECT_GT(middle.red(), middle.blue() + 30) << "the owner's red skin shows through";
}

TEST_F(MessageBoxTest, WorkerThreadBoxIsShownOnItsBehalfAndReturnsItsResult)
{
    // -1 marks that the worker has no answer yet; the atomics carry values between the worker and
    // the UI thread.
    std::atomic<int> result = -1;
    std::atomic<uint32_t> boxValue = 0;
    std::atomic<bool> createdOnUi = false;
    ServedWorker worker([&] {
        MessageBoxOptions options = closeRequest();
        // The hook runs on the UI thread even though the worker called ShowMessageBox, which the
        // recorded flag confirms.
        options.onCreated = [&](WindowHandle box, int, int) {
            createdOnUi = isUiThread();
            boxValue = box.value;
        };
        result = static_cast<int>(ShowMessageBox(owner.handle, gbk(u"是否退出程序 ？"), options));
    });
    // The main thread pumps messages until the box exists, so the worker's request can be served
    // at all.
    ASSERT_TRUE(pumpMessagesUntil([&] { return boxValue != 0; }, 30000));
    const WindowHandle box{boxValue.load()};
    serve(50);
    EXPECT_TRUE(createdOnUi);
    EXPECT_FALSE(isWindowEnabled(owner.handle));
    EXPECT_EQ(result, -1) << "the worker waits";
    clickAt(box, buttonCaptioned(viewOf(box), u"否")->bounds);
    ASSERT_TRUE(pumpMessagesUntil([&] { return result != -1; }, 30000));
    worker.join();
    EXPECT_EQ(result, static_cast<int>(MessageBoxResult::No));
    EXPECT_TRUE(isWindowEnabled(owner.handle));
}

// The whole second box lives inside the first box's answer. The first is answered while the second
// is still up, and the second is answered before the first call can return.
TEST_F(MessageBoxTest, SecondBoxWhileOneIsUpLeavesTheFirstIntact)
{
    // A worker asks while a box of the UI thread is up; each gets its own answer and the
    // owner stays disabled until both are gone.
    std::atomic<int> workerResult = -1;
    std::atomic<uint32_t> workerBox = 0;
    // Optional so the worker is started inside the answer yet joined only after the first box has
    // returned.
    std::optional<ServedWorker> worker;
    bool ownerDisabledBetween = false;
    const Shown first = showAndAnswer(owner.handle, "first", closeRequest(), [&](const BoxView& firstView) {
        worker.emplace([&] {
            MessageBoxOptions options;
            options.buttons = MessageBoxButtons::OkCancel;
            options.onCreated = [&](WindowHandle box, int, int) { workerBox = box.value; };
            workerResult = static_cast<int>(ShowMessageBox(owner.handle, "second", options));
        });
        // Returns once the worker's box has been created on this thread.
        pumpMessagesUntil([&] { return workerBox != 0; }, 30000);
        const BoxView second = viewOf(WindowHandle{workerBox.load()});
        clickAt(firstView.box, buttonCaptioned(firstView, u"是")->bounds);
        serve(50);
        ownerDisabledBetween = !isWindowEnabled(owner.handle);
        EXPECT_EQ(viewOf(second.box).labelText, "second");
        clickAt(second.box, buttonCaptioned(second, u"确认")->bounds);
        pumpMessagesUntil([&] { return workerResult != -1; }, 30000);
    });
    ASSERT_TRUE(worker);
    worker->join();
    EXPECT_EQ(first.result, MessageBoxResult::Yes);
    EXPECT_EQ(first.view.labelText, "first");
    EXPECT_EQ(workerResult, static_cast<int>(MessageBoxResult::Ok));
    EXPECT_TRUE(ownerDisabledBetween) << "the second box still holds the owner";
    EXPECT_TRUE(isWindowEnabled(owner.handle));
}

// ShowMessageBox runs from a posted task. Its hook posts a quit of the loop with code 0, so exec
// must return 0, and the box answers Cancel, which the button-set table numbers 1.
TEST_F(MessageBoxTest, QuitMessageEndsTheBoxWithResultOneAndFreesTheOwner)
{
    std::optional<MessageBoxResult> result;
    WindowHandle shownBox;
    postToUiThread([&] {
        MessageBoxOptions options = closeRequest();
        options.onCreated = [&](WindowHandle box, int, int) {
            shownBox = box;
            postToUiThread([] { quitMessageLoop(0); });
        };
        result = ShowMessageBox(owner.handle, "quit", options);
    });
    // Because the timer has this object as its context, Qt drops it when the object is destroyed,
    // so it cannot end a later test's loop.
    QObject watchdog; // a hang must not hold the run; gone with the test
    QTimer::singleShot(10000, &watchdog, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(result, MessageBoxResult::Cancel);
    EXPECT_FALSE(isWindow(shownBox)) << "the box goes with its call";
    EXPECT_TRUE(isWindowEnabled(owner.handle));
}
