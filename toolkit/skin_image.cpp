// Decoding goes through QImageReader, with two exceptions made for exactness: icon bitmaps
// (AND-mask rules, see icon_decoder.h) and GIF frame delays (stored values, see
// gif_frame_delays.h).
#include "toolkit/skin_image.h"

#include "platform/gbk_qstring.h"
#include "toolkit/gif_frame_delays.h"
#include "toolkit/icon_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <iterator>

namespace toolkit {
namespace {

// Limits that keep damaged or hostile files from exhausting memory: the pixels of all
// frames together, the sides of a created bitmap, the size of an image file and the
// number of frames.
constexpr qsizetype kMaxDecodedBytes = qsizetype{512} * 1024 * 1024;
constexpr int kMaxBitmapSide = 32767;
constexpr qint64 kMaxFileBytes = qint64{256} * 1024 * 1024;
constexpr std::size_t kMaxFrames = 10000;

bool looksLikePng(std::span<const unsigned char> bytes)
{
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

QImage toDrawingFormat(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::vector<QImage> decodeFrames(std::span<const unsigned char> bytes)
{
    std::vector<QImage> frames;
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return frames;
    QImageReader reader(&buffer);
    // A PNG picture goes to Qt's own decoder at once: left to find its format, the reader
    // would first load every image format plugin to ask it, which costs a start
    // milliseconds. Anything else is still recognised from its content.
    if (looksLikePng(bytes))
        reader.setFormat("png");
    // Only animations have frames; the further pictures of an icon file are other sizes.
    const bool animated = reader.supportsAnimation();
    qsizetype decodedBytes = 0;
    for (;;) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        frame = toDrawingFormat(frame);
        decodedBytes += frame.sizeInBytes();
        if (decodedBytes > kMaxDecodedBytes)
            break;
        frames.push_back(std::move(frame));
        if (!animated || !reader.canRead() || frames.size() >= kMaxFrames)
            break;
    }
    return frames;
}

} // namespace

void SkinImage::release()
{
    frames_.clear();
    frameDelays_.reset();
    selected_ = 0;
}

bool SkinImage::loadFromBytes(std::span<const unsigned char> bytes)
{
    release();
    if (bytes.empty())
        return false;
    if (looksLikeIconFile(bytes)) {
        if (std::optional<QImage> icon = decodeIconBitmap(bytes))
            return adoptSingleImage(*icon);
        // Not a plain bitmap icon (a PNG picture inside, for example): the plugin decides.
    }
    frames_ = decodeFrames(bytes);
    if (frames_.empty())
        return false;
    if (looksLikeGif(bytes)) {
        std::vector<int> delays = readGifFrameDelays(bytes).value_or(std::vector<int>{});
        delays.resize(frames_.size(), 0);
        frameDelays_ = std::move(delays);
    }
    return true;
}

bool SkinImage::loadFromFile(std::string_view path)
{
    release();
    const QString name = platform::toQString(path);
    // Only regular files: opening a pipe waits for a writer, and a device such as /dev/zero
    // never ends.
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    return loadFromBytes(
        std::span(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

bool SkinImage::createBitmap(int width, int height)
{
    release();
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return false;
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return false;
    bitmap.fill(Qt::transparent);
    return adoptSingleImage(bitmap);
}

bool SkinImage::loadFromIcon(const QImage& icon)
{
    release();
    return adoptSingleImage(icon);
}

bool SkinImage::loadFromBitmap(const QImage& bitmap)
{
    release();
    return adoptSingleImage(bitmap);
}

bool SkinImage::adoptSingleImage(const QImage& image)
{
    if (image.isNull())
        return false;
    QImage converted = toDrawingFormat(image);
    if (converted.isNull())
        return false;
    frames_.push_back(std::move(converted));
    return true;
}

int SkinImage::width() const
{
    return isEmpty() ? 0 : image().width();
}

int SkinImage::height() const
{
    return isEmpty() ? 0 : image().height();
}

Argb SkinImage::pixel(int x, int y) const
{
    if (isEmpty() || !image().valid(x, y))
        return 0;
    return qUnpremultiply(image().pixel(x, y));
}

bool SkinImage::selectFrame(int index)
{
    if (index < 0 || index >= frameCount())
        return false;
    selected_ = index;
    return true;
}

bool SkinImage::rotateFlip(RotateFlip code)
{
    const int value = static_cast<int>(code);
    if (isEmpty() || value < 0 || value > 7)
        return false;
    const int quarterTurns = value % 4;
    const bool flipX = value >= 4;
    for (QImage& frame : frames_) {
        if (quarterTurns != 0)
            frame = frame.transformed(QTransform().rotate(90.0 * quarterTurns));
        if (flipX)
            frame = frame.mirrored(true, false);
    }
    return true;
}

const QImage& SkinImage::image() const
{
    static const QImage empty;
    return isEmpty() ? empty : frames_[static_cast<std::size_t>(selected_)];
}

} // namespace toolkit
