#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

// A sprite draw held back until the draw pass crosses below depth -99: the nine arguments of draw_sprite_ext
// as values. A copy shares the values; destroying one releases them.
struct DeferredSpriteDraw {
    gml::GMLVarHandle sprite;
    gml::GMLVarHandle subimage;
    gml::GMLVarHandle x;
    gml::GMLVarHandle y;
    gml::GMLVarHandle xscale;
    gml::GMLVarHandle yscale;
    gml::GMLVarHandle rotation;
    gml::GMLVarHandle colour;
    gml::GMLVarHandle alpha;
};
