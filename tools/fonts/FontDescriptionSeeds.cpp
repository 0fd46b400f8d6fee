/*
 * Builds a list of named font descriptions in memory and can save each one as a file. Some come
 * from FontDescriptionWriter's layout, so they follow any change to its XML; the rest are fixed
 * literals that stay as written. The two cut seeds are slices of the plain generated one. Names
 * double as file names, so each must be unique and usable in a path.
 */
#include "tools/fonts/FontDescriptionSeeds.h"

#include <fstream>

#include "tools/fonts/FontDescriptionWriter.h"

namespace FontTool {

namespace {

// Runs only the layout step and drops the page pixels, so no texture format has to be installed.
// Layout assigns the description as its last step, so a source it refuses yields an empty string
// here, not partial XML.
std::string described(const FontSource& source)
{
    std::string description, error;
    FontDescriptionWriter::Page page;
    FontDescriptionWriter::Layout(source, description, page, error);
    return description;
}

} // namespace

std::vector<std::pair<std::string, std::string>> FontDescriptionSeeds()
{
    // The empty character list selects every glyph of the pixel font, which makes this the longest
    // generated text and gives the cuts below plenty to slice.
    const std::string plain = described({"fnt_seed", u"", 1, 0, 0, false, {}});
    // The trailing space in "<char " keeps the search from stopping at "<chars"; nine characters
    // from there the text ends in "<char id=", before the value's quote. The binary seed passes
    // its length because its first byte is zero, which would otherwise end the string at once; 40
    // stops just after id="65", leaving the last tag open.
    std::vector<std::pair<std::string, std::string>> seeds = {
        {"writer_plain", plain},
        {"writer_icon", described({"fnt_icon", u"AB%", 2, 0, 0, true, {}})},
        {"writer_int_kerning", described({"fnt_seed_INT", u"AVB% ", 1, 10, 12, false, {{u'A', u'V', -1}, {u'A', u'B', -2}}})},
        {"cut_in_the_middle", plain.substr(0, plain.size() / 2)},
        {"cut_inside_a_tag", plain.substr(0, plain.find("<char ") + 9)},
        {"missing_counts", "<font><common lineHeight=\"9\"/><pages><page id=\"0\" file=\"a.png\"/></pages>"
                           "<chars><char id=\"65\" xadvance=\"6\"/></chars><kernings><kerning first=\"65\" second=\"65\" "
                           "amount=\"1\"/></kernings></font>"},
        {"negative_counts", "<font><common pages=\"-1\"/><page id=\"0\"/><chars count=\"-1\"><char id=\"65\"/></chars>"
                            "<kernings count=\"-2147483648\"><kerning first=\"65\"/></kernings></font>"},
        {"huge_counts", "<font><common pages=\"2147483647\"/><chars count=\"2147483647\"><char id=\"65\"/></chars>"
                        "<kernings count=\"99999999999\"><kerning/></kernings></font>"},
        {"extra_records", "<font><chars count=\"1\"><char id=\"65\"/><char id=\"66\"/><char id=\"67\"/></chars>"
                          "<kernings count=\"1\"><kerning/><kerning/></kernings><common pages=\"0\"/><page/></font>"},
        {"records_before_counts", "<font><char id=\"65\"/><kerning/><page/><chars count=\"2\"/><char id=\"66\"/></font>"},
        {"second_declarations", "<font><chars count=\"2\"><char id=\"65\"/><char id=\"66\"/></chars><chars count=\"1\">"
                                "<char id=\"67\"/></chars><common pages=\"1\"/><common pages=\"2\"/><page/><page/></font>"},
        {"unknown_elements", "<?xml version=\"1.0\"?><!DOCTYPE font><font><!-- note --><glyphs count=\"3\"/>"
                             "<extra><chars count=\"1\"><char id=\"37\" xadvance=\"4\"/></chars></extra><![CDATA[<char>]]>"
                             "text<info/></font><trailer/>"},
        {"bad_attributes", "<font><info face=\"&amp;&#65;\" size=\"99999\" bold=\"-1\" italic=\"x\" padding=\"1,,3\" "
                           "spacing=\"a,b\" outline=\"2.5\"/><common lineHeight=\"12px\" base=\"\" redChnl=\"3\" "
                           "greenChnl=\"3\" blueChnl=\"3\"/><chars count=\" 2\"><char id=\"0x41\" x=\"-5\" "
                           "width=\"1e9\" xadvance=\"--3\"/><char id=\"65536\" width=\"2147483648\"/></chars></font>"},
        {"duplicate_attributes", "<font><chars count=\"1\" count=\"5\"><char id=\"65\" id=\"66\"/></chars></font>"},
        {"single_quotes_and_spaces", "<font>\n\t<chars count = '1' >\r\n<char id='65' xadvance='3' / ></chars></font>"},
        {"no_root", "<char id=\"65\"/><chars count=\"1\"/><char id=\"66\"/>"},
        {"empty", ""},
        {"text_form", "info face=\"Arial\" size=32\ncommon lineHeight=32 base=26 pages=1\nchars count=1\nchar id=65\n"},
        {"binary", std::string("\x00\xff<font>\xfe\x01<chars count=\"1\"><char id=\"65\"/>", 40)},
        {"utf8_bom", "\xef\xbb\xbf<font><chars count=\"1\"><char id=\"65\" xadvance=\"2\"/></chars></font>"},
        {"deep_nesting", std::string(200, '<').append("font>")},
    };
    return seeds;
}

// The folder must exist already, since opening a stream creates no directories. Files of the same
// name are overwritten, and seeds written before a failure stay in place.
bool WriteFontDescriptionSeeds(const std::string& folder)
{
    for (const auto& [name, text] : FontDescriptionSeeds()) {
        // Binary mode keeps the seeds' \r\n, zero and high bytes exactly as they are on every
        // platform.
        std::ofstream out(folder + "/" + name, std::ios::binary);
        // A failed open leaves the stream in a failed state and makes this write do nothing, so
        // the one check below catches that case too. The empty seed writes no bytes and still
        // creates its file.
        out.write(text.data(), std::streamsize(text.size()));
        if (!out)
            return false;
    }
    return true;
}

} // namespace FontTool
