// Frame delays of a GIF file, read from its graphic control blocks as stored (hundredths of
// a second). The image plugin reports delays in milliseconds and replaces a stored 0 with a
// default of its own, so the stored values are read here.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace toolkit {

bool looksLikeGif(std::span<const unsigned char> bytes);

// One delay per frame, in file order; a frame without a graphic control block has delay 0.
// Nothing when the bytes are not a GIF. A file cut short yields the frames read so far.
std::optional<std::vector<int>> readGifFrameDelays(std::span<const unsigned char> bytes);

} // namespace toolkit
