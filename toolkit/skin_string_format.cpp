// SkinStringFormat: the two generic formats and the range checks of the setters.
#include "skin_string_format.h"

namespace toolkit {

SkinStringFormat SkinStringFormat::genericTypographic()
{
    SkinStringFormat format;
    format.created_ = true;
    format.trimming_ = StringTrimming::None;
    format.flags_ = StringFormatFlag::NoFitBlackBox | StringFormatFlag::LineLimit | StringFormatFlag::NoClip;
    return format;
}

SkinStringFormat SkinStringFormat::genericDefault()
{
    SkinStringFormat format;
    format.created_ = true;
    return format;
}

void SkinStringFormat::create()
{
    *this = genericTypographic();
}

void SkinStringFormat::release()
{
    *this = SkinStringFormat();
}

bool SkinStringFormat::setAlignment(int alignment)
{
    if (!created_ || alignment < 0 || alignment > 2)
        return false;
    alignment_ = static_cast<StringAlignment>(alignment);
    return true;
}

bool SkinStringFormat::setLineAlignment(int alignment)
{
    if (!created_ || alignment < 0 || alignment > 2)
        return false;
    lineAlignment_ = static_cast<StringAlignment>(alignment);
    return true;
}

bool SkinStringFormat::setTrimming(int trimming)
{
    if (!created_ || trimming < 0 || trimming > 5)
        return false;
    trimming_ = static_cast<StringTrimming>(trimming);
    return true;
}

bool SkinStringFormat::setHotkeyPrefix(int mode)
{
    if (!created_ || mode < 0 || mode > 2)
        return false;
    hotkeyPrefix_ = static_cast<HotkeyPrefix>(mode);
    return true;
}

bool SkinStringFormat::setFlags(std::uint32_t flags)
{
    if (!created_)
        return false;
    flags_ = flags;
    return true;
}

} // namespace toolkit
