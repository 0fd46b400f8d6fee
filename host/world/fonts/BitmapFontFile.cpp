#include "host/world/fonts/BitmapFontFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/shell/files/GuardedText.h"

namespace {

// Zero bytes after the text the parser reads: more than the longest UTF-8 sequence it may step over at once.
constexpr size_t kParsePadding = 8;

// TinyXML's integer query ("%d"); an attribute that is missing or does not parse is 0.
int32_t intAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    if (element.QueryIntAttribute(name, &value) != TIXML_SUCCESS)
        return 0;
    return int32_t(value);
}

std::string textAttribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? std::string(value) : std::string();
}

// A declared record count; a negative one is none.
int32_t countAttribute(const TiXmlElement& element, const char* name)
{
    return std::max(intAttribute(element, name), 0);
}

// Up to n integers separated by commas into bytes; the ones missing stay 0.
void byteList(const TiXmlElement& element, const char* name, uint8_t* out, int n)
{
    const char* text = element.Attribute(name);
    int values[4] = {};
    if (text) {
        if (n == 4)
            std::sscanf(text, "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]);
        else
            std::sscanf(text, "%d,%d", &values[0], &values[1]);
    }
    for (int i = 0; i < n; ++i)
        out[i] = uint8_t(values[i]);
}

// Records arrive one element at a time: room for them is taken as they come, never beyond the declared count, so
// a huge count costs nothing until records back it.
template <typename T> bool hasRoom(const std::vector<T>& records, int32_t declared)
{
    return records.size() < size_t(declared);
}

} // namespace

BitmapFontFile::~BitmapFontFile() = default;

std::unique_ptr<BitmapFontFile> BitmapFontFile::CreateFromText(const char* text)
{
    auto font = std::make_unique<BitmapFontFile>();
    // A UTF-8 lead byte makes the parser take up to four bytes at once, NULs among them: the zeros after the text
    // are where any such step lands, so it stops there. The copy ends at an unreadable page, so that a read past
    // the zeros, which no sanitizer sees in the system's parser, faults at once.
    const char* source = text ? text : "";
    const GuardedText padded(source, std::strlen(source), kParsePadding);
    TiXmlDocument document;
    document.Parse(padded.GetText(), nullptr, TIXML_DEFAULT_ENCODING);
    // The elements read before a parse error stay; the error is kept for the loader's message.
    if (document.Error()) {
        font->parseError = document.ErrorDesc() ? document.ErrorDesc() : "unknown error";
        // An error of the whole document (an empty one) has no place.
        if (document.ErrorRow() > 0)
            font->parseError += " at line " + std::to_string(document.ErrorRow()) + ", column " +
                                std::to_string(document.ErrorCol());
    }
    document.Accept(font.get());
    return font;
}

void BitmapFontFile::readInfo(const TiXmlElement& element)
{
    face = textAttribute(element, "face");
    size = int16_t(intAttribute(element, "size"));
    bold = intAttribute(element, "bold") != 0 ? 1 : 0;
    italic = intAttribute(element, "italic") != 0 ? 1 : 0;
    charset = textAttribute(element, "charset");
    unicode = intAttribute(element, "unicode");
    stretchH = intAttribute(element, "stretchH");
    smooth = intAttribute(element, "smooth");
    aa = intAttribute(element, "aa");
    byteList(element, "padding", padding, 4);
    byteList(element, "spacing", spacing, 2);
    outline = intAttribute(element, "outline");
}

void BitmapFontFile::readCommon(const TiXmlElement& element)
{
    lineHeight = intAttribute(element, "lineHeight");
    base = intAttribute(element, "base");
    scaleW = intAttribute(element, "scaleW");
    scaleH = intAttribute(element, "scaleH");
    pages = intAttribute(element, "pages");
    packed = intAttribute(element, "packed");
    alphaChnl = intAttribute(element, "alphaChnl");
    redChnl = intAttribute(element, "redChnl");
    greenChnl = intAttribute(element, "greenChnl");
    blueChnl = intAttribute(element, "blueChnl");
    // A second declaration starts its table again rather than adding to the first.
    pageCount = std::max(pages, 0);
    pageRecords.clear();
}

bool BitmapFontFile::VisitEnter(const TiXmlElement& element, const TiXmlAttribute*)
{
    const char* name = element.Value();
    if (!name)
        return true;
    if (std::strcmp(name, "info") == 0) {
        readInfo(element);
    } else if (std::strcmp(name, "common") == 0) {
        readCommon(element);
    } else if (std::strcmp(name, "page") == 0) {
        if (hasRoom(pageRecords, pageCount))
            pageRecords.push_back({intAttribute(element, "id"), textAttribute(element, "file")});
    } else if (std::strcmp(name, "chars") == 0) {
        glyphCount = countAttribute(element, "count");
        glyphs.clear();
    } else if (std::strcmp(name, "char") == 0) {
        if (hasRoom(glyphs, glyphCount))
            glyphs.push_back({intAttribute(element, "id"), intAttribute(element, "x"), intAttribute(element, "y"),
                              intAttribute(element, "width"), intAttribute(element, "height"),
                              intAttribute(element, "xoffset"), intAttribute(element, "yoffset"),
                              intAttribute(element, "xadvance"), intAttribute(element, "page"),
                              intAttribute(element, "chnl")});
    } else if (std::strcmp(name, "kernings") == 0) {
        kerningCount = countAttribute(element, "count");
        kernings.clear();
    } else if (std::strcmp(name, "kerning") == 0) {
        if (hasRoom(kernings, kerningCount))
            kernings.push_back(
                {intAttribute(element, "first"), intAttribute(element, "second"), intAttribute(element, "amount")});
    }
    return true;
}

const BitmapFontGlyph* BitmapFontFile::FindGlyph(uint16_t code, uint16_t fallback) const
{
    for (const BitmapFontGlyph& glyph : glyphs)
        if (glyph.id == int32_t(code))
            return &glyph;
    for (const BitmapFontGlyph& glyph : glyphs)
        if (glyph.id == int32_t(fallback))
            return &glyph;
    return nullptr;
}

int32_t BitmapFontFile::GetKerning(const BitmapFontGlyph* a, const BitmapFontGlyph* b) const
{
    if (!a || !b)
        return 0;
    for (const BitmapFontKerning& kerning : kernings)
        if (kerning.first == a->id && kerning.second == b->id)
            return kerning.amount;
    return 0;
}

int32_t BitmapFontFile::GetKerningByCodes(uint16_t first, uint16_t second) const
{
    const BitmapFontGlyph* a = nullptr;
    const BitmapFontGlyph* b = nullptr;
    for (const BitmapFontGlyph& glyph : glyphs) {
        if (!a && glyph.id == int32_t(first))
            a = &glyph;
        if (!b && glyph.id == int32_t(second))
            b = &glyph;
    }
    return GetKerning(a, b);
}
