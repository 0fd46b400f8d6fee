#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLAlarmArray;
struct InstanceRecord;

// Built-in variable slots (one numbering for all object types).
enum GMLBuiltinSlot : int32_t {
    kSlot_xprevious = 2,
    kSlot_yprevious = 3,
    kSlot_id = 4,
    kSlot_object_index = 5,
    kSlot_alarm = 6,
    kSlot_sprite_index = 7,
    kSlot_image_blend = 8,
    kSlot_image_alpha = 9,
    kSlot_image_angle = 10,
    kSlot_image_xscale = 11,
    kSlot_image_yscale = 12,
    kSlot_delay_timer = 13,
    kSlot_path_index = 21,
    kSlot_path_speed = 22,
    kSlot_path_position = 23,
    kSlot_depth = 24,
    kSlot_hspeed = 25,
    kSlot_vspeed = 26,
    kSlot_friction = 27,
    kSlot_image_index = 28,
    kSlot_image_speed = 29,
    kSlot_solid = 33,
    kSlot_visible = 34,
    kSlot_persistent = 35,
    kSlot_x = 36,
    kSlot_y = 37,
    kSlot_direction = 38,
    kSlot_speed = 39,
    kSlot_mask_index = 133,
};

constexpr int32_t kBuiltinCount = 20;

// Where each variable slot lies in an instance's body. The slots the step and draw passes read most come first
// and together, most read first (a pass over a thousand instances then brings in a few lines of each body
// instead of a line for nearly every slot it reads, 23 KB apart); the others follow in slot order. Only the
// body's layout follows this: callers, saved games and the made bits name slots by number. The game's own slots
// are given by number (the runtime does not know their names); the order is the count of reads in a frame of
// the demo level crowded with enemies, bullets and litter.
inline constexpr int16_t kSlotsReadMost[] = {
    kSlot_image_blend, kSlot_image_speed, kSlot_path_index, kSlot_y, kSlot_x, kSlot_alarm, kSlot_sprite_index,
    kSlot_image_xscale, kSlot_image_yscale, kSlot_image_index,
    51, // ai_state
    kSlot_speed, kSlot_image_alpha, kSlot_direction,
    30,  // wander_direction
    108, // in_sight
    kSlot_image_angle,
    526, // frame_step
    56,  // saved_solid
    77,  // attack_cooldown
    97,  // alert_timer
    70,  // enemy_amount_70
    131, // reaction_timer
    69,  // prop_flag_69
    kSlot_solid, kSlot_vspeed, kSlot_hspeed, kSlot_delay_timer,
    49,  // ammo
    152, // copy_y
    156, // copy_x
    122, // path
    kSlot_path_position, kSlot_object_index,
    102, // current_colour
    217, // prop_value_217
    62,  // menu_selection
    147, // leaderboard_scores
    43,  // facing
    kSlot_path_speed,
    55,  // back_colour
    54,  // text_colour
    234, // prop_value_234
    61,  // wait_timer
    112, // body_state
};

inline constexpr std::array<int16_t, kInstanceSlotCount> kPlaceOfSlot = [] {
    std::array<int16_t, kInstanceSlotCount> place{};
    for (int16_t& entry : place)
        entry = -1;
    int16_t next = 0;
    for (int16_t slot : kSlotsReadMost) {
        if (slot < 0 || slot >= kInstanceSlotCount || place[size_t(slot)] != -1)
            throw "a slot read most is out of range or listed twice";
        place[size_t(slot)] = next++;
    }
    for (int16_t& entry : place)
        if (entry == -1)
            entry = next++;
    return place;
}();

// One instance of an object type, in a cell of the instance pool: its id, object type, 573 variable slots with
// their values and the dedicated values of its twenty built-ins, whose slots hold proxies that route writes
// through SetBuiltin.
class GMLObjectInstance {
public:
    // A new body from the instance pool, initialised for the object type; null when no body is free.
    static GMLObjectInstance* Create(GMLObject* object, int32_t id);
    // A new body from the instance pool, not initialised (for an instance about to be read); null when none.
    static GMLObjectInstance* CreateUninitialised();
    // Runs the destructor and returns the body to the instance pool.
    static void Dispose(GMLObjectInstance* instance);

    GMLObjectInstance(GMLObject* object, int32_t id);
    GMLObjectInstance();
    ~GMLObjectInstance();
    GMLObjectInstance(const GMLObjectInstance&) = delete;
    GMLObjectInstance& operator=(const GMLObjectInstance&) = delete;

    // Object type, alarm array, built-in slots and the defaults of the object record.
    void Initialise(int32_t objectIndex, int32_t id);

