#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The video-capture and lighting extensions in their define, call and free shape. The definitions load nothing
// (their globals, 749-756, stay undefined); the calls go to the built-ins, which do the work and the gating by
// the settings' lighting flag.

// Names the three capture functions (globals 749-751).
void scr_vcapture_define_functions(GMLObjectInstance* self, GMLObjectInstance* other);
// The capture built-ins: each writes its name and gives int 1.
GMLVarHandle scr_vcapture_begin(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& argument0,
                                const GMLVarHandle& argument1, const GMLVarHandle& argument2);
GMLVarHandle scr_vcapture_frame(GMLObjectInstance* self, GMLObjectInstance* other);
GMLVarHandle scr_vcapture_save(GMLObjectInstance* self, GMLObjectInstance* other);

// Names the five lighting functions (globals 752-756), then starts the plug-in.
void scr_lighting_init(GMLObjectInstance* self, GMLObjectInstance* other);
// Ends the plug-in and frees the bare library name.
void scr_lighting_release(GMLObjectInstance* self, GMLObjectInstance* other);
// The effects, only while global.lighting_enabled equals 1.
void scr_lighting_rotate_pink(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_lighting_rotate_yellow(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_lighting_death_blink(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
