/*
 * Forwards alarm array operations through a shared table of function pointers, so callers need no
 * alarm code of their own. Each wrapper fetches its entry at call time and aborts with a name if
 * it is null. A separate set records the arrays that no instance owns, and deletion also clears an
 * array from it.
 */
#include "gml/runtime/values/GMLRuntimeLinks.h"

#include <cstdlib>
#include <unordered_set>

#include "engine/core/base/PTTYCallback.h"

namespace gml {

void NotBuiltYet(const char* name)
{
    Quelm::ttyPrintf(Quelm::PTTY_FATAL, "%s: not built yet\n", name);
    std::abort();
}

GMLAlarmLinks& AlarmLinks()
{
    static GMLAlarmLinks s_links;
    return s_links;
}

GMLAlarmArray* NewAlarmArray(int32_t instanceId)
{
    auto link = AlarmLinks().create;
    if (!link)
        NotBuiltYet("gml::GMLAlarmArray::GMLAlarmArray");
    return link(instanceId);
}

namespace {

std::unordered_set<GMLAlarmArray*>& standaloneAlarmArrays()
{
    // Allocated once and never deleted, so the set stays usable while other statics are being
    // destroyed.
    static auto* s_arrays = new std::unordered_set<GMLAlarmArray*>();
    return *s_arrays;
}

} // namespace

void NoteStandaloneAlarmArray(GMLAlarmArray* alarms)
{
    if (alarms)
        standaloneAlarmArrays().insert(alarms);
}

void ReleaseStandaloneAlarmArray(GMLAlarmArray* alarms)
{
    // An array that was never noted, or is already deleted, is left alone.
    if (alarms && standaloneAlarmArrays().count(alarms) != 0)
        DeleteAlarmArray(alarms);
}

void DeleteAlarmArray(GMLAlarmArray* alarms)
{
    // Erased before the memory goes, or a new array at the same address would pass for a
    // standalone one.
    standaloneAlarmArrays().erase(alarms);
    auto link = AlarmLinks().destroy;
    if (!link)
        NotBuiltYet("gml::GMLAlarmArray::~GMLAlarmArray");
    link(alarms);
}

void SetAlarmArrayInstanceId(GMLAlarmArray* alarms, int32_t instanceId)
{
    auto link = AlarmLinks().setInstanceId;
    if (!link)
        NotBuiltYet("gml::GMLAlarmArray::SetInstanceId");
    link(alarms, instanceId);
}

void SerialiseAlarmArray(GMLAlarmArray* alarms, GMLSaveWriter& out)
{
    auto link = AlarmLinks().serialise;
    if (!link)
        NotBuiltYet("gml::GMLAlarmArray::Serialise");
    link(alarms, out);
}

void DeserialiseAlarmArray(GMLAlarmArray* alarms, GMLSaveReader& in)
{
    auto link = AlarmLinks().deserialise;
    if (!link)
        NotBuiltYet("gml::GMLAlarmArray::Deserialise");
    link(alarms, in);
}

} // namespace gml
