// An edit box: a standard text control of one line or of several, whose text the program
// reads and writes as GBK. A multi-line box holds CR LF text: "\r\n" in the program's text
// is a line break on screen and comes back as "\r\n".
#pragma once

#include "platform/standard_control.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct EditBoxOptions {
    std::string text; // GBK
    bool multiLine = true;
    bool readOnly = false;
    bool visible = true;
};

class EditBox : public StandardControl {
public:
    EditBox() = default;

    // The edit box named `name` on `parent`; a null control when there is none.
    static EditBox named(WindowHandle parent, std::string_view name);
    static EditBox create(WindowHandle parent, std::string_view name, const QRect& geometry,
                          const EditBoxOptions& options = {});

    void setText(std::string_view gbk) const;
    std::string text() const;

    // Called on the user-interface thread after each change of the text, by the user or the
    // program; an empty handler stops the calls.
    void setOnTextChanged(std::function<void()> handler) const;
    void setReadOnly(bool readOnly) const;
    bool isReadOnly() const;

private:
    explicit EditBox(WindowHandle handle)
        : StandardControl(handle)
    { }
};

} // namespace platform
