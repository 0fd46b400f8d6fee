#include "tools/atlas/AtlasClusterWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PSprite;

namespace AtlasTool {

namespace {

PTextureFormatBase* rgba8()
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            return format;
    return nullptr;
}

void putPixel(std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y, uint32_t rgba)
{
    uint8_t* at = &pixels[(size_t(y) * width + x) * 4];
    at[0] = uint8_t(rgba >> 24);
    at[1] = uint8_t(rgba >> 16);
    at[2] = uint8_t(rgba >> 8);
    at[3] = uint8_t(rgba);
}

// A frame's shade of a sprite's own colour: the frames step between 80 % and 100 % of it, so an animation shows;
// the alpha stays the colour's.
uint32_t shade(uint32_t colour, uint32_t frame, uint32_t frames)
{
    const uint32_t percent = frames > 1 ? 80 + 20 * frame / (frames - 1) : 100;
    uint32_t out = colour & 0xff;
    for (int shift : {24, 16, 8})
        out |= ((((colour >> shift) & 0xff) * percent / 100) & 0xff) << shift;
    return out;
}

// Distance test of pixel centres against the inscribed ellipse, scaled by `inset` pixels.
bool insideEllipse(uint32_t width, uint32_t height, uint32_t x, uint32_t y, double inset)
{
    const double rx = width / 2.0 - inset, ry = height / 2.0 - inset;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (x + 0.5 - width / 2.0) / rx, dy = (y + 0.5 - height / 2.0) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

bool ShapeCovers(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    if (x >= width || y >= height)
        return false;
    if (shape == AtlasShape::ScanLines)
        return y % 2 == 0;
    return shape == AtlasShape::Block || insideEllipse(width, height, x, y, 0.0);
}

bool ShapeOutline(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    if (!ShapeCovers(shape, width, height, x, y) || shape == AtlasShape::ScanLines)
        return false;
    if (shape == AtlasShape::Block)
        return x == 0 || y == 0 || x + 1 == width || y + 1 == height;
    // The rim, and the facing notch: a bar from the centre toward +x along the middle row.
    const bool notch = x >= width / 2 && (y == height / 2 || y + 1 == height / 2);
    return !insideEllipse(width, height, x, y, 1.0) || notch;
}

uint32_t AtlasClusterWriter::FrameColour(uint32_t spriteIndex, uint32_t frame)
{
    // Neighbouring frames and sprites land far apart on the colour wheel.
    const uint32_t hash = (spriteIndex * 2654435761u) ^ (frame * 40503u + 0x9e37u);
    const uint32_t r = 64 + (hash & 0xbf), g = 64 + ((hash >> 8) & 0xbf), b = 64 + ((hash >> 16) & 0xbf);
    return r << 24 | g << 16 | b << 8 | 0xff;
}

uint32_t AtlasClusterWriter::BorderColour(uint32_t spriteIndex, uint32_t frame)
{
    const uint32_t inside = FrameColour(spriteIndex, frame);
    return ((inside >> 1) & 0x7f7f7f00u) | 0xff;
}

void AtlasClusterWriter::TextureSize(const AtlasSource& source, uint32_t& width, uint32_t& height)
{
    uint64_t w = 0, h = 0;
    for (const AtlasSprite& sprite : source.m_sprites) {
        w = std::max<uint64_t>(w, uint64_t(sprite.m_frameCount) * sprite.m_frameWidth);
        h += sprite.m_frameHeight;
    }
    width = uint32_t(std::min<uint64_t>(w, UINT32_MAX));
    height = uint32_t(std::min<uint64_t>(h, UINT32_MAX));
}

std::vector<uint8_t> AtlasClusterWriter::Write(const AtlasSource& source, std::string& error)
{
    if (source.m_sprites.empty()) {
        error = "an atlas needs at least one sprite";
        return {};
    }
    for (const AtlasSprite& sprite : source.m_sprites)
        if (sprite.m_frameCount == 0 || sprite.m_frameWidth == 0 || sprite.m_frameHeight == 0 || sprite.m_name.empty()) {
            error = "sprite '" + sprite.m_name + "' needs a name, frames and a frame size";
            return {};
        }
    uint32_t width = 0, height = 0;
    TextureSize(source, width, height);
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        error = "the atlas texture would be " + std::to_string(width) + " x " + std::to_string(height) +
                ", beyond the limit of " + std::to_string(kMaxTextureSide);
        return {};
    }
    PTextureFormatBase* format = rgba8();
    if (!format) {
        error = "the texture format RGBA8 is not installed";
        return {};
    }

    PCluster objects;
    auto make = [&objects](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        PTypedObject object = objects.create(*getTypeDescriptor<T>());
        return object.m_object ? objectFromReflected<T>(object.m_object) : nullptr;
    };
    PTexture2D* texture = make((PTexture2D*)nullptr);
    PTextureAtlasInfo* atlas = make((PTextureAtlasInfo*)nullptr);
    if (!texture || !atlas) {
        error = "out of memory";
        return {};
    }
    texture->m_format = format;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_mipmapCount = 0; // the base level alone
    texture->m_textureFlags = 0;
    atlas->m_texture = texture;

    uint32_t frameTotal = 0;
    for (const AtlasSprite& sprite : source.m_sprites)
        frameTotal += sprite.m_frameCount;
    if (atlas->m_subTextures.resize(frameTotal) != PRESULT_OK) {
        error = "out of memory";
        return {};
    }

    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    std::vector<PSpriteAnimationInfo*> animations;
    uint32_t rowTop = 0, id = 0;
    for (uint32_t s = 0; s < source.m_sprites.size(); ++s) {
        const AtlasSprite& sprite = source.m_sprites[s];
        PSpriteAnimationInfo* animation = nullptr;
        if (sprite.m_frameCount > 1) {
            animation = make((PSpriteAnimationInfo*)nullptr);
            if (!animation) {
                error = "out of memory";
                return {};
            }
            animation->setName(("/" + sprite.m_name).c_str());
            animation->m_textureAtlasInfo = atlas;
            animations.push_back(animation);
        }
        for (uint32_t f = 0; f < sprite.m_frameCount; ++f, ++id) {
            const uint32_t left = f * sprite.m_frameWidth;
            PSubTextureInfo& sub = atlas->m_subTextures[id];
            const std::string name = "Sprites/" + sprite.m_name + "_" + std::to_string(f);
            if (sub.m_name.set(name.c_str()) != PRESULT_OK || (animation && animation->addSubTextureID(id) != PRESULT_OK)) {
                error = "out of memory";
                return {};
            }
            sub.m_uOrigin = float(left) / float(width);
            sub.m_vOrigin = float(rowTop) / float(height);
            sub.m_textureSizeX = float(sprite.m_frameWidth) / float(width);
            sub.m_textureSizeY = float(sprite.m_frameHeight) / float(height);
            const uint32_t inside = sprite.m_colour ? shade(sprite.m_colour, f, sprite.m_frameCount) : FrameColour(s, f);
            const uint32_t border = ((inside >> 1) & 0x7f7f7f00u) | 0xff;
            for (uint32_t y = 0; y < sprite.m_frameHeight; ++y)
                for (uint32_t x = 0; x < sprite.m_frameWidth; ++x) {
                    if (!ShapeCovers(sprite.m_shape, sprite.m_frameWidth, sprite.m_frameHeight, x, y))
                        continue;
                    const bool edge = ShapeOutline(sprite.m_shape, sprite.m_frameWidth, sprite.m_frameHeight, x, y);
                    putPixel(pixels, width, left + x, rowTop + y, edge ? border : inside);
                }
        }
        rowTop += sprite.m_frameHeight;
    }

    ClusterTool::ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PTexture2D>(), reflectedFromObject(texture));
    writer.addObject(*getTypeDescriptor<PTextureAtlasInfo>(), reflectedFromObject(atlas));
    for (PSpriteAnimationInfo* animation : animations)
        writer.addObject(*getTypeDescriptor<PSpriteAnimationInfo>(), reflectedFromObject(animation));
    writer.setPlatformData({}, {}, {std::move(pixels)});
    std::vector<uint8_t> file = writer.write();
    if (file.empty())
        error = writer.getError();
    return file;
}

} // namespace AtlasTool
