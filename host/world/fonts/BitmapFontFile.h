#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "host/world/fonts/BitmapFontGlyph.h"
#include "host/world/fonts/BitmapFontKerning.h"
#include "host/world/fonts/BitmapFontPage.h"

// One bitmap font description (the XML form of ".fnt" files) read into its glyph, page and kerning tables.
// Descriptions come from the archive or disk, so the reader trusts nothing: a record beyond the count its parent
// declared is ignored, a negative or missing count gives an empty table, an attribute that does not parse is 0,
// and a parse error keeps whatever was read before it (and says where it stopped, for the loader to name).
class BitmapFontFile : public TiXmlVisitor {
public:
    BitmapFontFile() = default;
    BitmapFontFile(const BitmapFontFile&) = delete;
    BitmapFontFile& operator=(const BitmapFontFile&) = delete;
    ~BitmapFontFile() override;

    // A new font from the description's text (NUL-terminated); never null. The parser reads a copy padded with
    // zero bytes (on a text that ends inside an attribute with a UTF-8 lead byte, it steps over the one NUL),
    // which ends at an unreadable page (GuardedText).
    static std::unique_ptr<BitmapFontFile> CreateFromText(const char* text);

    // The always-continuing visit of one element.
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* firstAttribute) override;

    // The first glyph whose id is the code, else the first whose id is the fallback, else null.
    const BitmapFontGlyph* FindGlyph(uint16_t code, uint16_t fallback) const;
    // The amount of the first kerning record from a to b; 0 when either is null or there is none.
    int32_t GetKerning(const BitmapFontGlyph* a, const BitmapFontGlyph* b) const;
    // The same for two codes, each glyph found by its exact id.
    int32_t GetKerningByCodes(uint16_t first, uint16_t second) const;
    int32_t GetLineHeight() const { return lineHeight; }
    // The page's colour channels hold zeros: red, green and blue channel kinds all 3.
    bool HasZeroColourChannels() const { return redChnl == 3 && greenChnl == 3 && blueChnl == 3; }

    // Header fields in the order of the description.
    std::string face;
    int16_t size = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    std::string charset;
    int32_t unicode = 0, stretchH = 0, smooth = 0, aa = 0, outline = 0;
    uint8_t padding[4] = {}; // up, right, down, left
    uint8_t spacing[2] = {};
    int32_t lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, packed = 0;
    int32_t alphaChnl = 0, redChnl = 0, greenChnl = 0, blueChnl = 0;

    // The declared counts (0 for a negative or missing one); the tables hold at most that many records each.
    int32_t glyphCount = 0;
    int32_t pageCount = 0;
    int32_t kerningCount = 0;
    std::vector<BitmapFontGlyph> glyphs;
    std::vector<BitmapFontPage> pageRecords;
    std::vector<BitmapFontKerning> kernings;

    // Empty when the parser took the whole text; else why and where it stopped ("Error reading Attributes. at
    // line 1, column 17").
    std::string parseError;

private:
    void readInfo(const TiXmlElement& element);
    void readCommon(const TiXmlElement& element);
};