    // The slot's handle, created undefined on first use; null for a slot outside 0 to 572. Inline: every variable
    // access of the generated code comes here, and a handle already made is the common case.
    GMLVarHandle* GetVariable(int32_t slot)
    {
        if (IsMade(slot)) [[likely]]
            return &SlotAt(slot).handle;
        return MakeVariable(slot);
    }
    // Asks the processor to bring in the body's own fields, its built-ins and the given slots ahead of a pass
    // that reads them: a body spans 23 KB, and a pass over a thousand instances would otherwise wait on each
    // one's first reads in turn. Without `builtins`, of the fields only those up to the made bits of the first 64
    // slots (the object and the alarm array among them), and the slots: a pass that runs no handler of the
    // instance reads no more, and each line it would not read takes the place of one it does in the processor's
    // queue of misses. Reads and changes nothing.
    void Prefetch(std::initializer_list<int32_t> slots, bool builtins = true) const
    {
        const char* self = reinterpret_cast<const char*>(this);
        if (builtins) {
            const char* slotsStart = reinterpret_cast<const char*>(&m_slots[0]);
            for (const char* line = self; line < slotsStart; line += 64)
                __builtin_prefetch(line);
        } else {
            __builtin_prefetch(self);
            __builtin_prefetch(&m_made[0]);
        }
        // A slot spans 40 bytes: its handle and its value may lie in two lines.
        for (int32_t slot : slots) {
            const char* start = reinterpret_cast<const char*>(&SlotAt(slot));
            __builtin_prefetch(start);
            __builtin_prefetch(start + sizeof(VariableSlot) - 1);
        }
    }
    // The slot's handle when it was ever made, else null (nothing is made).
    GMLVarHandle* FindVariable(int32_t slot) const
    {
        if (!IsMade(slot))
            return nullptr;
        return const_cast<GMLVarHandle*>(&SlotAt(slot).handle);
    }
    // Calls visit(slot, handle) for each slot made, in slot order.
    template <class Visit>
    void ForEachVariable(Visit&& visit)
    {
        for (uint32_t word = 0; word < kMadeWords; ++word) {
            for (uint64_t bits = m_made[word]; bits != 0; bits &= bits - 1) {
                const int32_t slot = int32_t(word * 64 + uint32_t(std::countr_zero(bits)));
                visit(slot, SlotAt(slot).handle);
            }
        }
    }
    GMLVar& AsValue() { return m_self; }

    bool IsAlive() const { return m_alive != 0; }
    int32_t GetId() const { return m_id; }
    // Sets the id and the alarm array's instance id.
    void SetId(int32_t id);
    int32_t GetObjectIndex() const { return m_object ? m_object->GetObjectIndex() : -1; }
    GMLObject* GetObject() const { return m_object; }
    InstanceRecord* GetRecord() const { return m_record; }
    GMLAlarmArray* GetAlarms() const { return m_alarms; }

    // The serial of this body's current life; values that point at it keep the one they saw.
    uint32_t GetSerial() const;
    // Ends the current life without destroying the body: values taken so far read as no instance.
    void Retire();
    // Starts a new life in a recycled body: a new serial (the id value and self value follow) and the id.
    void Revive(int32_t id);

    // The twenty built-ins: the kind of the dedicated value (0 for other slots) and the dedicated value (null for
    // other slots). Read it only: the setters below keep the record and the motion in step.
    GMLVarType GetBuiltinType(int32_t slot) const;
    GMLVar* GetBuiltinValue(int32_t slot);
    // Where a built-in's dedicated value lies in the body, in bytes (its proxy reads it there).
    uint16_t GetBuiltinOffset(int32_t slot);
    // The setter dispatch: stores the value into the dedicated value with the slot's side effects (motion,
    // the record's mirror and moved mark). Slots without a dedicated value are ignored.
    void SetBuiltin(int32_t slot, IGMLVar& value);
    // SetBuiltin of a real, without a value to read it from (the passes write several built-ins of every
    // instance each frame).
    void SetBuiltinReal(int32_t slot, double value);
    void SetSpeed(double speed);
    void SetDirection(double direction);
    // image_angle := angle as given (no wrapping); the record follows and its body is queued for the grid, since
    // the rotated box depends on it.
    void SetImageAngle(double angle);
    // solid := solid; the record follows (the collision tests for solid bodies read it there).
    void SetSolid(int32_t solid);

    // Set while the instance's destroy event runs: a destroy from inside it is ignored.
    bool IsInDestroyEvent() const { return m_inDestroyEvent != 0; }
    void SetInDestroyEvent(bool running) { m_inDestroyEvent = running ? 1 : 0; }
    // x or y := value (a real), into the variable and the record, with the moved mark.
    void SetX(double value);
    void SetY(double value);
    // Whether x and y hold these very reals already (the same bits), in the variables and the record: SetX and
    // SetY of them would then change nothing but give the moved mark.
    bool StandsAt(double x, double y);
    // The moved mark alone (the body is queued for the grid): all that SetX or SetY of where it stands gives.
    void MarkMoved();

