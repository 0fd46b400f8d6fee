#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/SharedDrawPersonWithMask.h"
#include "game/objects/level_scenes/scenes/BreachWave.h"
#include "game/objects/level_scenes/scenes/ExitPeople.h"
#include "game/objects/level_scenes/scenes/LaserSight.h"
#include "game/objects/level_scenes/scenes/LevelExits.h"
#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/objects/world/Triggers.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"
#include "tests/support/KitLevelScenes.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;

// Objects without a resource constant.
constexpr int32_t kBreacher = 650, kSecondWave = 652, kSpot = 660;
constexpr int32_t kSlotWaveSoundStarted = 496, kSlotSpawnPairsLeft = 497, kSlotWaveSpawned = 498;
constexpr int32_t kSlotWorldFlag345 = 345, kSlotWorldFlag404 = 404;

constexpr int32_t kBox = spr_4;   // 16 x 16 around its centre
constexpr int32_t kSmall = spr_5; // 8 x 8 around its centre
constexpr int32_t kWall = spr_10; // 32 x 32 from its top left

// A level room with the scene objects of the breach, the sight, the exits and the exit people (built), and plain
// records of everything they meet: enemies (6 with 41, 649, 826 under it; 22), doors 31, windows 10, walls,
// the decor 384, the popup 182, thrown weapons, enemy bullets, the player family (0, 67, 589 with 656), the dead
// player, the level controller, 819 and the effect 820.
class LevelScenesWorld : public kit::HeadlessWorld {
protected:
    void BuildScenes(int32_t room = rm_12)
    {
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", 16, 16, 8, 8, 8}).SolidMask(kBox, 16, 16);
        world.AddSprite({kWall, "spr_wall", 32, 32, 1, 0, 0}).SolidMask(kWall, 32, 32);
        for (int32_t sprite : {kSmall, spr_34, spr_1408, spr_1411, spr_134, spr_367, spr_1238, spr_1081, spr_45,
                               spr_1116, spr_1118, spr_1119})
            // Frames enough for every animation here (the host wraps a frame past the sprite's last).
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sound : {snd_64, snd_12, snd_17, snd_22, snd_23, snd_15, snd_57, snd_68, snd_67})
            world.Sound(sound, "snd_" + std::to_string(sound));
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid = false) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = 1;
            world.LastObject().solid = solid ? 1 : 0;
        };
        for (int32_t scene : {kBreacher, int32_t(obj_scene_651), kSecondWave, int32_t(obj_scene_647),
                              int32_t(obj_scene_633), kSpot}) {
            object(scene, -1, kBox);
            if (scene == kBreacher)
                world.LastObject().visible = 0; // hidden until it enters, as its object's data has it
        }
        object(obj_enemy_parent, -1, kSmall);
        for (int32_t enemy : {int32_t(obj_enemy_dog), int32_t(obj_enemy_649), int32_t(obj_enemy_826)})
            object(enemy, obj_enemy_parent, kSmall);
        object(obj_enemy_knocked_down, -1, kSmall);
        object(obj_door_31, -1, kBox, true);
        object(obj_obstacle_10, -1, kBox, true);
        object(obj_wall, -1, kWall, true);
        object(obj_decor_384, -1, kBox);
        for (int32_t plain : {int32_t(obj_text_popup_182), int32_t(obj_thrown_weapon), int32_t(obj_enemy_bullet),
                              int32_t(obj_player_dead), int32_t(obj_level_controller), int32_t(obj_scene_819),
                              int32_t(obj_effect_820), int32_t(obj_scene_648)})
            object(plain, -1, kSmall);
        object(obj_player_parent, -1, kSmall);
        for (int32_t member : {int32_t(obj_player), int32_t(obj_player_variant_67), int32_t(obj_player_variant_589),
                               int32_t(obj_npc_751), int32_t(obj_npc_754), int32_t(obj_npc_821),
                               int32_t(obj_npc_822), int32_t(obj_npc_825)})
            object(member, obj_player_parent, kSmall);
        object(obj_player_variant_656, obj_player_variant_589, kSmall);
        world.Room(room, 640, 480);
        world.Room(rm_13, 640, 480); // the room after it
        kit::UseLevelScenes();
        Build(world);
        for (int32_t plain :
             {obj_enemy_parent, obj_enemy_dog, obj_enemy_649, obj_enemy_826, obj_enemy_knocked_down, obj_door_31,
              obj_text_popup_182, obj_thrown_weapon, obj_enemy_bullet, obj_player_dead, obj_level_controller,
              obj_effect_820, obj_player_parent, obj_player, obj_player_variant_67, obj_player_variant_589,
              obj_player_variant_656, obj_decor_384}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
            for (int32_t other : {4, 5, 7})
                Without(plain, gml::eGMLEvent_Other, other);
            for (int32_t alarm : {0, 1, 2})
                Without(plain, gml::eGMLEvent_Alarm, alarm);
        }
        gml::Global(gml::kGlobal_level_active) = 0;
        Frame();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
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
    void Steps(int32_t count)
    {
        for (int32_t step = 0; step < count; ++step) {
            StepPass();
            gml::instance_destroy_flush();
        }
    }
    // The sound lines of plays and loops, without their gains.
    std::vector<std::string> Played(const std::string& sound) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : SoundLines())
            if (line.find(" " + sound + " snd_") != std::string::npos && line.rfind("sound ended", 0) != 0)
                lines.push_back(line.substr(0, line.find(" gain")));
        return lines;
    }
    gml::GMLObjectInstance* Controller() { return Make(obj_level_controller, 0, 0); }
};

