/*
 * Counts down an instance's alarms once per begin step and runs their events. RunBeginStep calls
 * TickAll, which ticks the running alarms; one that runs out goes through Fire to RunAlarmEvent
 * and on to the object type's handler. The array knows its instance by id and looks it up at each
 * firing instead of keeping a pointer. Saving writes pairs of number and countdown, and loading
 * finds or makes the alarms they name through Get.
 */
#include "gml/runtime/objects/GMLAlarm.h"

#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"

namespace gml {

// --- one alarm ------------------------------------------------------------------------------------------------

void GMLAlarmInstance::Tick()
{
    --m_countdown; // only running alarms (countdown above 0) are ticked, so this never wraps
    // Firing comes last, so a countdown that the event sets again stands. Otherwise it stays at 0
    // and TickAll passes over it: from 1, one tick gives 0 and a single event.
    if (m_countdown <= 0)
        m_owner->Fire(m_index);
}

void GMLAlarmInstance::WriteCountdown(GMLSaveWriter& out) const { out.WriteInt32(m_countdown); }
void GMLAlarmInstance::ReadCountdown(GMLSaveReader& in) { m_countdown = in.ReadInt32(); }

// --- the array ------------------------------------------------------------------------------------------------

GMLAlarmArray::GMLAlarmArray(GMLObjectInstance* instance)
    : m_instanceId(instance ? instance->GetId() : -1)
{
}

GMLAlarmArray::~GMLAlarmArray()
{
    for (GMLAlarmInstance* alarm : m_alarms)
        delete alarm;
}

GMLAlarmInstance* GMLAlarmArray::Get(int32_t number)
{
    if (number < 0 || number >= kAlarmNumberLimit)
        return nullptr;
    if (size_t(number) >= m_alarms.size())
        m_alarms.resize(size_t(number) + 1, nullptr);
    // Taken after the resize, which may move the slots. The alarms are allocated one by one, so
    // pointers handed out earlier survive growth.
    GMLAlarmInstance*& alarm = m_alarms[size_t(number)];
    if (!alarm)
        alarm = new GMLAlarmInstance(this, number);
    return alarm;
}

GMLAlarmInstance* GMLAlarmArray::Find(int32_t number) const
{
    return number >= 0 && size_t(number) < m_alarms.size() ? m_alarms[size_t(number)] : nullptr;
}

void GMLAlarmArray::TickAll()
{
    // By index, never by iterator: an alarm event may grow the array.
    for (size_t i = 0; i < m_alarms.size(); ++i) {
        GMLAlarmInstance* alarm = m_alarms[i];
        // If alarm 2's event sets alarm 5 to 1, alarm 5 fires in this same pass; alarm 0 set to 1
        // there waits for the next pass.
        if (alarm && alarm->GetCountdown() > 0)
            alarm->Tick();
    }
}

void GMLAlarmArray::Fire(int32_t number)
{
    // An instance that the object manager no longer has (destroyed and flushed) runs nothing.
    if (GMLObjectInstance* instance = HostFindInstance(m_instanceId))
        RunAlarmEvent(instance, number);
}

void GMLAlarmArray::Serialise(GMLSaveWriter& out) const
{
    out.WriteInt32(m_instanceId);
    for (const GMLAlarmInstance* alarm : m_alarms) {
        // Gaps are left out, but idle alarms are written with their countdowns.
        if (!alarm)
            continue;
        out.WriteInt32(alarm->GetIndex());
        alarm->WriteCountdown(out);
    }
    out.WriteUInt32(kSaveEndMarker);
}

void GMLAlarmArray::Deserialise(GMLSaveReader& in)
{
    int32_t id = in.ReadInt32();
    if (in.Failed())
        return;
    m_instanceId = id;
    for (;;) {
        uint32_t entry = in.ReadUInt32();
        if (in.Failed() || entry == kSaveEndMarker)
            return;
        // A number whose top bit is set turns negative in the cast, and Get refuses it like one of
        // 4096 or more.
        GMLAlarmInstance* alarm = Get(static_cast<int32_t>(entry));
        if (!alarm) {
            in.Fail("an alarm number out of range");
            return;
        }
        alarm->ReadCountdown(in);
    }
}

// --- events ---------------------------------------------------------------------------------------------------

void RunAlarmEvent(GMLObjectInstance* instance, int32_t number)
{
    if (!instance)
        return;
    if (GMLEventHandler handler = HostGetEventHandler(instance->GetObjectIndex(), eGMLEvent_Alarm, number))
        handler(instance, instance);
}

void RunBeginStep(GMLObjectInstance* instance)
{
    if (!instance)
        return;
    if (GMLEventHandler handler = HostGetEventHandler(instance->GetObjectIndex(), eGMLEvent_Step, kGMLStepBegin))
        handler(instance, instance);
    // Fetched after the handler has run, so an alarm that it sets to 1 fires within this call.
    if (GMLAlarmArray* alarms = instance->GetVariable(kSlot_alarm)->ToAlarmArray())
        alarms->TickAll();
}

// --- links for values and instances ---------------------------------------------------------------------------

GMLAlarmInstance* AlarmOf(GMLAlarmArray* alarms, int32_t index) { return alarms ? alarms->Get(index) : nullptr; }

void SetAlarmCountdown(GMLAlarmInstance* alarm, int32_t steps)
{
    // AlarmOf gives null for a refused number, so setting such an alarm does nothing.
    if (alarm)
        alarm->SetCountdown(steps);
}

GMLAlarmArray* CreateAlarmArray(int32_t instanceId) { return new GMLAlarmArray(instanceId); }
void DestroyAlarmArray(GMLAlarmArray* alarms) { delete alarms; }
void RenameAlarmArray(GMLAlarmArray* alarms, int32_t instanceId) { alarms->SetInstanceId(instanceId); }
void WriteAlarmArray(GMLAlarmArray* alarms, GMLSaveWriter& out) { alarms->Serialise(out); }
void ReadAlarmArray(GMLAlarmArray* alarms, GMLSaveReader& in) { alarms->Deserialise(in); }

} // namespace gml
