#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/scripts/game_flow/MaskMenuDrawing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"

namespace maskmenutest {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;

// The mask pictures: frame n is mask n.
constexpr int32_t kMaskStrip = 1;
constexpr int32_t kMasks = 27;

// The level controller drawing the mask choice screen (object 137, its events off) in its draw event; the mask
// strip, the ornament 183, fonts 49 and 22, and a level room of the size asked, view 0 as large as the room.
class MaskMenuWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld(int32_t width, int32_t height)
    {
        kit::FixtureWorld world;
        world.AddSprite({kMaskStrip, "spr_masks", 16, 16, kMasks, 8, 8}).AddSprite({spr_183, "spr_ornament", 8, 32});
        world.Object(obj_level_controller).Object(obj_menu_controller_137, -1, 0, kMaskStrip);
        world.Font(fnt_49, {"fnt_mask_name", u"", 2, 0, 0, false, {}});
        world.Font(fnt_22, {"fnt_caption", u"", 1, 0, 0, false, {}});
        world.Room(rm_3, width, height);
        Build(world);
        for (int32_t object : {obj_level_controller, obj_menu_controller_137}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Frame();
        // The view as wide as the room (the kit widens it to the port's shape otherwise).
        gml::view_wview.Index(0) = width;
        gml::view_hview.Index(0) = height;
        for (int32_t mask = 0; mask < kMasks; ++mask)
            Global(gml::kGlobal_masks_unlocked).Index(mask) = mask == 1 ? 0 : 1;
        Global(gml::kGlobal_menu_flag_691) = 0;
        gml::InstanceRecord* controller = Create(obj_level_controller);
        ASSERT_NE(controller, nullptr);
        On(obj_level_controller, gml::eGMLEvent_Draw, 0,
           [](GMLObjectInstance* self, GMLObjectInstance*) { gml::scr_draw_mask_menu(self, self); });
        gml::InstanceRecord* record = Create(obj_menu_controller_137);
        ASSERT_NE(record, nullptr);
        screen = record->instance;
        // As its create event leaves it, with four entries named by their number.
        Set(gml::kSlot_facing, 0);
        Set(gml::kSlot_menu_amount_257, 32);
        Set(gml::kSlot_game_value_221, 0);
        Set(gml::kSlot_game_value_321, height + 40);
        Set(gml::kSlot_game_value_459, 8);
        Set(gml::kSlot_mode, 1);
        Set(gml::kSlot_menu_selection, 0);
        Set(gml::kSlot_leaderboard_scores, 4);
        for (int32_t mask = 0; mask < kMasks; ++mask) {
            gml::Var(screen, gml::kSlot_menu_array_144).Index(mask) = u"Mask " + std::u16string(1, u'A' + mask);
            gml::Var(screen, gml::kSlot_menu_array_191).Index(mask) = u"caption " + std::u16string(1, u'a' + mask);
        }
    }
    void Set(int32_t slot, double value) { gml::Var(screen, slot) = value; }
    double Real(int32_t slot) const { return gml::Var(screen, slot).ToReal(); }
    // Frames, each drawing the screen with its two random draws.
    void DrawFrames(int32_t count, int32_t draw = 16384)
    {
        ScriptRandom(std::vector<int32_t>(size_t(2 * count), draw));
        Frames(count);
    }
    // The draw log of one frame.
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        DrawFrames(1);
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static size_t Count(const std::vector<std::string>& lines, const std::string& part)
    {
        size_t count = 0;
        for (const std::string& line : lines)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    GMLObjectInstance* screen = nullptr;
};

} // namespace maskmenutest
