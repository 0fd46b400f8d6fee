/*
 * Checks the lock-on and lock-off sounds by the lines they leave in the sound log, and the weapon
 * names by the fixture text each id should give. Each test builds the world first, then makes an
 * enemy to pass as both instances of the script call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/LockOnSounds.h"
#include "game/tables/GameGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/KitSoundLog.h"

namespace {

using flowtest::FixtureText;
using gml::GMLVarHandle;
using gml::Global;

class LockSounds : public flowtest::FlowWorld {};

TEST_F(LockSounds, LockOnNeedsALiveTargetLockOffPlaysAlways)
{
    BuildWorld();
    gml::GMLObjectInstance* target = Make(gml::res::obj_enemy_28);
    Global(gml::kGlobal_lock_target) = target;
    gml::scr_play_lock_on_sound(target, target);
    // Take() also empties the log, so the next check sees only what was played after this one.
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 71 snd_71 gain 1"});

    Global(gml::kGlobal_lock_target) = -1234; // no target
    gml::scr_play_lock_on_sound(target, target);
    EXPECT_TRUE(SoundLog().Take().empty());
    // The target is still -1234 here, which shows that the lock-off sound does not depend on it.
    gml::scr_play_lock_off_sound(target, target);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 72 snd_72 gain 1"});
}

struct NameCase {
    const char* name;
    // A function, not a value: the handle is made when the test body calls it, after BuildWorld,
    // not while the cases are registered.
    GMLVarHandle (*weapon)();
    int32_t text; // 0: the empty text
};

class WeaponName : public flowtest::FlowWorld, public testing::WithParamInterface<NameCase> {};

TEST_P(WeaponName, IsTheTextOfItsIdOrEmpty)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
    const GMLVarHandle name = gml::scr_weapon_name(self, self, GetParam().weapon());
    // ASSERT ends the test on another type, before the next line dereferences ToString().
    ASSERT_EQ(name.GetType(), gml::eGMLVarType_String);
    EXPECT_TRUE(*name.ToString() == (GetParam().text ? FixtureText(GetParam().text) : u""));
}

// Ids 0 to 22 expect text 1369 + id, so 22 gives 1391 and 3.0 gives 1372; 23, -1 and 2.5 match no
// weapon. The string "12" is not parsed: it expects 1369, not 1381. Case names become part of the
// test name, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponName,
    testing::Values(NameCase{"Weapon0", [] { return GMLVarHandle(0); }, 1369},
                    NameCase{"Weapon22", [] { return GMLVarHandle(22); }, 1391},
                    NameCase{"Weapon23", [] { return GMLVarHandle(23); }, 0},
                    NameCase{"WeaponMinus1", [] { return GMLVarHandle(-1); }, 0},
                    NameCase{"Real3", [] { return GMLVarHandle(3.0); }, 1372},
                    NameCase{"Real2Point5", [] { return GMLVarHandle(2.5); }, 0},
                    NameCase{"TextIsWeapon0", [] { return GMLVarHandle(u"12"); }, 1369},
                    NameCase{"UndefinedIsWeapon0", [] { return GMLVarHandle(); }, 1369}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

} // namespace
