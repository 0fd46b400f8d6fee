#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The text with its control placeholders ("%ATTACK_CONTROL%", "%THROW_CONTROL%", "%AIM_CONTROL%",
// "%LOCK_CONTROL%") replaced by the names of the controls in the current layout; text is not changed.
GMLVarHandle scr_fill_control_placeholders(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& text);

} // namespace gml
