/*
 * Checks the script that clears the input latches and the scripts that answer the pad's restart
 * button in different scenes. The fixture replaces the pad scripts with fakes that read m_pad,
 * gives the objects empty events and counts achievement saves and R key presses. Tests create the
 * instances a scene needs, set the button with Hold where the script looks at it, call the script
 * directly and read the controller's variables. The scripts differ in what they do when called
 * again, so several tests make the same call twice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPadScripts.h"

namespace {

namespace latchtest {

using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using gml::Global;


constexpr uint32_t kButtonA = 4096;

// The level controller, the player family's parent, the dead player, scene 633 and a boss with a key-press R
// handler, all without events of their own; the pad scripts answer from m_pad, the restart button is A and the
// achievement save is counted.
class LatchWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld()
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        // The two sprites that scene 633 is switched between: 1081, which counts as its last, and
        // another one.
        world.AddSprite({spr_1081, "spr_1081", 4, 4}).AddSprite({spr_1343, "spr_other", 4, 4});
        const int32_t objects[] = {obj_level_controller, obj_player_parent, obj_player_dead, obj_scene_633,
                                   obj_boss_298};
        for (int32_t object : objects)
            world.Object(object);
        world.Room(rm_1, 320, 180);
        Build(world);
        // The empty events are registered before any instance is made, so that creating an object
        // or running a frame cannot change the variables under test.
        for (int32_t object : objects) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        // Only the boss gets a key handler, so m_keyR rises only when the R event is performed on
        // a boss.
        On(obj_boss_298, gml::eGMLEvent_KeyPress, 'R', [this](GMLObjectInstance*, GMLObjectInstance*) { ++m_keyR; });
        kit::InstallPadScriptFakes(*this, m_pad);
        // Replaces the save with a counter, which makes the number of restarts visible.
        FakeStub("scr_save_achievement_progress", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            ++m_saves;
            return GMLVarHandle();
        });
        Frame();
        // Has to name the same button as kButtonA, or Hold would have no effect on the restart
        // scripts.
        Global(gml::kGlobal_pad_button_restart) = 11;
        m_controller = Make(obj_level_controller);
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. On failure the caller gets null, and the tests use the
    // result unchecked.
    GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }

    // Replaces the whole button mask and keeps it until the next call; no frame has to pass for
    // the scripts to see it.
    void Hold(bool held) { m_pad.buttons = held ? kButtonA : 0; }

    kit::PadScriptState m_pad;
    GMLObjectInstance* m_controller = nullptr;
    int32_t m_saves = 0;
    int32_t m_keyR = 0;
};

// The thirteen latches in the order they are cleared, each left int 0.
TEST_F(LatchWorld, InitClearsTheThirteenLatches)
{
    using namespace gml;
    const std::vector<GameVariableSlot> expected = {
        kSlot_input_latch_a, kSlot_input_latch_d, kSlot_input_latch_e,   kSlot_input_latch_f,   kSlot_input_latch_g,
        kSlot_input_latch_c, kSlot_hud_flag_171,  kSlot_input_latch_b,   kSlot_pad_throw_latch, kSlot_pad_lock_latch,
        kSlot_hud_flag_306,  kSlot_hud_flag_338,  kSlot_pad_flick_latch,
    };
    // Compares the full sequence, so adding, dropping or reordering a latch fails here until this
    // list is changed as well.
    EXPECT_EQ(std::vector<GameVariableSlot>(InputLatchSlots().begin(), InputLatchSlots().end()), expected);

    BuildWorld();
    for (GameVariableSlot latch : expected)
        gml::Var(m_controller, latch) = 1;
    // A variable outside the list, set to 1 to show that the script clears the latches and nothing
    // more.
    gml::Var(m_controller, kSlot_active) = 1;
    scr_init_input_latches(m_controller, m_controller);
    for (GameVariableSlot latch : expected) {
        // An int 0 is required; a real 0 or an undefined value would pass a check of the value
        // alone.
        EXPECT_EQ(gml::Var(m_controller, latch).GetType(), eGMLVarType_Int) << latch;
        EXPECT_EQ(gml::Var(m_controller, latch).ToInt(), 0) << latch;
    }
    EXPECT_EQ(gml::Var(m_controller, kSlot_active).ToInt(), 1) << "not a latch";
}

// Only Alive creates a player. The two Scene633 cases have neither a live nor a dead one, so there
// the scene's sprite alone decides the outcome.
enum class Scene { Alive, Scene633Last, Scene633Other, Dead };

struct RestartCase {
    const char* name;
    Scene scene;
    bool restarts; // else only active := 1
};

class PadRestartLevel : public LatchWorld, public testing::WithParamInterface<RestartCase> {};

// A live player (or scene 633 on its last sprite) only sets active; else the progress is saved and the
// controller fades out to reload the checkpoint, again on each new press.
TEST_P(PadRestartLevel, FadesOutOnlyWithThePlayerGone)
{
    using namespace gml;
    const RestartCase& row = GetParam();
    BuildWorld();
    if (row.scene == Scene::Alive)
        Make(res::obj_player_parent);
    if (row.scene == Scene::Scene633Last || row.scene == Scene::Scene633Other) {
        GMLObjectInstance* scene = Make(res::obj_scene_633);
        gml::Var(scene, kSlot_sprite_index) = row.scene == Scene::Scene633Last ? spr_1081 : spr_1343;
    }
    if (row.scene == Scene::Dead)
        Make(res::obj_player_dead);
    // Both start at the opposite of what a restart writes, locked going from 0 to 1 and the other
    // from 1 to 0, so each write shows, and so does its absence in the cases that do not restart.
    gml::Var(m_controller, kSlot_menu_locked) = 0;
    gml::Var(m_controller, kSlot_menu_room_151) = 1;

    // The call itself is the press: nothing is held on the pad here, and the script acts all the
    // same.
    scr_pad_restart_level(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_active).ToInt(), row.restarts ? 0 : 1);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), row.restarts ? 1 : 0);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_room_151).ToInt(), row.restarts ? 0 : 1);
    EXPECT_EQ(m_saves, row.restarts ? 1 : 0);
    // The controller is already locked by the first call in the restarting cases, yet the second
    // one saves again, so the lock does not hold this script back. The room 112 restart below
    // behaves the other way.
    scr_pad_restart_level(m_controller, m_controller);
    EXPECT_EQ(m_saves, row.restarts ? 2 : 0) << "a new press saves again";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PadRestartLevel,
                         testing::Values(RestartCase{"PlayerAlive", Scene::Alive, false},
                                         RestartCase{"Scene633OnSprite1081", Scene::Scene633Last, false},
                                         RestartCase{"Scene633OnAnotherSprite", Scene::Scene633Other, true},
                                         RestartCase{"PlayerDead", Scene::Dead, true}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// Self's R key press in every step the button is held, none without it.
TEST_F(LatchWorld, KeyRIsPerformedInEveryHeldStep)
{
    BuildWorld();
    GMLObjectInstance* boss = Make(gml::res::obj_boss_298);
    Hold(true);
    // Three calls with no release between them count three presses, so the script reacts to the
    // held state and not to the moment the button goes down.
    for (int32_t step = 0; step < 3; ++step)
        gml::scr_pad_restart_as_key_r(boss, boss);
    EXPECT_EQ(m_keyR, 3);
    Hold(false);
    gml::scr_pad_restart_as_key_r(boss, boss);
    EXPECT_EQ(m_keyR, 3);
}

// Held with the player dead: every controller is locked, in every held step; otherwise nothing.
TEST_F(LatchWorld, Boss655LocksTheControllersWhileHeldAfterDeath)
{
    using namespace gml;
    BuildWorld();
    // The script is called on the first controller only; this one shows that its effect reaches
    // the others too.
    GMLObjectInstance* second = Make(res::obj_level_controller);
    Hold(true);
    scr_pad_restart_boss_655(m_controller, m_controller);
    // Nothing has set the variable yet, so undefined means that the script did not write it.
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).GetType(), eGMLVarType_Undefined) << "player alive";

    Make(res::obj_player_dead);
    Hold(false);
    scr_pad_restart_boss_655(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).GetType(), eGMLVarType_Undefined) << "not held";

    Hold(true);
    for (GMLObjectInstance* controller : {m_controller, second})
        gml::Var(controller, kSlot_menu_locked) = 0;
    scr_pad_restart_boss_655(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), 1);
    EXPECT_EQ(gml::Var(second, kSlot_menu_locked).ToInt(), 1);
    // Only the first controller is unlocked by hand; the next held step has to lock it again,
    // which a script that acts once would not do.
    gml::Var(m_controller, kSlot_menu_locked) = 0;
    scr_pad_restart_boss_655(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), 1) << "repeats while held";
}

// The first held step with the player dead sends the controller to room 112 with its music and keeps where the
// player fell; once the controller is locked later steps change nothing.
TEST_F(LatchWorld, Npc389KeepsTheFirstStepsDeathPosition)
{
    using namespace gml;
    BuildWorld();
    // The script does its work only while the controller is unlocked, so the lock starts at 0 and
    // still reading 0 afterwards means nothing happened.
    gml::Var(m_controller, kSlot_menu_locked) = 0;
    Hold(true);
    scr_pad_restart_npc_389(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), 0) << "player alive";

    // Position and angle are three different numbers, so a mix-up between the three globals they
    // are copied to would be noticed.
    GMLObjectInstance* dead = Make(res::obj_player_dead, 40, 60);
    gml::Var(dead, kSlot_image_angle) = 135;
    Hold(false);
    scr_pad_restart_npc_389(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), 0) << "not held";

    Hold(true);
    scr_pad_restart_npc_389(m_controller, m_controller);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_locked).ToInt(), 1);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_room_151).ToInt(), 1);
    EXPECT_TRUE(gml::Var(m_controller, kSlot_target_room) == res::rm_112);
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_flag_168).ToInt(), 1);
    // Both sides are dereferenced in order to compare the text and not the string objects.
    EXPECT_TRUE(*gml::Var(m_controller, kSlot_music_file).ToString() == *(working_directory + u"\\Ombrelin.mp3").ToString());
    EXPECT_EQ(Global(kGlobal_setpiece_value_681).ToReal(), 40.0);
    EXPECT_EQ(Global(kGlobal_setpiece_value_682).ToReal(), 60.0);
    EXPECT_EQ(Global(kGlobal_setpiece_value_683).ToReal(), 135.0);

    // Moves the dead player and clears a flag the first step had set. Were the lock ignored, the
    // next step would store 90 in place of 40 and set the flag to 1 again.
    gml::Var(dead, kSlot_x) = 90;
    gml::Var(m_controller, kSlot_menu_room_151) = 0;
    scr_pad_restart_npc_389(m_controller, m_controller);
    EXPECT_EQ(Global(kGlobal_setpiece_value_681).ToReal(), 40.0) << "locked: the first step's position stays";
    EXPECT_EQ(gml::Var(m_controller, kSlot_menu_room_151).ToInt(), 0);
}

} // namespace latchtest

} // namespace
