/*
 * Holds the credits wording as constant tables and hands it out as spans, or as one assembled
 * string for the closing thanks. The name lists feed the rows of kThanks, and CreditThanksText
 * walks those rows to build the text. Captions and headings are stored as text ids and looked up
 * only when needed, while the names are literals.
 */
#include "game/objects/front_end/credits/CreditsContent.h"

#include "game/tables/GameTexts.h"

namespace gml {

namespace credits_content {

const char16_t *const kMusicCreditNames[] = {
    u"ULNA ELMSWADE", u"HARL HARROWBY", u"ASHEL ZOLLERBECK",
    u"BELMI FALLOWMERE", u"HOBRIN DREVENHALL", u"LOMAS KETTLEBURN",
    u"VELDA PELLINGHAM", u"ORLAN JUNIPERRA", u"& GRETT SEDGEWYN",
};

// The rows of kThanks take each list's length from its array, so a name can be added or removed
// here without changing a count elsewhere.
const char16_t *const kThanksTeamNames[] = {
    u"Ardo Brackenholt", u"Calder Norrendal", u"Vesk Felgate",
    u"Emmer Sedgewyn", u"Calder Felgate", u"Harl Mossgrave",
    u"Elvor Marrowick", u"Brisk Gorsebrook",
};

const char16_t *const kThanksOneName[] = {
    u"Zenna Kestrelow",
};

const char16_t *const kThanksFiveNames[] = {
    u"Jorrik Yarrowdene", u"Yorrel Marrowick", u"Quenby Felgate",
    u"Velda Dunmorrow", u"Tobin Ostervane",
};

const char16_t *const kThanksTwoNames[] = {
    u"Galdra Thornquay", u"Yorrel Kestrelow",
};

const char16_t *const kThanksTwentyOneNames[] = {
    u"Ilsa Kestrelow", u"Quenby Norrendal", u"Brisk Norrendal",
    u"Harl Dunmorrow", u"Ardo Elmswade", u"Quenby Juniperra",
    u"Nessa Umberlight", u"Belmi Ostervane", u"Zenna Umberlight",
    u"Morvid Juniperra", u"Yorrel Lindqvale", u"Velda Yarrowdene",
    u"Ulvar Larkspen", u"Ulna Ravelstock", u"Ulna Hollinvale",
    u"Grett Umberlight", u"Tamsin Ostervane", u"Mira Ravelstock",
    u"Velda Drevenhall", u"Ilsa Harrowby", u"Ulvar Norrendal",
};

const char16_t *const kThanksOneMoreName[] = {
    u"Irvo Fallowmere",
};

const char16_t *const kThanksFourNames[] = {
    u"Yalla Ravelstock", u"Faelin Vantower", u"Pirra Zollerbeck",
    u"Fennet Kettleburn",
};

const char16_t *const kThanksThirtyFiveNames[] = {
    u"Ashel Thornquay", u"Dessa Ostervane", u"Sarne Quillmere",
    u"Jessen Marrowick", u"Hobrin Yarrowdene", u"Galdra Sedgewyn",
    u"Wendo Kettleburn", u"Ardo Norrendal", u"Zenna Hollinvale",
    u"Lunet Coldharbour", u"Elvor Kestrelow", u"Calder Vantower",
    u"Sarne Fallowmere", u"Fennet Hollinvale", u"Lunet Ostervane",
    u"Hobrin Coldharbour", u"Velda Wexmoor", u"Tobin Zollerbeck",
    u"Dessa Lindqvale", u"Elvor Ironwick", u"Selka Felgate",
    u"Fennet Bristlecombe", u"Sarne Norrendal", u"Pirra Felgate",
    u"Belmi Vantower", u"Velda Norrendal", u"Orlan Thornquay",
    u"Elvor Coldharbour", u"Harl Sedgewyn", u"Galdra Harrowby",
    u"Faelin Ambervik", u"Pell Fallowmere", u"Ashel Larkspen",
    u"Nessa Norrendal", u"Harl Pellingham",
};

const char16_t *const kThanksStudio[] = {u"Quillmere Softworks"};
const char16_t *const kThanksPublisher[] = {u"Ostervane Interactive Ltd"};

// The order of the rows is the order on screen. The last nine share caption 1625 and stand
// together, so the credits screen can hold that caption still while the names change. The screen's
// last entry index, 14, has to match the fifteen rows here.
const CreditEntryRow kEntries[] = {
    {1626, u"Orlan Dunmorrow#& Wendo Pellingham"},
    {1627, u"Dovra Thornquay"},
    {1628, u"Rasko Ironwick"},
    {1629, u"Yalla Felgate"},
    {1630, u"Ardo Mossgrave"},
    {1631, u"Quenby Ironwick"},
    {1625, u"Rasko Harrowby"},
    {1625, u"Jorrik Felgate"},
    {1625, u"Kelna Harrowby"},
    {1625, u"Nolte Elmswade"},
    {1625, u"Hobrin Fallowmere"},
    {1625, u"Nessa Pellingham"},
    {1625, u"Obra Mossgrave"},
    {1625, u"Vesk Quillmere"},
    {1625, u"Emmer Zollerbeck"},
};

// Each "#" is a line break, so a tail of "##" ends the last name's line and leaves one empty line.
// An empty list of names leaves just the row's text, lead and tail.
const ThanksPartRow kThanks[] = {
    {1633, u"", {}, u""},
    {0, u"#", kThanksStudio, u"##"},
    {0, u"", kThanksTeamNames, u"#####"},
    {1889, u"", {}, u""},
    {0, u"#", kThanksPublisher, u"##"},
    {1874, u"#", kThanksOneName, u"##"},
    {1875, u"#", kThanksFiveNames, u"##"},
    {1876, u"#", {}, u""},
    {1881, u"##", {}, u""},
    {1877, u"#", kThanksTwoNames, u"#####"},
    {1634, u"##", kThanksTwentyOneNames, u"##"},
    {0, u"", kThanksOneMoreName, u"##"},
    {0, u"", kThanksFourNames, u"######"},
    {1635, u"##", kThanksThirtyFiveNames, u"########"},
    {1636, u"", {}, u""},
};

} // namespace credits_content

std::span<const char16_t *const> MusicCreditNames() {
  // The tables have static storage, so the spans returned here and below stay valid for the whole
  // run and callers own nothing.
  return credits_content::kMusicCreditNames;
}

std::span<const CreditEntryRow> CreditEntries() {
  return credits_content::kEntries;
}

std::span<const ThanksPartRow> ThanksParts() { return credits_content::kThanks; }

// As an example, the row with text 1875 gives its localised heading, a line break, five names with
// four breaks between them, and two more breaks.
std::u16string CreditThanksText() {
  std::u16string text;
  for (const ThanksPartRow &part : credits_content::kThanks) {
    // Id 0 marks a row without a heading, so it is not looked up.
    if (part.text != 0)
      text += GameText(part.text);
    text += part.lead;
    for (size_t i = 0; i < part.names.size(); ++i) {
      // The break goes before each name but the first, so an empty list adds none and the spacing
      // after the last name is left to the tail.
      if (i > 0)
        text += u"#";
      text += part.names[i];
    }
    text += part.tail;
  }
  return text;
}

} // namespace gml
