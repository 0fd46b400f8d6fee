/*
 * Checks the item obj_pickup_231 against a small fixture room: which events it handles, what a
 * mouse release over it does to the players, and what it draws. The fixture registers the sprites,
 * objects and sound, then each test makes the item, and the release test also places a player, so
 * Ready has to run before Item or Player. The handlers are reached through the event dispatcher or
 * called directly, and the results are read back from instance slots, the sound log and captured
 * sprite draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/WeaponItem.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitPickups.h"

namespace {

using namespace worldtest;

TEST(WeaponItemLookup, TheTablesNameTheHandlers)
{
    const auto look = [](int32_t kind, int32_t sub) {
        return gml::LookUpEvent(gml::g_eventTables, obj_pickup_231, kind, sub);
    };
    EXPECT_EQ(look(gml::eGMLEvent_Create, 0), &gml::obj_pickup_231_create);
    EXPECT_EQ(look(gml::eGMLEvent_Step, 0), &gml::obj_pickup_231_step);
    EXPECT_EQ(look(gml::eGMLEvent_Draw, 0), &gml::obj_pickup_231_draw);
    EXPECT_EQ(look(gml::eGMLEvent_Mouse, 57), &gml::obj_pickup_231_mouse57);
    EXPECT_EQ(look(gml::eGMLEvent_Mouse, 54), nullptr); // the press does nothing
}

// The item (16 x 16), obj_player, the variant 67 and the variant 310 under the player parent, all without events.
class WeaponItem : public WorldPiecesWorld {
protected:
    // The room index and the record callback are set before BuildRoom so that the room is built
    // with them. The drawing tests differ in this room argument: rm_78 gives the glow and marker,
    // the default rm_1 does not.
    void Ready(int32_t room = rm_1)
    {
        m_roomIndex = room;
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t sprite : {spr_22, spr_1500})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 2, kCell / 2, kCell / 2});
            world.AddSprite({spr_184, "spr_184", 8, 8, 1, 4, 4});
            world.Object(obj_pickup_231, -1, 0, kBox);
            world.LastObject().collides = 1;
            // All three players share parent and box, so a release that ignores variant 310 can
            // only be going by the object itself.
            for (int32_t player : {obj_player, obj_player_variant_67, obj_player_variant_310}) {
                world.Object(player, obj_player_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            world.Sound(snd_9, "snd_9");
        };
        kit::UsePickups();
        BuildRoom({"........", "........"});
        // With these handlers gone, the sprite and delay_timer that the release test reads are not
        // changed by the players' own code.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_player, obj_player_variant_67, obj_player_variant_310})
                Without(plain, kind);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
    }
    // The single scripted random draw is one half, which the create turns into an image_angle of
    // 180, half of a full turn.
    gml::GMLObjectInstance* Item() { return Make(obj_pickup_231, 40, 16, {kHalf}); }
    // The mask is set apart from the sprite, so the overlap with the item stays the same when
    // arming swaps the sprite from spr_1 to spr_22.
    gml::GMLObjectInstance* Player(int32_t object, double x)
    {
        gml::GMLObjectInstance* player = Make(object, x, 16);
        Slot(player, gml::kSlot_sprite_index) = gml::spr_1;
        Slot(player, gml::kSlot_mask_index) = gml::spr_4;
        return player;
    }
    // Counts the log lines that begin with the sound's text. Calling rfind with position 0 matches
    // at the start only, so whatever follows the name in the line is ignored.
    size_t Plays()
    {
        size_t plays = 0;
        for (const std::string& line : SoundLines())
            plays += line.rfind("sound play 9 snd_9", 0) == 0 ? 1 : 0;
        return plays;
    }
};

// Who releases where: armed only by an obj_player or 67 over the untaken item; a second release changes nothing.
struct WeaponItemCase {
    const char* name;
    int32_t player;
    // The item is centred on x 40 and covers 32 to 48. A player at 44 covers 36 to 52 and touches
    // it, one at 90 starts at 82 and does not.
    double x;
    // Every expectation after the release follows from this flag: the item's frame, the player's
    // sprite and timer, and the number of sounds.
    bool taken;
};

class WeaponItemRelease : public WeaponItem, public testing::WithParamInterface<WeaponItemCase> {};

TEST_P(WeaponItemRelease, ArmsThePlayersOnce)
{
    const WeaponItemCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* item = Item();
    EXPECT_EQ(Real(item, gml::kSlot_facing), 90);
    EXPECT_EQ(Real(item, gml::kSlot_image_angle), 180);
    gml::GMLObjectInstance* player = Player(c.player, c.x);
    gml::event_perform(gml::GMLVarHandle(item), gml::GMLVarHandle(item), gml::eGMLEvent_Mouse, 54);
    EXPECT_EQ(Int(item, gml::kSlot_image_index), 0);
    // Going through event_perform also exercises the table entry for the release; the repeat
    // further down calls the handler directly.
    gml::event_perform(gml::GMLVarHandle(item), gml::GMLVarHandle(item), gml::eGMLEvent_Mouse, 57);
    // Frame 1 marks the item as taken; the drawing test below sets the same frame by hand.
    EXPECT_EQ(Int(item, gml::kSlot_image_index), c.taken ? 1 : 0);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.taken ? spr_22 : spr_1);
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), c.taken ? 10 : -1); // the built-in default
    EXPECT_EQ(Plays(), c.taken ? 1u : 0u);
    // Puts the unarmed sprite back, since a second arming would otherwise go unnoticed: the player
    // would already show spr_22.
    Slot(player, gml::kSlot_sprite_index) = gml::spr_1;
    gml::obj_pickup_231_mouse57(item, item);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1);
    EXPECT_EQ(Plays(), c.taken ? 1u : 0u);
}

// Each of the two refusals has one cause: variant 310 stands exactly on the item but is the wrong
// object, while the obj_player at 90 is the right object but out of reach.
INSTANTIATE_TEST_SUITE_P(Players, WeaponItemRelease,
                         testing::Values(WeaponItemCase{"ObjPlayerOverIt", obj_player, 44, true},
                                         WeaponItemCase{"Variant67OverIt", obj_player_variant_67, 36, true},
                                         WeaponItemCase{"OnlyAnotherVariant", obj_player_variant_310, 40, false},
                                         WeaponItemCase{"PlayerAway", obj_player, 90, false}),
                         CaseName<WeaponItemCase>);

using WeaponItemDraws = std::vector<std::vector<float>>;

// Runs the draw handler once and returns a row of sprite, x, y and alpha for each captured draw,
// in drawing order. Rotation and scale are left out, so these tests do not notice a change in
// them. The capture must exist before the handler runs.
WeaponItemDraws DrawnItem(gml::GMLObjectInstance* item)
{
    SpriteItems capture;
    gml::obj_pickup_231_draw(item, item);
    WeaponItemDraws seen;
    for (const gml::GMLSpriteDraw& draw : capture.items)
        seen.push_back({float(draw.spriteIndex), draw.x, draw.y, draw.alpha});
    return seen;
}

// Room 78: item floating at its phase, glow pulsing 0 to 0.2, marker bobbing above; the phase advances by 4.
TEST_F(WeaponItem, GlowAndMarkerInRoom78)
{
    Ready(rm_78);
    gml::GMLObjectInstance* item = Item();
    // Replaces the phase of 90 from the create. At phase 0 the glow is at its peak of 0.2 and the
    // marker is 8 px above the item, at y 8.
    Slot(item, gml::kSlot_facing) = 0;
    EXPECT_EQ(DrawnItem(item), (WeaponItemDraws{{kBox, 40, 16, 0.5f}, {kBox, 40, 16, 1}, {spr_1500, 40, 16, 0.2f},
                                                {spr_184, 40, 8, 1}}));
    EXPECT_EQ(Real(item, gml::kSlot_facing), 4);
}

// Elsewhere only shadow and item at rest above it, the phase stays 90; once taken it lies flat.
TEST_F(WeaponItem, PlainElsewhereAndFlatWhenTaken)
{
    Ready();
    gml::GMLObjectInstance* item = Item();
    // The shadow stays on the item's own position at half alpha while the item is drawn one pixel
    // up and left of it.
    EXPECT_EQ(DrawnItem(item), (WeaponItemDraws{{kBox, 40, 16, 0.5f}, {kBox, 39, 15, 1}}));
    EXPECT_EQ(Real(item, gml::kSlot_facing), 90);
    // Setting the frame directly avoids the need for a player. Both draws then move one pixel down
    // and right, so the item lands on (40, 16) and its shadow on (41, 17).
    Slot(item, gml::kSlot_image_index) = 1;
    EXPECT_EQ(DrawnItem(item), (WeaponItemDraws{{kBox, 41, 17, 0.5f}, {kBox, 40, 16, 1}}));
}

} // namespace
