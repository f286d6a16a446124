// SkinImage: decoding of PNG, BMP, icons (own alpha and AND mask) and animated GIFs, frames
// and delays, rotation, files, and the empty image left by bytes that do not decode.
#include "toolkit/skin_image.h"

#include "tests/toolkit/image_fixtures.h"
#include "text/gbk_literal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using text::gbk;

namespace toolkit {
namespace {

using fixtures::Bytes;
using fixtures::span;

// The known corner colours, including the 0x80 alpha in the bottom-right half, let tests check
// that pixels and alpha survive each decoder and transform.
QImage quadrantImage()
{
    // 4 x 2: red, green on the top row's halves; blue, half-transparent white below.
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, x < 2 ? 0xFFFF0000 : 0xFF00FF00);
        image.setPixel(x, 1, x < 2 ? 0xFF0000FF : 0x80FFFFFF);
    }
    return image;
}

// pixel returns ARGB and gives 0 outside the image. A PNG loads as one frame and has no delay
// list.
TEST(SkinImageLoad, PngKeepsPixelsAndIsOneFrameWithoutDelays)
{
    SkinImage image;
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::encoded(quadrantImage(), "png"))));
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(3, 0), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(3, 1) >> 24, 0x80u);
    EXPECT_EQ(image.pixel(4, 0), 0u) << "outside the image";
    EXPECT_EQ(image.frameCount(), 1);
    EXPECT_FALSE(image.frameDelays().has_value());
}

TEST(SkinImageLoad, BitmapFileDecodes)
{
    SkinImage image;
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::encoded(quadrantImage(), "bmp"))));
    // Only the colour bits are compared, with the alpha byte masked off.
    EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x00FF00u);
}

// Every input fails to load. The 3 x 3 bitmap created first must be gone afterwards: every
// accessor reports an empty image, selectFrame(0) fails and image() is null.
TEST(SkinImageLoad, UndecodableBytesLeaveAnEmptyImage)
{
    const Bytes png = fixtures::encoded(quadrantImage(), "png");
    const Bytes cases[] = {
        {},
        {1, 2, 3, 4, 5},
        Bytes(png.begin(), png.begin() + 20),        // PNG cut inside its header
        {0, 0, 1, 0, 1, 0, 4, 4, 0, 0, 1, 0, 32, 0}, // icon directory cut short
        {'G', 'I', 'F', '8', '9', 'a', 2, 0},        // GIF header only
    };
    for (const Bytes& bytes : cases) {
        SkinImage image;
        image.createBitmap(3, 3); // something to lose
        EXPECT_FALSE(image.loadFromBytes(span(bytes))) << bytes.size() << " bytes";
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_EQ(image.frameCount(), 0);
        EXPECT_EQ(image.pixel(0, 0), 0u);
        EXPECT_FALSE(image.selectFrame(0));
        EXPECT_TRUE(image.image().isNull());
    }
}

TEST(SkinImageIcon, ThirtyTwoBitIconWithPartialAlphaKeepsItsAlpha)
{
    // In the 4 x 4 icon, index 5 is x 1, y 1, which is why pixel(1, 1) is the one expected fully
    // transparent.
    std::vector<std::uint32_t> pixels(16, 0x80FF0000); // half-transparent red
    pixels[5] = 0x00000000;
    std::vector<bool> mask(16, true); // the mask would hide everything; the alpha wins
    SkinImage image;
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::iconFile(32, pixels, mask))));
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(image.pixel(1, 1) >> 24, 0u);
}

