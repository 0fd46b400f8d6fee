#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/dialogue/AlternativeDialogue.h"
#include "game/dialogue/ConversationTable.h"
#include "game/dialogue/DialogueStart.h"
#include "game/dialogue/TextSets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"

namespace dialoguetest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// A child of obj_npc_66 that only this world has: an instance of it counts as one of 66's.
constexpr int32_t kNpcChild = 874;

// The resource index of a registry constant (the rows name rooms and sprites by their constants).
inline int32_t IndexOf(const gml::ResourceConstantList& list, const GMLVarHandle* constant)
{
    for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c) {
        if (c->handle == constant)
            return c->index;
    }
    return -1;
}
inline int32_t RoomIndexOf(const GMLVarHandle* room) { return IndexOf(gml::RoomConstants(), room); }
inline int32_t SpriteIndexOf(const GMLVarHandle* sprite)
{
    const int32_t own = IndexOf(gml::OwnSpriteConstants(), sprite);
    return own >= 0 ? own : IndexOf(gml::SharedSpriteConstants(), sprite);
}

// The fixture's text of an id: "E<id>" in English, "F<id>" in the other language.
inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
inline std::string English(int32_t id) { return "E" + std::to_string(id); }

// The kit in one room with the dialogue box (its own events), the level controller 1 and its child 69, obj_fade,
// the pickup 260, the person 66 with a child of its own, the scene 84, every portrait sprite, and the texts of the
// conversations and text sets. The alternative lines and the tutorial filler are fakes that record their calls in
// m_calls ("<name> <argument>..."; an instance by its object), the alternative lines unless m_fakeAlternative is
// cleared.
class DialogueWorld : public kit::HeadlessWorld {
protected:
    void BuildDialogue(int32_t room, int32_t alsoRoom = -1)
    {
        kit::FixtureWorld world;
        world.Object(obj_dialogue_box)
            .Object(obj_level_controller)
            .Object(obj_level_controller_69, obj_level_controller)
            .Object(obj_fade)
            .Object(obj_pickup_260)
            .Object(obj_npc_66)
            .Object(kNpcChild, obj_npc_66)
            .Object(obj_scene_84);
        std::set<int32_t> sprites = {spr_172, spr_200, spr_741, spr_823, spr_695};
        std::set<int32_t> texts;
        for (const gml::ConversationRow& row : gml::ConversationRows()) {
            for (const GMLVarHandle* sprite : {row.portrait, row.controllerPortrait}) {
                if (sprite)
                    sprites.insert(SpriteIndexOf(sprite));
            }
            for (int32_t id = row.firstId; id < row.firstId + 2 * row.pairs; ++id)
                texts.insert(id);
        }
        for (const gml::AlternativeConversation& row : gml::AlternativeConversations())
            sprites.insert(SpriteIndexOf(row.portrait));
        for (const gml::TextSetRow& set : gml::TextSetRows()) {
            for (int32_t id = set.firstId; id < set.firstId + 2 * set.pairs; ++id)
                texts.insert(id);
        }
        for (int32_t sprite : sprites)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 4, 4});
        for (int32_t id : texts)
            world.Text(id, Wide(English(id)), Wide("F" + std::to_string(id)));
        for (int32_t title = 1117; title <= 1126; ++title) {
            auto found = m_titles.find(title);
            const std::string text = found != m_titles.end() ? found->second : "Title" + std::to_string(title);
            world.Text(title, Wide(text), Wide("Titre" + std::to_string(title)));
        }
        world.Room(room, 64, 64);
        if (alsoRoom >= 0)
            world.Room(alsoRoom, 64, 64);
        Build(world);
        Frame();
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        for (const char* name : {"scr_start_alternative_dialogue", "scr_fill_tutorial_dialogue"}) {
            if (!m_fakeAlternative && std::string(name) == "scr_start_alternative_dialogue")
                continue;
            FakeStub(name, [this, name](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
                std::string line = name;
                for (const GMLVarHandle& argument : arguments)
                    line += " " + Shown(argument);
                m_calls.push_back(line);
                return GMLVarHandle();
            });
        }
        m_caller = Create(obj_scene_84, 40, 24)->instance;
    }

    // The rooms' creation code makes the shared surfaces; they are the game's for its whole run, so a test gives
    // them back before it ends.
    void TearDown() override
    {
        for (int32_t global : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface}) {
            gml::GMLResourceRef* surface = gml::Global(global).ToSurface();
            if (surface && gml::surface_exists(surface))
                gml::surface_free(surface);
        }
        kit::HeadlessWorld::TearDown();
    }

    // A value as the fakes' lines show it: an instance as "instance of <object>", an undefined as "undefined".
    static std::string Shown(const GMLVarHandle& value)
    {
        if (GMLObjectInstance* instance = value.ToInstance())
            return "instance of " + std::to_string(Int(instance, gml::kSlot_object_index));
        if (value.GetType() == gml::eGMLVarType_Undefined)
            return "undefined";
        if (value.GetType() == gml::eGMLVarType_Real)
            return std::to_string(value.ToReal());
        return std::to_string(value.ToInt());
    }

    // The conversation of that key started by the caller; the box it made (null when none).
    GMLObjectInstance* Start(const GMLVarHandle& key)
    {
        gml::scr_start_dialogue(m_caller, m_caller, key);
        std::vector<gml::InstanceRecord*> boxes = InstancesOf(obj_dialogue_box);
        return boxes.empty() ? nullptr : boxes.back()->instance;
    }
    GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0) { return Create(object, x, y)->instance; }
    std::vector<GMLObjectInstance*> All(int32_t object) const
    {
        std::vector<GMLObjectInstance*> found;
        for (gml::InstanceRecord* record : InstancesOf(object))
            found.push_back(record->instance);
        return found;
    }

    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static int32_t Int(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToInt(); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static bool Undefined(const GMLVarHandle& value) { return value.GetType() == gml::eGMLVarType_Undefined; }
    // Element i of a text array, narrowed; "none" without an array, "?" for an element that holds no text.
    static std::string Line(GMLObjectInstance* instance, int32_t slot, int32_t i)
    {
        const GMLVarHandle& array = gml::Var(instance, slot);
        if (array.GetType() != gml::eGMLVarType_Array)
            return "none";
        const GMLVarHandle element = array.Index(i);
        return element.GetType() == gml::eGMLVarType_String ? Narrow(*element.ToString()) : "?";
    }

    bool m_fakeAlternative = true;           // false: the alternative lines run for real, set before building
    std::map<int32_t, std::string> m_titles; // title texts that differ from "Title<id>", set before building
    std::vector<std::string> m_calls;
    GMLObjectInstance* m_caller = nullptr;
};

} // namespace dialoguetest
