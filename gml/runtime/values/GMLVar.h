#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/IGMLVar.h"

namespace gml {

// The tagged value: a kind and an 8-byte payload (an int32, a double or a pointer to a record, by kind).
// Ownership of the records by kind: strings, arrays, variable tables, colours, text files, lists, paths, motion
// grids, surfaces, int pairs, fonts and opaque records are owned; sprite references are counted; instances,
// objects, rooms, sounds, alarm arrays and alarms are not owned.
class GMLVar final : public IGMLVar {
public:
    // The payload by kind; a handle carries an int, real or string result's payload in itself.
    union Payload {
        uint64_t bits;
        int32_t i;
        double r;
        std::u16string* string;
        GMLArray* array;
        GMLObjectInstance* instance;
        GMLObject* object;
        GMLSpriteRef* sprite;
        GMLVariableTable* table;
        GMLColour* colour;
        GMLResourceRef* ref;
        GMLList* list;
        GMLPath* path;
        GMLMotionGrid* grid;
        GMLIntPair* intPair;
        GMLOpaque* opaque;
        GMLAlarmArray* alarms;
        GMLAlarmInstance* alarm;
    };
    static_assert(sizeof(Payload) == 8);

    // By kind: real 0.0, "", an empty array, a new 785-slot variable table, black; any other kind its tag with a
    // zero payload.
    explicit GMLVar(GMLVarType type = eGMLVarType_Undefined);
    explicit GMLVar(int32_t value) : IGMLVar(eGMLVarType_Int) { m_payload.i = value; }
    explicit GMLVar(double value) : IGMLVar(eGMLVarType_Real) { m_payload.r = value; }
    explicit GMLVar(const std::u16string& text);
    explicit GMLVar(std::u16string&& text);
    explicit GMLVar(const char16_t* text); // up to its terminating zero
    explicit GMLVar(GMLObject* object) : IGMLVar(eGMLVarType_Object) { m_payload.object = object; }
    // Also keeps the serial of the instance's current life: once the body is destroyed or holds another
    // instance, the value reads as no instance.
    explicit GMLVar(GMLObjectInstance* instance);
    explicit GMLVar(const GMLColour& colour);
    explicit GMLVar(GMLResourceRef* sound) : IGMLVar(eGMLVarType_Sound) { m_payload.ref = sound; }
    explicit GMLVar(GMLPath* path) : IGMLVar(eGMLVarType_Path) { m_payload.path = path; }
    explicit GMLVar(GMLMotionGrid* grid) : IGMLVar(eGMLVarType_MotionGrid) { m_payload.grid = grid; }
    explicit GMLVar(GMLAlarmArray* alarms) : IGMLVar(eGMLVarType_AlarmArray) { m_payload.alarms = alarms; }
    explicit GMLVar(GMLAlarmInstance* alarm) : IGMLVar(eGMLVarType_Alarm) { m_payload.alarm = alarm; }
    // Copies ints, reals, strings and sprite references (shared); any other source gives undefined.
    explicit GMLVar(IGMLVar& source);
    GMLVar(const GMLVar& source);
    // Takes over any kind with its record; the source is left undefined. The operators' results reach their
    // handles this way, without a second copy of a string.
    GMLVar(GMLVar&& source) noexcept : IGMLVar(source.m_tag), m_serial(source.m_serial), m_payload(source.m_payload)
    {
        source.m_tag = eGMLVarType_Undefined;
        source.m_serial = 0;
        source.m_payload.bits = 0;
    }
    ~GMLVar() override { Clear(); }

    // Assign.
    GMLVar& operator=(const GMLVar& source);

    GMLVarType GetType() const override { return m_tag; }

    // The reads of a number (tag int or real), shared by ToInt, ToReal and ToBool and by the handle's
    // call-free reads: a real truncates toward zero as an int; a NaN counts as true.
    static int32_t NumberToInt(GMLVarType tag, Payload p)
    {
        return tag == eGMLVarType_Int ? p.i : Quelm::truncateToInt32(p.r);
    }
    static double NumberToReal(GMLVarType tag, Payload p) { return tag == eGMLVarType_Int ? double(p.i) : p.r; }
    static bool NumberToBool(GMLVarType tag, Payload p) { return tag == eGMLVarType_Int ? p.i != 0 : p.r != 0.0; }

