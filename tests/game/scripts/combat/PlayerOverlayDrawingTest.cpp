#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/scripts/combat/PlayerOverlayDrawing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/DrawLogItems.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"

// Named: the unity batch's other test files have their own GateCase, Items and the like.
namespace players_overlay_test {

using namespace gml::res;

constexpr double kViewX = 100;
constexpr double kViewY = 40;

const int32_t kFamily[] = {obj_player, obj_player_variant_67, obj_player_variant_160, obj_player_variant_310,
                           obj_player_variant_589, obj_player_variant_656};

size_t Circles(const std::vector<std::string>& lines)
{
    size_t count = 0;
    for (const std::string& line : lines)
        count += line.rfind("circle ", 0) == 0 ? 1 : 0;
    return count;
}

// The player family (obj_player, 67, 160, 310, 589 and its child 656 under obj_player_parent) without events of
// their own, and the level controller whose draw runs the script, in a 320 x 180 room with view 0 at (100, 40).
// Bodies are 8 x 4 (eight frames), legs 6 x 6, the weapon sprite 163 10 x 2 (twenty frames), the mask sprite 237.
class PlayersOverlay : public kit::HeadlessWorld {
protected:
    void BuildWorld()
    {
        kit::FixtureWorld world;
        for (int32_t body : {spr_1, spr_561, spr_667, spr_162})
            world.AddSprite({body, "spr_body_" + std::to_string(body), 8, 4, 8, 4, 2});
        for (int32_t legs : {spr_75, spr_455, spr_737, spr_562, spr_1257, spr_1258})
            world.AddSprite({legs, "spr_legs_" + std::to_string(legs), 6, 6, 4, 3, 3});
        world.AddSprite({spr_163, "spr_weapon", 10, 2, 20, 0, 1}).AddSprite({spr_237, "spr_mask", 4, 2, 30, 2, 1});
        world.Object(obj_player_parent).Object(obj_level_controller);
        for (int32_t object : kFamily)
            world.Object(object, object == obj_player_variant_656 ? obj_player_variant_589 : obj_player_parent);
        world.Room(rm_1, 320, 180);
        Build(world);
        for (int32_t object : kFamily) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        On(obj_level_controller, gml::eGMLEvent_Draw, 0,
           [](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
               gml::scr_draw_players_overlay(self, other);
           });
        Frame();
        Create(obj_level_controller);
        gml::view_xview.Index(0) = kViewX;
        gml::view_yview.Index(0) = kViewY;
        gml::Global(gml::kGlobal_hud_value_b) = 0;
        gml::Global(gml::kGlobal_hud_value_a) = 0;
        gml::Global(gml::kGlobal_mask_number) = 2;
    }

    // A persistent character at (x, y) in the room, facing 10, its timers at 5 and 6, on ordinary ground.
    gml::GMLObjectInstance* Character(int32_t object, double x, double y, const gml::GMLVarHandle& sprite)
    {
        gml::GMLObjectInstance* p = Create(object, x, y)->instance;
        Var(p, gml::kSlot_persistent) = 1;
        Var(p, gml::kSlot_sprite_index) = sprite;
        Var(p, gml::kSlot_sprite_copy) = sprite;
        Var(p, gml::kSlot_image_index) = 0;
        Var(p, gml::kSlot_facing) = 10;
        Var(p, gml::kSlot_player_flag_84) = 1;
        Var(p, gml::kSlot_player_flag_99) = 0;
        Var(p, gml::kSlot_start_angle) = 0;
        Var(p, gml::kSlot_delay_timer) = 5;
        Var(p, gml::kSlot_attack_cooldown) = 6;
        Var(p, gml::kSlot_max_speed) = 3;
        Var(p, gml::kSlot_has_mask) = 0;
        Var(p, gml::kSlot_player_flag_290) = 1;
        return p;
    }
    // A non-persistent obj_player, which opens pass 1 without being drawn.
    void BesideObjPlayer() { Var(Character(obj_player, 20, 20, gml::spr_1), gml::kSlot_persistent) = 0; }
    // The glows one call draws for a lone persistent character of the object: one per pass that visits it.
    static int32_t Glows(int32_t object, bool passOneOpen)
    {
        const bool second = object == obj_player_variant_589 || object == obj_player_variant_656;
        return (passOneOpen ? 1 : 0) + (second ? 1 : 0) + (object == obj_player_variant_656 ? 1 : 0);
    }
    // One draw pass with a glow draw per drawn character; its lines.
    std::vector<std::string> Draw(int32_t glows, bool corners = true)
    {
        Draws().SetSpriteCorners(corners);
        Draws().Take();
        std::vector<int32_t> draws(size_t(glows), 16384);
        ScriptRandom(draws);
        DrawPass();
        return Draws().Take();
    }

