// The editor's interface for filling a document away from the user-interface thread, as the
// editor's documentation gives it: SCI_CREATELOADER returns one for a new document, AddData
// appends text to it (on any one thread at a time), ConvertToDocument gives the document for
// SCI_SETDOCPOINTER, and Release drops the reference the loader holds.
#pragma once

#include <cstddef>

namespace platform {

class EditorLoader {
public:
    virtual int Release() = 0;
    // 0, or the editor's failure status (SC_STATUS_BADALLOC when it had no room).
    virtual int AddData(const char* bytes, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~EditorLoader() = default;
};

} // namespace platform
