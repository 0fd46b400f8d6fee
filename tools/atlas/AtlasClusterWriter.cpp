#include "tools/atlas/AtlasClusterWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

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

// A disc's rim, and its facing notch: a bar from the centre toward +x along the middle row.
bool discOutline(uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    const bool notch = x >= width / 2 && (y == height / 2 || y + 1 == height / 2);
    return !insideEllipse(width, height, x, y, 1.0) || notch;
}

// A figure over someone lying: the squares of its disc (the frame's height across) and the rectangle of the
// ellipse under it, at the two ends of the frame.
struct FigureParts {
    uint32_t discLeft, disc;
    uint32_t underLeft, underTop, underWidth, underHeight;
};
bool figureShape(AtlasShape shape) { return shape == AtlasShape::Astride || shape == AtlasShape::Holding; }
FigureParts figureParts(AtlasShape shape, uint32_t width, uint32_t height)
{
    const uint32_t disc = std::min(width, height);
    const uint32_t along = std::min(width, height * 5 / 4), across = height * 3 / 4;
    const bool discAtRight = shape == AtlasShape::Astride;
    return {discAtRight ? width - disc : 0, disc, discAtRight ? 0 : width - along, (height - across) / 2, along,
            across};
}
bool inRect(uint32_t left, uint32_t top, uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    return x >= left && y >= top && x - left < width && y - top < height;
}
bool onFigure(const FigureParts& parts, uint32_t x, uint32_t y)
{
    return inRect(parts.discLeft, 0, parts.disc, parts.disc, x, y) &&
           insideEllipse(parts.disc, parts.disc, x - parts.discLeft, y, 0.0);
}
bool underFigure(const FigureParts& parts, uint32_t x, uint32_t y, double inset)
{
    return inRect(parts.underLeft, parts.underTop, parts.underWidth, parts.underHeight, x, y) &&
           insideEllipse(parts.underWidth, parts.underHeight, x - parts.underLeft, y - parts.underTop, inset);
}

// Beam: the half-widths of the frames' beams in shares of half the frame's width, in turn, and how far down the
// frame it comes to its full light.
constexpr double kBeamSpreads[] = {0.6, 0.35, 0.85, 0.5, 0.75, 0.45};
constexpr double kBeamWidest = 0.85;
constexpr double kBeamRise = 0.08;

// The share of the beam's light at pixel (x, y) of a frame (0 outside it): across, a squared cosine from its middle
// line to its sides; along, up from the top edge over its first part, then down to nothing at the bottom edge, slowly
// at first (a root), as what draws it may fade it along its length too.
double beamLight(uint32_t width, uint32_t height, uint32_t x, uint32_t y, double spread)
{
    const double half = width / 2.0 * spread;
    const double across = std::abs(x + 0.5 - width / 2.0) / half;
    if (!(across < 1.0) || x >= width || y >= height)
        return 0.0;
    const double side = std::cos(across * M_PI / 2);
    const double down = (y + 0.5) / height;
    return side * side * std::min(1.0, down / kBeamRise) * std::sqrt(1.0 - down);
}

// A colour with its alpha scaled by a share of 0 to 1; 0 where nothing of it is left.
uint32_t withLight(uint32_t colour, double light)
{
    const uint32_t alpha = uint32_t(std::lround((colour & 0xff) * light));
    return alpha == 0 ? 0u : (colour & 0xffffff00u) | alpha;
}

uint32_t borderOf(uint32_t inside) { return ((inside >> 1) & 0x7f7f7f00u) | 0xff; }

} // namespace

bool ShapeCovers(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    if (x >= width || y >= height)
        return false;
    switch (shape) {
    case AtlasShape::Block: return true;
    case AtlasShape::Disc: return insideEllipse(width, height, x, y, 0.0);
    case AtlasShape::ScanLines: return y % 2 == 0;
    case AtlasShape::Beam: return beamLight(width, height, x, y, kBeamWidest) > 0.0;
    case AtlasShape::Astride:
    case AtlasShape::Holding: {
        const FigureParts parts = figureParts(shape, width, height);
        return onFigure(parts, x, y) || underFigure(parts, x, y, 0.0);
    }
    }
    return false;
}

bool ShapeOutline(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y)
{
    if (!ShapeCovers(shape, width, height, x, y))
        return false;
    switch (shape) {
    case AtlasShape::Block: return x == 0 || y == 0 || x + 1 == width || y + 1 == height;
    case AtlasShape::Disc: return discOutline(width, height, x, y);
    case AtlasShape::ScanLines:
    case AtlasShape::Beam: return false;
    case AtlasShape::Astride:
    case AtlasShape::Holding: {
        const FigureParts parts = figureParts(shape, width, height);
        if (onFigure(parts, x, y))
            return discOutline(parts.disc, parts.disc, x - parts.discLeft, y);
        return !underFigure(parts, x, y, 1.0);
    }
    }
    return false;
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
    return borderOf(FrameColour(spriteIndex, frame));
}

