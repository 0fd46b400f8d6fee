#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/world/SceneObjects.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"

namespace {

using namespace gml::res;

// Objects without a resource constant.
constexpr int32_t kScene602 = 602, kScene749 = 749;
// 749's parent as the object data would give it: a stand-in with a recording draw.
constexpr int32_t kTalkerParent = 2;

constexpr int32_t kBox = spr_4;   // 16 x 16 around its centre, 8 frames
constexpr int32_t kTall = spr_10; // 16 x 100 from its top left: the swap triggers reach far below their origin
constexpr int32_t kSmall = spr_5; // 8 x 8 around its centre: players, enemies, people
constexpr int32_t kWide = spr_12; // 48 x 16 around its centre: 749, wider than its 12 px talking window

// A room with the seven scene objects (built), the player family (obj_player, 589 with its child 656, the people
// 698, 751, 821, 822), the dead player, an enemy parent, the dialogue box and glass shards, all plain records.
class SceneObjectsWorld : public kit::HeadlessWorld {
protected:
    void BuildScenes(int32_t room = rm_12)
    {
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", 16, 16, 8, 8, 8}).SolidMask(kBox, 16, 16);
        world.AddSprite({kTall, "spr_tall", 16, 100, 1, 0, 0}).SolidMask(kTall, 16, 100);
        world.AddSprite({kWide, "spr_wide", 48, 16, 1, 24, 8}).SolidMask(kWide, 48, 16);
        // Every sprite a player or plate takes keeps a mask, so that the touches stay where they were.
        for (int32_t sprite : {kSmall, spr_1, spr_19, spr_301, spr_302, spr_171, spr_133, spr_87, spr_303, spr_304,
                               spr_640, spr_641, spr_162, spr_1411, spr_134})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 1, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite : {spr_480, spr_481, spr_180, spr_182})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 2, 8, 8}).SolidMask(sprite, 16, 16);
        for (int32_t sprite : {spr_184, spr_1405})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 1, 4, 4});
        world.Sound(snd_51, "snd_51");
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = 1;
        };
        object(obj_scene_741, -1, kTall);
        object(obj_scene_819, -1, kTall);
        object(kScene602, -1, kBox);
        object(obj_scene_648, -1, kBox);
        object(obj_scene_257, -1, spr_480);
        object(kTalkerParent, -1, kBox);
        object(kScene749, kTalkerParent, kWide);
        object(obj_npc_66, -1, spr_180);
        object(obj_player_parent, -1, kSmall);
        for (int32_t member : {int32_t(obj_player), int32_t(obj_player_variant_589), int32_t(obj_npc_751),
                               int32_t(obj_npc_821), int32_t(obj_npc_822)})
            object(member, obj_player_parent, kSmall);
        object(obj_player_variant_656, obj_player_variant_589, kSmall);
        for (int32_t plain : {int32_t(obj_npc_698), int32_t(obj_player_dead), int32_t(obj_enemy_parent),
                              int32_t(obj_dialogue_box), int32_t(obj_glass_shard)})
            object(plain, -1, kSmall);
        world.CollisionEvents(kScene602, {obj_player_variant_589, obj_enemy_parent});
        world.Room(room, 640, 480);
        kit::UseDecor();
        Build(world);
        for (int32_t plain : {obj_player, obj_player_parent, obj_player_variant_589, obj_player_variant_656,
                              obj_npc_751, obj_npc_821, obj_npc_822, obj_npc_698, obj_player_dead, obj_enemy_parent,
                              obj_dialogue_box, obj_glass_shard}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
            Without(plain, gml::eGMLEvent_Other, 4);
            Without(plain, gml::eGMLEvent_Other, 5);
            Without(plain, gml::eGMLEvent_Alarm, 0);
        }
        On(kTalkerParent, gml::eGMLEvent_Draw, 0);
        gml::Global(gml::kGlobal_level_active) = 0;
        Frame();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // A plain player-family record at (x, y), showing the sprite when one is given.
    gml::GMLObjectInstance* Player(int32_t object, double x, double y, const gml::GMLVarHandle* sprite = nullptr)
    {
        gml::GMLObjectInstance* player = Make(object, x, y);
        if (sprite)
            Slot(player, gml::kSlot_sprite_index) = *sprite;
        return player;
    }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToInt(); }
    gml::GMLObjectInstance* Only(int32_t object)
    {
        const std::vector<gml::InstanceRecord*> all = InstancesOf(object);
        EXPECT_EQ(all.size(), 1u) << "object " << object;
        return all.size() == 1 ? all[0]->instance : nullptr;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    void Destroy(gml::GMLObjectInstance* instance)
    {
        gml::instance_destroy(gml::GMLVarHandle(instance));
        gml::instance_destroy_flush();
    }
    // The draw log's sprite lines of one draw pass (a batch line stands for its count of sprites).
    std::vector<std::string> DrawnSprites()
    {
        Draws().Take();
        DrawPass();
        std::vector<std::string> sprites;
        for (const std::string& line : Draws().Take()) {
            const size_t items = line.find(" items ");
            if (line.rfind("sprites ", 0) == 0 && items != std::string::npos)
                sprites.insert(sprites.end(), size_t(std::stoi(line.substr(items + 7))), line);
        }
        return sprites;
    }
    // The sound lines that name sound 51, without their gains.
    std::vector<std::string> AlarmSounds() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : SoundLines())
            if (line.find(" 51 ") != std::string::npos && line.rfind("sound ended", 0) != 0)
                lines.push_back(line.substr(0, line.find(" gain")));
        return lines;
    }
};

