// Line-break conversion at the edges of the platform layer.
#include "platform/detail/text_conversion.h"

#include "text/gbk_text.h"

namespace platform {

QString toScreenLines(std::string_view gbk)
{
    QString text = toQString(gbk);
    if (!text.contains(u'\r'))
        return text;
    // One pass, in place: the result is never longer than the input.
    QChar* out = text.data();
    const QChar* in = out;
    const QChar* end = in + text.size();
    while (in != end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            ++in;
            if (in != end && *in == u'\n')
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

std::string fromScreenLines(const QString& text)
{
    // One pass: each line is encoded straight into the result, and every line break Qt may
    // hold (LF, its paragraph and line separators, which GBK would turn into "?") becomes
    // CR LF.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    std::string gbk;
    gbk.reserve(units.size() + units.size() / 16);
    size_t lineStart = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit != u'\n' && unit != u'\u2029' && unit != u'\u2028')
            continue;
        text::appendUtf16AsGbk(gbk, units.substr(lineStart, i - lineStart));
        gbk += "\r\n";
        lineStart = i + 1;
    }
    text::appendUtf16AsGbk(gbk, units.substr(lineStart));
    return gbk;
}

std::string withCrLfLineBreaks(std::string gbk)
{
    if (gbk.find('\n') == std::string::npos)
        return gbk;
    std::string result;
    result.reserve(gbk.size() + gbk.size() / 32);
    char previous = '\0';
    for (char c : gbk) {
        if (c == '\n' && previous != '\r')
            result += '\r';
        result += c;
        previous = c;
    }
    return result;
}

} // namespace platform
