/*
 * Keeps one shared hook table, its members null until assigned.
 */
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"

namespace gml {

GMLTextMeasureHooks& TextMeasureHooks()
{
    static GMLTextMeasureHooks s_hooks;
    return s_hooks;
}

} // namespace gml