TEST(SceneObjectsLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kOther = gml::eGMLEvent_Other, kCollision = gml::eGMLEvent_Collision;
    const Row rows[] = {
        {obj_scene_741, kCreate, 0, &gml::obj_scene_741_create},
        {obj_scene_741, kStep, 0, &gml::obj_scene_741_step},
        {obj_scene_741, kDraw, 0, &gml::obj_scene_741_draw},
        {obj_scene_741, kOther, 4, &gml::obj_scene_741_other4},
        {obj_scene_819, kCreate, 0, &gml::obj_scene_819_create},
        {obj_scene_819, kStep, 0, &gml::obj_scene_819_step},
        {obj_scene_819, kDraw, 0, &gml::obj_scene_819_draw},
        {obj_scene_819, kOther, 4, &gml::obj_scene_819_other4},
        {kScene602, kCreate, 0, &gml::obj_scene_602_create},
        {kScene602, kStep, 0, &gml::obj_scene_602_step},
        {kScene602, kDraw, 0, nullptr},
        {kScene602, kCollision, obj_player_variant_589, &gml::obj_scene_602_collision_obj_player_variant_589},
        {kScene602, kCollision, obj_enemy_parent, &gml::obj_scene_602_collision_obj_enemy_parent},
        {obj_scene_648, kCreate, 0, &gml::obj_scene_648_create},
        {obj_scene_648, kStep, 0, nullptr},
        {obj_scene_648, kDraw, 0, nullptr},
        {obj_scene_257, kCreate, 0, &gml::obj_scene_257_create},
        {obj_scene_257, kStep, 0, &gml::obj_scene_257_step},
        {obj_scene_257, kDraw, 0, &gml::obj_scene_257_draw},
        {kScene749, kCreate, 0, &gml::obj_interactive_749_create},
        {kScene749, kStep, 0, &gml::obj_interactive_749_step},
        {kScene749, kDraw, 0, &gml::obj_interactive_749_draw},
        {kScene749, gml::eGMLEvent_Alarm, 0, &gml::obj_interactive_749_alarm0},
        {kScene749, gml::eGMLEvent_Mouse, 50, &gml::obj_interactive_749_mouse50},
        {kScene749, kOther, 4, &gml::obj_interactive_749_other4},
        {obj_npc_66, kCreate, 0, &gml::obj_npc_66_create},
        {obj_npc_66, kStep, 0, nullptr},
        {obj_npc_66, kDraw, 0, &gml::obj_npc_66_draw},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind << " " << row.subevent;
}

// 741 at (100, 50) takes a 656 beside it (+4 px) whose y lies strictly inside (124, 132), while the level is not
// active: a 751 at (195, 128) turned to the variant's facing, the variant gone, the arrow gone.
TEST_F(SceneObjectsWorld, Scene741SwapsTheVariantOnlyInsideItsBand)
{
    struct Case {
        const char* name;
        double dy;
        int32_t levelActive;
        bool swaps;
    };
    const Case cases[] = {
        {"at y + 74", 74, 0, false},
        {"just inside the top", 74.5, 0, true},
        {"just inside the bottom", 81.5, 0, true},
        {"at y + 82", 82, 0, false},
        {"level active", 78, 1, false},
    };
    BuildScenes();
    for (const Case& c : cases) {
        gml::GMLObjectInstance* scene = Make(obj_scene_741, 100, 50);
        EXPECT_EQ(DrawnSprites().size(), 2u) << c.name << ": itself and the arrow";
        EXPECT_EQ(Int(scene, gml::kSlot_facing), 4) << c.name << ": the arrow bobs by 4 a draw";
        gml::Global(gml::kGlobal_level_active) = c.levelActive;
        gml::GMLObjectInstance* variant = Player(obj_player_variant_656, 118, 50 + c.dy);
        Slot(variant, gml::kSlot_facing) = 135;
        StepPass();
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_player_variant_656), c.swaps ? 0u : 1u) << c.name;
        EXPECT_EQ(Int(scene, gml::kSlot_world_flag_345), c.swaps ? 1 : 0) << c.name;
        ASSERT_EQ(Count(obj_npc_751), c.swaps ? 1u : 0u) << c.name;
        if (c.swaps) {
            gml::GMLObjectInstance* person = Only(obj_npc_751);
            EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_x), 100 + 95) << c.name;
            EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_y), 50 + 78) << c.name;
            EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_angle), 135) << c.name;
            Destroy(person);
            EXPECT_EQ(DrawnSprites().size(), 1u) << c.name << ": the arrow ends with the swap";
        } else {
            Destroy(variant);
        }
        Destroy(scene);
        gml::Global(gml::kGlobal_level_active) = 0;
    }
}

