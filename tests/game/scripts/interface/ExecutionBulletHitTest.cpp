#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/interface/ExecutionBulletHit.h"
#include "tests/game/scripts/interface/PadWorldKit.h"

namespace {
namespace execution_bullet_hit_test {

using namespace padworldtest;
using gml::Global;

constexpr double kX = 100;
constexpr double kY = 100;
constexpr int32_t kNoWeaponSprite = spr_49; // the weapon table's fake gives -1 for it
constexpr int32_t kCoinHeads = 32767;      // round(random(1)) is 1

// The draws of one hit with every other draw 0, so that the middle blood run makes one piece: the sweep (two per
// counted bullet), the first run (four per piece), the middle run (bound, piece, bound), the last run (five per
// piece), the coin when nothing was counted, and for a death the body (two), the weapon (two, unless 53 or a
// shielded sprite) and the last gore piece (two, unless shielded).
std::vector<int32_t> HitDraws(int32_t hits, bool dies, int32_t coin, bool weapon, bool lastGore)
{
    std::vector<int32_t> draws(size_t(hits * 2 + hits * 2 * 4 + 6 + hits * 5), 0);
    if (hits == 0)
        draws.push_back(coin);
    if (dies) {
        draws.insert(draws.end(), 2, 0);
        if (weapon)
            draws.insert(draws.end(), 2, 0);
        if (lastGore)
            draws.insert(draws.end(), 2, 0);
    }
    return draws;
}

class ExecutionBulletHit : public PadWorldKit {
protected:
    void SetUp() override
    {
        PadWorldKit::SetUp();
        BuildRoom();
        FakeStub("scr_weapon_from_sprite", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(arguments.begin()[0].ToInt() == kNoWeaponSprite ? -1 : 5);
        });
        Global(gml::kGlobal_screen_shake) = 0;
    }
    GMLObjectInstance* Victim(int32_t object, int32_t sprite, bool hitTimerSet = true)
    {
        GMLObjectInstance* self = Make(object, kX, kY);
        Slot(self, gml::kSlot_sprite_index) = sprite;
        Slot(self, gml::kSlot_image_angle) = 30;
        if (hitTimerSet)
            Slot(self, gml::kSlot_hit_timer) = 5;
        return self;
    }
    GMLObjectInstance* Bullet(double x, double y, double direction = 200, double speed = 4)
    {
        GMLObjectInstance* bullet = Make(obj_enemy_bullet, x, y);
        Slot(bullet, gml::kSlot_direction) = direction;
        Slot(bullet, gml::kSlot_speed) = speed;
        return bullet;
    }
    // What the hit made, in the order made: the kind, and the sprite of the body and of the knocked-down enemy.
    std::vector<std::string> Made()
    {
        const std::pair<int32_t, const char*> kinds[] = {
            {obj_gore_13, "gore 13"},       {obj_gore_15, "gore 15"},       {obj_player_dead, "body"},
            {obj_thrown_weapon, "weapon"},  {obj_gore_211, "gore 211"},     {obj_enemy_knocked_down, "knocked down"}};
        std::vector<std::pair<int32_t, std::string>> made;
        for (const auto& [object, name] : kinds) {
            for (gml::InstanceRecord* record : InstancesOf(object)) {
                if (record->destroyed)
                    continue;
                std::string line = name;
                if (object == obj_player_dead || object == obj_enemy_knocked_down)
                    line += " " + std::to_string(Slot(record->instance, gml::kSlot_sprite_index).ToInt());
                made.emplace_back(Slot(record->instance, gml::kSlot_id).ToInt(), line);
            }
        }
        std::sort(made.begin(), made.end());
        std::vector<std::string> lines;
        for (const auto& [id, line] : made)
            lines.push_back(line);
        return lines;
    }
};

// A bullet that struck a wall and, pushed back along its path by at most twice its speed, touches no player
// leaves only the shake: no sweep, no blood, no draw.
TEST_F(ExecutionBulletHit, ABulletPushedBackOutOfReachEndsAtTheWall)
{
    Make(obj_wall, 160, kY);
    GMLObjectInstance* victim = Victim(obj_execution_169, spr_145);
    GMLObjectInstance* bullet = Bullet(160, kY, 0, 4);
    gml::scr_execution_hit_by_bullet(victim, bullet);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 10);
    EXPECT_EQ(Real(bullet, gml::kSlot_x), 152);
    EXPECT_FALSE(Gone(bullet));
    EXPECT_FALSE(Gone(victim));
    EXPECT_EQ(Real(victim, gml::kSlot_hit_timer), 5);
    EXPECT_TRUE(Made().empty());
}

struct HitCase {
    const char* name;
    int32_t object;
    int32_t sprite;
    int32_t bullets;   // bullets on the victim (0: one far from it)
    int32_t coin;
    bool hitTimerSet;
    bool dies;
    std::vector<std::string> made;
    double bodySpeed;
    int32_t standsUpAs;
};

