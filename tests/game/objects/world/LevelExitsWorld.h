/*
 * Builds the headless world in which the ways out of a level are tested. BuildWorld declares
 * sprites, objects and rooms in a fixture, builds it, strips the events from the supporting
 * actors, replaces the game-flow scripts with logging fakes, runs one frame and then sets the view
 * and the globals. Tests derive from the class, call BuildWorld first, create instances with Make
 * and read them back through the slot helpers. Script calls collect in m_calls and sounds in the
 * base world's log, both as text, so expectations can be plain strings.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/support/HeadlessWorld.h"

namespace exitstest {

using namespace gml::res;

// Object 321 has no resource constant: no code names it.
constexpr int32_t obj_scene_321 = 321;

constexpr int32_t kBox = spr_4;        // 16 x 16 around its centre: the player family, enemies
constexpr int32_t kVehicle = spr_5;    // 32 x 32 around its centre, 13 door frames
constexpr int32_t kPad = spr_18;       // 32 x 32 around its centre, 7 door frames
constexpr int32_t kExit = spr_22;      // 16 x 16 around its centre
constexpr int32_t kScene = spr_15;     // 32 x 32 around its centre, 4 frames
constexpr int32_t kCompanion = spr_12; // 16 x 16 around its centre, 13 frames

// The ways out of a level: the vehicle (95) and its marker (412), the checkpoints (302, 304, 133), the exit pads
// (164, 321) and the exit markers (81, 170), with the player family (obj_player, characters 67, 589, 656 and the
// execution object 53 under obj_player_parent, 16 x 16 boxes), the level controller and what the ways out look
// for, all plain records without events. The room (320 x 240, view 0 of 160 x 90 at the origin) is the first of
// the fixture; rooms 18, 23, 30, 80, 85 and 134 exist to be named. The game-flow and pad scripts are fakes that
// log their calls in m_calls; the room scripts answer rm_30 and the music script "music of <room>".
class LevelExitsWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kRoomWidth = 320;
    static constexpr int32_t kRoomHeight = 240;

    void BuildWorld(int32_t room = rm_1)
    {
        kit::FixtureWorld world;
        // The origin is half the size and the mask fills the whole square, so overlaps follow from
        // half widths: a 16 px player and the 32 px vehicle reach 8 + 16 = 24 px between their
        // centres.
        auto sprite = [&world](int32_t index, int32_t size, int32_t frames) {
            world.AddSprite({index, "spr_" + std::to_string(index), size, size, frames, size / 2, size / 2})
                .SolidMask(index, size, size);
        };
        for (int32_t box : {kBox, kExit, spr_1, spr_446, spr_364, spr_365, spr_795, spr_796, spr_798, spr_799,
                            spr_816, spr_817, spr_10})
            sprite(box, 16, 1);
        // Thirteen frames mean indices 0 to 12, and the vehicle's door runs up to 12 before the
        // hand-over.
        for (int32_t big : {kVehicle, spr_738})
            sprite(big, 32, 13);
        sprite(spr_217, 48, 1);
        sprite(kPad, 32, 7);
        sprite(spr_349, 32, 1);
        sprite(spr_351, 4, 1);
        sprite(spr_184, 8, 7);
        sprite(kScene, 32, 4);
        sprite(kCompanion, 16, 13);
        sprite(spr_420, 16, 4);
        sprite(spr_411, 16, 32);

        // LastObject refers to the object added just before, so the two flags have to be set right
        // after world.Object. An object without a sprite (-1) takes no part in collisions.
        auto object = [&world](int32_t index, int32_t parent, int32_t spriteIndex, bool visible = true) {
            world.Object(index, parent, 0, spriteIndex);
            world.LastObject().collides = spriteIndex >= 0 ? 1 : 0;
            world.LastObject().visible = visible ? 1 : 0;
        };
        object(obj_player_parent, -1, kBox);
        for (int32_t player : {obj_player, obj_player_variant_67, obj_player_variant_589, obj_execution_53})
            object(player, obj_player_parent, kBox);
        // This variant hangs under variant 589, not directly under the player parent, so it
        // inherits from both.
        object(obj_player_variant_656, obj_player_variant_589, kBox);
        object(obj_enemy_parent, -1, kBox);
        object(obj_enemy_37, obj_enemy_parent, kBox);
        // The level controller and object 298 get no sprite, and so no collisions.
        for (int32_t plain : PlainObjects())
            object(plain, -1, plain == obj_level_controller || plain == obj_boss_298 ? -1 : kBox);
        object(obj_level_progress, -1, kVehicle);
        object(obj_marker_412, -1, -1);
        object(obj_checkpoint_302, -1, spr_10, false);
        object(obj_checkpoint_helper_304, -1, kCompanion, false);
        object(obj_scene_133, -1, kScene);
        object(obj_scene_164, -1, kPad);
        object(obj_scene_321, -1, kPad);
        object(obj_touch_pickup_81, -1, kExit);
        object(obj_touch_pickup_170, -1, kExit);
        world.CollisionEvents(obj_touch_pickup_81, {obj_player_parent});
        world.CollisionEvents(obj_touch_pickup_170, {obj_player_parent});
        for (int32_t sound : {snd_27, snd_28, snd_29, snd_41})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Room(room, kRoomWidth, kRoomHeight);
        // The current room may be one of these, for example room 18, and must not be declared a
        // second time.
        for (int32_t named : {rm_18, rm_23, rm_30, rm_80, rm_85, rm_134})
            if (named != room)
                world.Room(named, kRoomWidth, kRoomHeight);
        Build(world);
        // Only the supporting actors lose their events. The vehicle, the checkpoints, the pads and
        // the exit markers are not in Actors(), so they keep the handlers under test.
        for (int32_t plain : Actors()) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(plain, kind, 0);
            for (int32_t alarm : {0, 1, 2})
                Without(plain, gml::eGMLEvent_Alarm, alarm);
            for (int32_t other : {4, 5, 7})
                Without(plain, gml::eGMLEvent_Other, other);
        }
        FakeScripts();
        Frame();
        // Set after the first frame, so nothing that frame does can overwrite these values. A test
        // that needs other globals changes them after BuildWorld.
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        gml::view_xview.Index(0) = 0;
        gml::view_yview.Index(0) = 0;
        gml::view_angle.Index(0) = 0;
        gml::Global(gml::kGlobal_level_active) = 1;
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_mask_number) = 3;
    }

    // The records without events of their own here.
    static const std::vector<int32_t>& PlainObjects()
    {
        static const std::vector<int32_t> objects = {
            obj_level_controller, obj_enemy_knocked_down, obj_marker_217, obj_enemy_92,  obj_text_popup_174,
            obj_boss_298,         obj_pickup_260,         obj_marker_470, obj_pickup_581, obj_scene_633,
            obj_enemy_457,        obj_enemy_458,          obj_enemy_469,  obj_pickup_233, obj_enemy_658,
            obj_enemy_649};
        return objects;
    }
    static std::vector<int32_t> Actors()
    {
        // Works on a copy of the shared list. The children are named as well as their parents, so
        // that each record has its own events removed.
        std::vector<int32_t> actors = PlainObjects();
        for (int32_t family : {obj_player_parent, obj_player, obj_player_variant_67, obj_player_variant_589,
                               obj_player_variant_656, obj_execution_53, obj_enemy_parent, obj_enemy_37})
            actors.push_back(family);
        return actors;
    }

    void FakeScripts()
    {
        // Each fake logs its name and then its arguments, separated by spaces, for example
        // "scr_add_stat Car 1", and returns the fixed result. The name is kept as a pointer, which
        // is fine for string literals but not for a temporary string.
        auto log = [this](const char* name, gml::GMLVarHandle result = {}) {
            FakeStub(name, [this, name, result](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
                std::string line = name;
                for (const gml::GMLVarHandle& argument : arguments)
                    line += " " + Text(argument);
                m_calls.push_back(line);
                return result;
            });
        };
        log("scr_add_stat");
        log("scr_unlock_achievement");
        log("scr_build_motion_grid");
        log("scr_init_input_latches");
        log("scr_pad_use_scene_133");
        log("scr_room_after_level_exit", rm_30);
        // 77 is simply a value that is easy to recognise: the room start test looks for it in the
        // global variable.
        log("scr_return_room_after_screen", gml::GMLVarHandle(77));
        // Needs at least one argument, since it reads the first without a check. Room 1 gives
        // "music 1", so the expected text shows which room was asked for.
        FakeStub("scr_room_music", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_room_music " + Text(*arguments.begin()));
            return gml::GMLVarHandle(u"music " + gml::string(gml::GMLVarHandle(arguments.begin()->ToInt())));
        });
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        // A failed creation is reported here and gives null; the slot helpers do not check for
        // null.
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    gml::GMLObjectInstance* Controller() { return Make(obj_level_controller, 0, 0); }
    gml::GMLObjectInstance* First(int32_t object)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    size_t Count(int32_t object) { return InstancesOf(object).size(); }

    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        // The slot must exist on the instance, because the pointer is followed unchecked. The
        // reference is writable, so tests assign through it.
        return *instance->GetVariable(slot);
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToInt(); }
    static int32_t Alarm(gml::GMLObjectInstance* instance, int32_t alarm)
    {
        // Gives -1 both when the instance has no alarms at all and when this one is not set.
        const gml::GMLAlarmInstance* found = instance->GetAlarms() ? instance->GetAlarms()->Find(alarm) : nullptr;
        return found ? found->GetCountdown() : -1;
    }
    static std::string Text(const gml::GMLVarHandle& value)
    {
        // Each UTF-16 unit is cut down to one char, so only ASCII text comes through unchanged.
        if (const std::u16string* text = value.ToString())
            return std::string(text->begin(), text->end());
        char number[32];
        // Whole numbers print without a decimal point, so 1.0 becomes "1". Only six significant
        // digits are kept: 1234567 would become "1.23457e+06".
        std::snprintf(number, sizeof(number), "%g", value.ToReal());
        return number;
    }
    // The sounds played so far, by index ("28 29").
    std::string SoundsPlayed()
    {
        std::string played;
        // The prefix is 11 characters long, so the index starts at 11 and runs to the next space:
        // "sound play 28 " gives "28". With no further space, the rest of the line is taken.
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    static double View(gml::GMLVarHandle& array) { return array.Index(0).ToReal(); }

    // Grows in call order and is not cleared by BuildWorld, so counts cover the whole test.
    std::vector<std::string> m_calls;
};

} // namespace exitstest