// Room start: 741 places a 656 at (288, 400) in a room without a player; 819 an obj_player at (590, 528) in a room
// without a player or a dead one.
TEST_F(SceneObjectsWorld, RoomStartsPlaceThePlayerOnlyWhereNoneIs)
{
    BuildScenes();
    gml::GMLObjectInstance* scene741 = Make(obj_scene_741, 100, 50);
    gml::GMLObjectInstance* scene819 = Make(obj_scene_819, 300, 50);
    gml::GMLObjectInstance* dead = Make(obj_player_dead, 10, 10);
    gml::event_perform(gml::GMLVarHandle(scene819), gml::GMLVarHandle(scene819), gml::eGMLEvent_Other, 4);
    EXPECT_EQ(Count(obj_player_parent), 0u) << "819 with a dead player: none";
    gml::event_perform(gml::GMLVarHandle(scene741), gml::GMLVarHandle(scene741), gml::eGMLEvent_Other, 4);
    gml::GMLObjectInstance* variant = Only(obj_player_variant_656);
    ASSERT_NE(variant, nullptr);
    EXPECT_DOUBLE_EQ(Real(variant, gml::kSlot_x), 288);
    EXPECT_DOUBLE_EQ(Real(variant, gml::kSlot_y), 400);
    gml::event_perform(gml::GMLVarHandle(scene741), gml::GMLVarHandle(scene741), gml::eGMLEvent_Other, 4);
    EXPECT_EQ(Count(obj_player_parent), 1u) << "741 with a player: none";
    Destroy(variant);
    Destroy(dead);
    gml::event_perform(gml::GMLVarHandle(scene819), gml::GMLVarHandle(scene819), gml::eGMLEvent_Other, 4);
    gml::GMLObjectInstance* player = Only(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_x), 590);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_y), 528);
}

