#include "tools/demo/DemoTexts.h"

#include <algorithm>

namespace GameTool::DemoTexts {

namespace {

struct Entry {
    int32_t id;
    const char16_t* english;
    const char16_t* french; // null: the English text shows
};

// clang-format off
const Entry kTexts[] = {
    // The title controller's chapter names, for the platform's status line.
    {1207, u"THE DEMO", u"LA D\u00c9MO"},
    {1208, u"ONE LEVEL OF OUR OWN", u"UN NIVEAU BIEN \u00c0 NOUS"},
    // The mask chooser: a locked mask's name, the first mask's name and description (the others come in runs below).
    {1269, u"LOCKED", u"VERROUILL\u00c9"},
    // The chapter select: the locked chapter's title.
    {1314, u"LOCKED", u"VERROUILL\u00c9"},
    // The caption screen's lower line, one at random.
    {1333, u"PLACEHOLDER ART, OUR OWN LAYOUT", u"DESSINS PROVISOIRES, PLAN MAISON"},
    {1334, u"EVERY FRAME DRAWN IN CODE", u"CHAQUE IMAGE DESSIN\u00c9E EN CODE"},
    {1335, u"THE DOOR SWINGS BOTH WAYS", u"LA PORTE S'OUVRE DANS LES DEUX SENS"},
    {1336, u"TWO WEAPONS LIE ON THE FLOOR", u"DEUX ARMES TRA\u00ceNENT PAR TERRE"},
    {1337, u"FOUR OF THEM WAIT", u"ILS SONT QUATRE \u00c0 ATTENDRE"},
    {1338, u"THE GLASS BREAKS", u"LA VITRE SE BRISE"},
    {1339, u"R RESTARTS THE LEVEL", u"R RECOMMENCE LE NIVEAU"},
    {1340, u"SPACE FINISHES THEM", u"ESPACE LES ACH\u00c8VE"},
    {1341, u"THE MOUSE AIMS", u"LA SOURIS VISE"},
    {1342, u"W, A, S AND D WALK", u"W, A, S ET D POUR MARCHER"},
    {1343, u"THE RIGHT BUTTON PICKS UP", u"LE BOUTON DROIT RAMASSE"},
    {1344, u"THE LEFT BUTTON STRIKES", u"LE BOUTON GAUCHE FRAPPE"},
    {1345, u"ESC PAUSES", u"\u00c9CHAP MET EN PAUSE"},
    {1346, u"A SINE TONE FOR EVERY SOUND", u"UN SON SINUS POUR CHAQUE BRUIT"},
    // The options' controls: the action of each page, its key, and its hint.
    {1411, u"MOVE", u"MARCHER"},
    {1412, u"INTERACT", u"AGIR"},
    {1413, u"ATTACK", u"ATTAQUER"},
    {1414, u"PICK UP", u"RAMASSER"},
    {1415, u"SHOOT", u"TIRER"},
    {1416, u"STRIKE", u"FRAPPER"},
    {1417, u"THROW", u"LANCER"},
    {1418, u"DROP", u"L\u00c2CHER"},
    {1419, u"FINISH", u"ACHEVER"},
    {1420, u"AIM", u"VISER"},
    {1421, u"FINISH ARMED", u"ACHEVER ARM\u00c9"},
    {1422, u"DOORS", u"PORTES"},
    {1423, u"THE CAR", u"LA VOITURE"},
    {1424, u"PAUSE", u"PAUSE"},
    {1425, u"RESTART", u"RECOMMENCER"},
    {1441, u"W, A, S, D", u"W, A, S, D"},
    {1442, u"SPACE", u"ESPACE"},
    {1443, u"LEFT MOUSE BUTTON", u"BOUTON GAUCHE"},
    {1444, u"RIGHT MOUSE BUTTON", u"BOUTON DROIT"},
    {1445, u"LEFT MOUSE BUTTON", u"BOUTON GAUCHE"},
    {1446, u"LEFT MOUSE BUTTON", u"BOUTON GAUCHE"},
    {1447, u"HOLD RIGHT MOUSE BUTTON", u"GARDER LE BOUTON DROIT"},
    {1448, u"RIGHT MOUSE BUTTON", u"BOUTON DROIT"},
    {1449, u"SPACE", u"ESPACE"},
    {1450, u"MOUSE", u"SOURIS"},
    {1451, u"SPACE", u"ESPACE"},
    {1452, u"WALK INTO THEM", u"MARCHER DEDANS"},
    {1453, u"WALK INTO IT", u"MARCHER DEDANS"},
    {1454, u"ESC", u"\u00c9CHAP"},
    {1455, u"R", u"R"},
    {1456, u"TALK TO PEOPLE, USE THINGS", u"PARLER, SE SERVIR DES CHOSES"},
    {1457, u"PUNCH, OR HIT WITH A WEAPON", u"COUP DE POING OU D'ARME"},
    {1458, u"TAKE A WEAPON FROM THE FLOOR", u"PRENDRE UNE ARME AU SOL"},
    {1459, u"FIRE THE GUN YOU HOLD", u"TIRER AVEC L'ARME EN MAIN"},
    {1460, u"SWING A CLUB OR A BLADE", u"FRAPPER AVEC UNE ARME"},
    {1461, u"THROW THE WEAPON YOU HOLD", u"LANCER L'ARME EN MAIN"},
    {1462, u"LET GO OF YOUR WEAPON", u"POSER SON ARME"},
    {1463, u"FINISH AN ENEMY ON THE FLOOR", u"ACHEVER UN ENNEMI \u00c0 TERRE"},
    {1464, u"THE POINTER SHOWS YOUR AIM", u"LE POINTEUR MONTRE LA VIS\u00c9E"},
    {1465, u"FINISH THEM WITH YOUR WEAPON", u"ACHEVER AVEC SON ARME"},
    {1466, u"SWING ONE INTO SOMEONE", u"POUSSEZ-LA SUR QUELQU'UN"},
    {1468, u"STOP THE GAME A WHILE", u"ARR\u00caTER LE JEU UN MOMENT"},
    {1469, u"ENTER, THEN THE NEW KEYS", u"ENTR\u00c9E, PUIS LES TOUCHES"},
    // The heads-up display: the weapon line, the score box, the death box and restart prompt, the level-clear
    // lines, the hints (pad, then keyboard).
    {1470, u" ROUNDS", u" BALLES"},
    {1471, u"NO GUN", u"PAS D'ARME"},
    {1472, u"THROWS LEFT", u"LANCERS RESTANTS"},
    {1473, u"NOTHING LEFT", u"PLUS RIEN"},
    {1474, u" PTS", u" PTS"},
    {1475, u"CLEARED:", u"NETTOY\u00c9 :"},
    {1476, u"LEVEL CLEAR", u"NIVEAU TERMIN\u00c9"},
    {1477, u"GET TO THE CAR", u"RETOUR \u00c0 LA VOITURE"},
    {1478, u"GET TO THE CAR", u"RETOUR \u00c0 LA VOITURE"},
    {1479, u"YOU ARE DEAD", u"VOUS \u00caTES MORT"},
    {1480, u"TO RESTART", u"POUR RECOMMENCER"},
    {1481, u"RESTART BUTTON TO RETRY", u"BOUTON RECOMMENCER"},
    {1482, u"LEFT STICK TO WALK", u"STICK GAUCHE POUR MARCHER"},
    {1483, u"W, A, S, D TO WALK", u"W, A, S, D POUR MARCHER"},
    {1484, u"X TO PICK UP", u"X POUR RAMASSER"},
    {1485, u"RIGHT BUTTON TO PICK UP", u"BOUTON DROIT POUR RAMASSER"},
    {1486, u"LEFT TRIGGER TO THROW", u"G\u00c2CHETTE GAUCHE POUR LANCER"},
    {1487, u"HOLD RIGHT BUTTON TO THROW", u"GARDER LE BOUTON DROIT POUR LANCER"},
    {1488, u"A TO FINISH THEM", u"A POUR ACHEVER"},
    {1489, u"SPACE TO FINISH THEM", u"ESPACE POUR ACHEVER"},
    {1495, u"LEVEL CLEAR", u"NIVEAU TERMIN\u00c9"},
    {1496, u"GET TO THE CAR", u"RETOUR \u00c0 LA VOITURE"},
    // The title menu's pages.
    {1497, u"NEW GAME", u"NOUVELLE PARTIE"},
    {1498, u"CHAPTERS", u"CHAPITRES"},
    {1499, u"ALL CHAPTERS", u"TOUS LES CHAPITRES"},
    {1500, u"OPTIONS", u"OPTIONS"},
    {1505, u"CONTROLS", u"COMMANDES"},
    {1506, u"VOLUME", u"VOLUME"},
    {1509, u"MUSIC", u"MUSIQUE"},
    // The pop-up over a cleared floor; the pause menu's items.
    {1513, u"FLOOR CLEAR", u"\u00c9TAGE NETTOY\u00c9"},
    {1514, u"RESUME", u"REPRENDRE"},
    {1515, u"MINI-GAME", u"MINI-JEU"},
    {1516, u"QUIT", u"QUITTER"},
    // Statistics lines that kills and hits add, listed by the results screen (and in the score pop-ups). The results
    // screen titles the player by counting each in the level's statistics, so none holds another.
    {1517, u"FINISHER", u"COUP DE GR\u00c2CE"},
    {1518, u"LONG SHOT", u"TIR DE LOIN"},
    {1519, u"DOUBLE KILL", u"DOUBL\u00c9"},
    {1520, u"TRIPLE KILL", u"TRIPL\u00c9"},
    {1521, u"QUADRUPLE KILL", u"QUADRUPL\u00c9"},
    {1522, u"RAMPAGE", u"CARNAGE"},
    {1523, u"HIT BY A THROW", u"TOUCH\u00c9 PAR UN LANCER"},
    {1524, u"MESSY THROW", u"LANCER SANGLANT"},
    {1525, u"QUICK HANDS", u"MAINS RAPIDES"},
    {1526, u"X COMBO", u"X COMBO"},
    {1543, u"DOOR SLAM", u"COUP DE PORTE"},
    {1544, u"EXECUTION", u"EX\u00c9CUTION"},
    {1545, u"THROUGH GLASS", u"\u00c0 TRAVERS LA VITRE"},
    // The results screen's titles for the player, by the statistics (1563 when no rule holds).
    {1548, u"THE BRAWLER", u"LE BAGARREUR"},
    {1549, u"THE HUNTER", u"LE CHASSEUR"},
    {1550, u"THE WRECKER", u"LE CASSEUR"},
    {1551, u"NO MERCY", u"SANS PITI\u00c9"},
    {1552, u"THE BUTCHER", u"LE BOUCHER"},
    {1553, u"THE MARKSMAN", u"LE TIREUR D'\u00c9LITE"},
    {1554, u"THE STORM", u"LA TEMP\u00caTE"},
    {1555, u"THE GLAZIER", u"LE VITRIER"},
    {1556, u"THE PITCHER", u"LE LANCEUR"},
    {1557, u"THE DOORMAN", u"LE PORTIER"},
    {1558, u"THE EXECUTIONER", u"LE BOURREAU"},
    {1559, u"THE CLOSER", u"LE FINISSEUR"},
    {1560, u"THE REAPER", u"LA FAUCHEUSE"},
    {1561, u"THE SNIPER", u"LE SNIPER"},
    {1562, u"ONE AT A TIME", u"UN \u00c0 LA FOIS"},
    {1563, u"THE VISITOR", u"LE VISITEUR"},
    // The chapter panel's two ways into a chapter and their caption.
    {1568, u"LEVEL ONLY", u"NIVEAU SEUL"},
    {1569, u"FULL CHAPTER", u"CHAPITRE ENTIER"},
    {1573, u"TIME", u"TEMPS"},
    {1577, u"ONE ROOM OF OUR OWN", u"UNE SALLE BIEN \u00c0 NOUS"},
    {1604, u"PAUSED", u"PAUSE"},
    {1605, u"BEST", u"RECORD"},
    {1606, u"GRADE", u"NOTE"},
    {1607, u"PLAY", u"JOUER"},
    // The title screen's caption while its menu cannot be drawn.
    {1611, u"TARVOCK ZELBO", u"TARVOCK ZELBO"},
    // The arrow keys' names in the options' movement keys.
    {1619, u"UP", u"HAUT"},
    {1620, u"DOWN", u"BAS"},
    {1621, u"LEFT", u"GAUCHE"},
    {1622, u"RIGHT", u"DROITE"},
    // The results screen's blocks.
    {1647, u"LEVEL", u"NIVEAU"},
    {1649, u"SCORE", u"SCORE"},
    {1650, u"YOU ARE", u"VOUS \u00caTES"},
    {1664, u"CREDITS", u"CR\u00c9DITS"},
    {1753, u"SYNC SAVES", u"SYNCHRONISER"},
    {1815, u"EXTRAS", u"BONUS"},
    // The options' controls on the pad; the pad's names of the attack, throw, aim and lock controls.
    {1835, u"LOOK AHEAD", u"REGARDER LOIN"},
    {1836, u"LOCK ON", u"VERROUILLER"},
    {1838, u"IT DRIVES YOU OUT", u"ELLE VOUS EMM\u00c8NE"},
    {1839, u"LEFT STICK", u"STICK GAUCHE"},
    {1840, u"A", u"A"},
    {1841, u"X", u"X"},
    {1842, u"LEFT TRIGGER", u"G\u00c2CHETTE GAUCHE"},
    {1843, u"RIGHT STICK", u"STICK DROIT"},
    {1844, u"LEFT TRIGGER", u"G\u00c2CHETTE GAUCHE"},
    {1845, u"START", u"START"},
    {1846, u"RIGHT STICK", u"STICK DROIT"},
    {1847, u"RIGHT TRIGGER", u"G\u00c2CHETTE DROITE"},
    {1861, u"HOLD SHIFT", u"GARDER MAJ"},
    {1862, u"MIDDLE MOUSE BUTTON", u"BOUTON DU MILIEU"},
    {1863, u"%LEVEL_NAME%, WEARING %MASK_NAME%", u"%LEVEL_NAME%, AVEC %MASK_NAME%"},
    {1866, u"A NEW BEST ON %LEVEL_NAME%: %POINTS% PTS", u"NOUVEAU RECORD SUR %LEVEL_NAME% : %POINTS% PTS"},
    {1869, u"LEADERBOARDS", u"CLASSEMENTS"},
    {1871, u"DISPLAY SCALE", u"TAILLE DE L'IMAGE"},
    {1882, u"RESTART LEVEL", u"RECOMMENCER"},
    {1888, u"RIGHT SHOULDER", u"G\u00c2CHETTE HAUTE DROITE"},
    {1891, u"LEFT SHOULDER", u"G\u00c2CHETTE HAUTE GAUCHE"},
};
// clang-format on

// The chapters: the first is the demo's level, the others have none.
constexpr int32_t kChapterTitles = 1270, kChapterSubtitles = 1292, kChapterCount = 22;
const char16_t* const kChapterNumbers[kChapterCount][2] = {
    {u"ONE", u"UN"},        {u"TWO", u"DEUX"},          {u"THREE", u"TROIS"},       {u"FOUR", u"QUATRE"},
    {u"FIVE", u"CINQ"},     {u"SIX", u"SIX"},           {u"SEVEN", u"SEPT"},        {u"EIGHT", u"HUIT"},
    {u"NINE", u"NEUF"},     {u"TEN", u"DIX"},           {u"ELEVEN", u"ONZE"},       {u"TWELVE", u"DOUZE"},
    {u"THIRTEEN", u"TREIZE"}, {u"FOURTEEN", u"QUATORZE"}, {u"FIFTEEN", u"QUINZE"},  {u"SIXTEEN", u"SEIZE"},
    {u"SEVENTEEN", u"DIX-SEPT"}, {u"EIGHTEEN", u"DIX-HUIT"}, {u"NINETEEN", u"DIX-NEUF"}, {u"TWENTY", u"VINGT"},
    {u"TWENTY-ONE", u"VINGT ET UN"}, {u"TWENTY-TWO", u"VINGT-DEUX"},
};

// The masks: names 1217 + n (n below 26) and 1883, descriptions 1243 + n and 1884. The first is the one a new game
// has; the demo unlocks no other.
constexpr int32_t kMaskNames = 1217, kMaskDescriptions = 1243, kLastMaskName = 1883, kLastMaskDescription = 1884;
const char16_t* const kMaskNamesText[27][2] = {
    {u"THE PLAIN MASK", u"LE MASQUE SIMPLE"},     {u"THE RED MASK", u"LE MASQUE ROUGE"},
    {u"THE BLUE MASK", u"LE MASQUE BLEU"},        {u"THE GREEN MASK", u"LE MASQUE VERT"},
    {u"THE YELLOW MASK", u"LE MASQUE JAUNE"},     {u"THE ORANGE MASK", u"LE MASQUE ORANGE"},
    {u"THE PURPLE MASK", u"LE MASQUE VIOLET"},    {u"THE PINK MASK", u"LE MASQUE ROSE"},
    {u"THE WHITE MASK", u"LE MASQUE BLANC"},      {u"THE BLACK MASK", u"LE MASQUE NOIR"},
    {u"THE GREY MASK", u"LE MASQUE GRIS"},        {u"THE GOLD MASK", u"LE MASQUE DOR\u00c9"},
    {u"THE SILVER MASK", u"LE MASQUE ARGENT\u00c9"}, {u"THE STRIPED MASK", u"LE MASQUE RAY\u00c9"},
    {u"THE SPOTTED MASK", u"LE MASQUE TACHET\u00c9"}, {u"THE CHECKED MASK", u"LE MASQUE \u00c0 CARREAUX"},
    {u"THE CRACKED MASK", u"LE MASQUE F\u00caL\u00c9"}, {u"THE PAINTED MASK", u"LE MASQUE PEINT"},
    {u"THE PAPER MASK", u"LE MASQUE EN PAPIER"},  {u"THE WOODEN MASK", u"LE MASQUE EN BOIS"},
    {u"THE IRON MASK", u"LE MASQUE DE FER"},      {u"THE GLASS MASK", u"LE MASQUE DE VERRE"},
    {u"THE CLOTH MASK", u"LE MASQUE EN TISSU"},   {u"THE LEATHER MASK", u"LE MASQUE EN CUIR"},
    {u"THE STONE MASK", u"LE MASQUE DE PIERRE"},  {u"THE COPPER MASK", u"LE MASQUE DE CUIVRE"},
    {u"THE BONE MASK", u"LE MASQUE EN OS"},
};

std::vector<Text> build()
{
    std::vector<Text> texts;
    const auto add = [&texts](int32_t id, const char16_t* english, const char16_t* french) {
        texts.push_back({id, english, french ? french : u""});
    };
    const auto addJoined = [&texts](int32_t id, const std::u16string& english, const std::u16string& french) {
        texts.push_back({id, english, french});
    };
    for (const Entry& entry : kTexts)
        add(entry.id, entry.english, entry.french);
    for (int32_t n = 0; n < kChapterCount; ++n) {
        if (n == 0)
            add(kChapterTitles, u"THE DEMO LEVEL", u"LE NIVEAU DE D\u00c9MO");
        else
            add(kChapterTitles + n, u"NOT IN THIS DEMO", u"PAS DANS CETTE D\u00c9MO");
        addJoined(kChapterSubtitles + n, std::u16string(u"PART ") + kChapterNumbers[n][0],
                  std::u16string(u"PARTIE ") + kChapterNumbers[n][1]);
    }
    for (int32_t n = 0; n < 27; ++n) {
        const int32_t name = n < 26 ? kMaskNames + n : kLastMaskName;
        const int32_t description = n < 26 ? kMaskDescriptions + n : kLastMaskDescription;
        add(name, kMaskNamesText[n][0], kMaskNamesText[n][1]);
        if (n == 0)
            add(description, u"WORN FROM THE START", u"PORT\u00c9 D\u00c8S LE D\u00c9BUT");
        else
            add(description, u"NOT IN THIS DEMO", u"PAS DANS CETTE D\u00c9MO");
    }
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.id < b.id; });
    return texts;
}

} // namespace

const std::vector<Text>& Texts()
{
    static const std::vector<Text> texts = build();
    return texts;
}

} // namespace GameTool::DemoTexts
