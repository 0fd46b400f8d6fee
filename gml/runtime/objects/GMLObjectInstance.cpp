/*
 * Holds the life, variables and saved form of one instance body. A slot stores its value in place
 * and claims pool cells for it, which InPlaceValueToCells turns into real cells once the handle is
 * shared. Built-in slots hold proxies: reads go to the dedicated values in m_builtins, and writes
 * pass through SetBuiltin, which also updates the attached record and queues moved or solid
 * changes. Initialise fills the slots, AttachRecord copies the built-ins to a record, and loading
 * runs Initialise before it applies the saved entries. A serial per pool cell tells one life of a
 * body from the next.
 */
#include "gml/runtime/objects/GMLObjectInstance.h"

#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {

// A body's cell is whole cache lines, an odd number of them: at a stride of 368 lines the same field of every
// body fell on one of four lines in each page, a sixteenth of the cache's sets, and the passes' reads of a
// thousand bodies evicted one another there.
constexpr size_t oddLines(size_t bytes)
{
    // Rounds up to whole lines, then sets the lowest bit: 200 bytes give 4 lines, made 5, so 320
    // bytes; 130 bytes give 3 lines, odd already, so 192.
    const size_t lines = (bytes + 63) / 64;
    return (lines | 1) * 64;
}

} // namespace

const size_t kInstanceBodyCellBytes = oddLines(sizeof(GMLObjectInstance));
const size_t kInstanceRecordCellBytes = sizeof(InstanceRecord);

namespace {

// Chooses the saved form and the general store path of a built-in. It may differ from the value's
// kind: image_index is kept as a real but has the width Int.
enum class Width { Real, Int, Sprite };

// The twenty built-ins with a dedicated value: their kind, how they are saved, and the record field that
// mirrors them (a moved mark queues the collision body for the next grid update).
struct BuiltinEntry {
    int32_t slot;
    GMLVarType kind;
    Width width;
    // Each row sets one of the two field pointers and leaves the other null. SetBuiltin follows
    // the one its width calls for without a test, so a row that breaks the pairing needs a case of
    // its own, as image_index has.
    double InstanceRecord::*realField;
    int32_t InstanceRecord::*intField;
    bool moves;
};

constexpr BuiltinEntry kBuiltins[kBuiltinCount] = {
    {kSlot_xprevious, eGMLVarType_Undefined, Width::Real, &InstanceRecord::xprevious, nullptr, false},
    {kSlot_yprevious, eGMLVarType_Undefined, Width::Real, &InstanceRecord::yprevious, nullptr, false},
    {kSlot_sprite_index, eGMLVarType_Sprite, Width::Sprite, nullptr, &InstanceRecord::spriteIndex, true},
    {kSlot_image_alpha, eGMLVarType_Real, Width::Real, &InstanceRecord::image_alpha, nullptr, false},
    {kSlot_image_angle, eGMLVarType_Real, Width::Real, &InstanceRecord::image_angle, nullptr, true},
    {kSlot_image_xscale, eGMLVarType_Real, Width::Real, &InstanceRecord::image_xscale, nullptr, true},
    {kSlot_image_yscale, eGMLVarType_Real, Width::Real, &InstanceRecord::image_yscale, nullptr, true},
    {kSlot_depth, eGMLVarType_Int, Width::Int, nullptr, &InstanceRecord::depth, false},
    {kSlot_hspeed, eGMLVarType_Real, Width::Real, &InstanceRecord::hspeed, nullptr, false},
    {kSlot_vspeed, eGMLVarType_Real, Width::Real, &InstanceRecord::vspeed, nullptr, false},
    {kSlot_friction, eGMLVarType_Undefined, Width::Real, &InstanceRecord::friction, nullptr, false},
    {kSlot_image_index, eGMLVarType_Real, Width::Int, &InstanceRecord::image_index, nullptr, true},
    {kSlot_solid, eGMLVarType_Int, Width::Int, nullptr, &InstanceRecord::solid, false},
    {kSlot_visible, eGMLVarType_Int, Width::Int, nullptr, &InstanceRecord::visible, false},
    {kSlot_persistent, eGMLVarType_Int, Width::Int, nullptr, &InstanceRecord::persistent, false},
    {kSlot_x, eGMLVarType_Real, Width::Real, &InstanceRecord::x, nullptr, true},
    {kSlot_y, eGMLVarType_Real, Width::Real, &InstanceRecord::y, nullptr, true},
    {kSlot_direction, eGMLVarType_Real, Width::Real, &InstanceRecord::direction, nullptr, false},
    {kSlot_speed, eGMLVarType_Real, Width::Real, &InstanceRecord::speed, nullptr, false},
    {kSlot_mask_index, eGMLVarType_Sprite, Width::Sprite, nullptr, &InstanceRecord::maskIndex, true},
};

// Has to be the highest slot in kBuiltins: the lookup table ends here, and a higher one would make
// its compile-time construction fail.
constexpr int32_t kHighestBuiltinSlot = kSlot_mask_index;

// Slot -> position in kBuiltins, -1 for the other slots.
constexpr std::array<int8_t, kHighestBuiltinSlot + 1> kBuiltinOfSlot = [] {
    // One signed byte is enough for positions 0 to 19 and the -1 mark.
    std::array<int8_t, kHighestBuiltinSlot + 1> table{};
    for (auto& entry : table)
        entry = -1;
    for (int32_t i = 0; i < kBuiltinCount; ++i)
        table[size_t(kBuiltins[i].slot)] = static_cast<int8_t>(i);
    return table;
}();

int32_t builtinIndex(int32_t slot)
{
    // The range test comes first because the table is shorter than the slot range; -1 stands for a
    // slot that is not a built-in.
    return slot >= 0 && slot <= kHighestBuiltinSlot ? kBuiltinOfSlot[size_t(slot)] : -1;
}

// The order in which initialisation fills the slots (proxies and plain values interleaved as the game does).
constexpr int32_t kInitialSlotOrder[] = {
    kSlot_hspeed, kSlot_vspeed, kSlot_speed, kSlot_direction, kSlot_id, kSlot_object_index, kSlot_alarm,
    kSlot_image_blend, kSlot_image_alpha, kSlot_image_angle, kSlot_image_xscale, kSlot_image_yscale,
    kSlot_image_index, kSlot_image_speed, kSlot_delay_timer, kSlot_solid, kSlot_depth, kSlot_visible,
    kSlot_path_index, kSlot_x, kSlot_y, kSlot_xprevious, kSlot_yprevious, kSlot_friction, kSlot_persistent,
    kSlot_sprite_index, kSlot_mask_index,
};

// The plain slots (no built-in) that initialisation gives a value: one the saved form leaves out reads back with
// that value, so such a slot left undefined is saved as undefined, and a state that loads saves to the same bytes.
constexpr std::array<bool, kInstanceSlotCount> kInitialisedPlain = [] {
    std::array<bool, kInstanceSlotCount> table{};
    // The id slot becomes true here and the x slot false, since x is a built-in whose value sits
    // behind a proxy.
    for (int32_t slot : kInitialSlotOrder)
        table[size_t(slot)] = slot > kHighestBuiltinSlot || kBuiltinOfSlot[size_t(slot)] < 0;
    return table;
}();

// The life each instance body holds now, by pool cell; 0 for a body without a live instance. Kept outside the
// bodies: a freed body's bytes belong to the pool's free list.
std::array<uint32_t, kInstancePoolCells>& liveSerials()
{
    static std::array<uint32_t, kInstancePoolCells> s_serials{};
    return s_serials;
}
// Shared by all bodies, so a reused cell gets a number other than its last one; NewSerial skips 0
// when the counter wraps.
uint32_t g_nextSerial = 0;

int32_t cellOf(const GMLObjectInstance* instance)
{
    // Gives -1 for null and while there is no instance pool; callers take a negative cell to mean
    // that no serial is kept.
    return instance && g_instancePool ? g_instancePool->CellIndex(instance) : -1;
}

bool isNumber(GMLVarType kind) { return kind == eGMLVarType_Int || kind == eGMLVarType_Real; }

// A dedicated value read as a real, a number without a call (what GMLVar::ToReal gives).
double realOf(GMLVar& value)
{
    const GMLVarType kind = value.GetType();
    return isNumber(kind) ? GMLVar::NumberToReal(kind, value.RawPayload()) : value.ToReal();
}

bool validSpriteIndex(int32_t index)
{
    // The unsigned comparison turns away negative indices together with those past the last shared
    // sprite.
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(kSharedSpriteCount);
}

} // namespace