// 819's first mode: an obj_player in sprite 1411 beside it (+6 px) takes every player-family instance out, saves
// (x + 20, y) and leaves an 821 at (x + 15, y); in another sprite, with the level not active, or with no obj_player
// (only a 589) nothing happens.
TEST_F(SceneObjectsWorld, Scene819FirstModeTakesThePlayersOutInSprite1411)
{
    struct Case {
        const char* name;
        int32_t player;
        const gml::GMLVarHandle* sprite;
        int32_t levelActive;
        bool takes;
    };
    const Case cases[] = {
        {"1411", obj_player, &gml::spr_1411, 1, true},
        {"134", obj_player, &gml::spr_134, 1, false},
        {"level not active", obj_player, &gml::spr_1411, 0, false},
        {"only a 589", obj_player_variant_589, &gml::spr_1411, 1, false},
    };
    BuildScenes();
    for (const Case& c : cases) {
        gml::GMLObjectInstance* scene = Make(obj_scene_819, 200, 100);
        gml::Global(gml::kGlobal_saved_x) = -1;
        Player(c.player, 210, 100, c.sprite);
        Player(obj_player_variant_589, 20, 20);
        gml::Global(gml::kGlobal_level_active) = c.levelActive;
        StepPass();
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_player_parent), c.takes ? 1u : 2u) << c.name << ": only the 821 stays";
        ASSERT_EQ(Count(obj_npc_821), c.takes ? 1u : 0u) << c.name;
        if (c.takes) {
            gml::GMLObjectInstance* riser = Only(obj_npc_821);
            EXPECT_DOUBLE_EQ(Real(riser, gml::kSlot_x), 215);
            EXPECT_DOUBLE_EQ(Real(riser, gml::kSlot_y), 100);
            EXPECT_DOUBLE_EQ(gml::Global(gml::kGlobal_saved_x).ToReal(), 220);
            EXPECT_DOUBLE_EQ(gml::Global(gml::kGlobal_saved_y).ToReal(), 100);
        } else {
            EXPECT_DOUBLE_EQ(gml::Global(gml::kGlobal_saved_x).ToReal(), -1) << c.name;
        }
        EXPECT_EQ(Int(scene, gml::kSlot_world_flag_345), 0) << c.name;
        for (gml::InstanceRecord* left : InstancesOf(obj_player_parent))
            Destroy(left->instance);
        Destroy(scene);
    }
}

// 819's second mode: an obj_player level with it (strictly within 8 px) beside it becomes an 822 at (x + 18, y)
// turned to the player's facing, once: a second player afterwards stays.
TEST_F(SceneObjectsWorld, Scene819SecondModeSwapsOnePlayerLevelWithIt)
{
    BuildScenes();
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::GMLObjectInstance* scene = Make(obj_scene_819, 200, 100);
    Slot(scene, gml::kSlot_world_flag_404) = 1;
    gml::GMLObjectInstance* below = Player(obj_player, 210, 108);
    StepPass();
    EXPECT_EQ(Count(obj_npc_822), 0u) << "8 px below: not level";
    Destroy(below);
    gml::GMLObjectInstance* level = Player(obj_player, 210, 104);
    Slot(level, gml::kSlot_facing) = 200;
    StepPass();
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 0u);
    gml::GMLObjectInstance* person = Only(obj_npc_822);
    ASSERT_NE(person, nullptr);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_x), 218);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_y), 100);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_angle), 200);
    EXPECT_EQ(Int(scene, gml::kSlot_world_flag_345), 1);
    Player(obj_player, 210, 100);
    StepPass();
    EXPECT_EQ(Count(obj_player), 1u) << "the swap happens once";
    EXPECT_EQ(Count(obj_npc_822), 1u);
}

// 819 draws itself, its overlay 1405 while in the first mode, and the arrow only while it waits for an obj_player
// in sprite 1411 or 134 in an active level.
TEST_F(SceneObjectsWorld, Scene819DrawsItsArrowOnlyWhileWaiting)
{
    struct Case {
        const char* name;
        bool player;
        const gml::GMLVarHandle* sprite;
        int32_t levelActive, flag345, flag404;
        bool overlay, arrow;
    };
    const Case cases[] = {
        {"waiting for 1411", true, &gml::spr_1411, 1, 0, 0, true, true},
        {"waiting for 134", true, &gml::spr_134, 1, 0, 0, true, true},
        {"another sprite", true, &gml::spr_5, 1, 0, 0, true, false},
        {"no obj_player", false, &gml::spr_1411, 1, 0, 0, true, false},
        {"level not active", true, &gml::spr_1411, 0, 0, 0, true, false},
        {"swapped", true, &gml::spr_1411, 1, 1, 1, false, false},
        {"second mode, waiting", true, &gml::spr_134, 1, 0, 1, false, true},
    };
    BuildScenes();
    for (const Case& c : cases) {
        gml::GMLObjectInstance* scene = Make(obj_scene_819, 300, 100);
        Slot(scene, gml::kSlot_world_flag_345) = c.flag345;
        Slot(scene, gml::kSlot_world_flag_404) = c.flag404;
        gml::GMLObjectInstance* player = Player(c.player ? obj_player : obj_player_variant_589, 20, 20, c.sprite);
        gml::Global(gml::kGlobal_level_active) = c.levelActive;
        // Itself, the player's default draw, the overlay and the arrow.
        EXPECT_EQ(DrawnSprites().size(), 2u + (c.overlay ? 1 : 0) + (c.arrow ? 1 : 0)) << c.name;
        EXPECT_EQ(Int(scene, gml::kSlot_facing), c.arrow ? 4 : 0) << c.name;
        Destroy(player);
        Destroy(scene);
    }
}

