#include "tools/demo/DemoFonts.h"

namespace GameTool::DemoFonts {

namespace {

// One font of the pack: the pixel font at a scale (view pixels per font pixel), its line height, how far its
// glyphs stand lower in the line, and the dark border round its strokes.
struct DemoFont {
    const char* name;
    int32_t scale;
    int32_t lineHeight;
    int32_t lowerBy;
    int32_t outline;
};

// The border's grey: dark enough that a bright stroke stands out on copies of itself, light enough that the text's
// colour still tints it.
constexpr uint8_t kOutlineShade = 0x40;

constexpr DemoFont kFonts[] = {
    // Panel lines 10 view pixels apart (the chapter panel's toggle), statistics 12 apart, two-line blocks.
    {"demo_small", 1, 10, 0, 0},
    // The heads-up display's boxes (24 pixels high), captions, pop-ups and the grade caption.
    {"demo_medium", 2, 18, 0, 0},
    // Menu rows 20 pixels apart and captions, drawn as trails or stacks of copies one pixel apart (the border keeps
    // the top copy apart from those below); the emphasised score.
    {"demo_outlined", 2, 18, 0, 1},
    // Titles typed or swept in letter by letter, each letter a trail of copies.
    {"demo_large", 3, 27, 0, 1},
    // The chapter panel's grade letter: drawn from the score's line, it stands beside the grade's caption below.
    {"demo_grade", 2, 18, 8, 0},
    // The results screen's letter grade.
    {"demo_huge", 4, 36, 0, 0},
};

struct SlotFont {
    int32_t fontIndex;
    const char* font;
};
constexpr SlotFont kSlotFonts[] = {
    {0, "demo_medium"},    // score pop-ups
    {1, "demo_large"},     // the pause menu's title
    {2, "demo_small"},     // the chapter panel, the caption screen's bottom line, the level's title
    {3, "demo_outlined"},  // menu rows, the options' titles and help lines
    {4, "demo_medium"},    // the heads-up display
    {5, "demo_outlined"},  // the heads-up display's emphasised score
    {6, "demo_large"},     // the caption screen's level name
    {14, "demo_huge"},     // the results screen's letter grade
    {15, "demo_medium"},   // the results screen's grade caption
    {17, "demo_small"},    // the results screen's top blocks
    {18, "demo_small"},    // the results screen's statistics lines
    {22, "demo_small"},    // the mask chooser's description
    {27, "demo_grade"},    // the chapter panel's grade letter
    {49, "demo_outlined"}, // the chapter select's captions (stacks of copies), the caption screen's subtitle, the
                           // mask names
    {53, "demo_medium"},   // the results screen's stamped line
};
// Every slot the demo's screens never draw in.
constexpr const char* kOtherSlots = "demo_small";

std::u16string printableAscii()
{
    std::u16string characters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        characters += c;
    return characters;
}

} // namespace

std::vector<FontTool::FontSource> Sources()
{
    std::vector<FontTool::FontSource> sources;
    for (const DemoFont& font : kFonts) {
        FontTool::FontSource source;
        source.name = font.name;
        source.characters = printableAscii();
        source.scale = font.scale;
        source.advance = 6 * font.scale;
        source.lineHeight = font.lineHeight;
        source.lowerBy = font.lowerBy;
        source.outline = font.outline;
        source.outlineShade = kOutlineShade;
        sources.push_back(source);
        // Every glyph of the pixel font: ASCII and the French letters after it.
        source.name += "_INT";
        source.characters.clear();
        sources.push_back(source);
    }
    return sources;
}

const char* FontOfSlot(int32_t fontIndex)
{
    for (const SlotFont& slot : kSlotFonts)
        if (slot.fontIndex == fontIndex)
            return slot.font;
    return kOtherSlots;
}

} // namespace GameTool::DemoFonts