TEST(LevelScenesLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kOther = gml::eGMLEvent_Other;
    const Row rows[] = {
        {kBreacher, kCreate, 0, &gml::obj_scene_650_create},
        {kBreacher, kStep, 0, &gml::obj_scene_650_step},
        {kBreacher, kDraw, 0, &gml::obj_scene_650_draw},
        {kBreacher, kOther, 5, &gml::obj_scene_650_room_end},
        {obj_scene_651, kCreate, 0, &gml::obj_scene_651_create},
        {obj_scene_651, kStep, 0, nullptr},
        {obj_scene_651, kDraw, 0, nullptr},
        {obj_scene_651, gml::eGMLEvent_Alarm, 0, &gml::obj_scene_651_alarm0},
        {kSecondWave, kCreate, 0, &gml::obj_scene_652_create},
        {kSecondWave, kStep, 0, &gml::obj_scene_652_step},
        {kSecondWave, kDraw, 0, nullptr},
        {kSecondWave, kOther, 5, &gml::obj_scene_652_room_end},
        {obj_scene_647, kCreate, 0, &gml::obj_scene_647_create},
        {obj_scene_647, kStep, 0, &gml::obj_scene_647_step},
        {obj_scene_647, kDraw, 0, &gml::obj_scene_647_draw},
        {obj_scene_633, kCreate, 0, &gml::obj_scene_633_create},
        {obj_scene_633, kStep, 0, &gml::obj_scene_633_step},
        {obj_scene_633, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {kSpot, kCreate, 0, nullptr},
        {kSpot, kStep, 0, &gml::obj_scene_660_step},
        {kSpot, kDraw, 0, &gml::shared_draw_self},
        {obj_npc_751, kCreate, 0, &gml::shared_create_person_wait},
        {obj_npc_751, kStep, 0, &gml::obj_npc_751_step},
        {obj_npc_751, kDraw, 0, nullptr},
        {obj_npc_751, kOther, 5, &gml::shared_destroy_self},
        {obj_npc_754, kCreate, 0, &gml::shared_create_person_wait},
        {obj_npc_754, kStep, 0, &gml::obj_npc_754_step},
        {obj_npc_754, kOther, 5, &gml::shared_destroy_self},
        {obj_npc_821, kCreate, 0, &gml::obj_npc_821_create},
        {obj_npc_821, kStep, 0, &gml::obj_npc_821_step},
        {obj_npc_821, kDraw, 0, &gml::shared_draw_person_with_mask},
        {obj_npc_821, kOther, 5, &gml::shared_destroy_self},
        {obj_npc_822, kCreate, 0, &gml::obj_npc_822_create},
        {obj_npc_822, kStep, 0, &gml::obj_npc_822_step},
        {obj_npc_822, kDraw, 0, &gml::shared_draw_person_with_mask},
        {obj_npc_822, kOther, 5, &gml::obj_npc_822_room_end},
        {obj_npc_825, kCreate, 0, &gml::obj_npc_825_create},
        {obj_npc_825, kStep, 0, &gml::obj_npc_825_step},
        {obj_npc_825, kDraw, 0, &gml::shared_draw_person_with_mask},
        {obj_npc_825, kOther, 5, &gml::shared_destroy_self},
        {obj_npc_825, gml::eGMLEvent_Alarm, 0, &gml::obj_player_parent_alarm0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind << " " << row.subevent;
}

// The four exit people differ only in their row: the entry, the destination and the last frame.
TEST(ExitPeopleRows, TheirDifferencesSideBySide)
{
    using gml::ExitDestination;
    using gml::ExitEntry;
    struct Expected {
        int32_t object;
        gml::GMLEventHandler step;
        ExitEntry entry;
        ExitDestination destination;
        int32_t lastFrame;
    };
    const Expected expected[] = {
        {751, &gml::obj_npc_751_step, ExitEntry::SpriteSwitch, ExitDestination::NextRoom, 7},
        {754, &gml::obj_npc_754_step, ExitEntry::UnlockedSound, ExitDestination::PreviousRoom, 4},
        {822, &gml::obj_npc_822_step, ExitEntry::SpriteSwitch, ExitDestination::Room166, 7},
        {825, &gml::obj_npc_825_step, ExitEntry::UnlockedSound, ExitDestination::Room31, 4},
    };
    ASSERT_EQ(gml::ExitPersonRows().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const gml::ExitPersonRow& row = gml::ExitPersonRows()[i];
        EXPECT_EQ(row.object, expected[i].object);
        EXPECT_EQ(row.step, expected[i].step) << row.object;
        EXPECT_EQ(row.entry, expected[i].entry) << row.object;
        EXPECT_EQ(row.destination, expected[i].destination) << row.object;
        EXPECT_EQ(row.lastFrame, expected[i].lastFrame) << row.object;
    }
}

// Each exit person created at 180 turns 6 degrees a step (30 steps), waits five steps at exactly 0, then plays
// sound 68 once, locks the controller towards its destination (written every step) and plays its entry up to its
// last frame.
class ExitPeopleWalk : public LevelScenesWorld, public testing::WithParamInterface<int32_t> {};

TEST_P(ExitPeopleWalk, TurnWaitAndLeaveOnce)
{
    const int32_t object = GetParam();
    BuildScenes(rm_12);
    FakeStub("scr_draw_mask", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(); });
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::GMLObjectInstance* person = Make(object, 200, 200);
    const bool switches = object == obj_npc_751 || object == obj_npc_822;
    Slot(person, gml::kSlot_sprite_index) = gml::spr_367;
    Slot(person, gml::kSlot_image_angle) = 180;
    EXPECT_EQ(Int(person, gml::kSlot_wait_timer), 5);
    Steps(29);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_angle), 6) << "29 steps of 6 degrees";
    Steps(1);
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Int(person, gml::kSlot_wait_timer), 4) << "the step that reaches 0 already waits";
    Steps(4);
    EXPECT_EQ(Int(person, gml::kSlot_wait_timer), 0);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0) << "five waiting steps";
    EXPECT_TRUE(Played("68").empty());
    Steps(1);
    EXPECT_EQ(Played("68"), std::vector<std::string>{"sound play 68 snd_68"});
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    gml::GMLVarHandle previous;
    previous.SetRoom(gml::room_previous(gml::room.ToRoom())); // the first room of the order has none
    const int32_t destination = object == obj_npc_751   ? rm_13
                                : object == obj_npc_754 ? previous.ToInt()
                                : object == obj_npc_822 ? rm_166
                                                        : rm_31;
    EXPECT_EQ(Slot(controller, gml::kSlot_target_room).ToInt(), destination);
    if (switches) {
        EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToSprite(), gml::spr_1238.ToSprite());
        EXPECT_NEAR(Real(person, gml::kSlot_image_index), 0.2, 1e-9) << "from frame 0";
    }
    Slot(controller, gml::kSlot_target_room) = 0;
    Steps(60);
    EXPECT_EQ(Played("68").size(), 1u) << "the sound plays once";
    EXPECT_EQ(Slot(controller, gml::kSlot_target_room).ToInt(), destination) << "written every step";
    const double last = switches ? 7 : 4;
    EXPECT_GE(Real(person, gml::kSlot_image_index), last);
    EXPECT_LT(Real(person, gml::kSlot_image_index), last + 0.2);
}