// When the alpha bytes are all 0 or all 255, or the icon is 24-bit, alpha comes from the AND mask:
// a set mask bit gives alpha 0, and an unset one gives opaque colour. pixels[15] is checked at (3,
// 3).
TEST(SkinImageIcon, IconsWithoutUsableAlphaTakeTheirMask)
{
    struct Case {
        int bits;
        std::uint32_t alpha;
        const char* reason;
    };
    const Case cases[] = {
        {32, 0x00, "32-bit with all alpha bytes 0"},
        {32, 0xFF, "32-bit with all alpha bytes 255"},
        {24, 0x00, "24-bit, colour and mask only"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(16, (c.alpha << 24) | 0x0000FF);
        pixels[15] = (c.alpha << 24) | 0x00FF00; // bottom-right green tells rows apart
        std::vector<bool> mask(16, false);
        mask[0] = mask[1] = true; // the top-left two pixels are see-through
        SkinImage image;
        ASSERT_TRUE(image.loadFromBytes(span(fixtures::iconFile(c.bits, pixels, mask)))) << c.reason;
        EXPECT_EQ(image.pixel(0, 0) >> 24, 0u) << c.reason;
        EXPECT_EQ(image.pixel(1, 0) >> 24, 0u) << c.reason;
        EXPECT_EQ(image.pixel(2, 0), 0xFF0000FFu) << c.reason << ": opaque blue, colour kept";
        EXPECT_EQ(image.pixel(3, 3), 0xFF00FF00u) << c.reason << ": rows are bottom-up in the file";
    }
}

TEST(SkinImageIcon, IconWrittenByQtRoundTrips)
{
    SkinImage image;
    // Qt writes the ICO, and decoding keeps the 0x80 alpha.
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::encoded(quadrantImage(), "ico"))));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(3, 1) >> 24, 0x80u);
}

TEST(SkinImageIcon, LoadFromIconKeepsAlpha)
{
    SkinImage image;
    ASSERT_TRUE(image.loadFromIcon(quadrantImage()));
    EXPECT_EQ(image.pixel(3, 1) >> 24, 0x80u);
    // A null QImage fails and leaves the image empty.
    EXPECT_FALSE(image.loadFromIcon(QImage()));
    EXPECT_TRUE(image.isEmpty());
}

TEST(SkinImageAnimation, FiveFrameGifReportsFramesAndStoredDelays)
{
    const std::vector<int> delays = {10, 20, 0, 40, 7};
    SkinImage image;
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::animatedGif(delays))));
    EXPECT_EQ(image.frameCount(), 5);
    ASSERT_TRUE(image.frameDelays().has_value());
    // Delays come back in hundredths exactly as stored, 0 included. The pixel at (1, 1) of each
    // frame cycles through four palette entries, frame % 4.
    EXPECT_EQ(*image.frameDelays(), delays) << "hundredths as stored, 0 included";
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(image.selectFrame(frame));
        EXPECT_EQ(image.pixel(1, 1), fixtures::kGifPalette[frame % 4]) << "frame " << frame;
    }
    // Out-of-range indexes fail and leave the selected frame at 4, the last one chosen.
    EXPECT_FALSE(image.selectFrame(5));
    EXPECT_FALSE(image.selectFrame(-1));
    EXPECT_EQ(image.selectedFrame(), 4);
}

TEST(SkinImageAnimation, FrameWithoutControlBlockHasDelayZero)
{
    SkinImage image;
    // The -1 entry gives a frame without a control block, and its delay reads 0.
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::animatedGif({-1, 30}))));
    ASSERT_EQ(image.frameCount(), 2);
    EXPECT_EQ(*image.frameDelays(), (std::vector<int>{0, 30}));
}

TEST(SkinImageAnimation, TruncatedGifKeepsTheFramesBeforeTheDamage)
{
    Bytes gif = fixtures::animatedGif({10, 20, 30});
    // Cutting 12 bytes damages the last frame. The load still succeeds with at least two frames,
    // and the delay list stays the same length as the frame count.
    gif.erase(gif.end() - 12, gif.end()); // the last frame loses its data
    SkinImage image;
    ASSERT_TRUE(image.loadFromBytes(span(gif)));
    EXPECT_GE(image.frameCount(), 2);
    EXPECT_EQ(image.frameDelays()->size(), static_cast<std::size_t>(image.frameCount()));
}

TEST(SkinImageAnimation, FrameCountIsBoundedForHostileFiles)
{
    SkinImage image;
    // 10050 frames load as exactly 10000, with a delay list of the same length.
    ASSERT_TRUE(image.loadFromBytes(span(fixtures::animatedGif(std::vector<int>(10050, 1)))));
    EXPECT_EQ(image.frameCount(), 10000);
    EXPECT_EQ(image.frameDelays()->size(), 10000u);
}

