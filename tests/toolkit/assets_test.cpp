// The embedded images: every file the toolkit and the application ask for is there, decodes
// at its stated size and format, and its layout (strips, icon entries) is the one the
// drawing code cuts it by.
#include "assets/embedded_assets.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

QByteArray bytesOf(const char* name)
{
    const auto bytes = assets::imageBytes(name);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QImage imageOf(const char* name)
{
    return QImage::fromData(bytesOf(name)).convertToFormat(QImage::Format_ARGB32);
}

enum class Kind { PngRgb, PngRgba, Ico };

struct ExpectedFile {
    const char* name;
    Kind kind;
    int width; // of the first image, for icons
    int height;
};

const ExpectedFile kContract[] = {
    {"main_skin.png", Kind::PngRgb, 666, 74},
    {"wood_skin.png", Kind::PngRgb, 350, 123},
    {"meteor_skin.png", Kind::PngRgb, 358, 121},
    {"dazzle_skin.png", Kind::PngRgb, 638, 87},
    {"glass_skin.png", Kind::PngRgb, 360, 95},
    {"plain_skin.png", Kind::PngRgb, 238, 124},
    {"match.png", Kind::PngRgba, 40, 40},
    {"replace.png", Kind::PngRgba, 40, 40},
    {"code.png", Kind::PngRgba, 40, 40},
    {"open.png", Kind::PngRgba, 40, 40},
    {"caption_glyphs.png", Kind::PngRgba, 729, 20},
    {"check_box_glyphs.png", Kind::PngRgba, 68, 17},
    {"message_icons.png", Kind::PngRgba, 200, 40},
    {"tree_book.png", Kind::PngRgba, 16, 16},
    {"tree_note.png", Kind::PngRgba, 16, 16},
    {"search.ico", Kind::Ico, 16, 16},
    {"tray.ico", Kind::Ico, 32, 32},
};

// PNG colour type from the IHDR chunk: 2 = RGB, 6 = RGBA; byte 24 is the bit depth.
constexpr int kPngBitDepthAt = 24;
constexpr int kPngColourTypeAt = 25;

TEST(EmbeddedAssets, EveryNamedFileDecodesAtItsStatedSizeAndFormat)
{
    for (const ExpectedFile& file : kContract) {
        SCOPED_TRACE(file.name);
        const QByteArray bytes = bytesOf(file.name);
        ASSERT_FALSE(bytes.isEmpty());
        const QImage image = QImage::fromData(bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), file.width);
        EXPECT_EQ(image.height(), file.height);
        if (file.kind == Kind::Ico) {
            EXPECT_TRUE(bytes.startsWith(QByteArray("\0\0\1\0", 4))) << "ICO header with resource type 1";
            continue;
        }
        ASSERT_GT(bytes.size(), kPngColourTypeAt);
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(bytes[kPngBitDepthAt], 8);
        EXPECT_EQ(bytes[kPngColourTypeAt], file.kind == Kind::PngRgb ? 2 : 6);
        EXPECT_EQ(image.hasAlphaChannel(), file.kind == Kind::PngRgba);
    }
}

TEST(EmbeddedAssets, UnknownNamesGiveNoBytes)
{
    const char* const unknown[] = {
        "",              // no name at all
        "main_skin",     // without its extension
        "Main_Skin.png", // names are matched exactly, case included
        "images/main_skin.png",
        "main_skin.png ",
        "nonexistent.png",
    };
    for (const char* name : unknown)
        EXPECT_TRUE(assets::imageBytes(name).empty()) << '"' << name << '"';
}

TEST(EmbeddedAssets, EmbeddedBytesAreTheFilesOfTheSourceTree)
{
    const QDir images(QStringLiteral(QUARVIX_ASSET_IMAGES_DIR));
    ASSERT_TRUE(images.exists()) << QUARVIX_ASSET_IMAGES_DIR;
    const QStringList names = images.entryList(QDir::Files);
    EXPECT_EQ(names.size(), static_cast<qsizetype>(std::size(kContract)));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(images.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytesOf(name.toUtf8().constData()), file.readAll()) << "stale embedding";
    }
}

// ICO directory entries as written in the file.
struct IconDirectoryEntry {
    int width;
    int height;
    int bitsPerPixel;
    uint32_t size;
    uint32_t offset;
};

