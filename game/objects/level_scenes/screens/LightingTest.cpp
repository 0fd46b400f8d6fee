/*
 * Forwards the create event and four key presses straight to the lighting scripts, passing self
 * and other through and keeping no state of its own. The start-up script runs in the create alone,
 * ahead of the first effect; no key repeats it, not even after A has released the plug-in.
 */
#include "game/objects/level_scenes/screens/LightingTest.h"

#include "game/scripts/interface/ExtensionScripts.h"

namespace gml {

void obj_lighting_test_create(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  scr_lighting_init(self, other);
  scr_lighting_rotate_yellow(self, other);
}

void obj_lighting_test_key_press_y(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  scr_lighting_rotate_yellow(self, other);
}

void obj_lighting_test_key_press_r(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  scr_lighting_death_blink(self, other);
}

void obj_lighting_test_key_press_p(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  scr_lighting_rotate_pink(self, other);
}

void obj_lighting_test_key_press_a(GMLObjectInstance *self,
                                   GMLObjectInstance *other) {
  scr_lighting_release(self, other);
}

} // namespace gml