namespace {

// The pixel (x, y) of a sprite's frame f whose inside is `inside`; 0 where the frame stays clear.
uint32_t framePixel(const AtlasSprite& sprite, uint32_t f, uint32_t inside, uint32_t x, uint32_t y)
{
    const uint32_t w = sprite.m_frameWidth, h = sprite.m_frameHeight;
    if (!sprite.m_picture.empty()) {
        // The texture's rows go bottom first, as GL takes them: a frame's first row is the one drawn at its bottom.
        const char pixel = sprite.m_picture[h - 1 - y][x];
        return pixel == '#' ? inside : pixel == 'o' ? borderOf(inside) : 0;
    }
    if (sprite.m_shape == AtlasShape::Beam) // its light along its length as drawn, rows bottom first as a picture's
        return withLight(inside, beamLight(w, h, x, h - 1 - y, kBeamSpreads[f % std::size(kBeamSpreads)]));
    if (!ShapeCovers(sprite.m_shape, w, h, x, y))
        return 0;
    const bool edge = ShapeOutline(sprite.m_shape, w, h, x, y);
    if (figureShape(sprite.m_shape) && !onFigure(figureParts(sprite.m_shape, w, h), x, y)) {
        if (sprite.m_underColour == 0)
            return 0;
        const uint32_t under = shade(sprite.m_underColour, f, sprite.m_frameCount);
        return edge ? borderOf(under) : under;
    }
    return edge ? borderOf(inside) : inside;
}

// No picture, or one of the frame's size.
bool pictureFits(const AtlasSprite& sprite)
{
    return sprite.m_picture.empty() ||
           (sprite.m_picture.size() == sprite.m_frameHeight &&
            std::all_of(sprite.m_picture.begin(), sprite.m_picture.end(),
                        [&sprite](const std::string& row) { return row.size() == sprite.m_frameWidth; }));
}

// Shelves of the given width; the frames' corners in sub-texture order, the used extent in width and height.
AtlasClusterWriter::Layout shelve(const AtlasSource& source, uint64_t shelfWidth)
{
    std::vector<uint32_t> order(source.m_sprites.size()), firstId(source.m_sprites.size());
    uint32_t id = 0;
    for (uint32_t s = 0; s < order.size(); ++s) {
        order[s] = s;
        firstId[s] = id;
        id += source.m_sprites[s].m_frameCount;
    }
    std::stable_sort(order.begin(), order.end(), [&source](uint32_t a, uint32_t b) {
        return source.m_sprites[a].m_frameHeight > source.m_sprites[b].m_frameHeight;
    });
    AtlasClusterWriter::Layout layout;
    layout.m_frames.resize(id);
    uint64_t x = 0, shelfTop = 0, shelfHeight = 0, width = 0;
    for (uint32_t s : order) {
        const AtlasSprite& sprite = source.m_sprites[s];
        for (uint32_t f = 0; f < sprite.m_frameCount; ++f) {
            if (x > 0 && x + sprite.m_frameWidth > shelfWidth) {
                shelfTop += shelfHeight;
                x = 0;
                shelfHeight = 0;
            }
            layout.m_frames[firstId[s] + f] = {uint32_t(std::min<uint64_t>(x, UINT32_MAX)),
                                               uint32_t(std::min<uint64_t>(shelfTop, UINT32_MAX))};
            x += sprite.m_frameWidth;
            width = std::max(width, x);
            shelfHeight = std::max<uint64_t>(shelfHeight, sprite.m_frameHeight);
        }
    }
    layout.m_width = uint32_t(std::min<uint64_t>(width, UINT32_MAX));
    layout.m_height = uint32_t(std::min<uint64_t>(shelfTop + shelfHeight, UINT32_MAX));
    return layout;
}

// A row of its own for each sprite's frames, the rows from the top in the sprites' order.
// Frames are listed only for a texture within the size limit.
AtlasClusterWriter::Layout rows(const AtlasSource& source)
{
    AtlasClusterWriter::Layout layout;
    uint64_t width = 0, height = 0;
    for (const AtlasSprite& sprite : source.m_sprites) {
        width = std::max<uint64_t>(width, uint64_t(sprite.m_frameCount) * sprite.m_frameWidth);
        height += sprite.m_frameHeight;
    }
    layout.m_width = uint32_t(std::min<uint64_t>(width, UINT32_MAX));
    layout.m_height = uint32_t(std::min<uint64_t>(height, UINT32_MAX));
    if (width > AtlasClusterWriter::kMaxTextureSide || height > AtlasClusterWriter::kMaxTextureSide)
        return layout;
    uint32_t top = 0;
    for (const AtlasSprite& sprite : source.m_sprites) {
        for (uint32_t f = 0; f < sprite.m_frameCount; ++f)
            layout.m_frames.push_back({f * sprite.m_frameWidth, top});
        top += sprite.m_frameHeight;
    }
    return layout;
}

} // namespace

