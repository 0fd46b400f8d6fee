/*
 * Builds the closing credits as one long string from a table of pieces. Captions come from the
 * localised texts by id, while blocks carry their own lines and the number of breaks around them.
 * JoinEndCredits walks the table once, in order, so the order of the rows is the order on screen.
 * The one caption that depends on game flags has only a place in the table, and its id comes from
 * the caller.
 */
#include "game/objects/level_scenes/screens/EndCreditsText.h"

#include "game/tables/GameTexts.h"
#include "gml/builtins/values/GMLStrings.h"

namespace gml {

namespace end_credits_text {

const CreditsLineRow kPiece2[] = {
    {u"TESSOLIN OXBRAMBLE"},
};
const CreditsLineRow kPiece4[] = {
    {u"ISSOBEL ORLOVANE"},
    {u"ISSOBEL OXBRAMBLE"},
};
const CreditsLineRow kPiece6[] = {
    {u"JASPEN ORLOVANE"},
};
const CreditsLineRow kPiece8[] = {
    {u"DRUMOND FARRANDELL"},
};
const CreditsLineRow kPiece10[] = {
    {u"QUILLA NETTLEFORD"},
};
const CreditsLineRow kPiece12[] = {
    {u"NOLWENNA IRONVASSE"},
};
const CreditsLineRow kPiece14[] = {
    {u"DRUMOND BRIGHTWELKIN"},
};
// The dashes are an ordinary line, so they get the same two breaks as a name and stand one empty
// line below the heading.
const CreditsLineRow kPiece16[] = {
    {u"BRINDLEWORK STUDIOS"},
    {u"-----------"},
};
const CreditsLineRow kPiece18[] = {
    {u"FARRIC GRIMSHAVEN"},
};
const CreditsLineRow kPiece20[] = {
    {u"GASPARD LOMBRECHT"},
    {u"LUNARA NETTLEFORD"},
    {u"KORVAN QUINTARRA"},
    {u"NOLWENNA OXBRAMBLE"},
    {u"ELSPETH MOLDANIER"},
};
const CreditsLineRow kPiece26[] = {
    {u"QUILLA HEXLOWE"},
    {u"PERRIN RAVENSKELD"},
};
const CreditsLineRow kPiece28[] = {
    {u"OXHOLLOW ENTERTAINMENT"},
    {u"-----------"},
    {u"IVORNE OXBRAMBLE"},
    {u"TESSOLIN TALLOWFEN"},
    {u"CASSIVEL DUSKMORROW"},
    {u"YSOLDE THISTLEVANE"},
    {u"NOLWENNA ASHCOMBRE"},
    {u"MARDEN FARRANDELL"},
    {u"EMBERLY STARKWEIL"},
    {u"ODRIC LOMBRECHT"},
};
const CreditsLineRow kPiece30[] = {
    {u"MARDEN KELVERANT"},
    {u"OSWIN IRONVASSE"},
    {u"ISSOBEL NETTLEFORD"},
    {u"HOLLIS PENDREVICK"},
    {u"HALVARD QUARRENDALE"},
    {u"BRAVIK MOLDANIER"},
    {u"SELVIN TALLOWFEN"},
    {u"HALVARD QUINTARRA"},
    {u"FARRIC ASHCOMBRE"},
};
// Four lines near the end set their own breaks: 4 leaves three empty lines before the next one and
// 3 leaves two, which sets those entries apart from the evenly spaced rest.
const CreditsLineRow kPiece32[] = {
    {u"EMBERLY VELLINGDRAKE"},
    {u"JASPEN NETTLEFORD"},
    {u"DRUMOND SALTERHYNE"},
    {u"LUNARA QUARRENDALE"},
    {u"GASPARD IRONVASSE"},
    {u"IVORNE QUARRENDALE"},
    {u"QUILLA VELLINGDRAKE"},
    {u"HOLLIS VOSSMERE"},
    {u"EMBERLY KELVERANT"},
    {u"AUDRIK SALTERHYNE"},
    {u"JASPEN VOSSMERE"},
    {u"FARRIC RAVENSKELD"},
    {u"HALVARD HEXLOWE", 4},
    {u"CASSIVEL VOSSMERE", 3},
    {u"QUILLA STARKWEIL", 4},
    {u"QUILLA OXBRAMBLE", 3},
    {u"AUDRIK IRONVASSE"},
    {u"TESSOLIN UMBERCOTT"},
    {u"LUNARA IRONVASSE"},
    {u"ODRIC STARKWEIL"},
};

// Fills the fields a caption does not use with zeros and an empty span; JoinEndCredits reads only
// the id and the lower-case mark for this kind.
constexpr CreditsPieceRow Caption(int32_t id, bool lower) {
  return {CreditsPieceKind::Caption, id, lower, 0, {}, 0};
}
constexpr CreditsPieceRow Block(int32_t before,
                                std::span<const CreditsLineRow> lines,
                                int32_t after) {
  return {CreditsPieceKind::Block, 0, false, before, lines, after};
}

// A block with no lines is pure spacing: Block(26, {}, 0) adds 26 breaks and pushes the last
// caption far below the rest.
const CreditsPieceRow kPieces[] = {
    Caption(1640, true),  Block(2, kPiece2, 4),
    Caption(1641, true),  Block(2, kPiece4, 4),
    Caption(1642, true),  Block(2, kPiece6, 4),
    Caption(1628, true),  Block(2, kPiece8, 4),
    Caption(1629, true),  Block(2, kPiece10, 6),
    Caption(1630, true),  Block(2, kPiece12, 4),
    Caption(1631, true),  Block(2, kPiece14, 4),
    {CreditsPieceKind::ChosenCaption, 0, false, 0, {}, 0},
    Block(2, kPiece16, 3),
    Caption(1874, true),  Block(2, kPiece18, 3),
    Caption(1875, true),  Block(2, kPiece20, 3),
    Caption(1876, true),  Block(2, {}, 0),
    Caption(1880, false), Block(3, {}, 0),
    Caption(1877, true),  Block(2, kPiece26, 6),
    Caption(1633, true),  Block(2, kPiece28, 6),
    Caption(1625, true),  Block(2, kPiece30, 6),
    Caption(1634, true),  Block(4, kPiece32, 11),
    Caption(1636, false), Block(26, {}, 0),
    Caption(1643, false),
};

// The count must not be negative, as the cast to size_t would turn it into a huge length.
void Breaks(std::u16string &text, int32_t count) {
  text.append(size_t(count), u'#');
}

} // namespace end_credits_text

std::span<const CreditsPieceRow> EndCreditsPieces() {
  return end_credits_text::kPieces;
}

std::u16string JoinEndCredits(int32_t chosenCaption) {
  using namespace end_credits_text;
  std::u16string text;
  for (const CreditsPieceRow &piece : kPieces) {
    switch (piece.kind) {
    case CreditsPieceKind::Caption:
      text += piece.lower ? string_lower(GameText(piece.caption))
                          : GameText(piece.caption);
      break;
    case CreditsPieceKind::ChosenCaption:
      // This caption is added as the localised text has it; the lower-case mark is not looked at
      // for this kind.
      text += GameText(chosenCaption);
      break;
    case CreditsPieceKind::Block:
      Breaks(text, piece.breaksBefore);
      for (size_t k = 0; k < piece.lines.size(); ++k) {
        text += piece.lines[k].text;
        // The last line's own breaksAfter is ignored and the block's is used instead. For kPiece4
        // that gives two breaks, the first line, two breaks, the second line and four breaks.
        if (k + 1 < piece.lines.size())
          Breaks(text, piece.lines[k].breaksAfter);
      }
      Breaks(text, piece.breaksAfter);
      break;
    }
  }
  return text;
}

} // namespace gml
