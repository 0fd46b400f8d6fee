/*
 * Builds a small level room around one controller and gives tests the means to drive it and look
 * into it. BuildLevel assembles the fixture from the members a test has filled in, removes events
 * that would get in the way, sets default globals, installs fake scripts, runs the test's callback
 * and then the first frame. Only after that does m_controller point at an instance, and Slot and
 * Value work through it. The fakes append to m_calls, which Calls and TakeCalls read, and TearDown
 * puts the view hooks back.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitLevelControllers.h"
#include "tests/support/KitPadScripts.h"

namespace leveltest {

using namespace gml::res;

// Objects without a resource constant: the level controllers' parent, and a plain child of obj_player_parent with
// no events of its own that stands in for the player where the player is not the subject.
constexpr int32_t obj_level_controller_parent = 175;
constexpr int32_t kPlayerStandIn = 732;
constexpr int32_t kCursorSprite = spr_4;
constexpr int32_t kBodySprite = spr_5;
constexpr int32_t kFloorSprite = spr_10; // obj_overlay_23's, a view-sized floor for pictures
constexpr int32_t kViewWidth = 480;
constexpr int32_t kViewHeight = 270;

// Kept outside the class because the pointer hooks are lambdas without captures that read them at
// each call. Being inline, they are one variable for all the test sources that include this
// header.
inline int32_t g_levelPointerX = 640;
inline int32_t g_levelPointerY = 360;

// A level room (room 12, 480 x 270, view the same on a 1200 x 675 port) with obj_level_controller (1, child of 175)
// placed at (0, 0) and what it looks for: the player family (44: the stand-in, 0, 67, 160, 589 and 656 without
// their events), debris 7 and 156, the floor surface controller 5 (without its events), placeholder records 137,
// 68, 182, 499, 633, 874, 11, 23, 26 and 649, the marker 99 (persistent, no sprite), sounds 25 and 64, font 2,
// the cursor sprite, sprites 74 and 166, the level titles. The rooms it leaves for: 24 (next in the order), 68,
// 142. The scripts the controller calls are fakes recording their names in m_calls; the pad scripts answer m_pad,
// the left shoulder m_shoulder. The mouse is at g_levelPointerX / g_levelPointerY in the 1280 x 720 window.
class LevelWorld : public kit::HeadlessWorld {
protected:
    // What has to be in place for the create, such as globals or the pointer, belongs in
    // beforeFirstFrame: it runs after the defaults and before the first frame. The member
    // settings, such as m_placements, m_moreFixture and m_moreRooms, are read here and must be
    // filled in before the call.
    void BuildLevel(std::function<void()> beforeFirstFrame = {}, int32_t firstRoom = rm_12)
    {
        kit::FixtureWorld world;
        world.AddSprite({kCursorSprite, "spr_cursor", 8, 8, 4, 4, 4})
            .AddSprite({kBodySprite, "spr_body", 16, 16, 1, 8, 8})
            .AddSprite({spr_166, "spr_cursor_style", 12, 12, 3, 6, 6})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0})
            .AddSprite({kFloorSprite, "spr_floor", kViewWidth, kViewHeight, 1, 0, 0});
        world.Font(fnt_2, {"fnt_small", u"", 3, 6, 0, false, {}});
        world.Object(obj_level_controller_parent).Object(obj_level_controller, obj_level_controller_parent, -100,
                                                          kCursorSprite);
        // The controller's children are defined as well, so that m_controllerObject can name one
        // of them.
        for (int32_t child : {obj_level_controller_69, obj_level_controller_98, obj_level_controller_311})
            world.Object(child, obj_level_controller, -100, kCursorSprite);
        world.Object(obj_player_parent);
        for (int32_t player : {kPlayerStandIn, obj_player, obj_player_variant_67, obj_player_variant_160,
                               obj_player_variant_589})
            world.Object(player, obj_player_parent, 0, kBodySprite);
        world.Object(obj_player_variant_656, obj_player_variant_589, 0, kBodySprite);
        world.Object(obj_debris_7).Object(obj_debris_156, obj_debris_7);
        world.Object(obj_floor_surface_controller);
        for (int32_t placeholder : {obj_menu_controller_137, obj_dialogue_box, obj_text_popup_182,
                                    obj_set_piece_part_499, obj_scene_633, obj_effect_drawer_874, obj_obstacle_11,
                                    obj_player_dead, obj_enemy_649})
            world.Object(placeholder);
        world.Object(obj_overlay_23, -1, 100, kFloorSprite);
        world.Object(obj_marker_99);
        world.LastObject().persistent = 1;
        world.Sound(snd_25, "snd_25").Sound(snd_64, "snd_64");
        // Each text contains its own id, so a test that reads "TITLE 1581" knows which entry was
        // chosen. The second text differs in its first word, which tells the two apart.
        for (int32_t text = 1577; text <= 1594; ++text)
            world.Text(text, u"TITLE " + Wide(std::to_string(text)), u"TITRE " + Wide(std::to_string(text)));
        // Runs after the usual definitions and before the rooms are made, so a test can add to
        // what is already there.
        if (m_moreFixture)
            m_moreFixture(world);
        // The controller comes first in the room with the id 100001. The placements follow in the
        // order in which they were queued.
        std::vector<RoomInstance> placements = {{100001, m_controllerObject, 0, 0, 0}};
        for (const RoomInstance& more : m_placements)
            placements.push_back(more);
        world.Room(firstRoom, kViewWidth, kViewHeight, placements);
        // The first room has been added already and is skipped below, so it is not defined twice.
        // Rooms follow one another in the order they are added: rm_12 is followed by rm_24, but
        // starting in rm_142 gives 142, 12, 24, 68, 3.
        std::vector<int32_t> rooms = {rm_12, rm_24, rm_68, rm_142, rm_3};
        rooms.insert(rooms.end(), m_moreRooms.begin(), m_moreRooms.end());
        for (int32_t other : rooms) {
            if (other != firstRoom)
                world.Room(other, kViewWidth, kViewHeight, other == rm_68 ? m_pauseRoomPlacements : std::vector<RoomInstance>{});
        }
        kit::UseLevelControllers();
        Build(world);
        // Done after Build and before the first frame, so that none of these events has run by the
        // time it is removed. The objects still exist and can be found and counted, but they do
        // not act by themselves.
        for (int32_t player : {obj_player, obj_player_variant_67, obj_player_variant_160, obj_player_variant_589,
                               obj_player_variant_656, obj_player_parent, obj_floor_surface_controller,
                               obj_enemy_649}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(player, kind);
            for (int32_t other : {4, 5, 7})
                Without(player, gml::eGMLEvent_Other, other);
        }
        Without(obj_enemy_649, gml::eGMLEvent_Alarm, 0);
        // The hooks are saved before they are replaced below. The flag tells TearDown that there
        // is something to restore.
        m_hooks = gml::ViewHooks();
        m_pointerSet = true;
        // These two outlive a test, so each level starts with the pointer at the window's centre
        // and not where an earlier test left it.
        g_levelPointerX = 640;
        g_levelPointerY = 360;
        gml::ViewHooks().pointerX = [] { return g_levelPointerX; };
        gml::ViewHooks().pointerY = [] { return g_levelPointerY; };
        // Fixed starting values for the globals, independent of any earlier test. The callback
        // comes later and may change them.
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_key_restart) = u"R";
        gml::Global(gml::kGlobal_mask_number) = 0;
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_menu_flag_656) = 0;
        gml::Global(gml::kGlobal_pause_resume) = 0;
        gml::Global(gml::kGlobal_screen_shake) = 0;
        gml::Global(gml::kGlobal_debug_player) = 0;
        // Restart is on button 7, pause on 5 and the debug restart on 11; the pad tests press
        // these same numbers.
        gml::Global(gml::kGlobal_pad_button_restart) = 7;
        gml::Global(gml::kGlobal_menu_value_657) = 5;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_pad_shoulder_layout) = 0;
        gml::Global(gml::kGlobal_stick_dead_zone) = 8000;
        gml::Global(gml::kGlobal_temp_angle) = 0;
        // Stays rm_12 even if another first room was asked for, so a test that depends on it sets
        // it in the callback.
        gml::Global(gml::kGlobal_level_room) = gml::rm_12;
        // Has to come before the first frame, which already calls several of these scripts. A test
        // can replace single fakes afterwards.
        FakeScripts();
        if (beforeFirstFrame)
            beforeFirstFrame();
        Frame();
        // Null if the first frame leaves no such instance. A test that reloads a state has to look
        // the controller up again.
        m_controller = First(m_controllerObject);
        // The fixture's view is widened to the ports' layout; the tests reckon with the room's own 480 x 270.
        m_createView[0] = gml::view_wview.ReadIndex(0).ToReal();
        m_createView[1] = gml::view_hview.ReadIndex(0).ToReal();
        // Written only after m_createView has taken the size the create worked with, as the cursor
        // expectations need that one.
        gml::view_wview.Index(0) = kViewWidth;
        gml::view_hview.Index(0) = kViewHeight;
    }

    void FakeScripts()
    {
        // The pad fakes work with m_pad, so changing its buttons between frames is how a test
        // presses and releases them.
        kit::InstallPadScriptFakes(*this, m_pad);
        // These leave nothing but their name in m_calls and do no work, so effects such as a
        // written checkpoint do not happen in the tests.
        for (const char* name :
             {"scr_steam_update", "scr_read_mask_file", "scr_load_achievement_progress",
              "scr_save_achievement_progress", "scr_save_checkpoint", "scr_clear_floor_surface",
              "scr_rebuild_floor_surface", "scr_clear_surfaces", "scr_check_level_cleared",
              "scr_draw_level_hud_with_hints", "scr_draw_mask_menu", "scr_pad_restart_level", "scr_open_pause_menu",
              "scr_stats_load", "scr_stats_save", "scr_apply_ammo_bonus", "scr_init_input_latches",
              "scr_build_motion_grid", "scr_draw_players_overlay", "scr_level_map_export", "scr_draw_level_hud",
              "scr_draw_weapon_hud", "scr_save_progress_and_level_title"})
            Record(name);
        FakeStub("scr_apply_mask_at_level_start", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other,
                                                         auto) {
            m_calls.push_back("scr_apply_mask_at_level_start " + std::to_string(gml::InstanceObjectIndexOf(self)) +
                              " other " + std::to_string(gml::InstanceObjectIndexOf(other)));
            return gml::GMLVarHandle();
        });
        // The three arguments become part of the entry, so a search by the bare script name will
        // not find it.
        FakeStub("scr_pad_set_rumble", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* a = arguments.begin();
            m_calls.push_back("scr_pad_set_rumble " + Narrow(gml::string(a[0])) + " " + Narrow(gml::string(a[1])) +
                              " " + Narrow(gml::string(a[2])));
            return gml::GMLVarHandle(0);
        });
        // Looks at m_shoulder when it is called, so a test can change the answer between steps.
        FakeStub("scr_pad_left_shoulder_held", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_shoulder ? 1 : 0);
        });
        FakeStub("scr_draw_offscreen_aim_arrow", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                                        auto arguments) {
            const gml::GMLVarHandle* a = arguments.begin();
            m_calls.push_back("scr_draw_offscreen_aim_arrow " + Narrow(gml::string(a[0])) + " " +
                              Narrow(gml::string(a[1])));
            return gml::GMLVarHandle();
        });
    }

    // The fake keeps the pointer and not a copy of the text, so the name has to live as long as
    // the fake. String literals do.
    void Record(const char* name)
    {
        FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back(name);
            return gml::GMLVarHandle();
        });
    }

    void TearDown() override
    {
        // Skipped if BuildLevel never ran: m_hooks would then be empty, and writing it back would
        // wipe the hooks in place.
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        kit::HeadlessWorld::TearDown();
    }

    // Returns null if no instance is there. The pointer should not be kept across a reload, which
    // replaces the instances.
    gml::GMLObjectInstance* First(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    // Adds an instance to the level already running, unlike a placement, which has to be queued
    // beforehand. Returns null if none was created.
    gml::GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        return record ? record->instance : nullptr;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    // Compares the whole entry. Fakes that record arguments are found only by the full text, for
    // example "scr_apply_mask_at_level_start 0 other 1".
    size_t Calls(const std::string& name) const
    {
        size_t n = 0;
        for (const std::string& call : m_calls)
            n += call == name ? 1 : 0;
        return n;
    }
    // A key pressed in the next input pass, released in the one after.
    void Press(Platform::Scancode key)
    {
        // Two input passes and no step: key events run, but nothing that the step does, such as
        // the fade, moves on. The key is up again on return.
        SetKey(key, true);
        InputPass();
        SetKey(key, false);
        InputPass();
    }
    // Reads as a number and needs a valid m_controller, so it works only after BuildLevel.
    double Slot(int32_t slot) const { return gml::Var(m_controller, slot).ToReal(); }
    // Returns a reference, so a test can assign to the slot as well as read it.
    gml::GMLVarHandle& Value(int32_t slot) { return gml::Var(m_controller, slot); }
    static double GlobalReal(int32_t global) { return gml::Global(global).ToReal(); }
    // Cuts every character to one byte, which keeps plain ASCII text such as the titles intact and
    // nothing beyond it.
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    std::vector<std::string> TakeCalls()
    {
        // The swap leaves m_calls empty, so the next call returns only what was recorded in
        // between.
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

    gml::GMLObjectInstance* m_controller = nullptr;
    // The controller the room holds (object 1 or one of its children), what else the fixture defines, and rooms
    // beyond the usual five.
    int32_t m_controllerObject = obj_level_controller;
    // Read once by BuildLevel, like the other settings here; later changes do not reach the level.
    std::function<void(kit::FixtureWorld&)> m_moreFixture;
    std::vector<int32_t> m_moreRooms;
    double m_createView[2] = {0, 0}; // the view the create saw
    // Ids must differ from 100001, which the controller has.
    std::vector<RoomInstance> m_placements;
    // What the pause room (68) holds.
    std::vector<RoomInstance> m_pauseRoomPlacements;
    // Read by the pad fakes; its buttons hold a mask in which several can be down at once.
    kit::PadScriptState m_pad;
    bool m_shoulder = false;
    // One entry for each faked call, in the order they ran. It also holds the calls of the first
    // frame, so tests clear it before the part they want to look at.
    std::vector<std::string> m_calls;
    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
};

} // namespace leveltest
