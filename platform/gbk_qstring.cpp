// GBK <-> QString for the layers that meet Qt.
#include "platform/gbk_qstring.h"

#include "text/gbk_text.h"

namespace platform {

QString toQString(std::string_view gbk)
{
    // Decoded straight into the string: a text of megabytes is neither zero-filled first
    // nor copied a second time.
    QString text(static_cast<qsizetype>(gbk.size()), Qt::Uninitialized);
    const size_t units = text::decodeGbkInto(gbk, reinterpret_cast<char16_t*>(text.data()));
    text.truncate(static_cast<qsizetype>(units));
    if (units < gbk.size() - gbk.size() / 4)
        text.squeeze(); // mostly double-byte text: give back the room it did not need
    return text;
}

std::string toGbk(const QString& text)
{
    return text::utf16ToGbk(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

} // namespace platform
