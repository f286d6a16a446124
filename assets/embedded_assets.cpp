// Lookup of embedded files by name in the generated table.
#include "assets/embedded_assets.h"

#include "assets/embedded_asset_table.h"

namespace assets {

std::span<const unsigned char> imageBytes(std::string_view fileName)
{
    for (const detail::EmbeddedFile& file : detail::embeddedFiles()) {
        if (file.name == fileName)
            return {file.bytes, file.size};
    }
    return {};
}

} // namespace assets