std::vector<IconDirectoryEntry> iconDirectory(const QByteArray& bytes)
{
    auto u8 = [&](qsizetype at) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])); };
    auto u16 = [&](qsizetype at) { return u8(at) | u8(at + 1) << 8; };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    std::vector<IconDirectoryEntry> entries;
    const int count = static_cast<int>(u16(4));
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const qsizetype at = 6 + 16 * i;
        entries.push_back({u8(at) == 0 ? 256 : static_cast<int>(u8(at)),
                           u8(at + 1) == 0 ? 256 : static_cast<int>(u8(at + 1)), static_cast<int>(u16(at + 6)),
                           u32(at + 8), u32(at + 12)});
    }
    return entries;
}

TEST(EmbeddedAssets, SearchIconHoldsNineImagesOfFourSizesAndSeveralDepths)
{
    QByteArray bytes = bytesOf("search.ico");
    const std::vector<IconDirectoryEntry> entries = iconDirectory(bytes);
    ASSERT_EQ(entries.size(), 9u);

    std::map<int, int> sizes;
    std::map<int, int> depths;
    for (const IconDirectoryEntry& entry : entries) {
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_LE(entry.offset + entry.size, static_cast<uint32_t>(bytes.size())) << "payload inside the file";
        ++sizes[entry.width];
        ++depths[entry.bitsPerPixel];
    }
    EXPECT_EQ(sizes, (std::map<int, int>{{16, 3}, {32, 3}, {48, 2}, {128, 1}}));
    EXPECT_EQ(depths, (std::map<int, int>{{4, 2}, {8, 3}, {32, 4}}));
    EXPECT_EQ(entries.front().width, 16) << "the first image is the one shown on the button";

    // Every entry decodes at its directory size, whatever its depth or payload.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), entries[i].width);
        EXPECT_EQ(image.height(), entries[i].height);
        // The magnifier's corners are empty: the mask (or alpha) must make them transparent.
        EXPECT_EQ(qAlpha(image.convertToFormat(QImage::Format_ARGB32).pixel(image.width() - 1, 0)), 0);
    }
}

TEST(EmbeddedAssets, TrayIconHoldsOne32PixelImage)
{
    const QByteArray bytes = bytesOf("tray.ico");
    const std::vector<IconDirectoryEntry> entries = iconDirectory(bytes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].width, 32);
    EXPECT_EQ(entries[0].height, 32);
    EXPECT_EQ(entries[0].bitsPerPixel, 32);
}

// True when some pixel of `area` is not fully transparent.
bool anyVisible(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

TEST(EmbeddedAssets, CaptionGlyphsSitInTheCellsTheCaptionButtonsCut)
{
    const QImage strip = imageOf("caption_glyphs.png");
    ASSERT_EQ(strip.size(), QSize(729, 20));

    struct Cell {
        int x;
        int width;
    };
    std::vector<Cell> cells = {{0, 39}, {40, 39}, {80, 39}};
    for (int x = 120; x + 28 <= 729; x += 29)
        cells.push_back({x, 28});
    ASSERT_EQ(cells.size(), 3u + 7u * 3u);

    // Rows 0 and 1 lie above every source rectangle.
    EXPECT_FALSE(anyVisible(strip, QRect(0, 0, 729, 2)));
    std::vector<bool> covered(729, false);
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.x);
        EXPECT_TRUE(anyVisible(strip, QRect(cell.x, 2, cell.width, 18))) << "every kind and look has a glyph";
        std::fill(covered.begin() + cell.x, covered.begin() + cell.x + cell.width, true);
    }
    // Nothing is drawn between the cells, so no glyph bleeds into its neighbour's cell.
    for (int x = 0; x < 729; ++x) {
        if (!covered[x]) {
            EXPECT_FALSE(anyVisible(strip, QRect(x, 0, 1, 20))) << "column " << x;
        }
    }
    // Normal looks have a clear ground; hover and pressed looks a pane behind the glyph.
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool normal = i % 3 == 0;
        EXPECT_EQ(qAlpha(strip.pixel(cells[i].x + 3, 5)) != 0, !normal) << "cell at " << cells[i].x;
    }
}

