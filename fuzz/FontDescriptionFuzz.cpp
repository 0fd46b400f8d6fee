// Feeds arbitrary text to the bitmap font description reader, then measures a text with what it read. No table
// may hold more records than its parent declared, and no declared count may be negative. The text, like the
// reader's padded copy of it, ends against an unreadable page: a read past either by the parser (the system's,
// which no sanitizer instruments) faults in every build, in the sanitizer build's replay of the corpus too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/shell/files/GuardedText.h"
#include "host/world/fonts/BitmapFontFile.h"
#include "host/world/fonts/FontSlot.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "font description fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    const GuardedText text(reinterpret_cast<const char*>(data), size, 0); // NUL-terminated, as the loader reads it
    const auto font = BitmapFontFile::CreateFromText(text.GetText());
    if (!font)
        fault("no font");
    if (font->glyphCount < 0 || font->pageCount < 0 || font->kerningCount < 0)
        fault("a negative count");
    if (font->glyphs.size() > size_t(font->glyphCount) || font->pageRecords.size() > size_t(font->pageCount) ||
        font->kernings.size() > size_t(font->kerningCount))
        fault("a record beyond its declared count");
    const std::u16string sample = u"AV%#\nZ\u00e9B";
    const int32_t width = FontSlot::TextLineWidth(0, sample, font.get());
    (void)width;
    if (const BitmapFontGlyph* glyph = font->FindGlyph(u'A', u'%'); glyph && glyph->id != 'A' && glyph->id != '%')
        fault("a glyph of another code");
    return 0;
}