// --- links for values -----------------------------------------------------------------------------------------

int32_t InstanceIdOf(const GMLObjectInstance* instance) { return instance ? instance->GetId() : -1; }
int32_t InstanceObjectIndexOf(const GMLObjectInstance* instance) { return instance ? instance->GetObjectIndex() : -1; }
// The instance must not be null here, unlike in the two lookups above.
GMLVarHandle* InstanceVariable(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot); }

int32_t* InPlaceValueToCells(IGMLVar*& body)
{
    // The slot's claims on the two pools become the cells.
    g_refCountPool->Unclaim();
    g_varBodyPool->Unclaim();
    void* cell = NewVarBodyCell();
    IGMLVar* moved;
    // The stored kind decides which type is moved; the cast has to match what PlaceValue built in
    // the slot.
    if (body->StoredKind() == IGMLVar::kReadThroughKind) // a slot holds no proxy but a built-in's
        moved = new (cell) FunctionGMLVar<GMLObjectInstance>(*static_cast<FunctionGMLVar<GMLObjectInstance>*>(body));
    else
        moved = new (cell) GMLVar(std::move(*static_cast<GMLVar*>(body)));
    // The value has been moved out, but the object left in the slot's storage still needs its
    // destructor.
    body->~IGMLVar();
    // The parameter is a reference, so the owner's pointer now leads to the cell.
    body = moved;
    // Starts at 1 for the slot's own handle; the caller gets the address so that it can count
    // further owners.
    int32_t* count = NewRefCountCell();
    *count = 1;
    return count;
}

uint32_t InstanceSerialOf(const GMLObjectInstance* instance)
{
    int32_t cell = cellOf(instance);
    // 0 for null, for a body outside the pool and for a retired one. After a body is reused the
    // answer differs from a serial remembered earlier.
    return cell < 0 ? 0 : liveSerials()[size_t(cell)];
}

