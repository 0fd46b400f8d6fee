/*
 * Raises request flags for the frame to act on, and answers small questions about the window,
 * variables and resource payloads. Setting a flag twice is still one request, because each is
 * simply stored as 1.
 */
#include "gml/builtins/instances/GMLRuntimeRequests.h"

#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

void game_restart() { restart_requested = 1; }

void game_end() { end_requested = 1; }

// The size is read as unsigned before it widens, so the result is never negative.
double window_get_width() { return double(static_cast<uint32_t>(HostGetWindowWidth())); }

double window_get_height() { return double(static_cast<uint32_t>(HostGetWindowHeight())); }

bool variable_global_exists(int32_t index)
{
    GMLVarHandle* global = g_globalTable.Get(index);
    return global && global->GetType() != eGMLVarType_Undefined;
}

bool variable_local_exists(GMLObjectInstance* self, GMLObjectInstance*, int32_t slot)
{
    if (!self)
        return false;
    GMLVarHandle* variable = self->GetVariable(slot);
    return variable && variable->GetType() != eGMLVarType_Undefined;
}

bool resource_exists(const void* payload) { return payload != nullptr; }

void resource_delete(GMLVarHandle& value)
{
    switch (value.GetType()) {
    case eGMLVarType_Path:
        // A path value already without a payload is left as it is, so a second delete changes
        // nothing.
        if (value.ToPath())
            value = GMLVarHandle(static_cast<GMLPath*>(nullptr)); // the old path is deleted, none copied
        break;
    case eGMLVarType_Opaque: value.GetBody()->SetOpaque(nullptr); break;
    default: break;
    }
}

} // namespace gml
