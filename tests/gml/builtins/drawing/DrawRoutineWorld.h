#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/support/HeadlessWorld.h"

namespace drawroutines {

using Lines = std::vector<std::string>;

// The headless world for the shared drawing routines. A stand-in takes the surface hooks over the kit's surface
// manager, which keeps these logs short: surfaces are numbered from 5, and a target change flushes the sprite
// batch (as the surface manager does) and is noted in the draw log ("surface target <id>", "surface reset"), so a
// log shows which draws went into the surface.
class DrawRoutineWorld : public kit::HeadlessWorld {
protected:
    void InstallSurfaceStandIn()
    {
        s_self = this;
        s_nextSurface = 5;
        gml::GMLSurfaceHooks& hooks = gml::SurfaceHooks();
        hooks.createSurface = [](int32_t, int32_t) { return s_nextSurface++; };
        hooks.surfaceExists = [](int32_t id) { return id >= 5 && id < s_nextSurface; };
        hooks.queueRemoveSurface = [](int32_t) {};
        // A surface value let go at the world's end frees its surface.
        gml::HostHooks().queueRemoveSurface = [](int32_t) {};
        hooks.setTarget = [](int32_t id) {
            s_self->World().Sprites().Flush();
            s_self->Draws().Note("surface target " + std::to_string(id));
        };
        hooks.resetTarget = [] {
            s_self->World().Sprites().Flush();
            s_self->Draws().Note("surface reset");
        };
    }

    // The draws since the last call (the sprite batch flushed first): sprite items, surface targets and blend
    // changes, each batch's header without its segment.
    Lines Drawn()
    {
        World().Sprites().Flush();
        Lines kept;
        for (std::string& line : Draws().Take()) {
            if (line.rfind("sprites ", 0) == 0)
                kept.push_back("sprites" + line.substr(line.find(" items")));
            else if (line.rfind("  item", 0) == 0 || line.rfind("surface ", 0) == 0 ||
                     line.rfind("pass type", 0) == 0)
                kept.push_back(line);
        }
        return kept;
    }

    static gml::GMLVarHandle& Global(int32_t index) { return *gml::g_globalTable.Get(index); }

    static inline DrawRoutineWorld* s_self = nullptr;
    static inline int32_t s_nextSurface = 5;
};

} // namespace drawroutines
