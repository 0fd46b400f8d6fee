/*
 * Checks obj_weapon_pickup through its whole life: the random values its create draws, its slide
 * and spin, the right press that arms the players over it, and the indicator drawn above it. The
 * fixture's Ready builds the room and removes the thrown weapon's own create and step, and must
 * run before any instance is made. Random results are scripted in the order the handlers draw
 * them, so a handler that draws in another order changes the expected values. The indicator test
 * swaps a global drawing hook and has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/WeaponPickup.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/ThrownAndFloorWeapons.h"

namespace {

using namespace worldtest;

TEST(WeaponPickupLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {gml::eGMLEvent_Create, 0, &gml::obj_weapon_pickup_create},
        {gml::eGMLEvent_Step, 0, &gml::obj_weapon_pickup_step},
        {gml::eGMLEvent_Draw, 0, &gml::obj_weapon_pickup_draw},
        {gml::eGMLEvent_Mouse, 54, &gml::obj_weapon_pickup_mouse54},
        {gml::eGMLEvent_Mouse, 53, nullptr}, // a left press does nothing
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_weapon_pickup, row.kind, row.subevent), row.handler)
            << "kind " << row.kind << " " << row.subevent;
}

// The pickup (16 x 16), players as bare obj_player_parent instances (16 x 16 masks whatever sprite they show), the
// popup, the effect and the thrown weapon as records without events; the weapon of any sprite is 7.
class WeaponPickup : public WorldPiecesWorld {
protected:
    // The strings of art are the rows of the room, one character per cell; a # is a wall, as the
    // spin test uses it.
    void Ready(std::vector<std::string> art = {"........", "........"})
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({spr_364, "spr_364", kCell, kCell, 1, kCell / 2, kCell / 2})
                .SolidMask(spr_364, kCell, kCell);
            world.AddSprite({spr_1490, "spr_1490", kCell, kCell, 1, kCell / 2, kCell / 2});
            world.AddSprite({spr_184, "spr_184", 8, 8, 1, 4, 4});
            world.Object(obj_weapon_pickup, -1, 0, kBox);
            world.LastObject().collides = 1;
            for (int32_t plain : {obj_text_popup_174, obj_pickup_effect_303})
                world.Object(plain, -1, 0, -1);
            // The press test expects this text in the popup's title.
            world.Text(1513, u"TAKEN", u"TAKEN");
        };
        kit::UseThrownAndFloorWeapons();
        BuildRoom(art);
        // Without these two events a thrown weapon keeps the direction, speed and ammo that the
        // press gave it, and its create takes nothing from the scripted random list.
        Without(obj_thrown_weapon, gml::eGMLEvent_Create);
        Without(obj_thrown_weapon, gml::eGMLEvent_Step);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        // Starts at 0 so that the press test can see a taken pickup raise it to 1.
        gml::Global(gml::kGlobal_level_active) = 0;
    }
    gml::GMLObjectInstance* Player(double x, double y, int32_t sprite, int32_t ammo = 0)
    {
        gml::GMLObjectInstance* player = Make(obj_player_parent, x, y);
        Slot(player, gml::kSlot_sprite_index) = SpriteOf(sprite);
        Slot(player, gml::kSlot_mask_index) = gml::spr_4;
        Slot(player, gml::kSlot_ammo) = ammo;
        return player;
    }
    // Turns a case's sprite number into the runtime handle. Anything other than spr_1 and spr_34
    // becomes spr_627, so a case with a new sprite needs its own branch here.
    static gml::GMLVarHandle SpriteOf(int32_t sprite)
    {
        switch (sprite) {
        case spr_1: return gml::spr_1;
        case spr_34: return gml::spr_34;
        default: return gml::spr_627;
        }
    }
};

// A create draws the angle, the pulse phase and the spin sign, in that order.
TEST_F(WeaponPickup, CreateDrawsAngleThenPhaseThenSpin)
{
    Ready();
    // The three draws map in turn: a half gives angle 180, a quarter gives phase 90, and 0 gives
    // spin -1. The second pickup's last draw of 0.75 gives spin 1, so both signs are covered.
    gml::GMLObjectInstance* first = Make(obj_weapon_pickup, 40, 8, {kHalf, DrawOf(0.25), 0});
    EXPECT_EQ(Real(first, gml::kSlot_image_angle), 180);
    EXPECT_EQ(Real(first, gml::kSlot_facing), 90);
    EXPECT_EQ(Int(first, gml::kSlot_spin_direction), -1);
    EXPECT_EQ(Real(first, gml::kSlot_image_speed), 0);
    gml::GMLObjectInstance* second = Make(obj_weapon_pickup, 72, 8, {0, 0, DrawOf(0.75)});
    EXPECT_EQ(Int(second, gml::kSlot_spin_direction), 1);
}

// Sliding at 2 it turns 6 degrees a step; one made inside a wall stops in its first step without turning.
TEST_F(WeaponPickup, SpinsWithItsSpeedAndStopsInsideAWall)
{
    Ready({"........", "..#....."});
    // Angle draw 0 and spin draw 0.75 start it at 0 degrees turning in the positive direction, so
    // one step at speed 2 leaves it at exactly 6.
    gml::GMLObjectInstance* sliding = Make(obj_weapon_pickup, 88, 8, {0, 0, DrawOf(0.75)});
    Slot(sliding, gml::kSlot_speed) = 2;
    // Column 2 of row 1 is the # in the map, so this pickup starts in the wall and not merely
    // beside it.
    gml::GMLObjectInstance* walled = Make(obj_weapon_pickup, Centre(2), Centre(1), {0, 0, DrawOf(0.75)});
    Slot(walled, gml::kSlot_speed) = 2;
    Frame();
    EXPECT_EQ(Real(sliding, gml::kSlot_image_angle), 6);
    EXPECT_EQ(Real(walled, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(walled, gml::kSlot_image_angle), 0);
}

// The right press by players of the given sprites (all over the pickup unless `away`).
struct PressCase {
    const char* name;
    // One player is made for each entry, in this order; spr_34 and spr_627 are the armed ones,
    // spr_1 is unarmed.
    std::vector<int32_t> sprites;
    bool away;
    // How many weapons the press must throw, which is one for each armed player over the pickup.
    size_t thrown;
};

class RightPress : public WeaponPickup, public testing::WithParamInterface<PressCase> {};

TEST_P(RightPress, TakesThePickup)
{
    const PressCase& row = GetParam();
    Ready();
    gml::GMLObjectInstance* pickup = Make(obj_weapon_pickup, 40, 8, {0, 0, 0});
    std::vector<gml::GMLObjectInstance*> players;
    // The loop adds 4 before each use, so players stand at 40, 44 and 48, or at 104 when away.
    // Even the one at 48 covers 40 to 56 and still overlaps the pickup, which covers 32 to 48.
    // Their ammo runs 5, 6, 7, so each weapon can be told by its thrower.
    double x = row.away ? 100 : 36;
    for (int32_t sprite : row.sprites)
        players.push_back(Player(x += 4, 10, sprite, int32_t(players.size()) + 5));
    // Two draws for each thrown weapon, both a half: they give the direction 180 and the speed 2.5
    // checked below.
    ScriptRandom(std::vector<int32_t>(2 * row.thrown, kHalf));
    gml::obj_weapon_pickup_mouse54(pickup, pickup);
    const bool taken = !row.away;
    // Stops the test on a wrong count, because the loop below indexes the list of thrown weapons.
    ASSERT_EQ(Count(obj_thrown_weapon), row.thrown);
    size_t thrown = 0;
    for (gml::GMLObjectInstance* player : players) {
        if (!taken)
            break;
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_364);
        // A player whose busy slot is set after the press is taken as having thrown nothing. The
        // count after the loop makes sure that the remaining players agree with the case.
        if (Int(player, gml::kSlot_busy) != 0)
            continue;
        // Pairs weapons with throwers by order. With sprites 34, 1 and 627, weapon 0 belongs to
        // the player at 40 with ammo 5 and weapon 1 to the player at 48 with ammo 7.
        gml::GMLObjectInstance* weapon = All(obj_thrown_weapon)[thrown++];
        EXPECT_EQ(Position(weapon), Position(player));
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 180);
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2.5);
        EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 7);
        EXPECT_EQ(Int(weapon, gml::kSlot_ammo), Int(player, gml::kSlot_ammo));
    }
    EXPECT_EQ(thrown, row.thrown);
    // One popup and one effect appear for each pickup taken, even when three players are armed by
    // it.
    EXPECT_EQ(Count(obj_text_popup_174), taken ? 1u : 0u);
    EXPECT_EQ(Count(obj_pickup_effect_303), taken ? 1u : 0u);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), taken ? 1 : 0);
    if (taken) {
        const std::u16string* text = Slot(First(obj_text_popup_174), gml::kSlot_title_text).ToString();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, u"TAKEN");
        EXPECT_EQ(Position(First(obj_pickup_effect_303)), "(40, 8)");
    }
    // The pickup is counted only after a full frame, so the test does not require it to be gone as
    // soon as the handler returns.
    Frame();
    EXPECT_EQ(Count(obj_weapon_pickup), taken ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Players, RightPress,
                         testing::Values(PressCase{"Armed", {spr_34}, false, 1},
                                         PressCase{"Unarmed", {spr_1}, false, 0},
                                         PressCase{"EachArmedDropsItsOwn", {spr_34, spr_1, spr_627}, false, 2},
                                         PressCase{"NoPlayerOverIt", {spr_34}, true, 0}),
                         CaseName<PressCase>);

// The hook is a plain function pointer and cannot carry state, so the recorded calls live in this
// static list. It outlasts a test and has to be cleared before use.
std::vector<std::vector<double>>& QueuedIndicators()
{
    static std::vector<std::vector<double>> queued;
    return queued;
}

// Takes the place of the deferred sprite hook and must keep its nine parameters. Only sprite, x
// and y are recorded, so the other arguments are not checked.
void RecordIndicator(gml::GMLVarHandle sprite, gml::GMLVarHandle, gml::GMLVarHandle x, gml::GMLVarHandle y,
                     gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle)
{
    QueuedIndicators().push_back({double(sprite.ToInt()), x.ToReal(), y.ToReal()});
}

// The indicator is queued only once no enemy of 6, 92 or 93 is left, bobbing 12 px above; the pulse advances in
// every draw.
TEST_F(WeaponPickup, IndicatorOnlyWithNoEnemyLeft)
{
    Ready();
    gml::GMLObjectInstance* pickup = Make(obj_weapon_pickup, 40, 24, {0, 0, 0});
    Slot(pickup, gml::kSlot_facing) = 0;
    // It stands well away from the pickup: any distance is enough to hold the indicator back.
    gml::GMLObjectInstance* enemy = Make(obj_enemy_28, 100, 8);
    // The hooks are shared by the whole program, so the previous one is kept here and restored
    // before the last expectations.
    auto kept = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordIndicator;
    QueuedIndicators().clear();
    gml::obj_weapon_pickup_draw(pickup, pickup);
    EXPECT_TRUE(QueuedIndicators().empty());
    EXPECT_EQ(Real(pickup, gml::kSlot_facing), 4);
    // No frame runs between this and the next draw, so the destroyed enemy must stop counting at
    // once.
    gml::instance_destroy(gml::GMLVarHandle(enemy));
    gml::obj_weapon_pickup_draw(pickup, pickup);
    gml::DrawRoutineHooks().queueDeferredSprite = kept;
    // The second draw moves the phase from 4 to 8 and places the indicator with the new value: 24
    // - 12 plus 4 times the cosine of 8 degrees, about 15.96.
    EXPECT_EQ(QueuedIndicators(),
              (std::vector<std::vector<double>>{{double(spr_184), 40, 24 - 12 + gml::lengthdir_x(4, 8)}}));
    EXPECT_EQ(Real(pickup, gml::kSlot_facing), 8);
}

} // namespace