bool SamePointer(const void* a, const void* b) { return a == b; }

void WriteSavedInstance(GMLObjectInstance* instance, GMLSaveWriter& out)
{
    // Serialise notes the instance before it writes any entry, so two instances that hold each
    // other end in a short reference instead of endless recursion.
    if (!out.HasWrittenInstance(instance)) {
        instance->Serialise(out);
        return;
    }
    // Written in full earlier in this stream: a reference, its header with no entries.
    out.WriteInt32(instance->GetId());
    out.WriteInt32(instance->GetObjectIndex());
    out.WriteUInt32(kSaveEndMarker);
}

void DisposeSavedInstance(GMLObjectInstance* instance) { GMLObjectInstance::Dispose(instance); }

GMLObjectInstance* ReadSavedInstance(GMLSaveReader& in)
{
    int32_t id = in.ReadInt32();
    int32_t objectIndex = in.ReadInt32();
    if (in.Failed())
        return nullptr;
    // A reference is a known id followed directly by the end marker. The marker is just peeked at,
    // so when the test fails the full form can still be read from the same place. An instance
    // without entries that was not met before takes the full path too.
    if (GMLObjectInstance* earlier = in.FindInstance(id); earlier && in.PeekUInt32() == kSaveEndMarker) {
        in.ReadUInt32();
        return earlier;
    }
    // Left uninitialised because DeserialiseBody runs Initialise itself, once it has checked the
    // object index.
    GMLObjectInstance* instance = GMLObjectInstance::CreateUninitialised();
    if (!instance) {
        in.Fail("no free instance body for a saved instance");
        return nullptr;
    }
    // On failure the reader disposes of it, with every other body the failed stream made.
    in.NoteCreatedInstance(instance);
    // A failed load returns null without disposing of the body here; doing so would free it twice,
    // as the reader has it noted.
    return instance->DeserialiseBody(id, objectIndex, in) ? instance : nullptr;
}

// --- life -----------------------------------------------------------------------------------------------------

GMLObjectInstance* GMLObjectInstance::Create(GMLObject* object, int32_t id)
{
    // An exhausted pool gives null before any constructor runs, so no serial is used;
    // GMLObject::CreateInstance reports the failure.
    void* body = TryNewInstanceBody();
    return body ? new (body) GMLObjectInstance(object, id) : nullptr;
}

GMLObjectInstance* GMLObjectInstance::CreateUninitialised()
{
    void* body = TryNewInstanceBody();
    return body ? new (body) GMLObjectInstance() : nullptr;
}

void GMLObjectInstance::Dispose(GMLObjectInstance* instance)
{
    if (!instance)
        return;
    // The body was built by placement new in a pool cell, so it is destroyed by hand and the cell
    // is then given back to the pool it came from.
    instance->~GMLObjectInstance();
    g_instancePool->Free(instance);
}

GMLObjectInstance::GMLObjectInstance()
    : m_self(this)
{
    // The body counts as live from here on, before it has any variables.
    NewSerial();
    // Each dedicated value gets its kind now and keeps it: the setters store into it in place.
    for (int32_t i = 0; i < kBuiltinCount; ++i) {
        // GetBuiltinType answers from the table for these kinds, so a value stored with another
        // kind would make it report the wrong type.
        switch (kBuiltins[i].kind) {
        case eGMLVarType_Real: m_builtins[i].AssignReal(0.0); break;
        case eGMLVarType_Int: m_builtins[i].AssignInt(0); break;
        case eGMLVarType_Sprite: m_builtins[i].SetSprite(nullptr); break;
        default: break; // xprevious, yprevious and friction stay undefined until initialised
        }
    }
}

GMLObjectInstance::GMLObjectInstance(GMLObject* object, int32_t id)
    : GMLObjectInstance()
{
    // A null object becomes index -1: GetGMLObject then gives null and the built-ins start from a
    // default record.
    Initialise(object ? object->GetObjectIndex() : -1, id);
}

GMLObjectInstance::~GMLObjectInstance()
{
    if (m_alarms)
        DeleteAlarmArray(m_alarms);
    m_alarms = nullptr;
    // Gives back the pool claims and cells of the slots still made.
    ReleaseSlots();
    m_record = nullptr;
    // From now on serial lookups for this cell give 0, until the next NewSerial.
    Retire();
}

void GMLObjectInstance::NewSerial()
{
    if (++g_nextSerial == 0)
        ++g_nextSerial; // 0 means no instance
    int32_t cell = cellOf(this);
    if (cell >= 0)
        liveSerials()[size_t(cell)] = g_nextSerial;
    // The self value is set again after the serial has changed; Revive does the same for the id
    // slot.
    m_self.SetInstanceValue(this);
}

uint32_t GMLObjectInstance::GetSerial() const { return InstanceSerialOf(this); }

// Clears the serial and nothing else, so a pooled body keeps its variables and alarms while it
// waits for reuse.
void GMLObjectInstance::Retire()
{
    int32_t cell = cellOf(this);
    if (cell >= 0)
        liveSerials()[size_t(cell)] = 0;
}