INSTANTIATE_TEST_SUITE_P(People, ExitPeopleWalk, testing::Values(obj_npc_751, obj_npc_754, obj_npc_822, obj_npc_825),
                         [](const auto& info) { return "Npc" + std::to_string(info.param); });

// A 751 showing another sprite than 367 at the end of its wait switches nothing and plays nothing, yet leaves;
// without a controller 754 plays sound 68 in every step (its lock reads 0).
TEST_F(LevelScenesWorld, ExitPeopleWithoutTheirCues)
{
    BuildScenes(rm_12);
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::GMLObjectInstance* person = Make(obj_npc_751, 200, 200);
    Slot(person, gml::kSlot_image_angle) = 0;
    Steps(6);
    EXPECT_TRUE(Played("68").empty());
    EXPECT_EQ(Slot(person, gml::kSlot_sprite_index).ToSprite(), gml::spr_5.ToSprite());
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    Destroy(person);
    Destroy(controller);
    gml::GMLObjectInstance* walker = Make(obj_npc_754, 200, 200);
    Slot(walker, gml::kSlot_image_angle) = 0;
    Steps(5 + 3);
    EXPECT_EQ(Played("68").size(), 3u) << "no controller: the sound in every step after the wait";
}

// 822 makes every obj_player in sprite 1411 or 134 drop its weapon (17, no ammunition, 2.5 towards -45); 825 sets
// global.mask_chosen; 822's room end clears world_flag_345 of every 819 and removes the person.
TEST_F(LevelScenesWorld, Person822DropsWeaponsAnd825ChoosesTheMask)
{
    BuildScenes(rm_12);
    for (const gml::GMLVarHandle* sprite : {&gml::spr_1411, &gml::spr_134, &gml::spr_5}) {
        gml::GMLObjectInstance* player = Make(obj_player, 50, 60);
        Slot(player, gml::kSlot_sprite_index) = *sprite;
    }
    gml::GMLObjectInstance* person = Make(obj_npc_822, 200, 200);
    const std::vector<gml::InstanceRecord*> weapons = InstancesOf(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 2u) << "one per player in 1411 or 134";
    for (gml::InstanceRecord* weapon : weapons) {
        EXPECT_DOUBLE_EQ(Real(weapon->instance, gml::kSlot_x), 50);
        EXPECT_EQ(Int(weapon->instance, gml::kSlot_image_index), 17);
        EXPECT_EQ(Int(weapon->instance, gml::kSlot_ammo), 0);
        EXPECT_DOUBLE_EQ(Real(weapon->instance, gml::kSlot_speed), 2.5);
    }
    gml::GMLObjectInstance* scene = Make(obj_scene_819, 300, 100);
    Slot(scene, kSlotWorldFlag345) = 1;
    gml::event_perform(gml::GMLVarHandle(person), gml::GMLVarHandle(person), gml::eGMLEvent_Other, 5);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(scene, kSlotWorldFlag345), 0);
    EXPECT_EQ(Count(obj_npc_822), 0u);
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    Make(obj_npc_825, 200, 200);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
}

// The shared draw: shadow and body, then the worn mask only while a mask is chosen.
TEST_F(LevelScenesWorld, PersonWithMaskDrawsTheMaskOnlyWhenChosen)
{
    BuildScenes(rm_12);
    int32_t masks = 0;
    FakeStub("scr_draw_mask", [&masks](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        ++masks;
        return gml::GMLVarHandle();
    });
    gml::GMLObjectInstance* person = Make(obj_npc_821, 200, 200);
    for (int32_t chosen : {0, 1}) {
        gml::Global(gml::kGlobal_mask_chosen) = chosen;
        masks = 0;
        Draws().Take();
        DrawPass();
        size_t sprites = 0;
        for (const std::string& line : Draws().Take()) {
            const size_t items = line.find(" items ");
            if (line.rfind("sprites ", 0) == 0 && items != std::string::npos)
                sprites += size_t(std::stoi(line.substr(items + 7)));
        }
        EXPECT_EQ(sprites, 2u) << "shadow and body, mask chosen " << chosen;
        EXPECT_EQ(masks, chosen) << "mask chosen " << chosen;
    }
    EXPECT_DOUBLE_EQ(Real(person, gml::kSlot_image_angle), 90);
}