    int32_t ToInt() override;
    uint32_t ToUInt() override;
    double ToReal() override;
    bool ToBool() override;
    GMLObject* ToObject() override;
    GMLObjectInstance* ToInstance() override;
    GMLSpriteRef* ToSprite() override;
    std::u16string* ToString() override;
    GMLColour* ToColour() override;
    GMLResourceRef* ToRoom() override { return PayloadOf(eGMLVarType_Room).ref; }
    GMLResourceRef* ToTextFile() override { return PayloadOf(eGMLVarType_TextFile).ref; }
    GMLResourceRef* ToSound() override { return PayloadOf(eGMLVarType_Sound).ref; }
    GMLList* ToList() override { return PayloadOf(eGMLVarType_List).list; }
    GMLPath* ToPath() override { return PayloadOf(eGMLVarType_Path).path; }
    GMLMotionGrid* ToMotionGrid() override { return PayloadOf(eGMLVarType_MotionGrid).grid; }
    GMLResourceRef* ToSurface() override { return PayloadOf(eGMLVarType_Surface).ref; }
    GMLIntPair* ToIntPair() override { return PayloadOf(eGMLVarType_IntPair).intPair; }
    GMLResourceRef* ToFont() override { return PayloadOf(eGMLVarType_Font).ref; }
    GMLOpaque* ToOpaque() override { return PayloadOf(eGMLVarType_Opaque).opaque; }
    GMLAlarmArray* ToAlarmArray() override { return PayloadOf(eGMLVarType_AlarmArray).alarms; }

    GMLVarHandle Index2(int32_t i, int32_t j) override;
    GMLVarHandle Index(int32_t i) override;
    GMLVarHandle Member(int32_t slot) override;

    GMLVar& SetOpaque(GMLOpaque* record) override;
    GMLVar& SetFont(GMLResourceRef* font) override;
    GMLVar& SetIntPair(GMLIntPair* pair) override;
    GMLVar& SetSurface(GMLResourceRef* surface) override;
    GMLVar& SetList(GMLList* list) override;
    GMLVar& SetSound(GMLResourceRef* sound) override;
    GMLVar& SetTextFile(GMLResourceRef* textFile) override;
    GMLVar& SetRoom(GMLResourceRef* room) override;
    GMLVar& SetColour(const GMLColour& colour) override;
    GMLVar& SetSprite(GMLSpriteRef* sprite) override;
    GMLVar& SetInstance(GMLObjectInstance* instance) override;
    GMLVar& SetObject(GMLObject* object) override;

    GMLVar& AssignString(const std::u16string& text) override;
    GMLVar& Assign(IGMLVar& source) override;
    GMLVar& AssignReal(double value) override;
    GMLVar& AssignInt(int32_t value) override;
    GMLVar& AddInt(int32_t value) override;
    GMLVar& AddString(const std::u16string& text) override;
    GMLVar& AddReal(double value) override;
    GMLVar& Add(IGMLVar& operand) override;
    GMLVar& SubtractInt(int32_t value) override;
    GMLVar& SubtractReal(double value) override;
    GMLVar& Subtract(IGMLVar& operand) override;
    GMLVar& MultiplyInt(int32_t value) override;
    GMLVar& MultiplyReal(double value) override;
    GMLVar& Multiply(IGMLVar& operand) override;
    GMLVar& DivideInt(int32_t value) override;
    GMLVar& DivideReal(double value) override;
    GMLVar& Divide(IGMLVar& operand) override;

    void Serialise(GMLSaveWriter& out) override;
    void Deserialise(GMLSaveReader& in) override;

    // Makes this an instance value of the instance's current life (an instance's own values follow it into a
    // new life this way).
    void SetInstanceValue(GMLObjectInstance* instance);

    // Releases the payload by kind, then undefined with a zero payload.
    void Clear();

    // Unchecked payload reads for the operators, which have already looked at the tag.
    int32_t IntPayload() const { return m_payload.i; }
    double RealPayload() const { return m_payload.r; }
    GMLArray* ArrayPayload() const { return m_payload.array; }
    const Payload& RawPayload() const { return m_payload; }
    std::u16string* StringPayload() const { return m_payload.string; }

