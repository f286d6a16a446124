// Program text to the big-text view's UTF-8 and back, piece by piece.
#include "platform/detail/screen_text.h"

#include "platform/detail/row_breaks.h"
#include "text/gbk_text.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace platform {

std::size_t pieceEnd(std::string_view text, std::size_t from, PieceEncoding encoding)
{
    const std::size_t pieceBytes = std::max(kSmallestTextPiece, text.size() / kTextPieces);
    if (text.size() - from <= pieceBytes)
        return text.size();
    const std::size_t lineBreak = text.find('\n', from + pieceBytes);
    if (lineBreak != std::string_view::npos && lineBreak - from < 2 * pieceBytes)
        return lineBreak + 1;
    std::size_t end = from + pieceBytes;
    if (encoding == PieceEncoding::Utf8) {
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        return end;
    }
    // A byte below 0x30 is never inside a character of the program's text (a two-byte
    // character's second byte is 0x40 or more, a four-byte character's are digits or lead
    // bytes), so a character starts after it; CR is left out, as it may be the first half of
    // a CR LF pair.
    while (end < text.size() && end - from < 2 * pieceBytes
           && !(static_cast<unsigned char>(text[end - 1]) < 0x30 && text[end - 1] != '\r'))
        ++end;
    if (end - from < 2 * pieceBytes)
        return end;
    return lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
}

std::size_t utf8Length(QStringView text)
{
    std::size_t bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return bytes;
}

// An ASCII byte at a character's start is a character of its own, and CR and LF are never
// part of another character, so the text splits into runs of ASCII, line breaks and runs of
// other characters, each converted by itself.
void appendScreenTextOf(std::string_view gbk, std::string& utf8)
{
    // Room for a text that is mostly ASCII; one that is not grows once or twice more.
    utf8.reserve(utf8.size() + gbk.size());
    std::u16string wide;
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && bytes[j] < 0x80 && bytes[j] != '\r')
            ++j;
        utf8.append(gbk.data() + i, j - i);
        if (j == n)
            break;
        if (bytes[j] == '\r') { // CR LF and a lone CR are one LF
            utf8 += '\n';
            i = j + 1 + (j + 1 < n && bytes[j + 1] == '\n' ? 1 : 0);
            continue;
        }
        std::size_t end = j;
        while (end < n && bytes[end] >= 0x80)
            end += text::decodedLength(gbk, end);
        wide.resize(end - j);
        wide.resize(text::decodeGbkInto(gbk.substr(j, end - j), wide.data()));
        const QByteArray encoded = QStringView(wide).toUtf8();
        utf8.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        i = end;
    }
}

// Straight from UTF-8: runs of ASCII are copied as they are (most of a log or a dump), LF
// becomes CR LF, a row break is left out, and each run of other characters is decoded into
// a small buffer and encoded as GBK. Qt's line and paragraph separators become CR LF as they
// do in every other view.
std::string programTextOf(std::string_view utf8)
{
    std::string gbk;
    gbk.reserve(utf8.size() + utf8.size() / 16);
    appendProgramTextOf(utf8, gbk);
    return gbk;
}

void appendProgramTextOf(std::string_view utf8, std::string& gbk)
{
    std::u16string wide;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i;
        while (j < n && bytes[j] < 0x80 && bytes[j] != '\n' && bytes[j] != RowBreaks::kBreak)
            ++j;
        gbk.append(utf8.data() + i, j - i);
        if (j == n)
            break;
        if (bytes[j] == '\n') {
            gbk += "\r\n";
            i = j + 1;
            continue;
        }
        if (bytes[j] == RowBreaks::kBreak) { // only on screen
            i = j + 1;
            continue;
        }
        wide.clear();
        while (j < n && bytes[j] >= 0x80) {
            char32_t code = 0xFFFD;
            std::size_t length = 1;
            const unsigned char lead = bytes[j];
            const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
            if (need > 0 && j + need <= n) {
                code = lead & (0x7F >> need);
                bool valid = true;
                for (std::size_t k = 1; k < need; ++k) {
                    valid = valid && (bytes[j + k] & 0xC0) == 0x80;
                    code = (code << 6) | (bytes[j + k] & 0x3F);
                }
                length = valid ? need : 1;
                if (!valid)
                    code = 0xFFFD;
            }
            j += length;
            if (code == 0x2028 || code == 0x2029) {
                text::appendUtf16AsGbk(gbk, wide);
                wide.clear();
                gbk += "\r\n";
            } else if (code >= 0x10000) {
                wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                wide += static_cast<char16_t>(code);
            }
        }
        text::appendUtf16AsGbk(gbk, wide);
        i = j;
    }
}

// Through the program text, so that this reading agrees with every other one (line breaks,
// row breaks, malformed bytes) by construction.
void appendProgramTextOf(std::string_view utf8, std::u16string& wide)
{
    std::string gbk;
    appendProgramTextOf(utf8, gbk);
    const std::size_t at = wide.size();
    wide.resize(at + gbk.size());
    wide.resize(at + text::decodeGbkInto(gbk, wide.data() + at));
}

} // namespace platform
