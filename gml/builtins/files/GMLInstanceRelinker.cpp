/*
 * Walks depth first from the roots: Visit sorts a handle by type, steps into containers and
 * copies, and gathers the copies in m_copies. RelinkAll sends the globals, the built-ins and the
 * instances' variables through one object, so all three passes share what was already seen.
 * Nothing is freed before the last pass ends, because a later value may point at the same copy,
 * whose id is still needed to find the live instance.
 */
#include "gml/builtins/files/GMLInstanceRelinker.h"

#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// The built-in globals that a load replaces (the state file's fifteen and view_angle, from the room record).
GMLVarHandle* const kBuiltinRoots[] = {&room_width, &room_height, &view_xview, &view_yview, &view_wview,
                                       &view_hview, &view_hport, &view_wport, &view_xport, &view_yport,
                                       &working_directory, &room, &room_persistent, &restart_requested,
                                       &end_requested, &view_angle};

} // namespace

int32_t GMLInstanceRelinker::RelinkAll()
{
    GMLInstanceRelinker relinker;
    for (int32_t index = 0; index < GMLGlobalTable::kSize; ++index) {
        // A table index may have no global behind it.
        if (GMLVarHandle* global = g_globalTable.Get(index))
            relinker.VisitRoot(*global);
    }
    for (GMLVarHandle* builtin : kBuiltinRoots)
        relinker.VisitRoot(*builtin);
    for (GMLObjectInstance* instance : g_allInstances)
        relinker.VisitInstanceVariables(instance, true);
    // Counted before Free, which empties the list.
    const int32_t freed = int32_t(relinker.m_copies.size());
    relinker.Free();
    return freed;
}

void GMLInstanceRelinker::VisitRoot(GMLVarHandle& handle) { Visit(handle, true); }

void GMLInstanceRelinker::VisitInstanceVariables(GMLObjectInstance* instance, bool relink)
{
    for (int32_t slot = 0; slot < kInstanceSlotCount; ++slot) {
        if (GMLVarHandle* variable = instance->FindVariable(slot))
            Visit(*variable, relink);
    }
}

void GMLInstanceRelinker::Visit(GMLVarHandle& handle, bool relink)
{
    const GMLVarType kind = handle.GetType();
    // Only values of these kinds can hold an instance; a built-in's proxy is never one of them.
    switch (kind) {
    case eGMLVarType_Instance: {
        GMLObjectInstance* target = handle.ToInstance();
        // A live instance of the world has its record; a body without one is a copy the reader made.
        if (!target || target->GetRecord())
            return;
        // Entered in the set before its variables are walked, so copies that refer to each other
        // do not recurse without end. The list keeps the pointer once the handle has been turned
        // elsewhere.
        if (m_copySet.insert(target).second) {
            m_copies.push_back(target);
            // The walk inside a copy only looks for further copies; its own values are left as
            // they are.
            VisitInstanceVariables(target, false);
        }
        if (!relink)
            return;
        if (GMLObjectInstance* live = HostFindInstance(target->GetId()))
            static_cast<GMLVar&>(*handle).SetInstanceValue(live);
        else
            handle = GMLVarHandle();
        return;
    }
    case eGMLVarType_Array:
    case eGMLVarType_List:
    case eGMLVarType_VariableTable: break;
    default: return;
    }
    auto& value = static_cast<GMLVar&>(*handle);
    const GMLVar::Payload payload = value.RawPayload();
    // A container met again is skipped, which also ends the walk of one that holds itself.
    if (!m_seen.insert(payload.array).second)
        return;
    if (kind == eGMLVarType_Array) {
        for (GMLVarHandle& element : *payload.array)
            Visit(element, relink);
    } else if (kind == eGMLVarType_List) {
        for (GMLVarHandle& element : *payload.list)
            Visit(element, relink);
    } else {
        for (GMLVarHandle& slot : payload.table->m_handles)
            Visit(slot, relink);
    }
}

void GMLInstanceRelinker::Free()
{
    // The set let each copy into the list once, so none is disposed of twice.
    for (GMLObjectInstance* copy : m_copies)
        GMLObjectInstance::Dispose(copy);
    m_copies.clear();
    m_copySet.clear();
}

} // namespace gml