// 821 rises for 108 steps; from frame 20 each 819 still in its first mode switches to the second once (sound 67,
// an 820 sliding left at its position); at the end an obj_player stands where the 821 was.
TEST_F(LevelScenesWorld, Person821RisesSwitches819OnceAndBecomesThePlayer)
{
    BuildScenes(rm_12);
    gml::GMLObjectInstance* first = Make(obj_scene_819, 300, 100);
    gml::GMLObjectInstance* second = Make(obj_scene_819, 400, 100);
    Slot(first, kSlotWorldFlag404) = 0;
    Slot(second, kSlotWorldFlag404) = 1;
    gml::GMLObjectInstance* riser = Make(obj_npc_821, 200, 150);
    EXPECT_EQ(Slot(riser, gml::kSlot_mask_offset_x).Index(31).ToInt(), 0);
    Steps(79);
    EXPECT_TRUE(Played("67").empty()) << "frame 19.75";
    Steps(1);
    EXPECT_EQ(Played("67").size(), 1u) << "frame 20: only the 819 in its first mode";
    EXPECT_EQ(Int(first, kSlotWorldFlag404), 1);
    gml::GMLObjectInstance* effect = Only(obj_effect_820);
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_x), 300);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_hspeed), -2.5);
    Steps(28);
    EXPECT_DOUBLE_EQ(Real(riser, gml::kSlot_image_index), 27) << "108 steps";
    EXPECT_EQ(Count(obj_player), 0u);
    Steps(1);
    EXPECT_EQ(Count(obj_npc_821), 0u) << "the step after its last frame";
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_DOUBLE_EQ(Real(Only(obj_player), gml::kSlot_x), 200);
    EXPECT_EQ(Played("67").size(), 1u);
}

// 660: nothing before the level is active; then a 589 and a 67 at its left (-8 px) become a 754 and an 825 in the
// same step.
TEST_F(LevelScenesWorld, Spot660ReplacesBothCharactersInOneStep)
{
    BuildScenes(rm_12);
    FakeStub("scr_set_mask_offsets", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        return gml::GMLVarHandle();
    });
    gml::GMLObjectInstance* spot = Make(kSpot, 200, 200);
    Make(obj_player_variant_656, 190, 200);
    Make(obj_player_variant_67, 190, 204);
    gml::obj_scene_660_step(spot, spot);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_589), 1u) << "the level is not active";
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::obj_scene_660_step(spot, spot);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_589), 0u);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_npc_754), 1u);
    ASSERT_EQ(Count(obj_npc_825), 1u);
    EXPECT_DOUBLE_EQ(Real(Only(obj_npc_754), gml::kSlot_x), 200);
    EXPECT_DOUBLE_EQ(Real(Only(obj_npc_825), gml::kSlot_image_angle), 0) << "starts waiting at once";
}

// 633 takes the 589 (or its child) only while the level is active, through either long side 8 px out, and only
// strictly within 6 px of its centre in x, also when turned; the second side flips it.
TEST_F(LevelScenesWorld, Exit633TakesTheCharacterFromEitherSideNearItsCentre)
{
    struct Case {
        const char* name;
        double angle, dx, dy;
        int32_t levelActive;
        bool takes;
        double yscale;
    };
    // The exit's box reaches 8 px around its centre; the character's 4 px: they meet once the moved box is within
    // 12 px of the character.
    const Case cases[] = {
        {"side A", 0, 0, -14, 1, true, 1},
        {"side B", 0, 0, 14, 1, true, -1},
        {"5.5 px off centre", 0, 5.5, -14, 1, true, 1},
        {"6 px off centre", 0, 6, -14, 1, false, 1},
        {"level not active", 0, 0, -14, 0, false, 1},
        {"turned: side A to the left", 90, -14, 0, 1, false, 1},
        {"turned: side B to the right", 90, 5, 0, 1, true, -1},
        {"turned: above it", 90, 0, -14, 1, false, 1},
    };
    BuildScenes(rm_12);
    for (const Case& c : cases) {
        gml::GMLObjectInstance* exit = Make(obj_scene_633, 200, 200);
        Slot(exit, gml::kSlot_image_angle) = c.angle;
        Make(obj_player_variant_656, 200 + c.dx, 200 + c.dy);
        gml::Global(gml::kGlobal_level_active) = c.levelActive;
        gml::obj_scene_633_step(exit, exit);
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_player_variant_589), c.takes ? 0u : 1u) << c.name;
        EXPECT_EQ(Slot(exit, gml::kSlot_sprite_index).ToSprite() == gml::spr_1081.ToSprite(), c.takes) << c.name;
        EXPECT_DOUBLE_EQ(Real(exit, gml::kSlot_image_yscale), c.yscale) << c.name;
        for (gml::InstanceRecord* left : InstancesOf(obj_player_variant_589))
            Destroy(left->instance);
        Destroy(exit);
    }
}