const std::vector<std::string> kThreeHits = {"gore 13", "gore 13", "gore 13", "gore 15", "gore 15", "gore 15",
                                             "gore 15", "gore 15", "gore 15", "gore 15", "gore 13", "gore 13",
                                             "gore 13"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

class ExecutionBulletHits : public ExecutionBulletHit, public testing::WithParamInterface<HitCase> {};

// Who dies and what is left: every counted bullet splashes back and goes, the blood of that many hits flies, and
// a death leaves the body (49 or 124 by more than one hit; 1024 or 1023 for the shielded sprites), the weapon
// (not from 53, not for the shielded sprites, gone again for a sprite without one), the last gore piece (not for
// the shielded sprites) and the knocked-down enemy (628 of group 347 for 644, 645 and 1449).
TEST_P(ExecutionBulletHits, Hit)
{
    const HitCase& c = GetParam();
    GMLObjectInstance* victim = Victim(c.object, c.sprite, c.hitTimerSet);
    Slot(victim, gml::kSlot_image_xscale) = 2;
    Slot(victim, gml::kSlot_image_yscale) = 2;
    GMLObjectInstance* bullet = nullptr;
    const double offsets[] = {0, -6, 10}; // the last touches only the body enlarged by half
    for (int32_t i = 0; i < c.bullets; ++i)
        bullet = Bullet(kX + offsets[i], kY);
    if (!bullet)
        bullet = Bullet(200, kY);
    const bool shielded = c.sprite == spr_1064 || c.sprite == spr_1065 || c.sprite == spr_1066;
    ScriptRandom(HitDraws(c.bullets, c.dies, c.coin, !shielded && c.object != obj_execution_53, !shielded));
    gml::scr_execution_hit_by_bullet(victim, bullet);

    EXPECT_EQ(Made(), c.made);
    EXPECT_EQ(Global(gml::kGlobal_attacker) == Slot(victim, gml::kSlot_id), true);
    EXPECT_EQ(Real(victim, gml::kSlot_enemy_value_68), c.bullets);
    EXPECT_EQ(Real(victim, gml::kSlot_attack_angle), 200);
    EXPECT_EQ(Real(victim, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Real(victim, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(Gone(victim), c.dies);
    EXPECT_EQ(Count(obj_enemy_bullet), size_t(c.bullets == 0 ? 1 : 0));
    if (!c.dies) {
        EXPECT_EQ(Real(victim, gml::kSlot_hit_timer), 4);
        return;
    }
    GMLObjectInstance* body = First(obj_player_dead);
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_speed), c.bodySpeed);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(body, gml::kSlot_direction), 200);
    GMLObjectInstance* down = First(obj_enemy_knocked_down);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(Slot(down, gml::kSlot_enemy_type).ToInt(), c.standsUpAs);
    EXPECT_EQ(Real(down, gml::kSlot_wander_direction), 30);
}

INSTANTIATE_TEST_SUITE_P(
    Victims, ExecutionBulletHits,
    testing::Values(
        HitCase{"NothingCountedLives", obj_execution_169, spr_145, 0, 0, true, false, {"gore 15"}, 0, 0},
        HitCase{"NothingCountedCoinKills", obj_execution_169, spr_145, 0, kCoinHeads, true, true,
                {"gore 15", "body 124", "weapon", "gore 211", "knocked down 4"}, 1.5, obj_enemy_parent},
        HitCase{"NothingCountedUnsetTimerKills", obj_execution_169, spr_145, 0, 0, false, true,
                {"gore 15", "body 124", "weapon", "gore 211", "knocked down 4"}, 1.5, obj_enemy_parent},
        HitCase{"OneHitKillsAsOne", obj_execution_169, spr_145, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 124", "weapon", "gore 211",
                 "knocked down 4"},
                1.65, obj_enemy_parent},
        HitCase{"OneHitShielded", obj_execution_169, spr_1065, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 1023", "knocked down 4"}, 1.65,
                obj_enemy_parent},
        HitCase{"ThreeHits", obj_execution_169, spr_145, 3, 0, true, true,
                Then(kThreeHits, {"body 49", "weapon", "gore 211", "knocked down 4"}), 1.95, obj_enemy_parent},
        HitCase{"ThreeHitsShielded", obj_execution_169, spr_1064, 3, 0, true, true,
                Then(kThreeHits, {"body 1024", "knocked down 4"}), 1.95, obj_enemy_parent},
        HitCase{"FiftyThreeKeepsItsWeapon", obj_execution_53, spr_145, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 124", "gore 211", "knocked down 4"},
                1.65, obj_enemy_parent},
        HitCase{"NoWeaponShown", obj_execution_169, kNoWeaponSprite, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 124", "gore 211", "knocked down 4"},
                1.65, obj_enemy_parent},
        HitCase{"ArmouredSixFortyFour", obj_execution_169, spr_644, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 124", "weapon", "gore 211",
                 "knocked down 628"},
                1.65, obj_enemy_parent_347},
        HitCase{"ArmouredFourteenFortyNine", obj_execution_169, spr_1449, 1, 0, true, true,
                {"gore 13", "gore 15", "gore 15", "gore 15", "gore 13", "body 124", "weapon", "gore 211",
                 "knocked down 628"},
                1.65, obj_enemy_parent_347}),
    [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

} // namespace execution_bullet_hit_test
} // namespace