void GMLObjectInstance::Revive(int32_t id)
{
    // The new serial comes first, so the instance value put into the id slot below is set under
    // the new life.
    NewSerial();
    // The slot is refreshed while it still holds an instance; if the program has stored something
    // else there, that value stays.
    if (GMLVarHandle* idSlot = FindVariable(kSlot_id); idSlot && (*idSlot)->GetType() == eGMLVarType_Instance)
        static_cast<GMLVar&>(**idSlot).SetInstanceValue(this);
    // Also passes the id on to the alarm array, which carries it separately.
    SetId(id);
}

// Builds a value of type Body inside the slot's own storage and a handle that points at it,
// replacing whatever was there. It takes three claims, one for each pool, which ClearSlot or
// InPlaceValueToCells gives back.
template <class Body, class... Args>
void GMLObjectInstance::PlaceValue(int32_t slot, Args&&... args)
{
    // Returns the old value's claims before new ones are made, so refilling a slot in a full pool
    // does not need spare room.
    ClearSlot(slot);
    // What a handle in cells took: a handle cell, then its count cell and value body.
    VarHandlePool().ClaimOrDie();
    RefCountPool().ClaimOrDie();
    VarBodyPool().ClaimOrDie();
    VariableSlot& place = SlotAt(slot);
    // The value is built before the handle, which takes its address.
    IGMLVar* body = new (place.value) Body(std::forward<Args>(args)...);
    std::construct_at(&place.handle, GMLVarHandle::InPlace(body));
    // One bit per slot in 64-bit words: slot 70 is bit 6 of word 1.
    m_made[uint32_t(slot) / 64] |= uint64_t(1) << (uint32_t(slot) % 64);
}

// Undoes PlaceValue, whether the value is still in place or has moved to cells. An unmade slot is
// left alone, so clearing twice does no harm.
void GMLObjectInstance::ClearSlot(int32_t slot)
{
    if (!IsMade(slot))
        return;
    GMLVarHandle& handle = SlotAt(slot).handle;
    if (handle.IsInPlace()) {
        handle.GetBody()->~IGMLVar();
        // Empties the handle, so that destroying it below does not release a body already
        // destroyed.
        handle.TakeWords();
        g_refCountPool->Unclaim();
        g_varBodyPool->Unclaim();
    } else {
        // InPlaceValueToCells gave back the count and body claims when the value moved, so here
        // the handle just drops its share; other owners may keep the value alive.
        handle.Release(); // moved into cells once it was shared
    }
    std::destroy_at(&handle); // owns nothing now
    m_made[uint32_t(slot) / 64] &= ~(uint64_t(1) << (uint32_t(slot) % 64));
    // Owed in both cases, as the handle itself never left the slot.
    g_varHandlePool->Unclaim();
}

void GMLObjectInstance::InstallProxy(int32_t slot)
{
    // The slot number goes along as the tag that Store later hands to SetBuiltin; the value itself
    // stays in m_builtins.
    PlaceValue<FunctionGMLVar<GMLObjectInstance>>(slot, this, slot);
}

void GMLObjectInstance::ReleaseSlots()
{
    ForEachVariable([this](int32_t slot, GMLVarHandle&) { ClearSlot(slot); });
}

// Brings a body to its starting state for an object type. The constructor uses it for new
// instances and DeserialiseBody for loaded ones, so it can also run on a body that has been filled
// before.
void GMLObjectInstance::Initialise(int32_t objectIndex, int32_t id)
{
    m_alive = 1;
    m_id = id;
    // May build the type and its ancestors. It is set before the slots are filled, because
    // object_index stores this pointer.
    m_object = GetGMLObject(objectIndex);
    const ObjectRecord* record = HostGetObjectRecord(objectIndex);
    // Supplies default settings when the index has no record, so the code below needs no null
    // tests.
    ObjectRecord none;
    if (!record)
        record = &none;

    // A second initialisation would otherwise leak the earlier array.
    if (m_alarms)
        DeleteAlarmArray(m_alarms);
    // Made before the slots, since the alarm slot stores this pointer.
    m_alarms = NewAlarmArray(id);

    for (int32_t slot : kInitialSlotOrder) {
        // Built-ins get a proxy in their slot; the other slots in the list get a plain value from
        // the switch below.
        if (builtinIndex(slot) >= 0) {
            InstallProxy(slot);
            continue;
        }
        switch (slot) {
        case kSlot_id: PlaceValue<GMLVar>(slot, this); break;
        case kSlot_object_index: PlaceValue<GMLVar>(slot, m_object); break;
        case kSlot_alarm: PlaceValue<GMLVar>(slot, m_alarms); break;
        case kSlot_image_blend: PlaceValue<GMLVar>(slot, GMLColour(1.0, 1.0, 1.0)); break;
        case kSlot_image_speed: PlaceValue<GMLVar>(slot, 0.0); break;
        case kSlot_delay_timer: PlaceValue<GMLVar>(slot, -1); break;
        case kSlot_path_index: PlaceValue<GMLVar>(slot, static_cast<GMLPath*>(nullptr)); break;
        default: break;
        }
    }

    // Goes through SetBuiltin, so an attached record follows. hspeed, vspeed, speed, direction, x,
    // y and image_index are not set here: on a new body they keep the constructor's 0.0.
    auto set = [this](int32_t slot, GMLVarHandle value) { SetBuiltin(slot, *value); };
    set(kSlot_persistent, record->persistent);
    set(kSlot_solid, record->solid);
    set(kSlot_depth, record->depth);
    set(kSlot_visible, record->visible);
    set(kSlot_image_angle, 0.0);
    set(kSlot_image_xscale, 1.0);
    set(kSlot_image_yscale, 1.0);
    set(kSlot_image_alpha, 1.0);
    set(kSlot_xprevious, 0.0);
    set(kSlot_yprevious, 0.0);
    set(kSlot_friction, 0.0);
    // Without a valid index the sprite is left as it is, which on a new body means null from the
    // constructor.
    if (validSpriteIndex(record->spriteIndex)) {
        GMLVarHandle sprite(eGMLVarType_Sprite);
        sprite->SetSprite(HostGetSpriteRef(record->spriteIndex));
        SetBuiltin(kSlot_sprite_index, *sprite);
    }
    // Handled like the sprite but independently of it: a type may have either one without the
    // other.
    if (validSpriteIndex(record->maskIndex)) {
        GMLVarHandle mask(eGMLVarType_Sprite);
        mask->SetSprite(HostGetSpriteRef(record->maskIndex));
        SetBuiltin(kSlot_mask_index, *mask);
    }
}

