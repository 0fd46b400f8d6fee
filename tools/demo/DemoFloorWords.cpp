#include "tools/demo/DemoFloorWords.h"

#include "tools/fonts/PixelTextPicture.h"

namespace GameTool::DemoFloorWords {

namespace {

// Twice the font: at the yard's view, 416 room pixels across a 640 px window, a stroke still spans whole pixels.
constexpr int32_t kScale = 2;
constexpr int32_t kRim = 1;
constexpr uint32_t kChalk = 0xe6e1d2ff;

} // namespace

std::vector<std::u16string> Lines() { return {u"HOLD RIGHT BUTTON TO SKIP", u"PAD: HOLD A"}; }

DemoLevel::Sprite Sprite(int32_t index)
{
    DemoLevel::Sprite sprite{index, 1, 0, 0, 0, 0, kChalk, AtlasTool::AtlasShape::Block};
    sprite.later = true;
    std::string error;
    if (!FontTool::PixelTextPicture(Lines(), kScale, kRim, sprite.picture, error))
        return sprite;
    sprite.width = uint32_t(sprite.picture.front().size());
    sprite.height = uint32_t(sprite.picture.size());
    sprite.originX = int32_t(sprite.width / 2);
    sprite.originY = int32_t(sprite.height / 2);
    return sprite;
}

} // namespace GameTool::DemoFloorWords
