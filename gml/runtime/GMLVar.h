#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gml/runtime/IGMLVar.h"

namespace gml {

// The tagged value: a kind and an 8-byte payload (an int32, a double or a pointer to a record, by kind).
// Ownership of the records by kind: strings, arrays, variable tables, colours, text files, lists, paths, motion
// grids, surfaces, int pairs, fonts and opaque records are owned; sprite references are counted; instances,
// objects, rooms, sounds, alarm arrays and alarms are not owned.
class GMLVar final : public IGMLVar {
public:
    // By kind: real 0.0, "", an empty array, a new 785-slot variable table, black; any other kind its tag with a
    // zero payload.
    explicit GMLVar(GMLVarType type = eGMLVarType_Undefined);
    explicit GMLVar(int32_t value) : m_tag(eGMLVarType_Int) { m_payload.i = value; }
    explicit GMLVar(double value) : m_tag(eGMLVarType_Real) { m_payload.r = value; }
    explicit GMLVar(const std::u16string& text);
    explicit GMLVar(std::u16string&& text);
    explicit GMLVar(const char16_t* text); // up to its terminating zero
    explicit GMLVar(GMLObject* object) : m_tag(eGMLVarType_Object) { m_payload.object = object; }
    // Also keeps the serial of the instance's current life: once the body is destroyed or holds another
    // instance, the value reads as no instance.
    explicit GMLVar(GMLObjectInstance* instance);
    explicit GMLVar(const GMLColour& colour);
    explicit GMLVar(GMLResourceRef* sound) : m_tag(eGMLVarType_Sound) { m_payload.ref = sound; }
    explicit GMLVar(GMLPath* path) : m_tag(eGMLVarType_Path) { m_payload.path = path; }
    explicit GMLVar(GMLMotionGrid* grid) : m_tag(eGMLVarType_MotionGrid) { m_payload.grid = grid; }
    explicit GMLVar(GMLAlarmArray* alarms) : m_tag(eGMLVarType_AlarmArray) { m_payload.alarms = alarms; }
    explicit GMLVar(GMLAlarmInstance* alarm) : m_tag(eGMLVarType_Alarm) { m_payload.alarm = alarm; }
    // Copies ints, reals, strings and sprite references (shared); any other source gives undefined.
    explicit GMLVar(IGMLVar& source);
    GMLVar(const GMLVar& source);
    // Takes over any kind with its record; the source is left undefined. The operators' results reach their
    // handles this way, without a second copy of a string.
    GMLVar(GMLVar&& source) noexcept : m_tag(source.m_tag), m_serial(source.m_serial), m_payload(source.m_payload)
    {
        source.m_tag = eGMLVarType_Undefined;
        source.m_serial = 0;
        source.m_payload.bits = 0;
    }
    ~GMLVar() override { Clear(); }

    // Assign.
    GMLVar& operator=(const GMLVar& source);

    GMLVarType GetType() const override { return m_tag; }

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

private:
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

    GMLVarType m_tag = eGMLVarType_Undefined;
    uint32_t m_serial = 0; // instance values: the life they point at (fills what would be padding)
    Payload m_payload{0};
};

// Every body that a handle can hold lives in a value-body cell. The proxies of object and instance variables
// join this bound when they are built.
constexpr size_t kVarBodyCellBytes = sizeof(GMLVar);

} // namespace gml