void GMLObjectInstance::SetId(int32_t id)
{
    m_id = id;
    // The array has its own copy of the instance id, so changing m_id alone would leave the alarms
    // under the old number.
    if (m_alarms)
        SetAlarmArrayInstanceId(m_alarms, id);
}

GMLVarHandle* GMLObjectInstance::MakeVariable(int32_t slot)
{
    if (slot < 0 || slot >= kInstanceSlotCount)
        return nullptr;
    // The first request places a default value; later ones return the same handle, so what was
    // stored is kept.
    if (!IsMade(slot))
        PlaceValue<GMLVar>(slot);
    return &SlotAt(slot).handle;
}

// --- built-ins ------------------------------------------------------------------------------------------------

GMLVarType GMLObjectInstance::GetBuiltinType(int32_t slot) const
{
    int32_t i = builtinIndex(slot);
    if (i < 0)
        return eGMLVarType_Undefined;
    // A dedicated value given its kind at construction keeps it (every setter stores that kind in place), so the
    // kind is answered without reaching the value; the three that start undefined are read.
    if (kBuiltins[i].kind != eGMLVarType_Undefined)
        return kBuiltins[i].kind;
    // Before Initialise has run, xprevious, yprevious and friction may still be undefined here.
    return m_builtins[i].GetType();
}

GMLVar* GMLObjectInstance::GetBuiltinValue(int32_t slot)
{
    int32_t i = builtinIndex(slot);
    // Null for a slot without a dedicated value. BuiltinReal and StoreReal use the result
    // untested, so they must be given a built-in slot.
    return i < 0 ? nullptr : &m_builtins[i];
}

uint16_t GMLObjectInstance::GetBuiltinOffset(int32_t slot)
{
    // The distance is the same in each body, since the dedicated values are a member array; it
    // requires a built-in slot and a body small enough for 16 bits.
    return uint16_t(reinterpret_cast<char*>(GetBuiltinValue(slot)) - reinterpret_cast<char*>(this));
}

double GMLObjectInstance::BuiltinReal(int32_t slot) { return realOf(*GetBuiltinValue(slot)); }

void GMLObjectInstance::StoreReal(int32_t slot, double value) { GetBuiltinValue(slot)->AssignReal(value); }

void GMLObjectInstance::MarkMoved()
{
    // Without a record there is no collision body to queue; AttachRecord marks it when one
    // arrives.
    if (m_record)
        HostMarkInstanceMoved(m_record);
}

// The common way to write a built-in: it converts the value to the kind of the slot, stores it in
// place, mirrors it to the record and marks what changed. Slots tied to one another or to a sprite
// are handled first, and the rest follow their width.
void GMLObjectInstance::SetBuiltin(int32_t slot, IGMLVar& value)
{
    int32_t i = builtinIndex(slot);
    if (i < 0)
        return;
    const BuiltinEntry& entry = kBuiltins[i];
    GMLVar& dedicated = m_builtins[i];
    switch (slot) {
    case kSlot_speed: SetSpeed(value.ToReal()); return;
    case kSlot_direction: SetDirection(value.ToReal()); return;
    case kSlot_image_angle: SetImageAngle(value.ToReal()); return;
    case kSlot_solid: SetSolid(value.ToInt()); return;
    case kSlot_hspeed:
    case kSlot_vspeed: {
        // Read before anything is stored, because the value may itself depend on one of the
        // built-ins changed below.
        double changed = value.ToReal();
        dedicated.AssignReal(changed);
        double h = BuiltinReal(kSlot_hspeed);
        double v = BuiltinReal(kSlot_vspeed);
        // The two components determine the speed: hspeed 3 with vspeed 4 gives speed 5.
        double s = point_distance(0.0, 0.0, h, v);
        StoreReal(kSlot_speed, s);
        // A zero vector has no direction, so an instance brought to a halt keeps the one it had.
        if (s > 0.0)
            StoreReal(kSlot_direction, point_direction(0.0, 0.0, h, v));
        if (m_record) {
            // The table entry selects hspeed or vspeed, whichever was written; the other component
            // has not changed.
            m_record->*entry.realField = changed;
            m_record->speed = s;
            m_record->direction = BuiltinReal(kSlot_direction);
        }
        return;
    }
    case kSlot_image_index: {
        double r = value.ToReal();
        GMLSpriteRef* sprite = m_builtins[builtinIndex(kSlot_sprite_index)].ToSprite();
        // An image index needs a sprite: storing 2.5 while the sprite is null or has a negative
        // index stores 0.
        if (sprite && sprite->GetIndex() >= 0)
            HostTouchSprite(sprite->GetIndex());
        else
            r = 0.0;
        dedicated.AssignReal(r);
        if (m_record)
            m_record->image_index = r;
        MarkMoved();
        return;
    }
    default: break;
    }
    // The remaining slots store independently; the width picks the conversion and the record
    // field.
    switch (entry.width) {
    case Width::Real: {
        double r = value.ToReal();
        dedicated.AssignReal(r);
        if (m_record)
            m_record->*entry.realField = r;
        break;
    }
    case Width::Int: {
        int32_t n = value.ToInt();
        dedicated.AssignInt(n);
        if (m_record)
            m_record->*entry.intField = n;
        break;
    }
    // The record holds the sprite's number, read back from the value just stored.
    case Width::Sprite:
        dedicated.SetSprite(value.ToSprite());
        if (m_record)
            m_record->*entry.intField = dedicated.ToInt();
        break;
    }
    // Marked after the record has its new value.
    if (entry.moves)
        MarkMoved();
}