// The entered exit animates 100 + 1 steps, then asks the controller once: sound 57, the room after the scene
// (146 gives 156, clearing the level), the music of the current room looked up after that, the lock; none while
// the controller is already locked.
TEST_F(LevelScenesWorld, Exit633RequestsTheExitOnceAfterItsAnimation)
{
    BuildScenes(rm_146);
    std::vector<int32_t> musicSawLevelActive;
    FakeStub("scr_room_music", [&musicSawLevelActive](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        musicSawLevelActive.push_back(gml::Global(gml::kGlobal_level_active).ToInt());
        return gml::GMLVarHandle(u"music.ogg");
    });
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::GMLObjectInstance* exit = Make(obj_scene_633, 200, 200);
    Slot(exit, gml::kSlot_sprite_index) = gml::spr_1081;
    gml::Global(gml::kGlobal_level_active) = 1;
    Steps(100);
    EXPECT_TRUE(Played("57").empty()) << "100 steps: still animating";
    Steps(1);
    EXPECT_EQ(Played("57"), std::vector<std::string>{"sound play 57 snd_57"});
    EXPECT_EQ(Slot(controller, gml::kSlot_target_room).ToInt(), rm_156);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_flag_168), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(musicSawLevelActive, std::vector<int32_t>{0}) << "the music is looked up after the exit room";
    EXPECT_EQ(Slot(controller, gml::kSlot_music_file).ToString() != nullptr, true);
    Steps(5);
    EXPECT_EQ(Played("57").size(), 1u) << "locked: no second request";
}

// The sight stays dark until its mode is 1; then it sweeps 3 x cos(angle) a step (about +87 and -84 px) back to
// its start every 180 steps, and its origin climbs from its placed y past the windows to the first wall.
TEST_F(LevelScenesWorld, SightSweepsAndFindsTheWallPastTheWindows)
{
    BuildScenes(rm_12);
    for (int32_t x = 0; x < 640; x += 32)
        Make(obj_wall, x, 0);        // a wall along the top, from y 0 to 32
    Make(obj_obstacle_10, 200, 100); // a window in the way
    gml::GMLObjectInstance* sight = Make(obj_scene_647, 200, 300);
    Steps(3);
    EXPECT_DOUBLE_EQ(Real(sight, gml::kSlot_x), 200) << "dark";
    EXPECT_DOUBLE_EQ(Real(sight, gml::kSlot_y), 300);
    Slot(sight, gml::kSlot_mode) = 1;
    Steps(1);
    EXPECT_DOUBLE_EQ(Real(sight, gml::kSlot_x), 203);
    EXPECT_DOUBLE_EQ(Real(sight, gml::kSlot_y), 40) << "4 px steps from 300 to just below the wall";
    EXPECT_EQ(Int(InstancesOf(obj_obstacle_10)[0]->instance, gml::kSlot_solid), 1) << "windows solid again";
    double furthest = 200, nearest = 200;
    for (int32_t step = 1; step < 180; ++step) {
        Steps(1);
        furthest = std::max(furthest, Real(sight, gml::kSlot_x));
        nearest = std::min(nearest, Real(sight, gml::kSlot_x));
    }
    EXPECT_NEAR(Real(sight, gml::kSlot_x), 200, 1e-6) << "back at its start";
    EXPECT_NEAR(furthest - 200, 87, 1);
    EXPECT_NEAR(200 - nearest, 84, 1);
}

// Under a column with no solid above, the climb ends at the room's top edge instead of running for ever.
TEST_F(LevelScenesWorld, SightWithNoWallAboveStopsAtTheRoomTop)
{
    BuildScenes(rm_12);
    gml::GMLObjectInstance* sight = Make(obj_scene_647, 200, 302);
    Slot(sight, gml::kSlot_mode) = 1;
    Steps(1);
    EXPECT_DOUBLE_EQ(Real(sight, gml::kSlot_y), -2);
}

// The sight fires at a player strictly within 4 px of its x and below its origin: an invisible bullet rising at 1
// on every player-family instance (hit_timer 0), the window chosen by x broken into a 648, then sound 22 or 23 and
// 15; it stops sweeping.
TEST_F(LevelScenesWorld, SightFiresAtAPlayerInItsBeamAndBreaksTheWindowByX)
{
    struct Case {
        const char* name;
        double sightX, playerDx, playerY;
        bool fires;
        double brokenX; // -1: none at the chosen x
    };
    const Case cases[] = {
        {"in the beam, left window", 300, 3.5, 200, true, 288},
        {"4 px to the side", 300, 4, 200, false, 0},
        {"level with the origin", 300, 0, 40, false, 0},
        {"351.9: left", 351.9, 0, 200, true, 288},
        {"352: middle", 352, 0, 200, true, 352},
        {"384: middle", 384, 0, 200, true, 352},
        {"384.1: right", 384.1, 0, 200, true, 416},
        {"no window at 416", 450, 0, 200, true, -1},
    };
    BuildScenes(rm_12);
    for (int32_t x = 0; x < 640; x += 32)
        Make(obj_wall, x, 0);
    for (const Case& c : cases) {
        for (double x : {288.0, 352.0})
            Make(obj_obstacle_10, x, 400);
        if (c.brokenX == 416)
            Make(obj_obstacle_10, 416, 400);
        gml::GMLObjectInstance* sight = Make(obj_scene_647, c.sightX, 300);
        Slot(sight, gml::kSlot_mode) = 1;
        Slot(sight, gml::kSlot_sweep_angle) = 90; // no sideways move this step
        gml::GMLObjectInstance* player = Make(obj_player, c.sightX + c.playerDx, c.playerY);
        gml::GMLObjectInstance* other = Make(obj_player_variant_589, 20, 450);
        Slot(player, gml::kSlot_hit_timer) = 5;
        const size_t soundsBefore = SoundLines().size();
        if (c.fires)
            ScriptRandom({0}); // choose: sound 22
        gml::obj_scene_647_step(sight, sight);
        gml::instance_destroy_flush();
        EXPECT_EQ(Int(sight, gml::kSlot_scene_flag_271), c.fires ? 1 : 0) << c.name;
        EXPECT_EQ(Count(obj_enemy_bullet), c.fires ? 2u : 0u) << c.name << ": one per player";
        EXPECT_EQ(Int(player, gml::kSlot_hit_timer), c.fires ? 0 : 5) << c.name;
        for (gml::InstanceRecord* bullet : InstancesOf(obj_enemy_bullet)) {
            EXPECT_EQ(Int(bullet->instance, gml::kSlot_visible), 0) << c.name;
            EXPECT_DOUBLE_EQ(Real(bullet->instance, gml::kSlot_vspeed), -1) << c.name;
        }
        const std::vector<gml::InstanceRecord*> broken = InstancesOf(obj_scene_648);
        ASSERT_EQ(broken.size(), c.fires && c.brokenX > 0 ? 1u : 0u) << c.name;
        if (!broken.empty()) {
            EXPECT_DOUBLE_EQ(Real(broken[0]->instance, gml::kSlot_x), c.brokenX) << c.name;
        }
        std::vector<std::string> sounds;
        for (size_t i = soundsBefore; i < SoundLines().size(); ++i)
            sounds.push_back(SoundLines()[i].substr(0, SoundLines()[i].find(" gain")));
        EXPECT_EQ(sounds, c.fires ? (std::vector<std::string>{"sound play 22 snd_22", "sound play 15 snd_15"})
                                  : std::vector<std::string>{})
            << c.name;
        for (int32_t object : {obj_enemy_bullet, obj_scene_648, obj_obstacle_10, obj_player, obj_player_variant_589})
            for (gml::InstanceRecord* left : InstancesOf(object))
                Destroy(left->instance);
        Destroy(sight);
        (void)other;
    }
}

