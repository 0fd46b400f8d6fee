/*
 * Provides the fixture for tests that call pad scripts directly in an otherwise quiet room.
 * BuildRoom registers sprites, objects, texts and sounds, builds the world, silences the objects'
 * own events and then installs fakes for the input scripts. The fakes read the fixture's members
 * at the time of each call, so a test can change what is held between two script calls without
 * building again. Results are read back through the instance helpers, the list of recorded
 * dialogues and the sound log, and the last two are emptied by reading. BuildRoom has to come
 * before any instance is made.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace padworldtest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// One room for the pad scripts of executions, pickups, doors, conversations and scenes. The player family are
// 8 x 8 around their origin (sprite 1); walls, executions, pickups, doors, props and scene objects 16 x 16 around
// theirs; bullets 4 x 4. The sprites the scripts test on the victims and climbers are 16 x 16 boxes too. Every
// object's own events are hidden, so that the scripts are seen alone. The inputs the scripts read are fakes
// answering from the test's flags.
class PadWorldKit : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBody = spr_1;
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kBullet = spr_10;
    // Gets no solid mask, unlike the other sprites here, and has 24 frames, so weapon numbers 0 to
    // 23 each have a frame.
    static constexpr int32_t kWeapons = spr_5;
    static constexpr int32_t kWide = spr_12; // 48 x 16, for the scene triggers' position bounds

    // An object listed here becomes a child of obj_player_parent with the body sprite, and its
    // events are silenced. A character that a script creates or looks for has to be in this list
    // to behave so.
    static const std::vector<int32_t>& Characters()
    {
        static const std::vector<int32_t> characters = {obj_player, obj_player_debug, obj_player_variant_67,
                                                        obj_player_variant_656, obj_player_variant_310};
        return characters;
    }
    // These get the 16 x 16 box and are not solid. Apart from the executions they have no parent,
    // so a knocked-down enemy here does not count as an obj_enemy_parent.
    static const std::vector<int32_t>& Boxes()
    {
        static const std::vector<int32_t> boxes = {
            obj_execution_53,    obj_execution_169,    obj_execution_300,   obj_execution_562,  obj_execution_202,
            obj_execution_204,   obj_execution_301,    obj_execution_610,   obj_weapon_pickup,  obj_pickup_260,
            obj_pickup_581,      obj_pickup_231,       obj_pickup_427,      obj_pickup_715,     obj_interactive_405,
            obj_interactive_406, obj_interactive_407,  obj_door_329,        obj_pickup_233,     obj_scene_133,
            obj_npc_698,         obj_scene_326,        obj_drag_drop_game,  obj_drag_drop_part_798,
            obj_enemy_knocked_down, obj_enemy_trio_595, obj_corpse};
        return boxes;
    }
    // The executions stand in for the player: they are of its family.
    static bool IsExecution(int32_t object)
    {
        // Picks out entries of Boxes, and only decides their parent. An execution named here but
        // missing there would not be registered at all.
        for (int32_t execution : {obj_execution_53, obj_execution_169, obj_execution_300, obj_execution_562,
                                  obj_execution_202, obj_execution_204, obj_execution_301, obj_execution_610})
            if (object == execution)
                return true;
        return false;
    }
    // Objects without a sprite, and so without collision. They serve for scripts that create,
    // count or signal them, not for position tests.
    static const std::vector<int32_t>& Plain()
    {
        static const std::vector<int32_t> plain = {
            obj_gore_32,        obj_gore_13,          obj_gore_15,       obj_gore_16,     obj_gore_211,
            obj_enemy_parent_347,         obj_score_popup,      obj_text_popup_182, obj_text_popup_174,
            obj_player_dead,    obj_pickup_effect_303, obj_marker_542,   obj_overlay_313, obj_overlay_23,
            obj_level_controller, obj_dialogue_box,   obj_boss_298,      obj_screen_312,  obj_scene_325,
            obj_enemy_parent};
        return plain;
    }

    void BuildRoom(int32_t room = rm_1, int32_t width = 320, int32_t height = 240)
    {
        kit::FixtureWorld world;
        // The last five numbers are width, height, frame count and origin. With its origin at (4,
        // 4) the body reaches 4 px to each side of its position, while a box with origin (8, 8)
        // reaches 8 px.
        world.AddSprite({kBody, "spr_body", 8, 8, 4, 4, 4}).SolidMask(kBody, 8, 8);
        world.AddSprite({kBullet, "spr_bullet", 4, 4, 1, 2, 2}).SolidMask(kBullet, 4, 4);
        world.AddSprite({kWide, "spr_wide", 48, 16, 1, 24, 8}).SolidMask(kWide, 48, 16);
        for (int32_t sprite : {kBox, spr_145, spr_645, spr_644, spr_1449, spr_1064, spr_1065, spr_1066, spr_577,
                               spr_803, spr_801, spr_49})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 4, 8, 8}).SolidMask(sprite, 16, 16);
        // A thrown weapon shows its weapon by frame.
        world.AddSprite({kWeapons, "spr_weapons", 8, 8, 24, 4, 4});
        world.Text(1474, u" PTS", u" PTS").Text(1513, u"TAKEN", u"TAKEN");
        // Adjusts the object just added through LastObject, so the flags must be set before the
        // next one is registered. Collision follows from having a sprite.
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        for (int32_t character : Characters())
            object(character, obj_player_parent, kBody, false);
        // The wall is the only object registered as solid. A test that needs a solid door sets
        // that slot on the instance.
        object(obj_wall, -1, kBox, true);
        object(obj_enemy_bullet, -1, kBullet, false);
        object(obj_thrown_weapon, -1, kWeapons, false);
        for (int32_t box : Boxes())
            object(box, IsExecution(box) ? obj_player_parent : -1, kBox, false);
        for (int32_t plain : Plain())
            object(plain, -1, -1, false);
        for (int32_t sound : {snd_6, snd_9, snd_11, snd_17, snd_30, snd_38, snd_69, snd_77})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Room(room, width, height);
        // Everything the room needs has to be registered by now, since the steps after this work
        // on the built world.
        Build(world);
        // A copy, because the shared list of characters must not grow when the other lists are
        // appended.
        std::vector<int32_t> all = Characters();
        all.insert(all.end(), {obj_player_parent, obj_wall, obj_enemy_bullet, obj_thrown_weapon});
        all.insert(all.end(), Boxes().begin(), Boxes().end());
        all.insert(all.end(), Plain().begin(), Plain().end());
        for (int32_t index : all) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Destroy, gml::eGMLEvent_Step,
                                 gml::eGMLEvent_Draw}) {
                // Replaces an event only where the object has a program for it, so no object gains
                // an event it did not have. Only subevent 0 of these four kinds is covered.
                if (Handlers().LookUpProgram(index, kind, 0))
                    On(index, kind, 0);
            }
        }
        Frame();
        Input("scr_pad_attack_pressed", m_attack);
        Input("scr_pad_left_bumper_or_pickup_held", m_pickUpInput);
        Input("scr_pad_action_held", m_anyAction);
        // The pad's buttons by number: the pick-up button is number 11 (A), the d-pad 1 to 4.
        FakeStub("scr_pad_button_mask", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(arguments.begin()[0].ToInt());
        });
        // The second argument is the button; the first is ignored, so the answer is the same for
        // any pad.
        FakeStub("scr_pad_check_button", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            const int32_t button = arguments.begin()[1].ToInt();
            return GMLVarHandle(std::find(m_buttons.begin(), m_buttons.end(), button) != m_buttons.end() ? 1 : 0);
        });
        FakeStub("scr_pad_left_thumb_x", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            return GMLVarHandle(m_stickX);
        });
        FakeStub("scr_pad_left_thumb_y", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            return GMLVarHandle(m_stickY);
        });
        FakeStub("scr_start_dialogue", [this](GMLObjectInstance* self, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("dialogue " + std::to_string(arguments.begin()[0].ToInt()) + " by " +
                              std::to_string(Slot(self, gml::kSlot_object_index).ToInt()));
            return GMLVarHandle();
        });
        gml::Global(gml::kGlobal_gamepad_mode) = 1;
        gml::Global(gml::kGlobal_pad_button_pickup) = kPickUpButton;
        // Drops whatever was logged while building, so the first reading in a test holds only
        // sounds of the script.
        SoundLog().Take();
    }

    static constexpr int32_t kPickUpButton = 11;

    // A failed creation is reported with the object's number and gives null, which callers must
    // not pass on to Slot.
    GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The first instance not destroyed.
    GMLObjectInstance* First(int32_t object)
    {
        for (gml::InstanceRecord* record : InstancesOf(object))
            if (!record->destroyed)
                return record->instance;
        return nullptr;
    }
    // The instances not destroyed (a destruction waits for the frame's flush).
    size_t Count(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return size_t(std::count_if(records.begin(), records.end(),
                                    [](const gml::InstanceRecord* record) { return !record->destroyed; }));
    }
    // Works on both sides of the flush: a destroyed instance may still have its record with the
    // mark set, or have no record any more.
    static bool Gone(GMLObjectInstance* instance)
    {
        const gml::InstanceRecord* record = instance->GetRecord();
        return !record || record->destroyed;
    }

    // Returns the variable itself, so assigning to the result changes the instance. The instance
    // must not be null.
    static gml::GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }

    // The sound indices played since the last call.
    std::vector<int32_t> Played()
    {
        // Takes the whole log but keeps only the lines of started sounds: "sound play 9 snd_9 gain
        // 1" gives 9. Other lines are lost to later readings.
        std::vector<int32_t> played;
        for (const std::string& line : SoundLog().Take()) {
            int32_t index = 0;
            if (std::sscanf(line.c_str(), "sound play %d", &index) == 1)
                played.push_back(index);
        }
        return played;
    }
    // Hands over the recorded calls and leaves an empty list, so a second reading shows only what
    // came after.
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

    bool m_attack = false;
    bool m_pickUpInput = false;
    bool m_anyAction = false;
    std::vector<int32_t> m_buttons;
    double m_stickX = 0;
    double m_stickY = 0;
    std::vector<std::string> m_calls;

private:
    // The fake keeps a reference to the flag and not its value, so setting m_attack later changes
    // the next answer. The argument must therefore be a member that outlives the fake; a temporary
    // would leave it dangling.
    void Input(const char* name, const bool& held)
    {
        FakeStub(name, [&held](GMLObjectInstance*, GMLObjectInstance*, auto) { return GMLVarHandle(held ? 1 : 0); });
    }
};

} // namespace padworldtest