void GMLObjectInstance::SetImageAngle(double angle)
{
    m_builtins[builtinIndex(kSlot_image_angle)].AssignReal(angle);
    // The value is kept even without a record; AttachRecord copies it over later.
    if (m_record) {
        m_record->image_angle = angle;
        MarkMoved();
    }
}

void GMLObjectInstance::SetSolid(int32_t solid)
{
    m_builtins[builtinIndex(kSlot_solid)].AssignInt(solid);
    if (m_record) {
        m_record->solid = solid;
        // Solid has a mark of its own; it is not among the built-ins that queue a move.
        HostMarkSolidChanged(m_record);
    }
}

void GMLObjectInstance::SetSpeed(double speed)
{
    StoreReal(kSlot_speed, speed);
    // The direction stays as it is, also for a negative speed, which turns the components round
    // instead. Speed 4 in direction 0 gives hspeed 4 and vspeed 0; speed -4 gives hspeed -4.
    double direction = BuiltinReal(kSlot_direction);
    double h = lengthdir_x(speed, direction);
    double v = lengthdir_y(speed, direction);
    StoreReal(kSlot_hspeed, h);
    StoreReal(kSlot_vspeed, v);
    if (m_record) {
        m_record->hspeed = h;
        m_record->vspeed = v;
        m_record->speed = speed;
    }
}

void GMLObjectInstance::SetDirection(double direction)
{
    // Wraps whole turns away: 725 becomes 5. The remainder keeps the sign of its input, so -90
    // stays -90 and the next step makes it 270.
    double d = std::fmod(direction, 360.0);
    if (d < 0.0)
        d += 360.0;
    StoreReal(kSlot_direction, d);
    // Kept as the game has it: only the record's speeds follow at once; hspeed and vspeed keep their values
    // until the next speed change.
    if (m_record) {
        // Uses the stored speed, not hspeed and vspeed, which may still belong to an earlier
        // direction.
        double s = BuiltinReal(kSlot_speed);
        m_record->hspeed = lengthdir_x(s, d);
        m_record->vspeed = lengthdir_y(s, d);
        m_record->direction = d;
    }
}

void GMLObjectInstance::SetBuiltinReal(int32_t slot, double value)
{
    int32_t i = builtinIndex(slot);
    if (i < 0)
        return;
    const BuiltinEntry& entry = kBuiltins[i];
    // The plain real built-ins store in place, as SetBuiltin's general path does; the others take that path.
    const bool plain = entry.width == Width::Real && slot != kSlot_speed && slot != kSlot_direction &&
                       slot != kSlot_hspeed && slot != kSlot_vspeed;
    // Taken by the speed group, whose values depend on one another, and by the Int and Sprite
    // widths, image_index among them.
    if (!plain) {
        GMLVar real(value);
        SetBuiltin(slot, real);
        return;
    }
    m_builtins[i].AssignReal(value);
    if (m_record)
        m_record->*entry.realField = value;
    // Queued even when the number equals the old one; StandsAt lets a caller find that out
    // beforehand.
    if (entry.moves)
        MarkMoved();
}

void GMLObjectInstance::SetX(double value) { SetBuiltinReal(kSlot_x, value); }
void GMLObjectInstance::SetY(double value) { SetBuiltinReal(kSlot_y, value); }

bool GMLObjectInstance::StandsAt(double x, double y)
{
    // Compares bits, not numbers: 0.0 and -0.0 count as different, and a NaN equals itself when
    // its bits agree. True therefore means that storing the same pair again would change no bit.
    auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    auto holds = [&](int32_t slot, double value) {
        const GMLVar* stored = GetBuiltinValue(slot);
        return stored && stored->StoredKind() == eGMLVarType_Real && same(stored->RealPayload(), value);
    };
    // The record has to agree as well, since its copy can differ from the dedicated values;
    // without a record the values alone decide.
    return holds(kSlot_x, x) && holds(kSlot_y, y) && (!m_record || (same(m_record->x, x) && same(m_record->y, y)));
}