    static gml::GMLVarHandle& Var(gml::GMLObjectInstance* p, int32_t slot) { return *p->GetVariable(slot); }
    static double Real(gml::GMLObjectInstance* p, int32_t slot) { return p->GetVariable(slot)->ToReal(); }
    static int32_t SpriteOf(gml::GMLObjectInstance* p, int32_t slot)
    {
        const gml::GMLSpriteRef* sprite = p->GetVariable(slot)->ToSprite();
        return sprite ? sprite->GetIndex() : -1;
    }
    static std::string Position(gml::GMLObjectInstance* p)
    {
        std::ostringstream out;
        out << "(" << Real(p, gml::kSlot_x) << ", " << Real(p, gml::kSlot_y) << ")";
        return out.str();
    }
};

TEST_F(PlayersOverlay, NoPersistentCharacterDrawsOrChangesNothing)
{
    BuildWorld();
    std::vector<gml::GMLObjectInstance*> all;
    for (int32_t object : {obj_player, obj_player_variant_589, obj_player_variant_656}) {
        all.push_back(Character(object, 150, 70, gml::spr_1));
        Var(all.back(), gml::kSlot_persistent) = 0;
    }
    const std::vector<std::string> lines = Draw(0);
    EXPECT_EQ(Circles(lines), 0u);
    EXPECT_TRUE(kit::DrawItems(lines).empty());
    for (gml::GMLObjectInstance* p : all) {
        EXPECT_EQ(Real(p, gml::kSlot_delay_timer), 5);
        EXPECT_EQ(Real(p, gml::kSlot_attack_cooldown), 6);
        EXPECT_EQ(Real(p, gml::kSlot_facing), 10);
        EXPECT_EQ(Var(p, gml::kSlot_player_sprite_166).GetType(), gml::eGMLVarType_Undefined);
    }
}

struct GateCase {
    const char* name;
    int32_t present; // a non-persistent instance of it, or -1
    int32_t memberTimer;   // the persistent obj_player_variant_160's delay_timer afterwards
};

class PlayersOverlayGate : public PlayersOverlay, public testing::WithParamInterface<GateCase> {};

// Pass 1 needs an obj_player or an obj_player_variant_67; passes 2 and 3 never wait for it.
TEST_P(PlayersOverlayGate, PassOneOnlyBesideObjectZeroOr67)
{
    const GateCase& c = GetParam();
    BuildWorld();
    if (c.present >= 0)
        Var(Character(c.present, 20, 20, gml::spr_1), gml::kSlot_persistent) = 0;
    gml::GMLObjectInstance* member = Character(obj_player_variant_160, 150, 70, gml::spr_1);
    gml::GMLObjectInstance* second = Character(obj_player_variant_656, 160, 70, gml::spr_1);
    Draw((c.present >= 0 ? 1 : 0) + Glows(obj_player_variant_656, c.present >= 0), false);
    EXPECT_EQ(Real(member, gml::kSlot_delay_timer), c.memberTimer);
    EXPECT_EQ(Real(second, gml::kSlot_delay_timer), c.present >= 0 ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayersOverlayGate,
                         testing::Values(GateCase{"Alone", -1, 5}, GateCase{"BesideObjPlayer", obj_player, 4},
                                         GateCase{"BesideVariant67", obj_player_variant_67, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimerCase {
    const char* name;
    int32_t object;
    double cooldown;
    double delay;
    double cooldownAfter;
    double delayAfter;
};

class PlayersOverlayTimers : public PlayersOverlay, public testing::WithParamInterface<TimerCase> {};

// Three off while above 3, one off while above 0, once per pass that draws the character: twice for a 656.
TEST_P(PlayersOverlayTimers, CountDownOncePerPass)
{
    const TimerCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* p = Character(c.object, 150, 70, gml::spr_1);
    Var(p, gml::kSlot_attack_cooldown) = c.cooldown;
    Var(p, gml::kSlot_delay_timer) = c.delay;
    Draw(Glows(c.object, false), false);
    EXPECT_EQ(Real(p, gml::kSlot_attack_cooldown), c.cooldownAfter);
    EXPECT_EQ(Real(p, gml::kSlot_delay_timer), c.delayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersOverlayTimers,
    testing::Values(TimerCase{"FourToOne", obj_player_variant_589, 4, 1, 1, 0},
                    TimerCase{"SixToThree", obj_player_variant_589, 6, 0, 3, 0},
                    TimerCase{"ThreeStays", obj_player_variant_589, 3, 2, 3, 1},
                    TimerCase{"Child656Twice", obj_player_variant_656, 10, 5, 4, 3},
                    TimerCase{"Child656SixToThree", obj_player_variant_656, 6, 1, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LegsCase {
    const char* name;
    int32_t object;
    bool beside; // an obj_player opens pass 1
    double maxSpeed;
    const gml::GMLVarHandle* body;
    int32_t legs;
};

class PlayersOverlayLegs : public PlayersOverlay, public testing::WithParamInterface<LegsCase> {};

TEST_P(PlayersOverlayLegs, ByMaxSpeedAndBody)
{
    const LegsCase& c = GetParam();
    BuildWorld();
    if (c.beside)
        BesideObjPlayer();
    gml::GMLObjectInstance* p = Character(c.object, 150, 70, *c.body);
    Var(p, gml::kSlot_max_speed) = c.maxSpeed;
    Draw(Glows(c.object, c.beside || c.object == obj_player), false);
    EXPECT_EQ(SpriteOf(p, gml::kSlot_player_sprite_166), c.legs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersOverlayLegs,
    testing::Values(LegsCase{"PlayerSlow", obj_player, false, 2.25, &gml::spr_1, spr_455},
                    LegsCase{"PlayerWalk", obj_player, false, 2.5, &gml::spr_1, spr_75},
                    LegsCase{"PlayerSlowBody561", obj_player, false, 2.25, &gml::spr_561, spr_737},
                    LegsCase{"Variant160Walk", obj_player_variant_160, true, 0, &gml::spr_1, spr_75},
                    LegsCase{"Variant310", obj_player_variant_310, true, 2.25, &gml::spr_1, spr_562},
                    LegsCase{"Second589Slow", obj_player_variant_589, false, 2.25, &gml::spr_1, spr_1258},
                    // Pass 1 gives it sprite 737 first; pass 2 has the last word.
                    LegsCase{"Second589WalkBody561", obj_player_variant_589, true, 2.0, &gml::spr_561, spr_1257}),
    [](const auto& info) { return std::string(info.param.name); });

struct AimCase {
    const char* name;
    int32_t object;
    bool beside; // an obj_player opens pass 1
    const gml::GMLVarHandle* body;
    int32_t flag290;
    double facing;
};

class PlayersOverlayAim : public PlayersOverlay, public testing::WithParamInterface<AimCase> {};

// The aim point (120, 0) lies straight up from the character at (120, 60) in room coordinates; the view's
// position is added back to the shifted character before the direction is taken.
TEST_P(PlayersOverlayAim, TurnsTowardTheAimPointInRoomCoordinates)
{
    const AimCase& c = GetParam();
    BuildWorld();
    if (c.beside)
        BesideObjPlayer();
    gml::GMLObjectInstance* p = Character(c.object, 120, 60, *c.body);
    Var(p, gml::kSlot_player_flag_290) = c.flag290;
    gml::Global(gml::kGlobal_hud_value_b) = 120;
    gml::Global(gml::kGlobal_hud_value_a) = 0;
    Draw(Glows(c.object, c.beside || c.object == obj_player), false);
    EXPECT_EQ(Real(p, gml::kSlot_facing), c.facing);
    EXPECT_EQ(Position(p), "(120, 60)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersOverlayAim,
    testing::Values(AimCase{"Player", obj_player, false, &gml::spr_1, 0, 90},
                    AimCase{"Variant310Body1Keeps", obj_player_variant_310, true, &gml::spr_1, 0, 10},
                    AimCase{"Variant310Body561", obj_player_variant_310, true, &gml::spr_561, 0, 90},
                    AimCase{"Second589", obj_player_variant_589, false, &gml::spr_1, 0, 90},
                    AimCase{"Child656Flag1", obj_player_variant_656, false, &gml::spr_1, 1, 90},
                    // Pass 2 walks 589's descendants too and aims them whatever the flag; pass 3 only skips its
                    // own aim.
                    AimCase{"Child656Flag0", obj_player_variant_656, false, &gml::spr_1, 0, 90}),
    [](const auto& info) { return std::string(info.param.name); });

// A body in sprite 667 faces 90 whatever the aim (here 0, straight right).
TEST_F(PlayersOverlay, Body667FacesNinetyWhateverTheAim)
{
    BuildWorld();
    gml::GMLObjectInstance* p = Character(obj_player, 120, 60, gml::spr_667);
    gml::Global(gml::kGlobal_hud_value_b) = 200;
    gml::Global(gml::kGlobal_hud_value_a) = 60;
    const std::vector<kit::DrawItem> items = kit::DrawItems(Draw(1));
    EXPECT_EQ(Real(p, gml::kSlot_facing), 90);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].angle, 90) << "the body's shadow takes the new facing in pass 1";
}

// Sprite 162: the weapon over the body, its shadow turned by (frame - 3) x 5, the sprite by 20 cos(45 x frame),
// swing_side 1 afterwards; placed w behind along the facing and 8 px to its right.
TEST_F(PlayersOverlay, Body162CarriesTheWeaponSprite)
{
    BuildWorld();
    gml::GMLObjectInstance* p = Character(obj_player, 120, 60, gml::spr_162);
    Var(p, gml::kSlot_player_flag_84) = -1;
    Var(p, gml::kSlot_image_index) = 1;
    Var(p, gml::kSlot_walk_frame_offsets).Index(1) = 6;
    Var(p, gml::kSlot_weapon_index_override) = 4;
    gml::Global(gml::kGlobal_hud_value_b) = 200;
    gml::Global(gml::kGlobal_hud_value_a) = 60; // facing 0
    const std::vector<kit::DrawItem> items = kit::DrawItems(Draw(1));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(Real(p, gml::kSlot_player_flag_84), 1);
    // Turns read back from the drawn corners hold a tenth of a degree.
    EXPECT_NEAR(items[4].angle, 350, 0.1) << "(1 - 3) x 5";
    EXPECT_NEAR(items[5].angle, 20 * std::cos(M_PI / 4), 0.1);
    // The weapon's origin is its left edge's middle: its centre lies 5 px along its own turn.
    const double turn = items[5].angle * M_PI / 180;
    EXPECT_NEAR(items[5].x - 5 * std::cos(turn), 120 - kViewX - 6, 1e-3);
    EXPECT_NEAR(items[5].y + 5 * std::sin(turn), 60 - kViewY + 8, 1e-3);
    EXPECT_EQ(Position(p), "(120, 60)");
}

// An obj_player_variant_310 draws at its room position; every other character at its place in the view.
TEST_F(PlayersOverlay, Variant310KeepsItsRoomPosition)
{
    BuildWorld();
    Character(obj_player_variant_310, 150, 70, gml::spr_1);
    Character(obj_player, 150, 70, gml::spr_1);
    const std::vector<kit::DrawItem> items = kit::DrawItems(Draw(2));
    ASSERT_EQ(items.size(), 8u);
    EXPECT_NEAR(items[3].x, 150, 1e-4);
    EXPECT_NEAR(items[3].y, 70, 1e-4);
    EXPECT_NEAR(items[7].x, 150 - kViewX, 1e-4);
    EXPECT_NEAR(items[7].y, 70 - kViewY, 1e-4);
}

// One call over a persistent obj_player in sprite 162 wearing the mask, an obj_player_variant_310, a 589 and a
// 656: the whole log, and every character back at its place.
TEST_F(PlayersOverlay, OneMixedCall)
{
    BuildWorld();
    gml::GMLObjectInstance* player = Character(obj_player, 150, 70, gml::spr_162);
    Var(player, gml::kSlot_has_mask) = 1;
    Var(player, gml::kSlot_sprite_copy) = gml::spr_1; // the mask offsets are filled anew
    Var(player, gml::kSlot_walk_frame_offsets).Index(0) = 4;
    gml::GMLObjectInstance* v310 = Character(obj_player_variant_310, 60, 30, gml::spr_561);
    gml::GMLObjectInstance* v589 = Character(obj_player_variant_589, 180, 90, gml::spr_1);
    gml::GMLObjectInstance* v656 = Character(obj_player_variant_656, 200, 100, gml::spr_1);
    gml::Global(gml::kGlobal_hud_value_b) = 170;
    gml::Global(gml::kGlobal_hud_value_a) = 50;
    // Pass 1: 162, 310, 589, 656; pass 2: 589, 656; pass 3: 656.
    const std::vector<std::string> lines = Draw(7);
    KIT_EXPECT_GOLDEN(lines, std::string(COMBAT_GOLDEN_DIR) + "/players_overlay_mixed.txt");
    EXPECT_EQ(Position(player), "(150, 70)");
    EXPECT_EQ(Position(v310), "(60, 30)");
    EXPECT_EQ(Position(v589), "(180, 90)");
    EXPECT_EQ(Position(v656), "(200, 100)");
    EXPECT_EQ(SpriteOf(player, gml::kSlot_sprite_copy), spr_162);
    EXPECT_EQ(Real(v589, gml::kSlot_active), 1) << "its copy matched in pass 1";
    EXPECT_EQ(Real(v656, gml::kSlot_delay_timer), 2);
}

} // namespace players_overlay_test