    // A node of this instance in a list it is linked into (its type's, each ancestor's, every instance's): the
    // unlink erases the nodes it kept, in constant time, where a search would walk each list (and destroying a
    // room of n instances would take n squared steps).
    struct ListNode {
        GMLInstanceList* list;
        GMLInstanceList::iterator node;
    };
    std::vector<ListNode>& GetListNodes() { return m_listNodes; }

    // Stores the record and, when it is set, copies every mirrored built-in into it.
    void AttachRecord(InstanceRecord* record);

    // The saved form: id, object index, (slot, value) entries, end marker.
    void Serialise(GMLSaveWriter& out);
    // Reads into a body made without initialisation. False (with the reader's failure flag) for a damaged
    // stream: an unknown object index or a slot outside 0 to 572.
    bool Deserialise(GMLSaveReader& in);
    // Reads the entries after a header already read.
    bool DeserialiseBody(int32_t id, int32_t objectIndex, GMLSaveReader& in);
    // The raw payload of one built-in (f64 or int32, no kind).
    void SerialiseBuiltin(int32_t slot, GMLSaveWriter& out);
    void DeserialiseBuiltin(int32_t slot, GMLSaveReader& in);

private:
    // A variable: its handle and, while no other handle shares the value, the value itself beside it
    // (GMLVarHandle::InPlace), so that a read reaches the value one pointer from the instance, mostly within one
    // cache line, where a handle cell and a value body of their own lay two more pointers away. A value that gets
    // shared moves into pool cells and the handle holds it there from then on. The pools still count a handle
    // cell, a count cell and a body cell for each variable made (claims), so their limits stay what they were.
    //
    // Nothing in a slot is written until the slot is made (m_made says which are): a new instance writes only the
    // slots it uses, and its end reads only those, instead of every one of the 573 spread over 23 KB.
    struct VariableSlot {
        VariableSlot() {}
        ~VariableSlot() {}
        union {
            GMLVarHandle handle; // constructed when the slot is made, ended when it is cleared
        };
        alignas(GMLVar) unsigned char value[kVarBodyCellBytes];
    };
    static constexpr uint32_t kMadeWords = (uint32_t(kInstanceSlotCount) + 63) / 64;

    // The slot's place in the body (the slot must be within 0 to 572).
    VariableSlot& SlotAt(int32_t slot) { return m_slots[kPlaceOfSlot[size_t(slot)]]; }
    const VariableSlot& SlotAt(int32_t slot) const { return m_slots[kPlaceOfSlot[size_t(slot)]]; }

    bool IsMade(int32_t slot) const
    {
        const uint32_t n = static_cast<uint32_t>(slot);
        return n < static_cast<uint32_t>(kInstanceSlotCount) && ((m_made[n / 64] >> (n % 64)) & 1) != 0;
    }

    // GetVariable's other cases: a slot outside the range, or a handle not made yet.
    GMLVarHandle* MakeVariable(int32_t slot);
    // Ends the slot's value (when there is one) and makes a new one in place from the arguments.
    template <class Body, class... Args>
    void PlaceValue(int32_t slot, Args&&... args);
    // Ends the slot's value and gives back its cells or claims; the slot is then not made.
    void ClearSlot(int32_t slot);
    void InstallProxy(int32_t slot);
    void ReleaseSlots();
    double BuiltinReal(int32_t slot);
    void StoreReal(int32_t slot, double value);
    void NewSerial();

    uint8_t m_alive = 0;
    uint8_t m_inDestroyEvent = 0;
    int32_t m_id = -1;
    InstanceRecord* m_record = nullptr;
    GMLObject* m_object = nullptr;
    GMLVar m_self;
    GMLAlarmArray* m_alarms = nullptr;
    // One bit a slot: set while the slot's handle is made (it then holds a value, in place or in cells).
    uint64_t m_made[kMadeWords] = {};
    // The dedicated values live in the body itself, not in pool cells of their own: a built-in's read reaches
    // the value without one more pointer to follow (and no other value ever shares them).
    GMLVar m_builtins[kBuiltinCount];
    std::vector<ListNode> m_listNodes;
    VariableSlot m_slots[kInstanceSlotCount];
};

// Writes and reads the instance values a saved value holds: an instance already written in full in the same
// stream is written as a reference (its id and object index with no entries), so cycles end.
bool SamePointer(const void* a, const void* b);

template <class Owner>
class FunctionGMLVar;

// The body in a built-in slot: reads go to the dedicated value (the handle reads a number there itself, as from
// any read-through proxy), writes compute the new value with the operators of expressions and hand it to the
// instance's setter dispatch.
template <>
class FunctionGMLVar<GMLObjectInstance> final : public GMLReadThroughProxy {
public:
    FunctionGMLVar(GMLObjectInstance* instance, int32_t slot)
        : GMLReadThroughProxy(instance, instance->GetBuiltinOffset(slot), int16_t(slot))
    {
    }

