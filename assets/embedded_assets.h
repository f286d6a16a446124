// The images embedded in the program (skins, button pictures, icons, glyph strips), each
// under the file name it has in assets/images. assets/README.md lists them.
#pragma once

#include <QImage>

#include <span>
#include <string_view>

namespace assets {

// The bytes of an embedded file by its file name ("caption_glyphs.png"); empty when there
// is no such file.
std::span<const unsigned char> imageBytes(std::string_view fileName);
// The embedded file `fileName` decoded as an image; a null image when there is no such file
// or it does not decode.
QImage embeddedImage(std::string_view fileName);

} // namespace assets