// 602 at rest settles by 0.15 a step towards frame 3 and snaps to 3 inside 2.85 to 3; a player or an enemy on it
// holds it.
TEST_F(SceneObjectsWorld, Scene602SettlesToFrameThree)
{
    struct Case {
        const char* name;
        double from;
        int32_t toucher; // -1 none
        double to;
    };
    const Case cases[] = {
        {"below", 2.0, -1, 2.15},
        {"at 2.85", 2.85, -1, 3},
        {"inside", 2.9, -1, 3},
        {"above", 3.6, -1, 3.45},
        {"a player holds it", 2.0, obj_player, 2.0},
        {"an enemy holds it", 4.0, obj_enemy_parent, 4.0},
    };
    BuildScenes();
    gml::GMLObjectInstance* swing = Make(kScene602, 200, 200);
    EXPECT_EQ(Slot(swing, gml::kSlot_image_index).ToInt(), 3);
    for (const Case& c : cases) {
        Slot(swing, gml::kSlot_image_index) = c.from;
        gml::GMLObjectInstance* toucher = c.toucher >= 0 ? Make(c.toucher, 200, 200) : nullptr;
        StepPass();
        EXPECT_NEAR(Real(swing, gml::kSlot_image_index), c.to, 1e-9) << c.name;
        if (toucher)
            Destroy(toucher);
    }
}

// The 589 pushes 602 by its velocity_x, an enemy by its hspeed: moving right takes 0.3 + random(0.1) off the frame
// while it is above 0.3, moving left adds as much while below 5.7.
TEST_F(SceneObjectsWorld, Scene602IsPushedByTheRightSpeedInsideItsRange)
{
    struct Case {
        const char* name;
        int32_t toucher;
        double velocityX, hspeed, from;
        double to; // with the draw 16384: random(0.1) = 0.05
    };
    const Case cases[] = {
        {"589 right", obj_player_variant_589, 1, 0, 3, 2.65},
        {"589 left", obj_player_variant_589, -1, 0, 3, 3.35},
        {"589 right at 0.3", obj_player_variant_589, 1, 0, 0.3, 0.3},
        {"589 left at 5.7", obj_player_variant_589, -1, 0, 5.7, 5.7},
        {"589 by hspeed only", obj_player_variant_589, 0, 2, 3, 3},
        {"enemy right", obj_enemy_parent, 0, 2, 3, 2.65},
        {"enemy left", obj_enemy_parent, 0, -2, 1, 1.35},
        {"enemy by velocity_x only", obj_enemy_parent, 1, 0, 3, 3},
    };
    BuildScenes();
    gml::GMLObjectInstance* swing = Make(kScene602, 200, 200);
    for (const Case& c : cases) {
        Slot(swing, gml::kSlot_image_index) = c.from;
        gml::GMLObjectInstance* toucher = Make(c.toucher, 202, 200);
        Slot(toucher, gml::kSlot_velocity_x) = c.velocityX;
        Slot(toucher, gml::kSlot_hspeed) = c.hspeed;
        const bool pushes = c.to != c.from;
        if (pushes)
            ScriptRandom({16384});
        CollisionPass();
        EXPECT_NEAR(Real(swing, gml::kSlot_image_index), c.to, 1e-9) << c.name;
        Slot(toucher, gml::kSlot_hspeed) = 0;
        Destroy(toucher);
    }
}

