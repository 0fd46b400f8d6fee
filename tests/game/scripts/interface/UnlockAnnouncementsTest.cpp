#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/LockOnSounds.h"
#include "game/scripts/interface/UnlockAnnouncements.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace {

namespace announcetest {

using gml::Global;
using gml::GMLObjectInstance;
using Lines = std::vector<std::string>;
using Messages16 = std::vector<std::u16string>;

// Neither screen has a resource constant (no code names it): their indices as the object list gives them.
constexpr int32_t kMaskScreen = 163;
constexpr int32_t kRewardScreen = 778;
constexpr int32_t kRabbit = 7;

Messages16 s_messages;

// Both screens as plain instances, sound 45, the announcement texts, the mask names ("T<id>", mask 7 "Rabbit")
// and the weapon names ("T<id>"). The messages handed on are kept; the two set checks record their calls.
class AnnouncementWorld : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(kMaskScreen).Object(kRewardScreen);
        world.Sound(gml::res::snd_45, "snd_45");
        world.Text(1864, u"Unlocked: %MASK_NAME%", u"%MASK_NAME%").Text(1865, u"New weapon: %WEAPON_NAME%", u"");
        for (int32_t id = 1217; id <= 1242; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        world.Text(1217 + kRabbit, u"Rabbit", u"Hase");
        for (int32_t id = gml::kFirstWeaponNameText; id < gml::kFirstWeaponNameText + gml::kWeaponNameCount; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        world.Room(gml::res::rm_3, 320, 180);
        Build(world);
        for (int32_t object : {kMaskScreen, kRewardScreen}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        }
        Frame();
        SoundLog().Take();
        s_messages.clear();
        gml::ExtensionHooks().showMessage = [](const std::u16string& text) { s_messages.push_back(text); };
        for (const char* check : {"scr_check_achievement_zoo_keeper", "scr_check_achievement_new_friends"}) {
            FakeStub(check, [this, check](GMLObjectInstance*, GMLObjectInstance*, auto) {
                checks.push_back(check);
                return gml::GMLVarHandle();
            });
        }
    }

    GMLObjectInstance* Make(int32_t object)
    {
        gml::InstanceRecord* record = Create(object, 0, 0);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }

    std::vector<std::string> checks;
};

// ---- the masks picked up in the level ----------------------------------------------------------------------------

class MaskAnnouncements : public AnnouncementWorld {
protected:
    void SetUp() override
    {
        AnnouncementWorld::SetUp();
        screen = Make(kMaskScreen);
        gml::Var(screen, gml::kSlot_mode) = 0;
        gml::Var(screen, gml::kSlot_menu_value_211) = 0;
        gml::Var(screen, gml::kSlot_menu_counter_146) = 0;
        gml::Var(screen, gml::kSlot_scene_flag_258) = 0;
        gml::Var(screen, gml::kSlot_menu_locked) = 0;
        PickedUp({});
    }
    void PickedUp(const std::vector<int32_t>& masks)
    {
        for (size_t k = 0; k < masks.size(); ++k)
            Global(gml::kGlobal_hud_array_607).Index(int32_t(k)) = masks[k];
        Global(gml::kGlobal_hud_counter_587) = int32_t(masks.size());
    }
    void Confirm() { gml::scr_show_next_unlocked_mask(screen, screen); }

    GMLObjectInstance* screen = nullptr;
};

// The first confirmation only arms the screen; with nothing picked up the next one checks the set and leaves.
TEST_F(MaskAnnouncements, AnEmptyListArmsThenChecksAndLocks)
{
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_mode), 1);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    EXPECT_TRUE(checks.empty());
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(checks, std::vector<std::string>{"scr_check_achievement_zoo_keeper"});
    EXPECT_TRUE(s_messages.empty());
}

// One entry per confirmation in pick-up order, a mask picked up twice announced twice; then the set check.
TEST_F(MaskAnnouncements, EachPickUpIsAnnouncedInOrder)
{
    PickedUp({kRabbit, 3, kRabbit});
    gml::Var(screen, gml::kSlot_mode) = 1;
    for (int32_t k = 1; k <= 3; ++k) {
        Confirm();
        EXPECT_EQ(Real(screen, gml::kSlot_menu_counter_146), k);
        EXPECT_EQ(Real(screen, gml::kSlot_scene_flag_258), 1);
        gml::Var(screen, gml::kSlot_scene_flag_258) = 0;
    }
    EXPECT_EQ(Global(gml::kGlobal_menu_amount_146).ToInt(), kRabbit);
    EXPECT_EQ(s_messages, (Messages16{u"Unlocked: Rabbit", u"Unlocked: T1220", u"Unlocked: Rabbit"}));
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(checks, std::vector<std::string>{"scr_check_achievement_zoo_keeper"});
    EXPECT_TRUE(SoundLog().Take().empty());
}

// While the screen holds menu_value_211 the confirmations are ignored, the empty list's end included.
TEST_F(MaskAnnouncements, IgnoredWhileTheScreenHoldsIt)
{
    gml::Var(screen, gml::kSlot_mode) = 1;
    gml::Var(screen, gml::kSlot_menu_value_211) = 1;
    Confirm();
    PickedUp({kRabbit});
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_counter_146), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    EXPECT_TRUE(s_messages.empty());
    EXPECT_TRUE(checks.empty());
}

// ---- the weapons of the reward screen ------------------------------------------------------------------------

