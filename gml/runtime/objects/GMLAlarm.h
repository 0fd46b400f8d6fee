#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gml/runtime/objects/ITickable.h"

namespace gml {

class GMLAlarmArray;
class GMLObjectInstance;
class GMLSaveReader;
class GMLSaveWriter;

// Alarm numbers from here on are refused: no event of the program uses more than a dozen, and a damaged save
// must not grow an array to billions of entries.
constexpr int32_t kAlarmNumberLimit = 4096;

// One alarm of an instance: a countdown of frames; when a tick brings it to 0 or below, the alarm event runs.
class GMLAlarmInstance final : public ITickable {
public:
    GMLAlarmInstance(GMLAlarmArray* owner, int32_t index) : m_owner(owner), m_index(index) {}

    // countdown - 1; at 0 or below the owner fires this alarm.
    void Tick() override;

    void SetCountdown(int32_t steps) { m_countdown = steps; }
    int32_t GetCountdown() const { return m_countdown; }
    int32_t GetIndex() const { return m_index; }

    void WriteCountdown(GMLSaveWriter& out) const;
    void ReadCountdown(GMLSaveReader& in);

private:
    GMLAlarmArray* m_owner;
    int32_t m_index;
    int32_t m_countdown = 0;
};

// The alarms of one instance, by number; an entry is made on first use. Owned by the instance.
class GMLAlarmArray {
public:
    // Instance id -1: a value read from a stream on its own.
    GMLAlarmArray() = default;
    explicit GMLAlarmArray(int32_t instanceId) : m_instanceId(instanceId) {}
    explicit GMLAlarmArray(GMLObjectInstance* instance);
    ~GMLAlarmArray();
    GMLAlarmArray(const GMLAlarmArray&) = delete;
    GMLAlarmArray& operator=(const GMLAlarmArray&) = delete;

    // The alarm of that number, made idle on first use (the array grows to number + 1). Null for a number
    // below 0 or at the limit and beyond.
    GMLAlarmInstance* Get(int32_t number);
    // The alarm if it exists, without making it.
    GMLAlarmInstance* Find(int32_t number) const;
    size_t GetLength() const { return m_alarms.size(); }

    // One frame: every running alarm (countdown above 0) counts down once, in number order; the length is read
    // again before each number, so an alarm made by an event of this pass is counted in it too.
    void TickAll();
    // Runs alarm event `number` of the instance whose id the array holds, when the object manager still has it.
    void Fire(int32_t number);

    int32_t GetInstanceId() const { return m_instanceId; }
    void SetInstanceId(int32_t id) { m_instanceId = id; }

    // Asks the processor to bring in the list of alarms ahead of a TickAll (it lies apart from the array).
    // Reads the array and changes nothing.
    void PrefetchAlarms() const { __builtin_prefetch(m_alarms.data()); }

    // Instance id, (number, countdown) for each existing alarm in ascending number, end marker.
    void Serialise(GMLSaveWriter& out) const;
    // Reads into this array: alarms missing from the stream keep their countdowns. A number outside
    // 0 to the limit marks the stream damaged.
    void Deserialise(GMLSaveReader& in);

private:
    int32_t m_instanceId = -1;
    std::vector<GMLAlarmInstance*> m_alarms; // owned; null until first used
};

// The begin step of an instance in the step pass (the object manager's InstanceRecord::BeginStep calls it): its
// begin-step event, then one frame of its alarms, which fire right after that event.
void RunBeginStep(GMLObjectInstance* instance);
// Alarm event `number` of the instance (InstanceRecord::RunAlarmEvent): its handler with the instance as self
// and other; nothing when the object type has none.
void RunAlarmEvent(GMLObjectInstance* instance, int32_t number);

} // namespace gml