// 648 marks its cells in the grid the global holds and throws 16 shards, 2 px apart from its x, 1 px below it,
// towards 80 + random(20) at random(3) (direction drawn first).
TEST_F(SceneObjectsWorld, Scene648BurstsIntoSixteenShardsAndMarksItsCells)
{
    BuildScenes();
    gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, 40, 30, 16, 16);
    std::vector<int32_t> draws;
    for (int32_t shard = 0; shard < 16; ++shard) {
        draws.push_back(shard * 2048);         // direction 80 + shard * 1.25
        draws.push_back(32767 - shard * 2048); // speed
    }
    ScriptRandom(draws);
    gml::GMLObjectInstance* frame = Make(obj_scene_648, 100, 60);
    const std::vector<gml::InstanceRecord*> shards = InstancesOf(obj_glass_shard);
    ASSERT_EQ(shards.size(), 16u);
    for (size_t i = 0; i < shards.size(); ++i) {
        gml::GMLObjectInstance* shard = shards[i]->instance;
        EXPECT_DOUBLE_EQ(Real(shard, gml::kSlot_x), 100 + double(i) * 2) << i;
        EXPECT_DOUBLE_EQ(Real(shard, gml::kSlot_y), 61) << i;
        EXPECT_DOUBLE_EQ(Real(shard, gml::kSlot_direction), 80 + 20 * (double(i) * 2048 / 32768)) << i;
        EXPECT_DOUBLE_EQ(Real(shard, gml::kSlot_speed), 3 * (double(32767 - int32_t(i) * 2048) / 32768)) << i;
    }
    EXPECT_EQ(Int(frame, gml::kSlot_loop_index), 16);
    const gml::GMLMotionGrid* grid = gml::Global(gml::kGlobal_motion_grid).ToMotionGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCell(5, 3), gml::GMLMotionGrid::kBlocked) << "the cell under (100, 60)";
    EXPECT_NE(grid->GetCell(8, 3), gml::GMLMotionGrid::kBlocked);
}

// A player on a plate raises the alarm unless it shows one of the listed sprites (or 162 with weapon 1 to 3),
// which only mark the plate active.
TEST_F(SceneObjectsWorld, Scene257IgnoresTheQuietSprites)
{
    struct Case {
        const char* name;
        const gml::GMLVarHandle* sprite;
        int32_t weapon;
        bool alarms;
    };
    const Case cases[] = {
        {"1", &gml::spr_1, 0, false},
        {"19", &gml::spr_19, 0, false},
        {"641", &gml::spr_641, 0, false},
        {"87", &gml::spr_87, 0, false},
        {"162 weapon 1", &gml::spr_162, 1, false},
        {"162 weapon 3", &gml::spr_162, 3, false},
        {"162 weapon 0", &gml::spr_162, 0, true},
        {"162 weapon 4", &gml::spr_162, 4, true},
        {"1411", &gml::spr_1411, 0, true},
    };
    BuildScenes();
    int32_t alerts = 0;
    FakeStub("scr_alert_enemies_to_noise", [&alerts](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        ++alerts;
        return gml::GMLVarHandle();
    });
    for (const Case& c : cases) {
        alerts = 0;
        gml::GMLObjectInstance* plate = Make(obj_scene_257, 100, 100);
        gml::GMLObjectInstance* player = Player(obj_player, 100, 100, c.sprite);
        Slot(player, gml::kSlot_weapon_index_override) = c.weapon;
        gml::obj_scene_257_step(plate, plate);
        EXPECT_EQ(Int(plate, gml::kSlot_mode), c.alarms ? 1 : 0) << c.name;
        EXPECT_EQ(Int(plate, gml::kSlot_wait_timer), c.alarms ? 180 : 0) << c.name;
        EXPECT_EQ(Int(plate, gml::kSlot_active), c.alarms ? 0 : 1) << c.name;
        EXPECT_EQ(alerts, c.alarms ? 1 : 0) << c.name;
        EXPECT_EQ(gml::Global(gml::kGlobal_alarm_sound_playing).ToInt(), c.alarms ? 1 : 0) << c.name;
        Destroy(player);
        Destroy(plate);
        gml::sound_stop(gml::snd_51.ToSound());
    }
}

