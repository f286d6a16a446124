// The table of embedded files that the build generates from assets/images; used only by
// embedded_assets.cpp.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace assets::detail {

struct EmbeddedFile {
    std::string_view name;
    const unsigned char* bytes;
    std::size_t size;
};

// Every embedded file, sorted by name.
std::span<const EmbeddedFile> embeddedFiles();

} // namespace assets::detail
