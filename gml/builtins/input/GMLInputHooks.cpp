/*
 * Every caller shares this table, whose hooks start out null.
 */
#include "gml/builtins/input/GMLInputHooks.h"

namespace gml {

GMLInputHooks& InputHooks()
{
    static GMLInputHooks s_hooks;
    return s_hooks;
}

} // namespace gml
