/*
 * Forwards alarm-array work to functions installed in a shared link table, so values can own alarm
 * arrays without knowing how they are built. The links must be set before the first alarm call,
 * because an unset one aborts through NotBuiltYet. The path and motion-grid entry points have no
 * link to install and abort whenever they are called.
 */
#include "gml/runtime/GMLRuntimeLinks.h"

#include <cstdlib>

#include "engine/core/PTTYCallback.h"

namespace gml {

void NotBuiltYet(const char* name)
{
    // The message goes out first because abort ends the process without unwinding or running
    // destructors.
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

void DeleteAlarmArray(GMLAlarmArray* alarms)
{
    auto link = AlarmLinks().destroy;
    // Only the link is checked: a null alarms pointer is passed on to the installed function.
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

// GMLVar::Clear calls the two deletes only for a non-null payload, so clearing an empty path or
// grid value does not end up here. The functions below that have a result need no return
// statement, since NotBuiltYet is declared noreturn.
void DeletePath(GMLPath*) { NotBuiltYet("gml::DeletePath"); }
void DeleteMotionGrid(GMLMotionGrid*) { NotBuiltYet("gml::DeleteMotionGrid"); }
GMLPath* CopyPath(const GMLPath*) { NotBuiltYet("gml::CopyPath"); }
GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid*) { NotBuiltYet("gml::GMLMotionGrid::Copy"); }
void SerialisePath(const GMLPath*, GMLSaveWriter&) { NotBuiltYet("gml::GMLPath::Serialise"); }
GMLPath* DeserialisePath(GMLSaveReader&) { NotBuiltYet("gml::GMLPath::Deserialise"); }
void SerialiseMotionGrid(const GMLMotionGrid*, GMLSaveWriter&) { NotBuiltYet("gml::GMLMotionGrid::Serialise"); }
GMLMotionGrid* DeserialiseMotionGrid(GMLSaveReader&) { NotBuiltYet("gml::GMLMotionGrid::Deserialise"); }

} // namespace gml