// Connects the instance to its record and copies the twenty built-ins into it; from then on the
// setters keep the two in step. Null disconnects, and the values live on in the body alone.
void GMLObjectInstance::AttachRecord(InstanceRecord* record)
{
    // Set before the copying, because MarkMoved does nothing while m_record is null.
    m_record = record;
    if (!record)
        return;
    auto real = [this](int32_t slot) { return BuiltinReal(slot); };
    record->hspeed = real(kSlot_hspeed);
    record->speed = real(kSlot_speed);
    record->direction = real(kSlot_direction);
    record->vspeed = real(kSlot_vspeed);
    record->solid = GetBuiltinValue(kSlot_solid)->ToInt();
    record->depth = GetBuiltinValue(kSlot_depth)->ToInt();
    record->x = real(kSlot_x);
    // Each field whose table row has the moved mark is followed by one here too.
    MarkMoved();
    record->y = real(kSlot_y);
    MarkMoved();
    record->xprevious = real(kSlot_xprevious);
    record->yprevious = real(kSlot_yprevious);
    record->friction = real(kSlot_friction);
    record->persistent = GetBuiltinValue(kSlot_persistent)->ToInt();
    record->image_angle = real(kSlot_image_angle);
    MarkMoved();
    record->image_xscale = real(kSlot_image_xscale);
    MarkMoved();
    record->image_yscale = real(kSlot_image_yscale);
    MarkMoved();
    record->visible = GetBuiltinValue(kSlot_visible)->ToInt();
    record->image_index = real(kSlot_image_index);
    MarkMoved();
    record->spriteIndex = GetBuiltinValue(kSlot_sprite_index)->ToInt();
    MarkMoved();
    record->maskIndex = GetBuiltinValue(kSlot_mask_index)->ToInt();
    MarkMoved();
    record->image_alpha = real(kSlot_image_alpha);
    // Last, when solid and the position and shape fields are already in the record.
    HostMarkSolidChanged(record);
}

// --- saved form -----------------------------------------------------------------------------------------------

void GMLObjectInstance::Serialise(GMLSaveWriter& out)
{
    // Noted before the entries, so a variable that leads back to this instance is written as a
    // reference.
    out.NoteInstanceWritten(this);
    out.WriteInt32(m_id);
    out.WriteInt32(GetObjectIndex());
    ForEachVariable([&](int32_t slot, GMLVarHandle& handle) {
        // A slot left out reads back as Initialise leaves it. That suits an ordinary undefined
        // variable, but an undefined image_speed would come back as 0, so it is written.
        if (handle.GetType() == eGMLVarType_Undefined && !kInitialisedPlain[size_t(slot)])
            return;
        // The id slot (and any other holding this instance) is made again by initialisation.
        if (handle.GetType() == eGMLVarType_Instance && InstanceIdOf(handle.ToInstance()) == m_id)
            return;
        // An entry is the slot number and then the value; the end marker takes the place of a slot
        // number after the last one.
        out.WriteInt32(slot);
        handle->Serialise(out);
    });
    out.WriteUInt32(kSaveEndMarker);
}

bool GMLObjectInstance::Deserialise(GMLSaveReader& in)
{
    int32_t id = in.ReadInt32();
    int32_t objectIndex = in.ReadInt32();
    if (in.Failed())
        return false;
    // Fills this body from a full form; unlike ReadSavedInstance it does not look for a reference
    // to an earlier instance.
    return DeserialiseBody(id, objectIndex, in);
}

bool GMLObjectInstance::DeserialiseBody(int32_t id, int32_t objectIndex, GMLSaveReader& in)
{
    // Checked before Initialise, which would accept a bad index and carry on with default
    // settings.
    if (objectIndex < 0 || objectIndex >= kObjectTypeCount || !HostGetObjectRecord(objectIndex)) {
        in.Fail("a saved instance names no object type");
        return false;
    }
    // Gives the starting values first, since the stream leaves out slots that initialisation
    // restores.
    Initialise(objectIndex, id);
    m_alive = 1;
    // Remembered before the entries are read, so that an entry referring back to this id finds
    // this body.
    in.RememberInstance(id, this);
    for (;;) {
        uint32_t entry = in.ReadUInt32();
        if (in.Failed())
            return false;
        // Tested before the range check, which would otherwise reject the marker as a slot number.
        if (entry == kSaveEndMarker)
            return true;
        // Read as unsigned, so one comparison is enough; a negative number would appear as a very
        // large one.
        if (entry >= uint32_t(kInstanceSlotCount)) {
            in.Fail("a saved instance names a slot outside 0 to 572");
            return false;
        }
        (*GetVariable(int32_t(entry)))->Deserialise(in);
        // The instance may be partly filled at this point, so after false it must not be used.
        if (in.Failed())
            return false;
    }
}