// The beam: additive, from the origin down to 32 px below view 0; the core only while the origin lies above that
// far end. Two random draws a frame (the far end's first).
TEST_F(LevelScenesWorld, SightDrawsItsBeamOnlyWhenActive)
{
    BuildScenes(rm_12);
    gml::GMLObjectInstance* sight = Make(obj_scene_647, 200, 100);
    std::vector<std::string> drawn;
    auto shapes = [this, &drawn] {
        Draws().Take();
        DrawPass();
        size_t additive = 0, lines = 0;
        drawn = Draws().Take();
        for (const std::string& line : drawn) {
            additive += line == "pass type QV_BlendAdditive" ? 1 : 0;
            lines += line.rfind("  vertex ", 0) == 0 ? 1 : 0;
        }
        return std::pair{additive, lines};
    };
    EXPECT_EQ(shapes(), (std::pair<size_t, size_t>{0, 0})) << "dark";
    Slot(sight, gml::kSlot_mode) = 1;
    Slot(sight, gml::kSlot_facing) = 45;
    ScriptRandom({16384, 0}); // the far end darkened by 0.1, then the origin not at all
    const auto lit = shapes();
    EXPECT_EQ(lit.first, 1u);
    EXPECT_EQ(lit.second, 8u) << "the beam and its core, four corners each";
    KIT_EXPECT_GOLDEN(drawn, std::filesystem::path(SCENES_GOLDEN_DIR) / "laser_sight_beam.txt");
    EXPECT_EQ(Int(sight, gml::kSlot_facing), 53);
    const double farEnd = gml::view_yview.Index(0).ToReal() + gml::view_hview.Index(0).ToReal() + 32;
    Slot(sight, gml::kSlot_y) = farEnd + 10;
    ScriptRandom({0, 0});
    const auto past = shapes();
    EXPECT_EQ(past.second, 4u) << "no core once the origin lies below the far end";
}


// The breach's thresholds are exact counts of enemies (6 and 22, descendants included): sound 64 starts looping
// once at exactly 10 (never when the count jumps from 11 to 9); the breacher enters at exactly 3 (never from 4 to
// 2): visible, moving down at 1, every sight switched on.
TEST_F(LevelScenesWorld, BreachThresholdsAreExactCounts)
{
    struct Case {
        const char* name;
        int32_t from, to;
        bool sound, enters;
    };
    const Case cases[] = {
        {"11 to 10", 11, 10, true, false},
        {"11 to 9", 11, 9, false, false},
        {"4 to 3", 4, 3, false, true},
        {"4 to 2", 4, 2, false, false},
    };
    BuildScenes(rm_142);
    for (const Case& c : cases) {
        gml::GMLObjectInstance* breacher = Make(kBreacher, 300, 40);
        gml::GMLObjectInstance* sight = Make(obj_scene_647, 100, 100);
        std::vector<gml::GMLObjectInstance*> enemies;
        for (int32_t i = 0; i < c.from; ++i)
            enemies.push_back(Make(i == 0 ? obj_enemy_knocked_down : obj_enemy_parent, 20 + i * 10, 400));
        gml::obj_scene_650_step(breacher, breacher);
        for (int32_t i = c.to; i < c.from; ++i)
            Destroy(enemies[size_t(i)]);
        const size_t loopsBefore = Played("64").size();
        gml::obj_scene_650_step(breacher, breacher);
        EXPECT_EQ(Played("64").size() - loopsBefore, c.sound ? 1u : 0u) << c.name;
        EXPECT_EQ(Int(breacher, kSlotWaveSoundStarted), c.sound ? 1 : 0) << c.name;
        EXPECT_EQ(Int(breacher, gml::kSlot_phase), c.enters ? 1 : 0) << c.name;
        EXPECT_EQ(Int(breacher, gml::kSlot_visible), c.enters ? 1 : 0) << c.name;
        EXPECT_DOUBLE_EQ(Real(breacher, gml::kSlot_vspeed), c.enters ? 1 : 0) << c.name;
        EXPECT_EQ(Int(sight, gml::kSlot_mode), c.enters ? 1 : 0) << c.name;
        if (c.sound) {
            gml::obj_scene_650_step(breacher, breacher);
            EXPECT_EQ(Played("64").size() - loopsBefore, 1u) << c.name << ": loops once";
        }
        for (int32_t i = 0; i < c.to; ++i)
            Destroy(enemies[size_t(i)]);
        Destroy(sight);
        Destroy(breacher);
        gml::sound_stop(gml::snd_64.ToSound());
    }
}

