#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "gml/runtime/values/GMLEvents.h"
#include "game/objects/executions/Execution678.h"
#include "game/objects/executions/Execution777.h"
#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/executions/ExecutionSingleStrike.h"
#include "game/objects/executions/ExecutionTimedStrike.h"
#include "game/objects/level_scenes/SharedDrawPersonWithMask.h"
#include "game/objects/set_pieces/Executions195And365.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace executiontest {

// The execution kit with the self-playing executions (children of obj_player_parent, all with one execution sprite
// of 100 frames, more than any of them waits for), the sprites they name, their gore, the text popup and the second
// player character as placeholder records (no events of their own), and their sounds.
class SelfPlayingWorld : public ExecutionWorld {
protected:
    static constexpr int32_t kSelfSprite = spr_1091; // also the execution sprite of 639's own-sprite case

    static const std::vector<int32_t>& SelfPlaying()
    {
        static const std::vector<int32_t> objects = {
            obj_execution_205, obj_execution_207, obj_execution_208, obj_execution_209, obj_execution_210,
            obj_execution_609, obj_execution_611, obj_execution_773, obj_execution_839, obj_execution_206,
            obj_execution_776, obj_execution_775, obj_execution_774, obj_execution_678, obj_execution_777,
            obj_execution_639};
        return objects;
    }

    // Records another family may have added already are left as they are.
    void MoreRecords(kit::FixtureWorld& world) override
    {
        auto sprite = [&world](int32_t index, int32_t frames) {
            if (!world.HasSprite(index))
                world.AddSprite({index, "spr_" + std::to_string(index), 8, 8, frames, 4, 4}).SolidMask(index, 8, 8);
        };
        auto object = [&world](int32_t index, int32_t parent, int32_t objectSprite) {
            if (world.HasObject(index))
                return;
            world.Object(index, parent, 0, objectSprite);
            world.LastObject().collides = 1;
        };
        sprite(kSelfSprite, 100);
        for (int32_t index : {spr_421, spr_425, spr_437, spr_438, spr_1070, spr_416, spr_1432, spr_1299, spr_424,
                              spr_1301, spr_1300, spr_1302, spr_1151, spr_1304, spr_1298, spr_1103, spr_1450, spr_1449,
                              spr_1448, spr_322, spr_168, spr_302, spr_1292, spr_109, spr_162, spr_1293, spr_1286,
                              spr_1100})
            sprite(index, 30);
        for (int32_t sound : {snd_7, snd_8, snd_12, snd_22, snd_35, snd_61, snd_62})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t execution : SelfPlaying())
            object(execution, obj_player_parent, kSelfSprite);
        object(obj_player_variant_589, obj_player_parent, spr_43);
        for (int32_t placeholder : Placeholders())
            object(placeholder, -1, spr_15);
    }

    void BuildSelfPlayingRoom(const std::vector<std::string>& art)
    {
        BuildExecutionRoom(art);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            Without(obj_player_variant_589, kind);
            for (int32_t placeholder : Placeholders())
                Without(placeholder, kind);
        }
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_mask_number) = 0;
        gml::Global(gml::kGlobal_score) = 0;
        gml::Global(gml::kGlobal_bonus_points) = 0;
        gml::Global(gml::kGlobal_kill_points) = 0;
        gml::Global(gml::kGlobal_screen_shake) = 99;
    }

    // The execution made by its own create (through the program's tables) at (x, y), lying at the angle; the
    // creator's values follow.
    gml::GMLObjectInstance* MakeSelfPlaying(int32_t object, double x = 40, double y = 40, double angle = 0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr);
        Slot(record->instance, gml::kSlot_image_angle) = angle;
        Slot(record->instance, gml::kSlot_screen_angle_150) = 77;
        return record->instance;
    }

    // One step of the object through the program's step table.
    static void Step(gml::GMLObjectInstance* self, int32_t object)
    {
        gml::GMLEventHandler step = gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Step, 0);
        ASSERT_NE(step, nullptr) << object;
        step(self, self);
    }
public:
    // The object's draw through the program's draw table, as one visible view's draw pass runs it.
    static void CallDraw(gml::GMLObjectInstance* self, int32_t object)
    {
        gml::GMLEventHandler draw = gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Draw, 0);
        ASSERT_NE(draw, nullptr) << object;
        draw(self, self);
    }

    // The draw log's lines from `from` on, without the atlas places (uv), which move whenever the kit gains a
    // sprite; the items' places, turns and colours stay.
    std::vector<std::string> DrawLinesSince(size_t from)
    {
        static const std::regex atlasPlace(" uv [^ ]+ [^ ]+ to [^ ]+ [^ ]+");
        std::vector<std::string> lines;
        for (size_t i = from; i < Draws().Lines().size(); ++i)
            lines.push_back(std::regex_replace(Draws().Lines()[i], atlasPlace, ""));
        return lines;
    }

protected:
    static const std::vector<int32_t>& Placeholders()
    {
        static const std::vector<int32_t> objects = {obj_gore_32, obj_gore_849, obj_gore_62, obj_gore_591,
                                                     obj_text_popup_182};
        return objects;
    }
};

} // namespace executiontest
