#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace enemytest {

// What the worlds of bosses and set pieces over the enemy world share: the conversation's and the mask drawing's
// fakes, closing the conversation, and the readings of what a scene did (conversations, sounds, positions).
class SceneEnemyWorld : public EnemyWorld {
protected:
    // scr_start_dialogue's fake: notes "scr_start_dialogue <number>" and opens a dialogue box at the speaker.
    void FakeConversationStart()
    {
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_scripts.lines.push_back("scr_start_dialogue " + Text(*arguments.begin()));
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
    }
    // scr_draw_mask's fake: the mask sprite 237 at the body, frame global.mask_number.
    void FakeMaskDraw()
    {
        FakeStub("scr_draw_mask", [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            gml::draw_sprite_ext(gml::spr_237.ToSprite(), gml::Global(gml::kGlobal_mask_number).ToInt(),
                                 Real(self, gml::kSlot_x), Real(self, gml::kSlot_y), 1, 1, 0,
                                 gml::c_white.ToColour(), 1);
            return gml::GMLVarHandle();
        });
    }

    // The dialogue box is closed (the conversation over).
    void CloseConversation()
    {
        for (gml::InstanceRecord* box : InstancesOf(obj_dialogue_box))
            gml::instance_destroy(box->instance);
        gml::instance_destroy_flush();
    }
    std::vector<std::string> Conversations() const { return m_scripts.Of("scr_start_dialogue"); }

    // The handler run count times on self, then the destroyed instances flushed.
    template <class Handler>
    void Steps(gml::GMLObjectInstance* self, Handler step, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            step(self, self);
        gml::instance_destroy_flush();
    }

    // The sounds played so far, by index ("36 4").
    std::string Played() const
    {
        std::string played;
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    // The object's instances' positions, in the order the room holds them.
    std::string Objects(int32_t object) const
    {
        std::string all;
        for (gml::InstanceRecord* record : InstancesOf(object))
            all += (all.empty() ? "" : " ") + Position(record->instance);
        return all;
    }
};

} // namespace enemytest
