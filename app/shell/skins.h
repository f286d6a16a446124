// The skins of the skin menu "皮肤菜单", in its order: the caption of each and the embedded
// image it puts on the main window. The menu, its handler and the start skin all come from
// this table.
#pragma once

#include <string_view>

namespace shell {

struct Skin {
    std::u16string_view caption;
    std::string_view image; // a file of assets/images
};

inline constexpr Skin kSkins[] = {
    {u"默认皮肤", "main_skin.png"}, {u"木板纹理", "wood_skin.png"}, {u"旋转流星", "meteor_skin.png"},
    {u"炫彩色", "dazzle_skin.png"}, {u"玻璃格", "glass_skin.png"},  {u"自然纯色2", "plain_skin.png"},
};

// The skin every start shows: nothing remembers another choice.
inline constexpr const Skin& kStartSkin = kSkins[0];

} // namespace shell