// The breacher's walk in room 142, counted in steps: down to y 72 (sprite 1119), 134 steps later sprite 1118;
// when its frame passes 4 the door at x 288 bursts (popup, sounds 12 and 17, swing -12, state 2, not solid) and
// the enemies fall: the resisting dog wakes, the one in sprite 34 becomes an 826 without a weapon, the armed one
// an 826 and a thrown weapon with its ammunition; the door at 300 stays. 36 steps after 1118: the first spawner's
// alarm, sprite 45; the level is active and 652 places its group once; at y 96 an obj_enemy_649 heading down
// replaces the breacher.
TEST_F(LevelScenesWorld, BreacherWalksInBurstsTheDoorAndBecomesAnEnemy)
{
    BuildScenes(rm_142);
    int32_t checkpoints = 0;
    FakeStub("scr_save_checkpoint", [&checkpoints](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        ++checkpoints;
        return gml::GMLVarHandle();
    });
    FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        return gml::GMLVarHandle(9);
    });
    gml::GMLObjectInstance* breacher = Make(kBreacher, 300, 40);
    Make(obj_scene_651, 600, 600);
    Make(obj_scene_651, 620, 600);
    gml::GMLObjectInstance* wave = Make(kSecondWave, 500, 500);
    gml::GMLObjectInstance* decor = Make(obj_decor_384, 520, 500);
    Slot(decor, gml::kSlot_visible) = 0;
    gml::GMLObjectInstance* door = Make(obj_door_31, 288, 200);
    gml::GMLObjectInstance* otherDoor = Make(obj_door_31, 300, 260);
    gml::GMLObjectInstance* dog = Make(obj_enemy_dog, 100, 300);
    gml::GMLObjectInstance* unarmed = Make(obj_enemy_parent, 150, 300);
    Slot(unarmed, gml::kSlot_sprite_index) = gml::spr_34;
    Slot(unarmed, gml::kSlot_wander_direction) = 45;
    gml::GMLObjectInstance* armed = Make(obj_enemy_parent, 200, 300);
    Slot(armed, gml::kSlot_ammo) = 7;
    Slot(armed, gml::kSlot_wander_direction) = 135;
    ASSERT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 0);

    int32_t steps = 0;
    auto stepUntil = [&](auto done) {
        for (int32_t limit = 0; limit < 400 && !done(); ++limit) {
            Frame();
            ++steps;
        }
        return steps;
    };
    stepUntil([&] { return Slot(breacher, gml::kSlot_sprite_index) == gml::spr_1119; });
    EXPECT_DOUBLE_EQ(Real(breacher, gml::kSlot_y), 72);
    EXPECT_DOUBLE_EQ(Real(breacher, gml::kSlot_speed), 0);
    const int32_t stopped = steps;
    stepUntil([&] { return Slot(breacher, gml::kSlot_sprite_index) == gml::spr_1118; });
    EXPECT_EQ(steps - stopped, 134);
    const int32_t second = steps;
    ScriptRandom({8192}); // the dropped weapon's direction: 90
    stepUntil([&] { return Int(door, gml::kSlot_solid) == 0; });
    EXPECT_EQ(steps - second, 16) << "frame 4.25";
    EXPECT_EQ(Int(door, gml::kSlot_door_swing), -12);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), 2);
    EXPECT_EQ(Int(otherDoor, gml::kSlot_solid), 1);
    EXPECT_EQ(Count(obj_text_popup_182), 1u);
    EXPECT_EQ(Played("12").size(), 1u);
    EXPECT_EQ(Played("17").size(), 1u);
    EXPECT_EQ(Int(dog, gml::kSlot_active), 1);
    EXPECT_EQ(Count(obj_enemy_dog), 1u) << "resists: stays";
    EXPECT_EQ(Count(obj_enemy_826), 2u);
    const std::vector<gml::InstanceRecord*> weapons = InstancesOf(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 1u) << "the enemy in sprite 34 drops nothing";
    EXPECT_DOUBLE_EQ(Real(weapons[0]->instance, gml::kSlot_x), 200);
    EXPECT_EQ(Int(weapons[0]->instance, gml::kSlot_image_index), 9);
    EXPECT_EQ(Int(weapons[0]->instance, gml::kSlot_ammo), 7);
    EXPECT_DOUBLE_EQ(Real(weapons[0]->instance, gml::kSlot_direction), 90);
    EXPECT_DOUBLE_EQ(Real(InstancesOf(obj_enemy_826)[0]->instance, gml::kSlot_image_angle), 45);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    Frame();
    ++steps;
    EXPECT_EQ(Int(wave, kSlotWaveSpawned), 1) << "652 sees the active level";
    EXPECT_EQ(Int(wave, gml::kSlot_visible), 1);
    EXPECT_EQ(Int(decor, gml::kSlot_visible), 1);
    EXPECT_EQ(Int(decor, gml::kSlot_solid), 1);
    EXPECT_EQ(checkpoints, 1);
    EXPECT_EQ(Count(obj_enemy_649), 4u);
    stepUntil([&] { return Slot(breacher, gml::kSlot_sprite_index) == gml::spr_45; });
    EXPECT_EQ(steps - second, 36);
    EXPECT_EQ(Count(obj_enemy_649), 4u);
    Frame();
    ++steps;
    // The first spawner's pair (from x 600, slid 200 px each way and 8 px back); the second spawner stays quiet.
    ASSERT_EQ(Count(obj_enemy_649), 6u) << "one pair at the next tick";
    EXPECT_DOUBLE_EQ(Real(InstancesOf(obj_enemy_649)[4]->instance, gml::kSlot_x), 600 - 200 + 8);
    stepUntil([&] { return Count(kBreacher) == 0; });
    EXPECT_EQ(checkpoints, 1) << "652 acts once";
    std::vector<gml::InstanceRecord*> enemies = InstancesOf(obj_enemy_649);
    ASSERT_GE(enemies.size(), 5u);
    bool replaced = false;
    for (gml::InstanceRecord* enemy : enemies)
        replaced = replaced || (Real(enemy->instance, gml::kSlot_x) == 300 && Real(enemy->instance, gml::kSlot_y) >= 96 &&
                                Int(enemy->instance, gml::kSlot_direction) == 270 &&
                                Int(enemy->instance, gml::kSlot_enemy_array_126) == 1);
    EXPECT_TRUE(replaced);
}

