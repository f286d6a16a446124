// The editor's interface for filling a document away from the user-interface thread, as the
// editor's documentation gives it: SCI_CREATELOADER returns one for a new document, AddData
// appends text to it (on any one thread at a time), ConvertToDocument gives the document for
// SCI_SETDOCPOINTER, and Release drops the reference the loader holds. The Qt binding does
// not install the editor's own declaration, so it is declared here, under the editor's name
// and at the editor's scope: the loader's calls go through the editor's own type.
#pragma once

#include <cstddef>

class ILoader {
public:
    virtual int Release() = 0;
    // 0, or the editor's failure status (SC_STATUS_BADALLOC when it had no room). Lengths
    // stay below 2^31, which the editor takes in either width of its position type.
    virtual int AddData(const char* bytes, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace platform {

using EditorLoader = ::ILoader;

} // namespace platform
