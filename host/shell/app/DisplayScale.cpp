/*
 * Looks the scale up afresh on each call, so a changed option needs no notification.
 */
#include "host/shell/app/DisplayScale.h"

#include "gml/runtime/objects/GMLSimulation.h"

Letterbox ShownLetterbox(const Letterbox& window)
{
    const gml::GMLVarHandle* scale = gml::g_globalTable.Get(gml::kGlobal_display_scale);
    return scale ? window.Shown(scale->ToReal()) : window;
}