TEST(SkinImageTransform, RotateFlipMovesPixelsClockwiseThenFlips)
{
    // Source 4 x 2 quadrants: R R G G / B B W W. Expected corner pixels after each code.
    struct Case {
        int code;
        int width, height;
        std::uint32_t topLeft, topRight, bottomLeft;
    };
    // Code 0 leaves the image as it is, and codes 1 and 3 swap it to 2 x 4. Trace for code 1: the
    // new top-left is the old bottom-left blue, and the new top-right is the old top-left red.
    // Codes 4 and 6 keep 4 x 2 and mirror left-right and top-bottom respectively.
    const Case cases[] = {
        {0, 4, 2, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {1, 2, 4, 0xFF0000FF, 0xFFFF0000, 0x80FFFFFF},
        {2, 4, 2, 0x80FFFFFF, 0xFF0000FF, 0xFF00FF00}, {3, 2, 4, 0xFF00FF00, 0x80FFFFFF, 0xFFFF0000},
        {4, 4, 2, 0xFF00FF00, 0xFFFF0000, 0x80FFFFFF}, {6, 4, 2, 0xFF0000FF, 0x80FFFFFF, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        SkinImage image;
        image.loadFromBitmap(quadrantImage());
        ASSERT_TRUE(image.rotateFlip(static_cast<RotateFlip>(c.code)));
        ASSERT_EQ(image.width(), c.width) << c.code;
        ASSERT_EQ(image.height(), c.height) << c.code;
        EXPECT_EQ(image.pixel(0, 0), c.topLeft) << "code " << c.code;
        EXPECT_EQ(image.pixel(c.width - 1, 0), c.topRight) << "code " << c.code;
        EXPECT_EQ(image.pixel(0, c.height - 1), c.bottomLeft) << "code " << c.code;
    }
    SkinImage image;
    image.loadFromBitmap(quadrantImage());
    // Code 8 is refused and changes nothing; an empty image refuses any code.
    EXPECT_FALSE(image.rotateFlip(static_cast<RotateFlip>(8)));
    EXPECT_EQ(image.width(), 4) << "an unknown code changes nothing";
    EXPECT_FALSE(SkinImage().rotateFlip(RotateFlip::Rotate90));
}

TEST(SkinImageBitmap, CreateBitmapIsTransparentAndRejectsBadSizes)
{
    SkinImage image;
    // The new bitmap is all 0, that is, transparent. Zero, negative and 100000 sizes fail and
    // leave the image empty.
    ASSERT_TRUE(image.createBitmap(5, 3));
    EXPECT_EQ(image.width(), 5);
    EXPECT_EQ(image.pixel(4, 2), 0u);
    for (auto [w, h] : {std::pair{0, 3}, {3, -1}, {100000, 2}}) {
        EXPECT_FALSE(image.createBitmap(w, h));
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(SkinImageFile, LoadsFromAGbkPathAndFailsCleanlyOnAMissingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The non-ASCII name is handed to loadFromFile as GBK bytes. A missing file fails and empties
    // the image, and an empty path fails.
    const QString name = dir.filePath(QString::fromUtf8("皮肤.png"));
    ASSERT_TRUE(quadrantImage().save(name, "PNG"));

    SkinImage image;
    EXPECT_TRUE(image.loadFromFile(gbk(name.toStdU16String())));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);

    EXPECT_FALSE(image.loadFromFile(gbk(dir.filePath("missing.png").toStdU16String())));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_FALSE(image.loadFromFile(""));
}

// A path that names no regular file is refused at once: a pipe would block the load until a
// writer came, a device such as /dev/zero would be read without end.
TEST(SkinImageFile, APipeIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pipe = dir.filePath("pipe.png").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    SkinImage image;
    // The load runs on its own thread so that a blocked open cannot hang the test, which waits 5
    // seconds for it.
    std::future<bool> loaded = std::async(std::launch::async, [&] { return image.loadFromFile(pipe); });
    const bool finished = loaded.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
        // Release the blocked load so that the test can end.
        const int writer = open(pipe.c_str(), O_WRONLY);
        if (writer >= 0)
            close(writer);
    }
    EXPECT_TRUE(finished) << "the load waited for a writer";
    EXPECT_FALSE(loaded.get());
    EXPECT_TRUE(image.isEmpty());
}

TEST(SkinImageCopy, CopiesAreIndependentAfterRelease)
{
    SkinImage original;
    original.loadFromBitmap(quadrantImage());
    // Releasing the original empties only the original; the copy keeps its own pixels.
    SkinImage copy = original;
    original.release();
    EXPECT_TRUE(original.isEmpty());
    EXPECT_EQ(copy.pixel(0, 0), 0xFFFF0000u);
}

} // namespace
} // namespace toolkit
