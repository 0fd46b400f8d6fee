/*
 * Runs the real event handlers of two usable items, 405 and 406, and of the scene object 83 in a
 * headless world built from hand-made records. A lookup test pins which handler the event tables
 * give for each event. The world tests then build a room, create instances with scripted random
 * draws, set slots by hand, and press or draw. Results are read back from slots, globals, instance
 * lists and the draw log. BuildItems must come before the first Make, because the object records
 * and the room number on which 405 depends are set there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/Interactive405406.h"
#include "game/objects/player_variants/PlayerVariant310.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"

namespace {

using namespace gml::res;

constexpr int32_t kItemBox = spr_4; // 16 x 16 around its centre

// A room (113 or the test's own) with 405, 406 and 407 (both hidden at start), 83, the overlays 313 and 23, the
// level controller, a player variant 67 and bare player parents (8 x 8 boxes under obj_player_parent). The
// variant, the controller, 407 and the overlays are plain records.
class InteractiveItemsWorld : public kit::HeadlessWorld {
protected:
    // Fills the records, builds the world in the given room, then strips the events that would
    // disturb the tests and runs one frame. The stripping follows Build but precedes the first
    // Make, so a stripped handler never runs on a test's own instance.
    void BuildItems(int32_t room)
    {
        kit::FixtureWorld world;
        // The origin (8, 8) is the middle of the box, so an item at (100, 100) spans x 92 to 108.
        // The facing cases of 405 rely on these bounds.
        world.AddSprite({kItemBox, "spr_box", 16, 16, 2, 8, 8}).SolidMask(kItemBox, 16, 16);
        world.AddSprite({spr_5, "spr_small", 8, 8, 1, 4, 4}).SolidMask(spr_5, 8, 8);
        for (int32_t sprite : {spr_1, spr_1489, spr_184})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 1, 4, 4});
        // LastObject is the record just added, so both flags have to be set before the next Object
        // call.
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool visible = true) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = 1;
            world.LastObject().visible = visible ? 1 : 0;
        };
        object(obj_interactive_405, -1, kItemBox);
        object(obj_interactive_406, -1, kItemBox, false);
        object(obj_interactive_407, -1, kItemBox, false);
        object(obj_scene_83, -1, kItemBox);
        object(obj_player_parent, -1, spr_5);
        // As a child of obj_player_parent, 67 also counts as a player in a search for the parent.
        // The bare parent beside it shows that being a player is not enough for 405.
        object(obj_player_variant_67, obj_player_parent, spr_5);
        for (int32_t plain : {int32_t(obj_overlay_313), int32_t(obj_overlay_23), int32_t(obj_level_controller)})
            object(plain, -1, -1);
        world.Room(room, 320, 240);
        kit::UseDecor();
        Build(world);
        // Without these events 67 keeps the facing and sprite a test assigns, and adds nothing to
        // the draw log.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_player_variant_67, kind);
        Without(obj_player_variant_67, gml::eGMLEvent_Other, 4);
        Without(obj_interactive_407, gml::eGMLEvent_Create); // its random angle is not these tests' draw
        Frame();
    }

    // Queues the random draws before creating the instance, since its create event takes them in
    // order. An empty list leaves the script untouched. A creation that fails is reported here
    // with the object's number and gives null.
    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // Gives a reference, so the same call can read a slot or assign it. The instance must not be
    // null and must have the slot.
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    // The draw log's sprite lines of one draw pass.
    std::vector<std::string> DrawnSprites()
    {
        // Lines left from earlier drawing are dropped, so the count covers this single pass.
        Draws().Take();
        DrawPass();
        // A batch line "sprites <atlas> segment <n> items <count>" stands for its count of sprites.
        std::vector<std::string> sprites;
        for (const std::string& line : Draws().Take()) {
            // Adding 7 skips the length of " items " and leaves the number. A batch of 3 items
            // adds its line three times, so the vector's size counts sprites, not batches.
            const size_t items = line.find(" items ");
            if (line.rfind("sprites ", 0) == 0 && items != std::string::npos)
                sprites.insert(sprites.end(), size_t(std::stoi(line.substr(items + 7))), line);
        }
        return sprites;
    }
};

TEST(InteractiveItemsLookup, TheTablesNameTheHandlers)
{
    // For 405 and 406 the left press (53) holds the rule, and the right press (54) is a shared
    // handler that passes on to it. The null row says that 83 has no step event, so its facing can
    // advance only while it is drawn.
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kMouse = gml::eGMLEvent_Mouse;
    const Row rows[] = {
        {obj_interactive_405, kCreate, 0, &gml::obj_interactive_405_create},
        {obj_interactive_405, kStep, 0, &gml::obj_interactive_405_step},
        {obj_interactive_405, kDraw, 0, &gml::obj_interactive_405_draw},
        {obj_interactive_405, kMouse, 53, &gml::obj_interactive_405_mouse53},
        {obj_interactive_405, kMouse, 54, &gml::shared_right_press_to_left_press},
        {obj_interactive_406, kCreate, 0, &gml::obj_interactive_406_create},
        {obj_interactive_406, kStep, 0, &gml::obj_interactive_406_step},
        {obj_interactive_406, kDraw, 0, &gml::obj_interactive_406_draw},
        {obj_interactive_406, kMouse, 53, &gml::obj_interactive_406_mouse53},
        {obj_interactive_406, kMouse, 54, &gml::shared_right_press_to_left_press},
        {obj_scene_83, kCreate, 0, &gml::obj_scene_83_create},
        {obj_scene_83, kStep, 0, nullptr},
        {obj_scene_83, kDraw, 0, &gml::obj_scene_83_draw},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind << " " << row.subevent;
}

// In room 113, a variant 67 whose point 12 px ahead lies on 405 uses it once (right press as left): 406 and 407
// shown, 405 no longer ready. A bare player parent there or a 67 facing away does nothing.
TEST_F(InteractiveItemsWorld, Item405IsUsedInRoom113OnlyByVariant67FacingIt)
{
    struct Case {
        const char* name;
        int32_t player;
        double facing;
        bool used;
    };
    // The order matters, because one 405 serves the three cases and its use is lasting. Refusals
    // come first, while it is still ready; after the last case interact_ready is 0 and the other
    // two items stay visible.
    const Case cases[] = {
        {"another player", obj_player_parent, 0, false},
        {"67 facing away", obj_player_variant_67, 180, false},
        {"67 facing it", obj_player_variant_67, 0, true},
    };
    BuildItems(rm_113);
    gml::GMLObjectInstance* item = Make(obj_interactive_405, 100, 100, {0, 0});
    gml::GMLObjectInstance* shown = Make(obj_interactive_406, 200, 100, {0, 0});
    gml::GMLObjectInstance* revealed = Make(obj_interactive_407, 220, 100);
    EXPECT_EQ(Slot(item, gml::kSlot_interact_ready).ToInt(), 1);
    // 406 and 407 exist but are hidden, so both sprites belong to 405.
    EXPECT_EQ(DrawnSprites().size(), 2u) << "405 with its shadow; its indicator is deferred";
    for (const Case& c : cases) {
        // At x 82 the bare player's 8 px box ends at 86, short of the item's edge at 92, so plain
        // contact cannot explain a use. With facing 0 the point 12 px ahead is x 94, inside the
        // item; with 180 it is x 70, outside.
        gml::GMLObjectInstance* player = Make(c.player, 100 - 18, 100);
        Slot(player, gml::kSlot_facing) = c.facing;
        // Going through event_perform also exercises the table lookup and the passing on from
        // right press to left press.
        gml::event_perform(gml::GMLVarHandle(item), gml::GMLVarHandle(item), gml::eGMLEvent_Mouse, 54);
        EXPECT_EQ(Slot(shown, gml::kSlot_visible).ToBool(), c.used) << c.name;
        EXPECT_EQ(Slot(revealed, gml::kSlot_visible).ToBool(), c.used) << c.name;
        EXPECT_EQ(Slot(item, gml::kSlot_interact_ready).ToInt(), c.used ? 0 : 1) << c.name;
        // Removes this case's player before the next is made, so that an earlier player cannot
        // answer for a later one.
        gml::instance_destroy(gml::GMLVarHandle(player));
        Frame();
    }
}

// Outside room 113, 405 is never ready and ignores the press of a 67 facing it.
TEST_F(InteractiveItemsWorld, Item405IgnoresEveryPressOutsideRoom113)
{
    BuildItems(rm_12);
    gml::GMLObjectInstance* item = Make(obj_interactive_405, 100, 100, {0, 0});
    gml::GMLObjectInstance* shown = Make(obj_interactive_406, 200, 100, {0, 0});
    // Readiness is already settled after creation, before a press; the same item in room 113 gives
    // 1 here.
    EXPECT_EQ(Slot(item, gml::kSlot_interact_ready).ToInt(), 0);
    gml::GMLObjectInstance* player = Make(obj_player_variant_67, 100 - 18, 100);
    Slot(player, gml::kSlot_facing) = 0;
    // The player stands and faces as in the case that succeeds in room 113, so the room alone
    // accounts for the refusal.
    gml::obj_interactive_405_mouse53(item, item);
    EXPECT_FALSE(Slot(shown, gml::kSlot_visible).ToBool());
}

// A shown 406 ignores presses until it has been drawn 10 times; then any press uses it wherever the player is.
TEST_F(InteractiveItemsWorld, Item406StartsTheLevelOnAPressAfterTenDrawnFrames)
{
    BuildItems(rm_113);
    gml::Global(gml::kGlobal_level_active) = 0;
    gml::GMLObjectInstance* item = Make(obj_interactive_406, 200, 120, {0, 0});
    Make(obj_interactive_407, 10, 10);
    Make(obj_overlay_313, 0, 0);
    gml::GMLObjectInstance* controller = Make(obj_level_controller, 0, 0);
    gml::GMLObjectInstance* player = Make(obj_player_variant_67, 40, 40);
    // The start values differ from the expected ones, spr_5 against spr_1 and level_active 0
    // against 1, so the press must have changed them.
    Slot(player, gml::kSlot_sprite_index) = spr_5;
    gml::obj_interactive_406_mouse53(item, item);
    EXPECT_FALSE(InstancesOf(obj_interactive_407).empty()) << "hidden: ignored";
    Slot(item, gml::kSlot_visible) = 1;
    // The delay counts draw passes: nine of them take it from 10 down to 1, which still refuses
    // the press, and the tenth brings it to 0.
    for (int32_t draw = 0; draw < 9; ++draw)
        DrawPass();
    gml::obj_interactive_406_mouse53(item, item);
    EXPECT_EQ(Slot(item, gml::kSlot_delay_timer).ToInt(), 1);
    EXPECT_FALSE(InstancesOf(obj_interactive_407).empty()) << "nine drawn frames: ignored";
    DrawPass();
    gml::event_perform(gml::GMLVarHandle(item), gml::GMLVarHandle(item), gml::eGMLEvent_Mouse, 54);
    // Lets the destroyed instances leave the lists before these are checked.
    Frame();
    EXPECT_TRUE(InstancesOf(obj_interactive_406).empty());
    EXPECT_TRUE(InstancesOf(obj_interactive_407).empty());
    EXPECT_TRUE(InstancesOf(obj_overlay_313).empty());
    ASSERT_EQ(InstancesOf(obj_overlay_23).size(), 1u);
    // The new overlay has to stand at 406's place (200, 120), not where 313 stood at (0, 0).
    gml::GMLObjectInstance* overlay = InstancesOf(obj_overlay_23)[0]->instance;
    EXPECT_DOUBLE_EQ(Slot(overlay, gml::kSlot_x).ToReal(), 200);
    EXPECT_DOUBLE_EQ(Slot(overlay, gml::kSlot_y).ToReal(), 120);
    EXPECT_EQ(Slot(player, gml::kSlot_sprite_index).ToSprite(), gml::spr_1.ToSprite());
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(Slot(controller, gml::kSlot_controller_signal).ToInt(), 10);
}

// 83 with room_flag_588 not 1: shadow and body one pixel up and left, no highlight, facing still; with 1 the
// highlight too and facing advances by 4.
TEST_F(InteractiveItemsWorld, Scene83IsLitAndSwaysOnlyWithTheRoomFlag)
{
    BuildItems(rm_12);
    gml::Global(gml::kGlobal_room_flag_588) = 0;
    gml::GMLObjectInstance* scene = Make(obj_scene_83, 100, 100, {0});
    EXPECT_EQ(DrawnSprites().size(), 2u);
    EXPECT_EQ(Slot(scene, gml::kSlot_facing).ToInt(), 90);
    gml::Global(gml::kGlobal_room_flag_588) = 1;
    // DrawnSprites makes exactly one draw pass, so facing moves once, 90 + 4 = 94. Another call
    // before the check would move it again.
    EXPECT_EQ(DrawnSprites().size(), 3u) << "shadow, body and highlight";
    EXPECT_EQ(Slot(scene, gml::kSlot_facing).ToInt(), 94);
}

} // namespace