// Writes the dedicated value in the width of its table row. DeserialiseBuiltin reads by the same
// table, so changing a row's width changes the saved format.
void GMLObjectInstance::SerialiseBuiltin(int32_t slot, GMLSaveWriter& out)
{
    int32_t i = builtinIndex(slot);
    if (i < 0)
        return;
    GMLVar& dedicated = m_builtins[i];
    switch (kBuiltins[i].width) {
    case Width::Real: out.WriteReal(dedicated.ToReal()); break;
    case Width::Int: out.WriteInt32(dedicated.ToInt()); break; // image_index truncated
    case Width::Sprite: out.WriteInt32(dedicated.ToInt()); break; // -1 for none
    }
}

// Stores straight into the dedicated value, not through SetBuiltin: speed, direction and their
// components are each saved, so none is derived again, and no record is updated. AttachRecord
// copies the results later.
void GMLObjectInstance::DeserialiseBuiltin(int32_t slot, GMLSaveReader& in)
{
    int32_t i = builtinIndex(slot);
    if (i < 0)
        return;
    GMLVar& dedicated = m_builtins[i];
    switch (kBuiltins[i].width) {
    case Width::Real: dedicated.AssignReal(in.ReadReal()); break;
    case Width::Int:
        // Keeps the kind that GetBuiltinType promises: an image_index of 2.75 is saved as 2 and
        // comes back as the real 2.0.
        if (kBuiltins[i].kind == eGMLVarType_Real)
            dedicated.AssignReal(in.ReadInt32()); // image_index comes back as a whole number
        else
            dedicated.AssignInt(in.ReadInt32());
        break;
    case Width::Sprite: {
        int32_t index = in.ReadInt32();
        // Another number (such as -1) gets a record of its own that holds it.
        dedicated.SetSprite(validSpriteIndex(index) ? HostGetSpriteRef(index) : new GMLSpriteRef(index));
        break;
    }
    }
}

// --- built-in proxies -----------------------------------------------------------------------------------------

int32_t FunctionGMLVar<GMLObjectInstance>::ToInt()
{
    GMLVar& value = Value();
    const GMLVarType kind = value.GetType();
    // Numbers are converted straight from the payload; other kinds take the value's own
    // conversion.
    return isNumber(kind) ? GMLVar::NumberToInt(kind, value.RawPayload()) : value.ToInt();
}
double FunctionGMLVar<GMLObjectInstance>::ToReal() { return realOf(Value()); }
bool FunctionGMLVar<GMLObjectInstance>::ToBool()
{
    GMLVar& value = Value();
    const GMLVarType kind = value.GetType();
    return isNumber(kind) ? GMLVar::NumberToBool(kind, value.RawPayload()) : value.ToBool();
}
GMLSpriteRef* FunctionGMLVar<GMLObjectInstance>::ToSprite() { return Value().ToSprite(); }

// The writes of a proxy end here, so even a compound one updates the record, the linked speeds and
// the marks by way of SetBuiltin.
IGMLVar& FunctionGMLVar<GMLObjectInstance>::Store(GMLVar&& value)
{
    Instance()->SetBuiltin(m_ownerTag, value);
    return *this;
}

IGMLVar& FunctionGMLVar<GMLObjectInstance>::AssignString(const std::u16string& text) { return Store(GMLVar(text)); }
// The source is copied to a plain value first, so it may be another proxy, or this one.
IGMLVar& FunctionGMLVar<GMLObjectInstance>::Assign(IGMLVar& source) { return Store(GMLVar(source)); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::AssignReal(double value) { return Store(GMLVar(value)); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::AssignInt(int32_t value) { return Store(GMLVar(value)); }
// Reads, computes, then stores the result as a whole: with x at 10, adding 5 computes 15 and
// passes that to SetBuiltin.
IGMLVar& FunctionGMLVar<GMLObjectInstance>::AddInt(int32_t value) { return Store(Value() + value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::AddString(const std::u16string& text) { return Store(Value() + text); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::AddReal(double value) { return Store(Value() + value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::SubtractInt(int32_t value) { return Store(Value() - value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::SubtractReal(double value) { return Store(Value() - value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::MultiplyReal(double value) { return Store(Value() * value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::DivideInt(int32_t value) { return Store(Value() / value); }
IGMLVar& FunctionGMLVar<GMLObjectInstance>::DivideReal(double value) { return Store(Value() / value); }

IGMLVar& FunctionGMLVar<GMLObjectInstance>::MultiplyInt(int32_t value)
{
    GMLVar factor(value); // the product of two values, as the game computes it
    return Store(Value() * factor);
}

IGMLVar& FunctionGMLVar<GMLObjectInstance>::Add(IGMLVar& operand)
{
    // The operators work on plain values, while the operand may be a proxy; the copy reads it
    // before the store changes anything, so x += x doubles x.
    GMLVar copy(operand);
    return Store(Value() + copy);
}

IGMLVar& FunctionGMLVar<GMLObjectInstance>::Subtract(IGMLVar& operand)
{
    GMLVar copy(operand);
    return Store(Value() - copy);
}

IGMLVar& FunctionGMLVar<GMLObjectInstance>::Multiply(IGMLVar& operand)
{
    GMLVar copy(operand);
    return Store(Value() * copy);
}

IGMLVar& FunctionGMLVar<GMLObjectInstance>::Divide(IGMLVar& operand)
{
    // The operand is the divisor and the built-in's value the dividend, so their order matters
    // here as it does in Subtract.
    GMLVar copy(operand);
    return Store(Value() / copy);
}

} // namespace gml
