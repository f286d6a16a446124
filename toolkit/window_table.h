// The process-wide table of skinned windows: one record per attached window with its list
// of control records. Windows are named by their 1-based slot, controls by their 1-based
// index in their window's list (which is also the drawing order, bottom first).
#pragma once

#include "platform/window_handle.h"
#include "toolkit/rect_f.h"

#include <QPointF>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace toolkit {

class SkinControl;
class SkinWindow;

// Kind codes of the controls. The window treats some kinds specially: caption buttons stay at
// the bottom of the list and are skipped by Tab, an edit gets its editing keys as characters.
enum class ControlKind : int {
    None = 0,
    CaptionButton = 1,
    TextButton = 2,
    Label = 3,
    Picture = 4,
    Button = 7,
    Edit = 9,
    CheckBox = 10,
    CtrlTabReceiver = 13, // a focused control of this kind is sent Ctrl+Tab
    Shape = 14,
    LosesFocusOnEmptyPress = 15, // a press on empty window area takes the focus from it
};

// One control on a window. The record refers to the control object, which the application
// owns; the object removes its record before it goes away.
struct ControlRecord {
    platform::WindowHandle host;
    RectF bounds; // the window's copy, used for hit-testing and partial repaints
    int id = 0;   // smallest positive id free on the window when registered; never changes
    SkinControl* control = nullptr;
    ControlKind kind = ControlKind::None;
    bool visible = true;
    bool focusable = true;
};

// One attached window.
struct WindowRecord {
    platform::WindowHandle window;
    SkinWindow* object = nullptr;
    bool fadeSwitch = true; // controls may fade their look changes in
    std::vector<ControlRecord> controls;
};

struct HitTestResult {
    int index = 0; // 0 = nothing hit
    int id = 0;
};

// Every member locks the table for the duration of the call and never calls out to windows
// or controls while holding the lock (beyond trivial slot renumbering), so handlers that run
// application code can use the table freely. Skinned windows may live on different threads.
class WindowTable {
public:
    static WindowTable& instance();

    // Appends a record and returns its slot.
    int addWindow(WindowRecord record);
    // Removes the record at `slot`; later windows and all their controls take their new,
    // lower slot numbers. False when the slot does not exist.
    bool removeWindow(int slot);

    int windowCount() const;
    int slotOf(platform::WindowHandle window) const; // 0 when no record has that handle
    SkinWindow* windowAt(int slot) const;            // nullptr when the slot does not exist
    std::optional<platform::WindowHandle> handleAt(int slot) const;
    // True when the slot exists and, with `checkControl`, the control index too.
    bool isValidSlot(int slot, int index = 0, bool checkControl = false) const;

    // Whether the controls of a window fade their look changes in.
    bool fadeSwitch(int slot) const;
    void setFadeSwitch(int slot, bool on);

    // Controls.
    int controlCount(int slot) const;
    std::optional<ControlRecord> control(int slot, int index) const;
    std::vector<ControlRecord> controls(int slot) const; // a snapshot in list order
    int controlIndexOf(int slot, int id) const;          // 0 when none
    int controlIndexOf(int slot, const SkinControl* control) const;

    struct Registration {
        int slot = 0;
        int id = 0;
    };
    // Appends the record to the first window whose handle is record.host, with the smallest
    // id not used on that window. {0, 0} when no skinned window has that handle.
    Registration appendControl(ControlRecord record);
    std::optional<ControlRecord> removeControl(int slot, int index);

    bool setControlBounds(int slot, int index, const RectF& bounds);
    bool setControlVisible(int slot, int index, bool visible);
    bool setControlFocusable(int slot, int index, bool focusable);
    // Moves a control to the top of the list, or (aboveCaptionButtons) just above the
    // leading run of caption buttons. Returns its new index, 0 when it does not exist.
    int reorderControl(int slot, int index, bool aboveCaptionButtons);

    // The top-most visible control whose bounds contain the point.
    HitTestResult hitTest(int slot, QPointF point) const;

private:
    WindowTable() = default;

    const WindowRecord* recordAt(int slot) const;
    WindowRecord* recordAt(int slot);
    const ControlRecord* controlAt(int slot, int index) const;
    ControlRecord* controlAt(int slot, int index);

    mutable std::mutex mutex_;
    std::vector<WindowRecord> windows_;
};

// Whether a point lies inside a rectangle: left and top edges inclusive, right and bottom
// exclusive, with a small tolerance against float noise.
bool containsPoint(const RectF& bounds, QPointF point);
bool intersects(const RectF& a, const RectF& b);

} // namespace toolkit
