#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/effects/Gore.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace goretest {

using namespace worldtest;

// Object 400 has no constant: no code names it.
constexpr int32_t obj_gore_400 = 400;

// The world pieces with the blood and gore objects live through the program's tables: drops, pools, splats,
// bursts (sprites 105 and 106, eight frames), mist, the spinning pieces and the mask pieces (sprites 440 and 441,
// 30 frames), the score popup, and the player's dead body with the death sprites (16 frames each). The stamp and
// the statistic are the world's recording fakes.
class GoreWorld : public WorldPiecesWorld {
protected:
    static constexpr int32_t kGoreSprite = spr_15; // 8 x 8 around its centre, ten frames

    void Ready(std::vector<std::string> art = {"........", "........"})
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({kGoreSprite, "spr_gore", 8, 8, 10, 4, 4});
            for (int32_t burst : {spr_105, spr_106})
                world.AddSprite({burst, "spr_" + std::to_string(burst), 8, 8, 8, 4, 4});
            for (int32_t piece : {spr_440, spr_441})
                world.AddSprite({piece, "spr_" + std::to_string(piece), 8, 8, 30, 4, 4});
            for (int32_t body : {spr_10, spr_49, spr_63, spr_124, spr_136, spr_722, spr_841})
                world.AddSprite({body, "spr_" + std::to_string(body), 8, 8, 16, 4, 4}).SolidMask(body, 8, 8);
            for (int32_t gore : {obj_gore_13, obj_gore_14, obj_gore_15, obj_gore_16, obj_gore_32, obj_gore_399,
                                 obj_gore_591, obj_effect_820, obj_gore_211, obj_gore_400})
                world.Object(gore, -1, 0, kGoreSprite);
            world.Object(obj_score_popup, -1, 0, -1);
            world.Font(fnt_0, {"fnt_popup", u"", 1, 8, 0, false, {}});
            world.Object(obj_player_dead, -1, 0, spr_10);
            world.LastObject().collides = 1;
            world.Object(obj_player_dead_424, obj_player_dead, 0, spr_722);
            world.LastObject().collides = 1;
        };
        BuildRoom(art);
        // The world pieces keep the mist plain; here it is live.
        On(obj_gore_849, gml::eGMLEvent_Create, 0, &gml::obj_gore_849_create);
        On(obj_gore_849, gml::eGMLEvent_Step, 0, &gml::obj_gore_849_step);
    }

    void MakeSurface(int32_t global) { gml::surface_create(gml::Global(global), 64, 64); }
    void FreeSurface(int32_t global) { gml::surface_free(gml::Global(global).ToSurface()); }
    static std::string Rgb(gml::GMLObjectInstance* instance)
    {
        const gml::GMLColour& colour = *Slot(instance, gml::kSlot_image_blend).ToColour();
        return Number(gml::color_get_red(colour) * 255) + " " + Number(gml::color_get_green(colour) * 255) + " " +
               Number(gml::color_get_blue(colour) * 255);
    }
    static std::vector<int32_t> Repeat(size_t count, int32_t number) { return std::vector<int32_t>(count, number); }
    // The lines of the draw log that one frame adds.
    std::vector<std::string> FrameLines(std::vector<int32_t> draws = {})
    {
        const size_t before = Draws().Lines().size();
        FrameWith(std::move(draws));
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

} // namespace goretest
