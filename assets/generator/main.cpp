// Draws every embedded image of Quarvix into the first folder given on the command line
// (normally assets/images), and the application icon at the desktop's icon sizes into the
// second (normally assets/icons, installed, not embedded). Run through the build target
// regenerate_assets; the results are committed, so an ordinary build never runs this.
#include "assets/generator/glyph_strip_painter.h"
#include "assets/generator/ico_writer.h"
#include "assets/generator/icon_painter.h"
#include "assets/generator/message_icon_painter.h"
#include "assets/generator/skin_painter.h"
#include "assets/generator/tree_image_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

enum class PixelFormat {
    Rgb,  // 8 bits per channel, no alpha channel
    Rgba, // 8 bits per channel with alpha
};

struct PngFile {
    const char* name;
    int width;
    int height;
    PixelFormat format;
    std::function<QImage()> paint;
};

void writeBytes(const QDir& folder, const char* name, const QByteArray& bytes)
{
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(std::string("cannot write ") + name + ": " + file.errorString().toStdString());
}

void writePng(const QDir& folder, const PngFile& file)
{
    const QImage painted = file.paint();
    if (painted.width() != file.width || painted.height() != file.height)
        throw std::runtime_error(std::string(file.name) + " was painted at the wrong size");
    const QImage image = painted.convertToFormat(file.format == PixelFormat::Rgb ? QImage::Format_RGB888
                                                                                 : QImage::Format_ARGB32);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(0); // 0 asks the PNG writer for its strongest compression
        if (!writer.write(image))
            throw std::runtime_error(std::string("cannot encode ") + file.name + ": "
                                     + writer.errorString().toStdString());
    }
    writeBytes(folder, file.name, bytes);
}

QByteArray searchIcon()
{
    using assetgen::IconPayload;
    using assetgen::paintMagnifier;
    // The 16-pixel image comes first: it is the one a reader picks when it takes the
    // first image, and the search button shows it at its natural size.
    return assetgen::buildIconFile({
        {paintMagnifier(16), IconPayload::Bitmap32},
        {paintMagnifier(32), IconPayload::Bitmap32},
        {paintMagnifier(48), IconPayload::Bitmap32},
        {paintMagnifier(128), IconPayload::Png},
        {paintMagnifier(16), IconPayload::Bitmap8},
        {paintMagnifier(32), IconPayload::Bitmap8},
        {paintMagnifier(48), IconPayload::Bitmap8},
        {paintMagnifier(16), IconPayload::Bitmap4},
        {paintMagnifier(32), IconPayload::Bitmap4},
    });
}

QByteArray trayIcon()
{
    return assetgen::buildIconFile({{assetgen::paintTrayPicture(32), assetgen::IconPayload::Bitmap32}});
}

// The sizes a desktop looks for in the hicolor icon theme.
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// The application icon for the desktop: the tray icon's picture at each size.
void writeDesktopIcons(const QDir& folder)
{
    for (const int size : kDesktopIconSizes) {
        const std::string name = "quarvix-" + std::to_string(size) + ".png";
        writePng(folder,
                 {name.c_str(), size, size, PixelFormat::Rgba, [size] { return assetgen::paintTrayPicture(size); }});
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <images folder> <icons folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QDir iconFolder(QString::fromLocal8Bit(argv[2]));
    for (const char* name : {argv[1], argv[2]}) {
        if (!QDir(QString::fromLocal8Bit(name)).exists()) {
            std::fprintf(stderr, "%s: no such folder\n", name);
            return 2;
        }
    }

    using namespace assetgen;
    const PngFile pngFiles[] = {
        {"main_skin.png", 666, 74, PixelFormat::Rgb, paintMainSkin},
        {"wood_skin.png", 350, 123, PixelFormat::Rgb, paintWoodSkin},
        {"meteor_skin.png", 358, 121, PixelFormat::Rgb, paintMeteorSkin},
        {"dazzle_skin.png", 638, 87, PixelFormat::Rgb, paintDazzleSkin},
        {"glass_skin.png", 360, 95, PixelFormat::Rgb, paintGlassSkin},
        {"plain_skin.png", 238, 124, PixelFormat::Rgb, paintPlainSkin},
        {"match.png", 40, 40, PixelFormat::Rgba, paintMatchImage},
        {"replace.png", 40, 40, PixelFormat::Rgba, paintReplaceImage},
        {"code.png", 40, 40, PixelFormat::Rgba, paintCodeImage},
        {"open.png", 40, 40, PixelFormat::Rgba, paintOpenImage},
        {"caption_glyphs.png", 729, 20, PixelFormat::Rgba, paintCaptionGlyphs},
        {"check_box_glyphs.png", 68, 17, PixelFormat::Rgba, paintCheckBoxGlyphs},
        {"message_icons.png", 200, 40, PixelFormat::Rgba, paintMessageIcons},
        {"tree_book.png", 16, 16, PixelFormat::Rgba, paintTreeBook},
        {"tree_note.png", 16, 16, PixelFormat::Rgba, paintTreeNote},
    };
    try {
        for (const PngFile& file : pngFiles)
            writePng(folder, file);
        writeBytes(folder, "search.ico", searchIcon());
        writeBytes(folder, "tray.ico", trayIcon());
        writeDesktopIcons(iconFolder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset generator: %s\n", error.what());
        return 1;
    }
    std::printf("wrote %zu files to %s and %zu to %s\n", std::size(pngFiles) + 2, argv[1], std::size(kDesktopIconSizes),
                argv[2]);
    return 0;
}
