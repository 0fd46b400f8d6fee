#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/enemies/Corpse.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

class EnemyScenario : public EnemyWorld {};

// The main road: a player's bullet placed on a standing enemy; the frame's collision pass kills it.
TEST_F(EnemyScenario, AShotEnemyLeavesASlidingCorpseAndPoints)
{
    BuildRoom({"P.......", "........", "........"});
    MakeEnemy(40, 24);
    MakeBullet(40, 24, 0, 0, 24);
    // The hit (one pellet, tails), then the corpse (264) and the weapon.
    ScriptRandom(HitDraws(1).Then(0).Zeros(8));
    Frame();
    EXPECT_EQ(Count(obj_enemy_parent), 0u);
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 180);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    // Thrown at 1.5 + 0.15 along the shot, it has moved once and slowed by its friction at the frame's end.
    EXPECT_EQ(Position(corpse), "(41.65, 24)");
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.65 - 0.1);

    const size_t before = Draws().Lines().size();
    Frame();
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_x), 40 + 1.65 + 1.55) << "the corpse slides on";
    EXPECT_EQ(Int(corpse, gml::kSlot_body_state), 0);
    // The corpse's draw: its shadow in black at half alpha, then the body over it at full colour.
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    auto shadow = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.find("rgba 0 0 0 0.5") != std::string::npos; });
    ASSERT_NE(shadow, lines.end());
    ASSERT_NE(shadow + 1, lines.end());
    const std::string uv = shadow->substr(shadow->find(" uv "), shadow->find(" rgba") - shadow->find(" uv "));
    EXPECT_NE((shadow + 1)->find(uv + " rgba 1 1 1 1"), std::string::npos) << *(shadow + 1);
}

// What the program's event tables answer for the objects built here, and for children without their own.
TEST(EnemyLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_enemy_parent, gml::eGMLEvent_Create, 0, &gml::obj_enemy_parent_create},
        {obj_enemy_parent, gml::eGMLEvent_Step, 0, &gml::obj_enemy_parent_step},
        {obj_enemy_parent, gml::eGMLEvent_Collision, obj_player_bullet,
         &gml::obj_enemy_parent_collision_obj_player_bullet},
        {obj_enemy_166, gml::eGMLEvent_Create, 0, &gml::obj_enemy_parent_create},
        {obj_enemy_166, gml::eGMLEvent_Step, 0, &gml::obj_enemy_parent_step},
        {obj_enemy_166, gml::eGMLEvent_Collision, obj_player_bullet,
         &gml::obj_enemy_parent_collision_obj_player_bullet},
        {obj_enemy_165, gml::eGMLEvent_Collision, obj_player_bullet,
         &gml::obj_enemy_parent_collision_obj_player_bullet},
        {obj_corpse, gml::eGMLEvent_Create, 0, &gml::obj_corpse_create},
        {obj_corpse, gml::eGMLEvent_Step, 0, &gml::obj_corpse_step},
        {obj_corpse, gml::eGMLEvent_Draw, 0, &gml::shared_draw_with_small_shadow},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_enemy_parent, gml::eGMLEvent_Collision, obj_wall), nullptr);
}

} // namespace
