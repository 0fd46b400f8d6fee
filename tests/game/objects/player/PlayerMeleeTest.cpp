#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "game/objects/player/ObjPlayerVariant694.h"
#include "game/objects/player/PlayerMelee.h"
#include "gml/builtins/values/GMLLists.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// The player at (24, 24) facing right: its body (8 x 8) lunges to x 36, then 48. A window in the next cell
// (32..48) meets the first lunge, an enemy in the cell after it (48..64) the second.
const std::vector<std::string> kSwingArt = {".....", ".PWE.", "....."};
const std::vector<std::string> kKillArt = {".....", ".P.E.", "....."};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : ", ") + line;
    return joined;
}

void Step(gml::GMLObjectInstance* player)
{
    if (player->GetVariable(gml::kSlot_object_index)->ToInt() == kVariant694)
        gml::obj_player_variant_694_step(player, player);
    else
        gml::obj_player_step(player, player);
}

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ---- Groups: which sweeps a body sprite starts ----

struct GroupCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t mask;
    const char* calls; // the fakes' calls: the "Windows" statistic, the line test, the knock-down resistance
    int32_t shake;     // the last window break's: 4 in group 1, 2 in groups 2 and 3, 0 for none
};

class PlayerGroups : public MeleeWorld, public testing::WithParamInterface<GroupCase> {};

// The enemy's line is blocked, so a lethal sweep only marks it active. It resists a knock-down, and its
// resistance check puts a fresh window in place, which only a later sweep (group 3) can break.
TEST_P(PlayerGroups, TheBodySpriteStartsItsSweepsInOrder)
{
    const GroupCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(kSwingArt);
    m_blocked.insert(First(obj_enemy_28));
    FakeStub("scr_enemy_resists_knockdown", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        m_calls.push_back("resists");
        if (InstancesOf(obj_window_55).empty())
            Create(obj_window_55, Centre(2), Centre(1));
        return gml::GMLVarHandle(1);
    });
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_screen_shake) = 0;
    Slot(player, gml::kSlot_sprite_index) = *c.sprite;
    ScriptRandom(Halves(2 * 49)); // the shards and glass sound of two windows at most
    Step(player);
    DrainRandom();
    EXPECT_EQ(Joined(m_calls), c.calls);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), c.shake);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24) << "back where the walk left it";
}

INSTANTIATE_TEST_SUITE_P(
    ObjPlayer, PlayerGroups,
    testing::Values(
        GroupCase{"Mask2Sprite133RunsOneTwoThree", &gml::spr_133, 2,
                  "stat Windows, line 28 (56, 24), resists, stat Windows", 2},
        GroupCase{"Sprite133WithoutMask2KnocksDownThenBreaks", &gml::spr_133, 0, "stat Windows, resists, stat Windows",
                  2},
        GroupCase{"Sprite1101KnocksDownThenBreaks", &gml::spr_1101, 0, "stat Windows, resists, stat Windows", 2},
        GroupCase{"Sprite281KnocksDownOnly", &gml::spr_281, 0, "stat Windows, resists", 2},
        GroupCase{"Sprite4Kills", &gml::spr_4, 0, "stat Windows, line 28 (56, 24)", 4},
        GroupCase{"Sprite134Kills", &gml::spr_134, 0, "stat Windows, line 28 (56, 24)", 4},
        GroupCase{"Sprite40BreaksWindowsOnly", &gml::spr_40, 0, "stat Windows", 2},
        GroupCase{"WalkingBodyNone", &gml::spr_1, 2, "", 0}),
    CaseName<GroupCase>);

} // namespace
