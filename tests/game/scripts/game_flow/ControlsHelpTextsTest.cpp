/*
 * Tests the texts of the controls help in the options menu. A fixture supplies numbered texts and
 * the sprites, sets the gamepad mode and one menu value, runs scr_setup_options_texts and compares
 * the four arrays it leaves on the menu instance with a table of seventeen expected entries. The
 * base fixture replaces the placeholder filler with a fake that wraps its input in angle brackets,
 * and a derived fixture keeps the real one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/ControlsHelpTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using gml::Global;

constexpr int32_t kOptionsMenu = 198; // no resource constant names it
constexpr int32_t kEntries = 17;

// What each entry shows, as fixture texts ("T<id>"); "" is the empty text.
struct Shown {
    const char* action;
    const char* pad;
    const char* key;
    const char* hint;
    int32_t picture;
};
// Entries 6 and 7 take their ids in swapped order, T1416 before T1415, so ids cannot be derived by
// counting up. The hints of entries 0 and 16 depend on the mode, which is why ExpectEntries takes
// them as arguments.
const Shown kShown[kEntries] = {
    {"T1411", "T1839", "T1441", "T1469", 1},
    {"T1835", "T1846", "T1861", "", 57},
    {"T1836", "%LOCK_CONTROL%", "T1862", "", 34},
    {"T1412", "T1841", "T1442", "T1456", 1},
    {"T1413", "%ATTACK_CONTROL%", "T1443", "T1457", 133},
    {"T1414", "%THROW_CONTROL%", "T1444", "T1458", 1},
    {"T1416", "%ATTACK_CONTROL%", "T1446", "T1460", 87},
    {"T1415", "%ATTACK_CONTROL%", "T1445", "T1459", 41},
    {"T1417", "%THROW_CONTROL%", "T1447", "T1461", 109},
    {"T1418", "T1841", "T1448", "T1462", 19},
    {"T1419", "T1840", "T1449", "T1463", 145},
    {"T1420", "%AIM_CONTROL%", "T1450", "T1464", 1},
    {"T1421", "T1840", "T1451", "T1465", 330},
    {"T1422", "T1840", "T1452", "T1466", 1},
    {"T1423", "T1840", "T1453", "T1838", 1},
    {"T1424", "T1845", "T1454", "T1468", 1},
    {"T1425", "T1840", "T1455", "T1469", 1},
};

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The options menu as a plain instance, every text of the table, the pictures; the placeholder filler faked so
// that its part shows: it marks each text it was given with "<>".
class ControlsHelp : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(kOptionsMenu);
        // The ranges cover the ids named in kShown; 1888 and 1891 are needed only when the real
        // filler puts in the lock control's name.
        for (int32_t id = 1411; id <= 1469; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        for (int32_t id = 1835; id <= 1862; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        for (int32_t id : {1888, 1891})
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        for (int32_t sprite : {1, 19, 34, 41, 57, 87, 109, 133, 145, 330})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 4, 4, 1, 0, 0});
        world.Room(gml::res::rm_13, 64, 64);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(kOptionsMenu, kind);
        Frame();
        self = Create(kOptionsMenu)->instance;
        // SetUp runs after construction, so this virtual call reaches a derived fixture's answer;
        // in the constructor it would not.
        if (!FakesFiller())
            return;
        FakeStub("scr_fill_control_placeholders", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto args) {
            return gml::GMLVarHandle(u"<" + *args.begin()->ToString() + u">");
        });
    }
    virtual bool FakesFiller() const { return true; }
    std::u16string Text(int32_t slot, int32_t k)
    {
        const std::u16string* text = gml::Var(self, slot).Index(k).ToString();
        return text ? *text : u"(not a text)";
    }
    void FillTexts(int32_t mode, int32_t value600 = 0)
    {
        // Both globals are written first because the script picks texts by them; value600 goes
        // back to 0 unless a test passes one, so nothing carries over from an earlier call.
        Global(gml::kGlobal_gamepad_mode) = mode;
        Global(gml::kGlobal_menu_value_600) = value600;
        gml::scr_setup_options_texts(self, self);
    }
    // Every entry as the table shows it for the mode, but for the exceptions the test states.
    void ExpectEntries(bool pad, const std::u16string& hint0, const std::u16string& hint16)
    {
        for (int32_t k = 0; k < kEntries; ++k) {
            SCOPED_TRACE("entry " + std::to_string(k));
            EXPECT_EQ(Text(gml::kSlot_option_texts, k), Wide(kShown[k].action));
            // The brackets prove that the control text went through the filler, for plain ids as
            // well as placeholders. Actions and hints are expected without brackets, so they must
            // not go through it.
            EXPECT_EQ(Text(gml::kSlot_game_array_159, k), u"<" + Wide(pad ? kShown[k].pad : kShown[k].key) + u">");
            const std::u16string hint = k == 0 ? hint0 : k == 16 ? hint16 : Wide(kShown[k].hint);
            EXPECT_EQ(Text(gml::kSlot_game_array_222, k), hint);
            EXPECT_EQ(gml::Var(self, gml::kSlot_portrait_sprite).Index(k).ToInt(), kShown[k].picture);
        }
    }

    gml::GMLObjectInstance* self = nullptr;
};

TEST_F(ControlsHelp, TheTableHoldsSeventeenEntries)
{
    EXPECT_EQ(gml::ControlsHelpEntries().size(), size_t(kEntries));
}

TEST_F(ControlsHelp, KeyboardShowsTheKeyTextsAndBothModeHints)
{
    FillTexts(0);
    ExpectEntries(false, u"T1469", u"T1469");
    EXPECT_EQ(gml::Var(self, gml::kSlot_scene_value_175).ToReal(), 0);
}

TEST_F(ControlsHelp, GamepadShowsThePadControlsAndDropsBothModeHints)
{
    FillTexts(1);
    ExpectEntries(true, u"", u"");
    EXPECT_EQ(gml::Var(self, gml::kSlot_scene_value_175).ToReal(), 1);
}

TEST_F(ControlsHelp, ModeTwoCountsAsTheGamepadButEntryZeroKeepsItsHint)
{
    // Mode 2 gives the pad column like mode 1, yet the hint of entry 0 is dropped only in mode 1,
    // while that of entry 16 is dropped in both.
    FillTexts(2);
    ExpectEntries(true, u"T1469", u"");
    EXPECT_EQ(gml::Var(self, gml::kSlot_scene_value_175).ToReal(), 2);
}

TEST_F(ControlsHelp, EntryThreeTakesItsPadControlByMenuValue600)
{
    // With 11 the pad control of entry 3 becomes T1840; with 12, as with 0, it is the T1841 of the
    // table. The keyboard text ignores the 11.
    FillTexts(1, 11);
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 3), u"<T1840>");
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 9), u"<T1841>") << "only entry 3 follows the value";
    FillTexts(1, 12);
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 3), u"<T1841>");
    FillTexts(0, 11);
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 3), u"<T1442>");
}

TEST_F(ControlsHelp, SwitchingTheModeRebuildsEveryArray)
{
    // The hints of entries 0 and 16 are filled for the keyboard and empty for the gamepad, so a
    // run that skipped empty texts would leave old ones behind on the second switch.
    FillTexts(1);
    FillTexts(0);
    ExpectEntries(false, u"T1469", u"T1469");
    FillTexts(1);
    ExpectEntries(true, u"", u"");
}

// The real filler: the gamepad's placeholders take the names of the layout.
class ControlsHelpFilled : public ControlsHelp {
protected:
    bool FakesFiller() const override { return false; }
};

TEST_F(ControlsHelpFilled, TheGamepadsLockAndAimShowTheLayoutsNames)
{
    Global(gml::kGlobal_screen_value_627) = 1;
    Global(gml::kGlobal_screen_flag_759) = 0;
    FillTexts(1);
    // Entries 2, 11, 5 and 4 hold the lock, aim, throw and attack placeholders. Changing
    // screen_flag_759 from 0 to 1 moves lock from T1888 to T1891 and aim from T1843 to T1844, the
    // text that throw had before.
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 2), u"T1888");
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 11), u"T1843");
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 5), u"T1844");
    Global(gml::kGlobal_screen_flag_759) = 1;
    FillTexts(1);
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 2), u"T1891");
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 11), u"T1844");
    EXPECT_EQ(Text(gml::kSlot_game_array_159, 4), u"T1842");
    FillTexts(0);
    // The keyboard texts hold no placeholder, so a percent sign here would be one left over from
    // the gamepad run.
    for (int32_t k = 0; k < kEntries; ++k)
        EXPECT_EQ(Text(gml::kSlot_game_array_159, k).find(u'%'), std::u16string::npos) << "entry " << k;
}

} // namespace