// Two plates touched one after the other: sound 51 starts once, the enemies are sent (the real noise alert: the
// enemy takes a path, ai_state 2), each touch re-arms 180 steps, and the sound stops only when the last
// countdown ends.
TEST_F(SceneObjectsWorld, TwoPlatesPlayTheAlarmOnceUntilTheLastCountdownEnds)
{
    BuildScenes();
    gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, 40, 30, 16, 16);
    gml::GMLObjectInstance* first = Make(obj_scene_257, 100, 100);
    gml::GMLObjectInstance* second = Make(obj_scene_257, 200, 100);
    gml::GMLObjectInstance* enemy = Make(obj_enemy_parent, 300, 300);
    gml::path_add(Slot(enemy, gml::kSlot_path));
    Slot(enemy, gml::kSlot_ai_state) = 0;
    gml::GMLObjectInstance* player = Player(obj_player, 100, 100, &gml::spr_1411);
    ScriptRandom({16384, 16384}); // the noise point: the player's own position
    StepPass();
    EXPECT_EQ(Int(first, gml::kSlot_mode), 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 2) << "sent by the noise";
    EXPECT_EQ(AlarmSounds(), std::vector<std::string>{"sound play 51 snd_51"});
    Slot(player, gml::kSlot_x) = 200;
    StepPass();
    EXPECT_EQ(Int(second, gml::kSlot_mode), 1);
    EXPECT_EQ(Int(first, gml::kSlot_wait_timer), 179);
    EXPECT_EQ(AlarmSounds().size(), 1u) << "the second plate joins the playing sound";
    Slot(player, gml::kSlot_x) = 400;
    for (int32_t step = 0; step < 179; ++step)
        StepPass();
    EXPECT_EQ(Int(first, gml::kSlot_mode), 0) << "the first countdown has ended";
    EXPECT_EQ(Int(second, gml::kSlot_wait_timer), 1);
    EXPECT_EQ(AlarmSounds().size(), 1u) << "the second plate still alarmed: the sound plays on";
    StepPass();
    EXPECT_EQ(Int(second, gml::kSlot_mode), 0);
    EXPECT_EQ(AlarmSounds(), (std::vector<std::string>{"sound play 51 snd_51", "sound stop 51 snd_51"}));
    EXPECT_EQ(gml::Global(gml::kGlobal_alarm_sound_playing).ToInt(), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 0) << "the scratch flag";
}

// The plate's draw: sprite 481 animated at 0.25 while alarmed, else 480 still, with the shadow.
TEST_F(SceneObjectsWorld, Scene257DrawsItsStateSprite)
{
    BuildScenes();
    gml::GMLObjectInstance* plate = Make(obj_scene_257, 100, 100);
    EXPECT_EQ(DrawnSprites().size(), 2u) << "shadow and plate";
    EXPECT_EQ(Slot(plate, gml::kSlot_sprite_index).ToSprite(), gml::spr_480.ToSprite());
    Slot(plate, gml::kSlot_mode) = 1;
    DrawPass();
    EXPECT_EQ(Slot(plate, gml::kSlot_sprite_index).ToSprite(), gml::spr_481.ToSprite());
    EXPECT_DOUBLE_EQ(Real(plate, gml::kSlot_image_speed), 0.25);
}

// 749 takes the held left button only from a player strictly within 12 px sideways whose mask meets the
// person's moved 8 px up.
TEST_F(SceneObjectsWorld, Scene749TakesAPlayerCloseSidewaysAndAbove)
{
    struct Case {
        const char* name;
        double dx, y;
        bool takes;
    };
    const Case cases[] = {
        {"12 px left", -12, 90, false},
        {"11 px left", -11, 90, true},
        {"11 px right", 11, 90, true},
        {"12 px right", 12, 90, false},
        {"touching only unmoved", 0, 104, false},
    };
    BuildScenes();
    for (const Case& c : cases) {
        gml::GMLObjectInstance* person = Make(kScene749, 100, 100);
        Player(obj_player, 100 + c.dx, c.y);
        gml::event_perform(gml::GMLVarHandle(person), gml::GMLVarHandle(person), gml::eGMLEvent_Mouse, 50);
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_player), c.takes ? 0u : 1u) << c.name;
        EXPECT_EQ(Count(obj_npc_698), c.takes ? 1u : 0u) << c.name;
        EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), c.takes ? 0 : 1) << c.name;
        for (int32_t object : {obj_player, obj_npc_698})
            for (gml::InstanceRecord* left : InstancesOf(object))
                Destroy(left->instance);
        Destroy(person);
    }
}

