#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AtlasTool {

// What a frame shows: a block filling it, a disc touching its edges with a notch toward +x (the way an object of
// the top-down view faces), scan lines (every second row from the first, no outline, so a tiled overlay lets
// the picture under it through), a beam (soft, with no outline: down the frame's middle, fading out toward its
// sides and along its length toward the bottom edge, its brightest at the colour's alpha; each frame a beam of
// another width), or a figure over someone lying: a disc as tall as the frame, with the disc's rim and notch, over
// an ellipse 5/4 of the frame's height long and 3/4 of it across in the sprite's under colour, the disc at the
// frame's right edge and the ellipse along its left part (astride someone lying behind the way it faces), or the
// disc at the left edge and the ellipse along the right part (holding someone before it); transparent outside.
enum class AtlasShape : uint8_t { Block, Disc, ScanLines, Beam, Astride, Holding };

// One sprite of an atlas: its frames, all of one size, side by side (see AtlasSource for where). A colour (RGBA)
// of 0 gives each frame a colour of its own (alpha 255), picked by the sprite's place in the source or by the
// colour slot when one is given; another colour is the sprite's, each frame a shade of it at the colour's alpha.
struct AtlasSprite {
    std::string m_name;
    uint32_t m_frameCount = 1;
    uint32_t m_frameWidth = 0;
    uint32_t m_frameHeight = 0;
    uint32_t m_colour = 0;
    AtlasShape m_shape = AtlasShape::Block;
    // The place whose frame colours the sprite takes (a colour of 0); -1: its own place in the source.
    int32_t m_colourSlot = -1;
    // Astride, Holding: the colour (RGBA) of the one under the figure, each frame a shade of it as of the figure's
    // colour; 0 leaves it clear.
    uint32_t m_underColour = 0;
    // When given, what every frame shows in place of the shape, as many rows (the top one as drawn first) of as many
    // characters as the frame's size: '#' a pixel of the frame's colour, 'o' one of its border's, any other clear.
    std::vector<std::string> m_picture = {};
};

// Whether the shape covers pixel (x, y) of a frame of that size, and whether the pixel is on its outline (a
// beam covers what its widest frame lights; a figure over someone lying its disc and the ellipse).
bool ShapeCovers(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y);
bool ShapeOutline(AtlasShape shape, uint32_t width, uint32_t height, uint32_t x, uint32_t y);

// An atlas cluster as the tool writes it: the sprites in sub-texture order, each on a row of its own from the top
// of the texture, or packed on shelves (AtlasClusterWriter::LayOut), which wastes little of a large atlas. The
// test kit's atlases keep the rows: their draw logs and pictures name those coordinates.
struct AtlasSource {
    std::vector<AtlasSprite> m_sprites;
    bool m_shelves = false;
};

} // namespace AtlasTool
