/*
 * Builds the sprite descriptions of three plain disc icons from fixed sizes and colours, keeping
 * no state.
 */
#include "tools/demo/DemoPanelIcons.h"

namespace GameTool::DemoPanelIcons {

namespace {

constexpr uint32_t kMaskCount = 27;
// One pixel under the panel's spacing of 11, so neighbouring discs don't touch.
constexpr uint32_t kMaskIconSize = 10;
constexpr uint32_t kCollectibleSize = 8;
constexpr uint32_t kNoMaskGrey = 0xa0a0a8ff;
constexpr uint32_t kCollectibleGold = 0xf2c94cff;

} // namespace

std::vector<DemoLevel::Sprite> Sprites()
{
    using AtlasTool::AtlasShape;
    // Half the size puts each origin at the disc's centre: 5 for 10, 4 for 8.
    constexpr int32_t maskOrigin = int32_t(kMaskIconSize / 2), collectibleOrigin = int32_t(kCollectibleSize / 2);
    return {
        // A colour of each mask's own.
        {440, kMaskCount, kMaskIconSize, kMaskIconSize, maskOrigin, maskOrigin, 0, AtlasShape::Disc},
        {1307, 1, kMaskIconSize, kMaskIconSize, maskOrigin, maskOrigin, kNoMaskGrey, AtlasShape::Disc},
        {1088, 1, kCollectibleSize, kCollectibleSize, collectibleOrigin, collectibleOrigin, kCollectibleGold,
         AtlasShape::Disc},
    };
}

} // namespace GameTool::DemoPanelIcons
