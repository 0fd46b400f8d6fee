#pragma once

// The drawing scenario the kit's tests share: the headless world logs it, the offscreen variant reads back its
// pixels. Everything it draws lies inside GML (0, 0)..(64, 64).

#include <string>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "tests/support/FixtureWorld.h"

namespace kitscenario {

// Six-pixel advances in the small font (eight in its "_INT" description), twelve in the large one (twice the
// font pixels), a 16 x 16 sprite, and a wall placed in a room whose draw event draws the scenario.
inline kit::FixtureWorld World()
{
    using namespace gml::res;
    kit::FixtureWorld world;
    world.AddSprite({spr_4, "spr_kit_wall", 16, 16});
    world.Font(fnt_0, {"fnt_kit_main", u"", 1, 6, 0, false, {}}, FontTool::FontSource{"", u"", 1, 8, 0, false, {}});
    world.Font(fnt_1, {"fnt_kit_big", u"", 2, 12, 0, false, {}});
    world.Object(obj_wall, -1, 0);
    world.Room(rm_1, 320, 180, {{100001, obj_wall, 0, 0, 0}});
    return world;
}

struct Measures {
    double width[2] = {};
    double height[2] = {};
};

// Text in two fonts and alignments, measured; a surface with the wall sprite baked into it, drawn and freed; last a
// projection.
inline Measures Draw()
{
    Measures measures;
    gml::GMLResourceRef small(gml::res::fnt_0), large(gml::res::fnt_1);
    gml::draw_set_font(&small);
    gml::draw_set_halign(0); // left, top
    gml::draw_set_valign(0);
    gml::draw_text(2, 2, u"KIT 1");
    measures.width[0] = gml::string_width(u"KIT 1");
    measures.height[0] = gml::string_height(u"KIT 1");
    gml::draw_set_font(&large);
    gml::draw_set_halign(2); // right, centred on y
    gml::draw_set_valign(1);
    gml::draw_text_transformed(62, 32, u"AB", 1, 1, 0);
    measures.width[1] = gml::string_width(u"AB");
    measures.height[1] = gml::string_height(u"AB");
    gml::draw_set_halign(0);
    gml::draw_set_valign(0);

    gml::GMLVarHandle surface;
    gml::surface_create(surface, 24, 24);
    gml::surface_set_target(surface.ToSurface());
    const gml::GMLColour black(0, 0, 0);
    gml::draw_clear_alpha(&black, 0.0);
    gml::GMLSpriteRef wall(gml::res::spr_4);
    gml::draw_sprite(&wall, 0, 4, 4);
    gml::surface_reset_target();
    gml::draw_surface(surface.ToSurface(), 8, 36);
    gml::surface_free(surface.ToSurface());

    gml::d3d_set_projection_ortho(0, 0, 640, 360, 30);
    return measures;
}

} // namespace kitscenario
