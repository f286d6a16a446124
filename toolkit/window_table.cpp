// The window table behind every skinned window and control: slots, control lists, ids and
// hit-testing, all under one lock.
#include "toolkit/window_table.h"

#include "toolkit/controls/skin_control.h"
#include "toolkit/skin_window.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr double kEdgeTolerance = 1e-7;

} // namespace

// The edge test works on differences against a tolerance rather than on plain comparisons. A point
// up to 1e-7 left of or above the rectangle still counts as inside, and one within 1e-7 of the
// right or bottom edge counts as outside. For x=10, width=5: 10 is in, 14.9 is in, 15 is out.
bool containsPoint(const RectF& bounds, QPointF point)
{
    const double left = bounds.x;
    const double top = bounds.y;
    const double right = left + static_cast<double>(bounds.width);
    const double bottom = top + static_cast<double>(bounds.height);
    return point.x() - left > -kEdgeTolerance && point.y() - top > -kEdgeTolerance && right - point.x() > kEdgeTolerance
        && bottom - point.y() > kEdgeTolerance;
}

bool intersects(const RectF& a, const RectF& b)
{
    // An empty rectangle never intersects anything, not even a rectangle that surrounds it.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The comparisons are strict, so two rectangles that only share an edge do not intersect.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

WindowTable& WindowTable::instance()
{
    // A function-local static, so the language makes its construction thread-safe and it happens
    // once, on first use.
    static WindowTable table;
    return table;
}

// Unlocked helper: every caller must already hold mutex_. It maps the 1-based slot to vector
// position slot-1, and slot 0 or anything past the end gives nullptr.
const WindowRecord* WindowTable::recordAt(int slot) const
{
    if (slot < 1 || slot > static_cast<int>(windows_.size()))
        return nullptr;
    return &windows_[slot - 1];
}

WindowRecord* WindowTable::recordAt(int slot)
{
    // The non-const overload reuses the const lookup so the range check lives in one place.
    return const_cast<WindowRecord*>(std::as_const(*this).recordAt(slot));
}

// Unlocked like recordAt. It gives nullptr when either the slot or the 1-based control index is
// out of range.
const ControlRecord* WindowTable::controlAt(int slot, int index) const
{
    const WindowRecord* record = recordAt(slot);
    if (!record || index < 1 || index > static_cast<int>(record->controls.size()))
        return nullptr;
    return &record->controls[index - 1];
}

ControlRecord* WindowTable::controlAt(int slot, int index)
{
    return const_cast<ControlRecord*>(std::as_const(*this).controlAt(slot, index));
}

int WindowTable::addWindow(WindowRecord record)
{
    std::lock_guard lock(mutex_);
    windows_.push_back(std::move(record));
    // The new record is last, so its 1-based slot equals the new size.
    return static_cast<int>(windows_.size());
}

bool WindowTable::removeWindow(int slot)
{
    std::lock_guard lock(mutex_);
    if (!recordAt(slot))
        return false;
    windows_.erase(windows_.begin() + (slot - 1));
    // Everything after the removed record moved down one place: tell the objects, which
    // name their window by slot.
    for (int newSlot = slot; newSlot <= static_cast<int>(windows_.size()); ++newSlot) {
        // The renumber calls run while the lock is held, so they must not call back into the
        // table.
        WindowRecord& record = windows_[newSlot - 1];
        if (record.object)
            record.object->renumber(newSlot);
        for (ControlRecord& control : record.controls)
            if (control.control)
                control.control->renumber(newSlot);
    }
    return true;
}

int WindowTable::windowCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(windows_.size());
}

int WindowTable::slotOf(platform::WindowHandle window) const
{
    std::lock_guard lock(mutex_);
    // A linear scan; the first record with the handle wins.
    for (size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].window == window)
            return static_cast<int>(i) + 1;
    return 0;
}

SkinWindow* WindowTable::windowAt(int slot) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    return record ? record->object : nullptr;
}

std::optional<platform::WindowHandle> WindowTable::handleAt(int slot) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    return record ? std::optional(record->window) : std::nullopt;
}

bool WindowTable::isValidSlot(int slot, int index, bool checkControl) const
{
    std::lock_guard lock(mutex_);
    // Without checkControl the index is ignored.
    return checkControl ? controlAt(slot, index) != nullptr : recordAt(slot) != nullptr;
}

bool WindowTable::fadeSwitch(int slot) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    return record && record->fadeSwitch;
}

void WindowTable::setFadeSwitch(int slot, bool on)
{
    std::lock_guard lock(mutex_);
    if (WindowRecord* record = recordAt(slot))
        record->fadeSwitch = on;
}