// The whole talk: the player becomes a 698 at (x, y - 21); 120 steps later dialogue 1 (2 with scene_flag_632 1)
// starts; while the box exists nothing more; once it is gone the 698 becomes a 656 where it stands.
TEST_F(SceneObjectsWorld, Scene749TalksAndHandsBackAVariant)
{
    struct Case {
        int32_t sceneFlag, dialogue;
    };
    BuildScenes();
    std::vector<int32_t> dialogues;
    FakeStub("scr_start_dialogue", [&dialogues](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto args) {
        dialogues.push_back(args.begin()->ToInt());
        return gml::GMLVarHandle();
    });
    for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
        dialogues.clear();
        gml::Global(gml::kGlobal_scene_flag_632) = c.sceneFlag;
        gml::GMLObjectInstance* person = Make(kScene749, 100, 100);
        Player(obj_player_variant_589, 100, 92);
        gml::event_perform(gml::GMLVarHandle(person), gml::GMLVarHandle(person), gml::eGMLEvent_Mouse, 50);
        gml::GMLObjectInstance* seated = Only(obj_npc_698);
        ASSERT_NE(seated, nullptr);
        EXPECT_DOUBLE_EQ(Real(seated, gml::kSlot_y), 100 - 21);
        gml::GMLObjectInstance* box = Make(obj_dialogue_box, 0, 0);
        Frames(119);
        EXPECT_TRUE(dialogues.empty()) << "119 steps: not yet";
        Frame();
        EXPECT_EQ(dialogues, std::vector<int32_t>{c.dialogue});
        EXPECT_EQ(gml::Global(gml::kGlobal_world_flag_636).ToInt(), c.sceneFlag);
        EXPECT_EQ(Int(person, gml::kSlot_in_sight), 1);
        Frames(3);
        EXPECT_EQ(Count(obj_npc_698), 1u) << "the box is still there";
        Destroy(box);
        Frame();
        EXPECT_EQ(Count(obj_npc_698), 0u);
        gml::GMLObjectInstance* variant = Only(obj_player_variant_656);
        ASSERT_NE(variant, nullptr);
        EXPECT_DOUBLE_EQ(Real(variant, gml::kSlot_x), 100);
        EXPECT_DOUBLE_EQ(Real(variant, gml::kSlot_y), 79);
        Destroy(variant);
        Destroy(person);
    }
}

// 749's draw runs its parent's draw, then the deferred indicator bobbing by 3 a draw while it can be talked to;
// its room start in an active level ends the indicator.
TEST_F(SceneObjectsWorld, Scene749DrawsItsParentAndTheIndicator)
{
    BuildScenes();
    gml::GMLObjectInstance* person = Make(kScene749, 100, 100);
    Handlers().ClearCalls();
    DrawPass();
    EXPECT_EQ(Int(person, gml::kSlot_facing), 3);
    const std::vector<kit::HandlerCall> draws = Handlers().CallsOf(gml::eGMLEvent_Draw);
    ASSERT_EQ(draws.size(), 1u) << "the parent's draw, as the object data names the parent";
    EXPECT_EQ(draws[0].object, kTalkerParent);
    EXPECT_EQ(draws[0].self, gml::InstanceIdOf(person));
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::event_perform(gml::GMLVarHandle(person), gml::GMLVarHandle(person), gml::eGMLEvent_Other, 4);
    EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), 0);
    DrawPass();
    EXPECT_EQ(Int(person, gml::kSlot_facing), 3) << "no indicator, no bob";
}

// 66: the halo (an additive circle of radius 22 + random(1)) only outside rooms 110, 112, 113 and 149; there it
// stands still on frame 0. Sprite 182 while a dialogue box exists, else 180.
class Npc66Rooms : public SceneObjectsWorld, public testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(Npc66Rooms, TheHaloShowsOutsideTheQuietRooms)
{
    const auto [room, halo] = GetParam();
    BuildScenes(room);
    gml::GMLObjectInstance* person = Make(obj_npc_66, 100, 100);
    Slot(person, gml::kSlot_image_index) = 1.5;
    EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), halo ? 1 : 0);
    if (halo)
        ScriptRandom({16384});
    Draws().Take();
    DrawPass();
    const std::vector<std::string> lines = Draws().Take();
    size_t circles = 0, additive = 0;
    for (const std::string& line : lines) {
        circles += line.rfind("circle ", 0) == 0 ? 1 : 0;
        additive += line == "pass type QV_BlendAdditive" ? 1 : 0;
    }
    EXPECT_EQ(circles, halo ? 1u : 0u);
    EXPECT_EQ(additive, halo ? 1u : 0u);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_speed), halo ? 0.5 : 0);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_index), halo ? 1.5 : 0);
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToSprite(), gml::spr_180.ToSprite());
    Make(obj_dialogue_box, 0, 0);
    if (halo)
        ScriptRandom({0});
    DrawPass();
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToSprite(), gml::spr_182.ToSprite());
}

INSTANTIATE_TEST_SUITE_P(Rooms, Npc66Rooms,
                         testing::Values(std::pair{rm_12, true}, std::pair{rm_110, false},
                                         std::pair{rm_112, false}, std::pair{rm_113, false},
                                         std::pair{rm_149, false}, std::pair{rm_111, true}),
                         [](const auto& info) { return "Room" + std::to_string(info.param.first); });

} // namespace