std::u16string WeaponText(int32_t weapon)
{
    return u"New weapon: " + flowtest::FixtureText(gml::kFirstWeaponNameText + weapon);
}
std::string Sound45() { return "sound play 45 snd_45 gain 1"; }

class WeaponAnnouncements : public AnnouncementWorld {
protected:
    void SetUp() override
    {
        AnnouncementWorld::SetUp();
        screen = Make(kRewardScreen);
        gml::Var(screen, gml::kSlot_mode) = 0;
        gml::Var(screen, gml::kSlot_line_index) = 9;
        gml::Var(screen, gml::kSlot_speed_factor) = 0;
        gml::Var(screen, gml::kSlot_scene_flag_258) = 0;
        gml::Var(screen, gml::kSlot_menu_locked) = 0;
        for (int32_t i = 0; i < 16; ++i)
            Global(gml::kGlobal_ach_new_friends_progress).Index(i) = 0;
    }
    void Confirm() { gml::scr_show_next_unlocked_weapon(screen, screen); }
    // The screen has presented the last announcement: its flag cleared and its speed raised.
    void Presented()
    {
        gml::Var(screen, gml::kSlot_scene_flag_258) = 0;
        gml::Var(screen, gml::kSlot_speed_factor) = 1;
    }
    std::vector<int32_t> Flags() const
    {
        std::vector<int32_t> flags;
        for (int32_t i = 0; i < 16; ++i)
            flags.push_back(Global(gml::kGlobal_ach_new_friends_progress).Index(i).ToInt());
        return flags;
    }

    GMLObjectInstance* screen = nullptr;
};

// One weapon: the first confirmation announces it without a sound, the second leaves.
TEST_F(WeaponAnnouncements, OneWeaponThenLock)
{
    Global(gml::kGlobal_screen_timer_227) = 1;
    Confirm();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 0);
    EXPECT_EQ(Real(screen, gml::kSlot_mode), 1);
    EXPECT_EQ(s_messages, Messages16{WeaponText(9)});
    EXPECT_EQ(Flags(), (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "weapon 9 is element 2";
    EXPECT_EQ(checks, std::vector<std::string>{"scr_check_achievement_new_friends"});
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 0);
    Presented();
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(s_messages.size(), 1u);
    EXPECT_EQ(checks.size(), 1u);
    EXPECT_TRUE(SoundLog().Take().empty());
}

// Three weapons: each later one waits for the screen (flag cleared, speed at 1), comes with sound 45 and the next
// weapon index, and checks the set each time.
TEST_F(WeaponAnnouncements, LaterWeaponsWaitForTheScreen)
{
    Global(gml::kGlobal_screen_timer_227) = 3;
    Confirm();
    gml::Var(screen, gml::kSlot_speed_factor) = 1;
    gml::Var(screen, gml::kSlot_scene_flag_258) = 1; // still presenting
    Confirm();
    gml::Var(screen, gml::kSlot_scene_flag_258) = 0;
    gml::Var(screen, gml::kSlot_speed_factor) = 0.9;
    Confirm();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 2) << "both waits ignored";
    EXPECT_EQ(s_messages.size(), 1u);
    EXPECT_TRUE(SoundLog().Take().empty());

    Presented();
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 10);
    EXPECT_EQ(Real(screen, gml::kSlot_scene_flag_258), 1);
    Presented();
    Confirm();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 0);
    EXPECT_EQ(s_messages, (Messages16{WeaponText(9), WeaponText(10), WeaponText(11)}));
    EXPECT_EQ(SoundLog().Take(), (Lines{Sound45(), Sound45()}));
    EXPECT_EQ(Flags(), (std::vector<int32_t>{0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(checks.size(), 3u);
    Presented();
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1);
}

// Mended: a later weapon is the next one not yet met (the game's +1 set a met weapon's flag again and lost the
// unlock); the search stops at weapon 22.
TEST_F(WeaponAnnouncements, ALaterWeaponPassesThoseAlreadyMet)
{
    Global(gml::kGlobal_screen_timer_227) = 3;
    Global(gml::kGlobal_ach_new_friends_progress).Index(3) = 1; // weapon 10
    Global(gml::kGlobal_ach_new_friends_progress).Index(4) = 1; // weapon 11
    Confirm();
    Presented();
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 12);
    EXPECT_EQ(s_messages, (Messages16{WeaponText(9), WeaponText(12)}));
    EXPECT_EQ(Flags(), (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    gml::Var(screen, gml::kSlot_line_index) = 21;
    Global(gml::kGlobal_ach_new_friends_progress).Index(15) = 1; // weapon 22, the last
    Presented();
    Confirm();
    EXPECT_EQ(Real(screen, gml::kSlot_line_index), 22) << "never past the last weapon";
}

// Kept: a weapon index below 7 reaches an element the runtime detaches; the flags stay as they were.
TEST_F(WeaponAnnouncements, AWeaponBelowTheSetTouchesNoFlag)
{
    Global(gml::kGlobal_screen_timer_227) = 1;
    gml::Var(screen, gml::kSlot_line_index) = 2;
    Confirm();
    EXPECT_EQ(Flags(), std::vector<int32_t>(16, 0));
    EXPECT_EQ(s_messages, Messages16{WeaponText(2)});
    EXPECT_EQ(checks.size(), 1u);
}

} // namespace announcetest

} // namespace