TEST(EmbeddedAssets, CheckBoxGlyphsAreFourDistinctLooks)
{
    const QImage strip = imageOf("check_box_glyphs.png");
    ASSERT_EQ(strip.size(), QSize(68, 17));
    std::vector<QImage> glyphs;
    for (int i = 0; i < 4; ++i)
        glyphs.push_back(strip.copy(i * 17, 0, 17, 17));
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(glyphs[a], glyphs[b]) << "glyphs " << a << " and " << b;
    }
    // The tick: the checked glyphs (x 34, 51) differ from their unchecked looks inside the box.
    auto centreDiffers = [&](int unchecked, int checked) {
        return glyphs[unchecked].copy(4, 4, 9, 9) != glyphs[checked].copy(4, 4, 9, 9);
    };
    EXPECT_TRUE(centreDiffers(0, 2));
    EXPECT_TRUE(centreDiffers(1, 3));
    // The unchecked glyphs have an empty (light) box: no dark tick pixel in the middle.
    for (int i : {0, 1}) {
        const QRgb middle = glyphs[i].pixel(8, 8);
        EXPECT_GT(qGray(middle), 200) << "glyph " << i;
    }
}

TEST(EmbeddedAssets, MessageIconsAreInTheOrderTheMessageBoxPicksThem)
{
    // Column by icon: 0 error (red), 1 warning (orange), 2 question (blue), 3 information
    // (blue), 4 success (green). The disc is sampled left of the white sign.
    const QImage strip = imageOf("message_icons.png");
    ASSERT_EQ(strip.size(), QSize(200, 40));
    enum Hue { Red, Orange, Blue, Green };
    const Hue expected[] = {Red, Orange, Blue, Blue, Green};
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const QRgb disc = strip.pixel(column * 40 + 8, 20);
        const int r = qRed(disc), g = qGreen(disc), b = qBlue(disc);
        EXPECT_EQ(qAlpha(disc), 255);
        switch (expected[column]) {
        case Red: EXPECT_TRUE(r > 2 * g && r > 2 * b) << r << ' ' << g << ' ' << b; break;
        case Orange: EXPECT_TRUE(r > g && g > 2 * b && g > r / 2) << r << ' ' << g << ' ' << b; break;
        case Blue: EXPECT_TRUE(b > r && b > g) << r << ' ' << g << ' ' << b; break;
        case Green: EXPECT_TRUE(g > r && g > b) << r << ' ' << g << ' ' << b; break;
        }
        EXPECT_EQ(qAlpha(strip.pixel(column * 40, 0)), 0) << "corners stay transparent";
        // A white sign stands in the middle of the disc.
        int white = 0;
        for (int y = 8; y < 32; ++y) {
            for (int x = 8; x < 32; ++x) {
                const QRgb pixel = strip.pixel(column * 40 + x, y);
                white += qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
            }
        }
        EXPECT_GE(white, 25);
    }
}

TEST(EmbeddedAssets, TreePicturesAreOpaqueOnWhite)
{
    for (const char* name : {"tree_book.png", "tree_note.png"}) {
        SCOPED_TRACE(name);
        const QImage image = imageOf(name);
        ASSERT_EQ(image.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << ',' << y;
        }
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
        EXPECT_NE(image.pixel(8, 8), qRgb(255, 255, 255)) << "a picture in the middle";
    }
    const QRgb book = imageOf("tree_book.png").pixel(9, 10);
    EXPECT_GT(qBlue(book), qRed(book)) << "the book is blue";
    const QRgb note = imageOf("tree_note.png").pixel(6, 5);
    EXPECT_GT(qRed(note), qGreen(note)) << "the note is pink";
}

} // namespace

namespace {

TEST(EmbeddedAssets, DefaultSkinThemeIsLightByTheContrastRuleAndItsTitleBandDark)
{
    // Labels with automatic contrast sample the skin, not the white work panel over it: the
    // default skin's theme colour must count as light (two of red, green, blue at 126 or
    // more) so that they turn black there. The band under the title must count as dark, so
    // that the title label stays white.
    const auto isLight = [](QRgb c) {
        const int light = (qRed(c) >= 126) + (qGreen(c) >= 126) + (qBlue(c) >= 126);
        return light >= 2;
    };
    const QImage skin = imageOf("main_skin.png");
    ASSERT_FALSE(skin.isNull());
    EXPECT_TRUE(isLight(skin.pixel(int(skin.width() * 0.85), int(skin.height() * 0.85))));
    for (int x : {60, 110, 160}) // the title label's samples, in skin pixels
        EXPECT_FALSE(isLight(skin.pixel(x, 14))) << x;
}

} // namespace