int WindowTable::controlCount(int slot) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    return record ? static_cast<int>(record->controls.size()) : 0;
}

std::optional<ControlRecord> WindowTable::control(int slot, int index) const
{
    std::lock_guard lock(mutex_);
    const ControlRecord* record = controlAt(slot, index);
    return record ? std::optional(*record) : std::nullopt;
}

std::vector<ControlRecord> WindowTable::controls(int slot) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    return record ? record->controls : std::vector<ControlRecord>{};
}

int WindowTable::controlIndexOf(int slot, int id) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    // Ids start at 1, so an id of 0 or below never matches.
    if (!record || id <= 0)
        return 0;
    for (size_t i = 0; i < record->controls.size(); ++i)
        if (record->controls[i].id == id)
            return static_cast<int>(i) + 1;
    return 0;
}

int WindowTable::controlIndexOf(int slot, const SkinControl* control) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    if (!record || !control)
        return 0;
    for (size_t i = 0; i < record->controls.size(); ++i)
        if (record->controls[i].control == control)
            return static_cast<int>(i) + 1;
    return 0;
}

WindowTable::Registration WindowTable::appendControl(ControlRecord record)
{
    std::lock_guard lock(mutex_);
    auto window = std::find_if(windows_.begin(), windows_.end(),
                               [&](const WindowRecord& w) { return w.window == record.host; });
    if (window == windows_.end())
        return {};
    // Searches upward for the smallest id not taken on this window. With ids 1, 2 and 4 in use, it
    // tries 1 and 2, then settles on 3.
    int id = 1;
    while (std::any_of(window->controls.begin(), window->controls.end(),
                       [&](const ControlRecord& c) { return c.id == id; }))
        ++id;
    // Any id the caller put in the record is overwritten.
    record.id = id;
    window->controls.push_back(record);
    // The slot comes from the iterator's distance from the start, plus one for 1-based numbering.
    return {static_cast<int>(window - windows_.begin()) + 1, id};
}

std::optional<ControlRecord> WindowTable::removeControl(int slot, int index)
{
    std::lock_guard lock(mutex_);
    const ControlRecord* found = controlAt(slot, index);
    if (!found)
        return std::nullopt;
    // The record is copied before the erase, because erase invalidates `found`. Controls after it
    // move down one index, but their ids stay the same.
    ControlRecord removed = *found;
    auto& list = recordAt(slot)->controls;
    list.erase(list.begin() + (index - 1));
    return removed;
}

bool WindowTable::setControlBounds(int slot, int index, const RectF& bounds)
{
    std::lock_guard lock(mutex_);
    ControlRecord* record = controlAt(slot, index);
    if (record)
        record->bounds = bounds;
    // The return value only tells whether the control exists; the bounds are not checked.
    return record != nullptr;
}

bool WindowTable::setControlVisible(int slot, int index, bool visible)
{
    std::lock_guard lock(mutex_);
    ControlRecord* record = controlAt(slot, index);
    if (record)
        record->visible = visible;
    return record != nullptr;
}

bool WindowTable::setControlFocusable(int slot, int index, bool focusable)
{
    std::lock_guard lock(mutex_);
    ControlRecord* record = controlAt(slot, index);
    if (record)
        record->focusable = focusable;
    return record != nullptr;
}

int WindowTable::reorderControl(int slot, int index, bool aboveCaptionButtons)
{
    std::lock_guard lock(mutex_);
    if (!controlAt(slot, index))
        return 0;
    auto& list = recordAt(slot)->controls;
    // The record is copied out because erase would invalidate a reference into the list.
    const ControlRecord moved = list[index - 1];
    list.erase(list.begin() + (index - 1));
    // By default the control goes to the end of the list, which is the top of the drawing order.
    auto position = list.end();
    if (aboveCaptionButtons)
        position = std::find_if(list.begin(), list.end(),
                                [](const ControlRecord& c) { return c.kind != ControlKind::CaptionButton; });
    position = list.insert(position, moved);
    return static_cast<int>(position - list.begin()) + 1;
}

HitTestResult WindowTable::hitTest(int slot, QPointF point) const
{
    std::lock_guard lock(mutex_);
    const WindowRecord* record = recordAt(slot);
    if (!record)
        return {};
    // The list is walked from the last index down, so the top-most control wins where controls
    // overlap. Hidden controls are skipped even when they contain the point.
    for (int i = static_cast<int>(record->controls.size()); i >= 1; --i) {
        const ControlRecord& control = record->controls[i - 1];
        if (control.visible && containsPoint(control.bounds, point))
            return {i, control.id};
    }
    // Nothing hit gives {0, 0}.
    return {};
}

} // namespace toolkit
