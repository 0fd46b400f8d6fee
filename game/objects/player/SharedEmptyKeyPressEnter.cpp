/*
 * An empty handler; its instance arguments stay unnamed because neither is read.
 */
#include "game/objects/player/SharedEmptyKeyPressEnter.h"

namespace gml {

void shared_empty_key_press_enter(GMLObjectInstance*, GMLObjectInstance*) {}

} // namespace gml
