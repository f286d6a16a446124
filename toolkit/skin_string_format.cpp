// SkinStringFormat: the two generic formats and the range checks of the setters.
#include "toolkit/skin_string_format.h"

namespace toolkit {

namespace {

// Whether an enumeration value, which may come from a cast, lies in 0 .. highest.
template <typename Enum>
bool inRange(Enum value, Enum highest)
{
    // Comparing the underlying int also catches values cast from numbers outside the enumeration,
    // such as StringAlignment(7) or a negative one. Both bounds are inclusive, so `highest` itself
    // passes.
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= static_cast<int>(highest);
}

} // namespace

// Trimming is switched off here, unlike the member default of Character. The flags ask for tight
// measurement, whole lines only and no clipping.
SkinStringFormat SkinStringFormat::genericTypographic()
{
    SkinStringFormat format;
    format.created_ = true;
    format.trimming_ = StringTrimming::None;
    format.flags_ = StringFormatFlag::NoFitBlackBox | StringFormatFlag::LineLimit | StringFormatFlag::NoClip;
    return format;
}

// Only created_ changes, so every other setting keeps its member default: Near, Near, Character
// trimming, no prefix and flags 0.
SkinStringFormat SkinStringFormat::genericDefault()
{
    SkinStringFormat format;
    format.created_ = true;
    return format;
}

// On a format that is already created, this resets every setting to the typographic ones.
void SkinStringFormat::create()
{
    *this = genericTypographic();
}

void SkinStringFormat::release()
{
    *this = SkinStringFormat();
}

bool SkinStringFormat::setAlignment(StringAlignment alignment)
{
    if (!created_ || !inRange(alignment, StringAlignment::Far))
        return false;
    alignment_ = alignment;
    return true;
}

bool SkinStringFormat::setLineAlignment(StringAlignment alignment)
{
    if (!created_ || !inRange(alignment, StringAlignment::Far))
        return false;
    lineAlignment_ = alignment;
    return true;
}

bool SkinStringFormat::setTrimming(StringTrimming trimming)
{
    if (!created_ || !inRange(trimming, StringTrimming::EllipsisPath))
        return false;
    trimming_ = trimming;
    return true;
}

bool SkinStringFormat::setHotkeyPrefix(HotkeyPrefix mode)
{
    if (!created_ || !inRange(mode, HotkeyPrefix::Hide))
        return false;
    hotkeyPrefix_ = mode;
    return true;
}

// Any bit pattern is accepted and stored as given; only the created state is checked.
bool SkinStringFormat::setFlags(std::uint32_t flags)
{
    if (!created_)
        return false;
    flags_ = flags;
    return true;
}

} // namespace toolkit
