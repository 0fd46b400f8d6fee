#pragma once

namespace gml {

class GMLObjectInstance;

// obj_lighting_test (object 836): a test object for the lighting plug-in.
// Placed in a room it starts the plug-in with the yellow pulse; four letter
// keys then switch between its effects. Everything goes through the lighting
// scripts, which gate on the settings and on global.lighting_enabled.

// The plug-in started, then the yellow pulse.
void obj_lighting_test_create(GMLObjectInstance *self,
                              GMLObjectInstance *other);
// Y: the yellow pulse.
void obj_lighting_test_key_press_y(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// R: the red blink.
void obj_lighting_test_key_press_r(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// P: the pink pulse.
void obj_lighting_test_key_press_p(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// A: the plug-in stopped and unloaded.
void obj_lighting_test_key_press_a(GMLObjectInstance *self,
                                   GMLObjectInstance *other);

} // namespace gml