    GMLVarType GetType() const override { return Instance()->GetBuiltinType(m_ownerTag); }

    // The numbers and the sprite are read from the dedicated value without a second virtual call (it is always
    // a tagged value).
    int32_t ToInt() override;
    uint32_t ToUInt() override { return Value().ToUInt(); }
    double ToReal() override;
    bool ToBool() override;
    GMLObject* ToObject() override { return Value().ToObject(); }
    GMLObjectInstance* ToInstance() override { return Value().ToInstance(); }
    GMLSpriteRef* ToSprite() override;
    std::u16string* ToString() override { return Value().ToString(); }
    GMLColour* ToColour() override { return Value().ToColour(); }
    GMLResourceRef* ToRoom() override { return Value().ToRoom(); }
    GMLResourceRef* ToTextFile() override { return Value().ToTextFile(); }
    GMLResourceRef* ToSound() override { return Value().ToSound(); }
    GMLList* ToList() override { return Value().ToList(); }
    GMLPath* ToPath() override { return Value().ToPath(); }
    GMLMotionGrid* ToMotionGrid() override { return Value().ToMotionGrid(); }
    GMLResourceRef* ToSurface() override { return Value().ToSurface(); }
    GMLIntPair* ToIntPair() override { return Value().ToIntPair(); }
    GMLResourceRef* ToFont() override { return Value().ToFont(); }
    GMLOpaque* ToOpaque() override { return Value().ToOpaque(); }
    GMLAlarmArray* ToAlarmArray() override { return Value().ToAlarmArray(); }

    void Serialise(GMLSaveWriter& out) override { Instance()->SerialiseBuiltin(m_ownerTag, out); }
    void Deserialise(GMLSaveReader& in) override { Instance()->DeserialiseBuiltin(m_ownerTag, in); }

    // Never indexed by the generated code: a new undefined handle that belongs to nothing.
    GMLVarHandle Index2(int32_t, int32_t) override { return GMLVarHandle(); }
    GMLVarHandle Index(int32_t) override { return GMLVarHandle(); }
    GMLVarHandle Member(int32_t) override { return GMLVarHandle(); }

    IGMLVar& SetOpaque(GMLOpaque*) override { return *this; }
    IGMLVar& SetFont(GMLResourceRef*) override { return *this; }
    IGMLVar& SetIntPair(GMLIntPair*) override { return *this; }
    IGMLVar& SetSurface(GMLResourceRef*) override { return *this; }
    IGMLVar& SetList(GMLList*) override { return *this; }
    IGMLVar& SetSound(GMLResourceRef*) override { return *this; }
    IGMLVar& SetTextFile(GMLResourceRef*) override { return *this; }
    IGMLVar& SetRoom(GMLResourceRef*) override { return *this; }
    IGMLVar& SetColour(const GMLColour&) override { return *this; }
    IGMLVar& SetSprite(GMLSpriteRef*) override { return *this; }
    IGMLVar& SetInstance(GMLObjectInstance*) override { return *this; }
    IGMLVar& SetObject(GMLObject*) override { return *this; }

    IGMLVar& AssignString(const std::u16string& text) override;
    IGMLVar& Assign(IGMLVar& source) override;
    IGMLVar& AssignReal(double value) override;
    IGMLVar& AssignInt(int32_t value) override;
    IGMLVar& AddInt(int32_t value) override;
    IGMLVar& AddString(const std::u16string& text) override;
    IGMLVar& AddReal(double value) override;
    IGMLVar& Add(IGMLVar& operand) override;
    IGMLVar& SubtractInt(int32_t value) override;
    IGMLVar& SubtractReal(double value) override;
    IGMLVar& Subtract(IGMLVar& operand) override;
    IGMLVar& MultiplyInt(int32_t value) override;
    IGMLVar& MultiplyReal(double value) override;
    IGMLVar& Multiply(IGMLVar& operand) override;
    IGMLVar& DivideInt(int32_t value) override;
    IGMLVar& DivideReal(double value) override;
    IGMLVar& Divide(IGMLVar& operand) override;

private:
    GMLObjectInstance* Instance() const { return static_cast<GMLObjectInstance*>(m_owner); }
    GMLVar& Value() { return *ValueInOwner(); }
    // Hands the new value to the setter dispatch. A value on the stack: a write takes no pool cells.
    IGMLVar& Store(GMLVar&& value);
};

static_assert(sizeof(FunctionGMLVar<GMLObjectInstance>) <= kVarBodyCellBytes,
              "built-in proxies live in value-body cells");

} // namespace gml