    // A value made of a tag and a payload that it takes over (a result that a handle carried in itself), and the
    // reverse: the payload handed out, this value left undefined owning nothing. Only ints, reals and strings
    // travel this way.
    static GMLVar Adopt(GMLVarType tag, Payload payload)
    {
        GMLVar value;
        value.m_tag = tag;
        value.m_payload = payload;
        return value;
    }
    Payload Detach()
    {
        Payload payload = m_payload;
        m_tag = eGMLVarType_Undefined;
        m_payload.bits = 0;
        return payload;
    }
    // The number fast paths of the handle level: an int read as an int, or in place as a real. An int's upper
    // payload bytes are already zero, so only the int itself is stored (a store of the size the next read has).
    void SetIntInPlace(int32_t value) { m_payload.i = value; }
    void SetRealInPlace(double value) { m_payload.r = value; }
    void BecomeRealInPlace(double value)
    {
        m_tag = eGMLVarType_Real;
        m_payload.r = value;
    }
    // Swaps the string records of a string value and a carried string result (assignment of a result).
    std::u16string* ExchangeString(std::u16string* text)
    {
        std::u16string* old = m_payload.string;
        m_payload.string = text;
        return old;
    }
    void AdoptString(std::u16string* text)
    {
        m_tag = eGMLVarType_String;
        m_payload.string = text;
    }

private:
    friend class GMLVarHandle;
    // The stand-in body that a handle carrying a result points at (see GMLVarHandle): a tag that no value has,
    // so that a carried result fails every test of a value's kind.
    struct MarkTag {};
    constexpr GMLVar(MarkTag, uint32_t tag) : IGMLVar(GMLVarType(tag)) {}

    // The payload when the value is of that kind, else a zero payload (so typed getters give null, never the
    // payload word of another kind).
    Payload PayloadOf(GMLVarType kind) const
    {
        Payload p;
        p.bits = m_tag == kind ? m_payload.bits : 0;
        return p;
    }
    // Clears the value unless it already holds this very record, then sets kind and record. A record that is
    // already the payload is kept: clearing first would delete what is being stored.
    template <class T>
    GMLVar& Replace(GMLVarType kind, T* Payload::*member, T* record);
    void BecomeArray();
    // Deserialise's work on a fresh undefined value: the payload of a kind already read, into this value. An
    // alarm array goes into `own` when there is one.
    void ReadPayload(uint32_t tag, GMLAlarmArray* own, GMLSaveReader& in);
    // Clears an owned payload (only a string reaches here), then the number.
    void BecomeInt(int32_t value);
    void BecomeReal(double value);
    bool IsNumberOrUndefined() const
    {
        return m_tag == eGMLVarType_Undefined || m_tag == eGMLVarType_Int || m_tag == eGMLVarType_Real;
    }

    // The instance of an instance value while its life lasts, else null.
    GMLObjectInstance* LiveInstance() const;


    uint32_t m_serial = 0; // instance values: the life they point at (fills what would be padding)
    Payload m_payload{0};
};

// A proxy whose every read answers the tagged value that lies `offset` bytes into its owner (the built-ins of an
// instance): the handle reads a number there in place, where a proxy of another kind takes a virtual call. Its
// writes stay its own.
class GMLReadThroughProxy : public IGMLVar {
public:
    const GMLVar* ReadValue() const
    {
        return reinterpret_cast<const GMLVar*>(static_cast<const char*>(m_owner) + m_offset);
    }

protected:
    GMLReadThroughProxy(void* owner, uint16_t offset, int16_t tag)
        : IGMLVar(kReadThroughKind), m_offset(offset), m_ownerTag(tag), m_owner(owner)
    {
    }
    GMLVar* ValueInOwner() const { return reinterpret_cast<GMLVar*>(static_cast<char*>(m_owner) + m_offset); }

    uint16_t m_offset;  // these two fill the interface's padding, so the proxy fits a value-body cell
    int16_t m_ownerTag; // the owner's own number for the value (an instance's built-in slot)
    void* m_owner;
};

// Every body that a handle can hold lives in a value-body cell. The proxies of object and instance variables
// join this bound when they are built.
constexpr size_t kVarBodyCellBytes = sizeof(GMLVar);

} // namespace gml
