// A bounds-checked walk over the blocks of a GIF file that only looks at graphic control
// extensions and image descriptors.
#include "toolkit/gif_frame_delays.h"

#include <cstring>

namespace toolkit {
namespace {

constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImageDescriptor = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
constexpr unsigned char kGraphicControl = 0xF9;

// Skips a chain of data sub-blocks; returns the position after the terminator, or nothing
// when the chain runs past the end.
std::optional<std::size_t> skipSubBlocks(std::span<const unsigned char> bytes, std::size_t position)
{
    while (position < bytes.size()) {
        const std::size_t length = bytes[position];
        ++position;
        if (length == 0)
            return position;
        position += length;
    }
    return std::nullopt;
}

std::size_t colourTableSize(unsigned char packedFields)
{
    return (packedFields & 0x80) ? 3u * (1u << ((packedFields & 0x07) + 1)) : 0u;
}

} // namespace

bool looksLikeGif(std::span<const unsigned char> bytes)
{
    return bytes.size() >= 6
        && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

std::optional<std::vector<int>> readGifFrameDelays(std::span<const unsigned char> bytes)
{
    if (!looksLikeGif(bytes) || bytes.size() < 13)
        return std::nullopt;
    std::vector<int> delays;
    std::size_t position = 13 + colourTableSize(bytes[10]);
    int pendingDelay = 0;
    while (position < bytes.size()) {
        const unsigned char introducer = bytes[position];
        if (introducer == kTrailer)
            break;
        if (introducer == kExtension) {
            if (position + 1 >= bytes.size())
                break;
            const unsigned char label = bytes[position + 1];
            if (label == kGraphicControl && position + 6 < bytes.size() && bytes[position + 2] >= 4)
                pendingDelay = bytes[position + 4] | (bytes[position + 5] << 8);
            const auto next = skipSubBlocks(bytes, position + 2);
            if (!next)
                break;
            position = *next;
        } else if (introducer == kImageDescriptor) {
            if (position + 10 > bytes.size())
                break;
            delays.push_back(pendingDelay);
            pendingDelay = 0;
            // Descriptor (10 bytes), local colour table, LZW minimum code size, image data.
            const std::size_t data = position + 10 + colourTableSize(bytes[position + 9]) + 1;
            const auto next = skipSubBlocks(bytes, data);
            if (!next)
                break;
            position = *next;
        } else {
            break; // unknown block: the rest cannot be walked safely
        }
    }
    return delays;
}

} // namespace toolkit