// 651 releases a pair at each alarm, four pairs 180 steps apart: one slid left to a wall and 8 px back, array 1,
// the other slid right and 8 px back, array -1, both heading down.
TEST_F(LevelScenesWorld, SpawnerReleasesFourPairs)
{
    BuildScenes(rm_142);
    Make(obj_wall, 200, 184);
    Make(obj_wall, 408, 184);
    gml::GMLObjectInstance* spawner = Make(obj_scene_651, 320, 200);
    EXPECT_EQ(Int(spawner, kSlotSpawnPairsLeft), 4);
    Slot(spawner, gml::kSlot_alarm).Index(0) = 1;
    Frame();
    std::vector<gml::InstanceRecord*> pair = InstancesOf(obj_enemy_649);
    ASSERT_EQ(pair.size(), 2u);
    gml::GMLObjectInstance* left = pair[0]->instance;
    gml::GMLObjectInstance* right = pair[1]->instance;
    EXPECT_NEAR(Real(left, gml::kSlot_x), 232 + 4 + 8, 1);
    EXPECT_NEAR(Real(right, gml::kSlot_x), 408 - 4 - 8, 1);
    EXPECT_EQ(Int(left, gml::kSlot_enemy_array_126), 1);
    EXPECT_EQ(Int(right, gml::kSlot_enemy_array_126), -1);
    EXPECT_EQ(Int(left, gml::kSlot_direction), 270);
    Frames(179);
    EXPECT_EQ(Count(obj_enemy_649), 2u);
    Frame();
    EXPECT_EQ(Count(obj_enemy_649), 4u) << "180 steps later";
    Frames(180 * 3);
    EXPECT_EQ(Count(obj_enemy_649), 8u) << "four pairs, then no more";
    EXPECT_EQ(Int(spawner, kSlotSpawnPairsLeft), 0);
}

// Sound 64 stops at 650's room end only with a dead player, at 652's only while the controller leaves with a music
// change (menu_flag_168 1).
TEST_F(LevelScenesWorld, RoomEndsStopTheLoopOnlyOnTheirCue)
{
    BuildScenes(rm_142);
    gml::GMLObjectInstance* breacher = Make(kBreacher, 300, 40);
    gml::GMLObjectInstance* wave = Make(kSecondWave, 500, 500);
    gml::GMLObjectInstance* controller = Controller();
    auto stops = [this] {
        size_t count = 0;
        for (const std::string& line : SoundLines())
            count += line.rfind("sound stop 64", 0) == 0 ? 1 : 0;
        return count;
    };
    Slot(controller, gml::kSlot_menu_flag_168) = 0;
    gml::obj_scene_650_room_end(breacher, breacher);
    gml::obj_scene_652_room_end(wave, wave);
    EXPECT_EQ(stops(), 0u);
    Make(obj_player_dead, 10, 10);
    gml::obj_scene_650_room_end(breacher, breacher);
    EXPECT_EQ(stops(), 1u);
    Slot(controller, gml::kSlot_menu_flag_168) = 1;
    gml::obj_scene_652_room_end(wave, wave);
    EXPECT_EQ(stops(), 2u);
}

// The breacher draws its legs (sprite 1116) only while it walks in sprite 45, and always turned 270.
TEST_F(LevelScenesWorld, BreacherDrawsLegsOnlyWhileWalking)
{
    BuildScenes(rm_142);
    gml::GMLObjectInstance* breacher = Make(kBreacher, 300, 100);
    Slot(breacher, gml::kSlot_visible) = 1;
    auto sprites = [this] {
        Draws().Take();
        DrawPass();
        size_t count = 0;
        for (const std::string& line : Draws().Take()) {
            const size_t items = line.find(" items ");
            if (line.rfind("sprites ", 0) == 0 && items != std::string::npos)
                count += size_t(std::stoi(line.substr(items + 7)));
        }
        return count;
    };
    Slot(breacher, gml::kSlot_direction) = 0;
    Slot(breacher, gml::kSlot_sprite_index) = gml::spr_1119;
    EXPECT_EQ(sprites(), 2u);
    EXPECT_EQ(Int(breacher, gml::kSlot_direction), 270);
    Slot(breacher, gml::kSlot_sprite_index) = gml::spr_45;
    EXPECT_EQ(sprites(), 4u) << "legs and body, each with its shadow";
}

} // namespace
