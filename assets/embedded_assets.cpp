// Lookup of embedded files by name in the generated table, and their decoding.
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

QImage embeddedImage(std::string_view fileName)
{
    const std::span<const unsigned char> bytes = imageBytes(fileName);
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace assets