AtlasClusterWriter::Layout AtlasClusterWriter::LayOut(const AtlasSource& source)
{
    if (!source.m_shelves)
        return rows(source);
    constexpr uint64_t kLimit = kMaxTextureSide;
    uint64_t widestFrame = 0, tallestFrame = 0, frames = 0;
    for (const AtlasSprite& sprite : source.m_sprites) {
        widestFrame = std::max<uint64_t>(widestFrame, sprite.m_frameWidth);
        tallestFrame = std::max<uint64_t>(tallestFrame, sprite.m_frameHeight);
        frames += sprite.m_frameCount;
    }
    // A side beyond the limit, or more frames than the limit's pixels: no width fits, so only the size is told.
    if (widestFrame > kLimit || tallestFrame > kLimit || frames > kLimit * kLimit) {
        Layout tooLarge;
        tooLarge.m_width = uint32_t(std::min<uint64_t>(std::max(widestFrame, kLimit + 1), UINT32_MAX));
        tooLarge.m_height = uint32_t(std::min<uint64_t>(std::max(tallestFrame, kLimit + 1), UINT32_MAX));
        return tooLarge;
    }
    uint64_t widestRow = 0, area = 0;
    for (const AtlasSprite& sprite : source.m_sprites) {
        widestRow = std::max(widestRow, uint64_t(sprite.m_frameCount) * sprite.m_frameWidth);
        area += uint64_t(sprite.m_frameCount) * sprite.m_frameWidth * sprite.m_frameHeight;
    }
    const uint64_t square = uint64_t(std::ceil(std::sqrt(double(area))));
    const uint64_t width = std::max(widestFrame, std::min(kLimit, std::max(widestRow, square)));
    Layout layout = shelve(source, width);
    if (layout.m_height > kLimit && width < kLimit)
        layout = shelve(source, kLimit);
    if (layout.m_height > kLimit)
        layout.m_frames.clear();
    return layout;
}

bool AtlasClusterWriter::Fits(const AtlasSource& source)
{
    const Layout layout = LayOut(source);
    return !layout.m_frames.empty() && layout.m_width <= kMaxTextureSide && layout.m_height <= kMaxTextureSide;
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
        } else if (!pictureFits(sprite)) {
            error = "the picture of sprite '" + sprite.m_name + "' is not of its frame's size, " +
                    std::to_string(sprite.m_frameWidth) + " x " + std::to_string(sprite.m_frameHeight);
            return {};
        }
    const Layout layout = LayOut(source);
    const uint32_t width = layout.m_width, height = layout.m_height;
    if (layout.m_frames.empty() || width > kMaxTextureSide || height > kMaxTextureSide) {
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

    if (atlas->m_subTextures.resize(uint32_t(layout.m_frames.size())) != PRESULT_OK) {
        error = "out of memory";
        return {};
    }

    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0);
    std::vector<PSpriteAnimationInfo*> animations;
    uint32_t id = 0;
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
            const auto [left, top] = layout.m_frames[id];
            PSubTextureInfo& sub = atlas->m_subTextures[id];
            const std::string name = "Sprites/" + sprite.m_name + "_" + std::to_string(f);
            if (sub.m_name.set(name.c_str()) != PRESULT_OK || (animation && animation->addSubTextureID(id) != PRESULT_OK)) {
                error = "out of memory";
                return {};
            }
            sub.m_uOrigin = float(left) / float(width);
            sub.m_vOrigin = float(top) / float(height);
            sub.m_textureSizeX = float(sprite.m_frameWidth) / float(width);
            sub.m_textureSizeY = float(sprite.m_frameHeight) / float(height);
            const uint32_t slot = sprite.m_colourSlot >= 0 ? uint32_t(sprite.m_colourSlot) : s;
            // A beam keeps its colour in every frame, which differ in their beams' widths.
            uint32_t inside = sprite.m_colour ? shade(sprite.m_colour, f, sprite.m_frameCount) : FrameColour(slot, f);
            if (sprite.m_colour && sprite.m_shape == AtlasShape::Beam)
                inside = sprite.m_colour;
            for (uint32_t y = 0; y < sprite.m_frameHeight; ++y)
                for (uint32_t x = 0; x < sprite.m_frameWidth; ++x)
                    if (const uint32_t pixel = framePixel(sprite, f, inside, x, y))
                        putPixel(pixels, width, left + x, top + y, pixel);
        }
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
