#pragma once

#include <cstdint>
#include <list>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

constexpr int32_t kObjectTypeCount = 876;
constexpr int32_t kInstanceSlotCount = 573;

// Instances in link order; the lists only point at the bodies.
using GMLInstanceList = std::list<GMLObjectInstance*>;

// Every linked instance, in link order.
extern GMLInstanceList g_allInstances;

// One object type of the program, created on first use and never deleted. Its live list holds its own linked
// instances and those of all its descendants, interleaved in link order.
class GMLObject {
public:
    // Builds the whole ancestor chain at once; a parent chain that loops back is reported and cut (the objects
    // table is damaged: following it would never end).
    explicit GMLObject(int32_t objectIndex);
    virtual ~GMLObject();
    GMLObject(const GMLObject&) = delete;
    GMLObject& operator=(const GMLObject&) = delete;

    // A new linked instance; id -1 asks the object manager for the next id. Null when no instance body or no
    // instance record is free.
    virtual GMLObjectInstance* CreateInstance(int32_t id);
    // Unlinks the instance and gives its body back.
    virtual void DestroyInstance(GMLObjectInstance* instance);
    // Gives the body back without unlinking (for an instance already unlinked).
    virtual void FreeInstance(GMLObjectInstance* instance);

    void LinkInstance(GMLObjectInstance* instance);
    void UnlinkInstance(GMLObjectInstance* instance);

    const GMLInstanceList& GetInstances() const { return m_instances; }
    GMLObject* GetParent() const { return m_parent; }
    int32_t GetObjectIndex() const { return m_objectIndex; }
    // The instances of this type (not its descendants) registered so far in the run, placed or made.
    uint64_t GetCreatedCount() const { return m_createdCount; }

    // object.variable: the front instance's own variable while there is one, else the object's proxy; null for a
    // slot out of range and for a retired type without instances (it reads as a member of nothing).
    GMLVarHandle* GetVariable(int32_t slot);

    // Retires the type at the runtime's teardown: its proxies go back to the value pool. The type itself stays,
    // since instances, values and the object manager may still point at it.
    void ReleaseVariables();

protected:
    // Registers a constructed body with the object manager and links it; when the manager refuses it (no record
    // cell free) the body goes back and the result is null.
    GMLObjectInstance* Register(GMLObjectInstance* instance);
    static void DisposeBody(GMLObjectInstance* instance);

private:
    GMLInstanceList m_instances;
    GMLVarHandle m_variables[kInstanceSlotCount];
    GMLObject* m_parent = nullptr;
    int32_t m_objectIndex;
    uint64_t m_createdCount = 0;
};

// An object type whose destroyed instance bodies are kept and handed out again, most recent first, without
// being constructed again: a new instance keeps the variables and alarms of the body's previous life.
class GMLObjectPooled final : public GMLObject {
public:
    explicit GMLObjectPooled(int32_t objectIndex) : GMLObject(objectIndex) {}
    ~GMLObjectPooled() override;

    GMLObjectInstance* CreateInstance(int32_t id) override;
    void DestroyInstance(GMLObjectInstance* instance) override;
    void FreeInstance(GMLObjectInstance* instance) override;

    // Destroys every recycled body and returns it to the instance pool (at a room change).
    void PurgeRecycled();
    size_t GetRecycledCount() const { return m_recycled.size(); }

private:
    GMLInstanceList m_recycled;
};

// The 876 object types by index, null until first used.
extern GMLObject* g_objects[kObjectTypeCount];

bool ListContainsInstance(const GMLInstanceList& list, const GMLObjectInstance* instance);

template <class Owner>
class RefGMLVar;

// object.variable while the object type has no instance: reads give the zero of their kind, and writes go to
// the variable of every instance linked at the time of the write (none, while this proxy is what the code
// reached; the generated code may hold the handle across instance creation).
template <>
class RefGMLVar<GMLObject> final : public IGMLVar {
public:
    RefGMLVar(GMLObject* object, int32_t slot) : IGMLVar(kProxyKind), m_slot(slot), m_object(object) {}

    GMLVarType GetType() const override { return eGMLVarType_Undefined; }

    int32_t ToInt() override { return Read(0, [](IGMLVar& v) { return v.ToInt(); }); }
    uint32_t ToUInt() override { return Read(0u, [](IGMLVar& v) { return v.ToUInt(); }); }
    double ToReal() override { return Read(0.0, [](IGMLVar& v) { return v.ToReal(); }); }
    bool ToBool() override { return Read(false, [](IGMLVar& v) { return v.ToBool(); }); }
    GMLObject* ToObject() override { return ReadPointer(&IGMLVar::ToObject); }
    GMLObjectInstance* ToInstance() override { return ReadPointer(&IGMLVar::ToInstance); }
    GMLSpriteRef* ToSprite() override { return ReadPointer(&IGMLVar::ToSprite); }
    std::u16string* ToString() override { return ReadPointer(&IGMLVar::ToString); }
    GMLColour* ToColour() override { return ReadPointer(&IGMLVar::ToColour); }
    GMLResourceRef* ToRoom() override { return ReadPointer(&IGMLVar::ToRoom); }
    GMLResourceRef* ToTextFile() override { return ReadPointer(&IGMLVar::ToTextFile); }
    GMLResourceRef* ToSound() override { return ReadPointer(&IGMLVar::ToSound); }
    GMLList* ToList() override { return ReadPointer(&IGMLVar::ToList); }
    GMLPath* ToPath() override { return ReadPointer(&IGMLVar::ToPath); }
    GMLMotionGrid* ToMotionGrid() override { return ReadPointer(&IGMLVar::ToMotionGrid); }
    GMLResourceRef* ToSurface() override { return ReadPointer(&IGMLVar::ToSurface); }
    GMLIntPair* ToIntPair() override { return ReadPointer(&IGMLVar::ToIntPair); }
    GMLResourceRef* ToFont() override { return ReadPointer(&IGMLVar::ToFont); }
    GMLOpaque* ToOpaque() override { return ReadPointer(&IGMLVar::ToOpaque); }
    GMLAlarmArray* ToAlarmArray() override { return ReadPointer(&IGMLVar::ToAlarmArray); }

    void Serialise(GMLSaveWriter&) override {}
    void Deserialise(GMLSaveReader&) override {}

    GMLVarHandle Index2(int32_t i, int32_t j) override;
    GMLVarHandle Index(int32_t i) override;
    GMLVarHandle Member(int32_t slot) override;

    IGMLVar& SetOpaque(GMLOpaque*) override { return *this; }
    IGMLVar& SetFont(GMLResourceRef*) override { return *this; }
    IGMLVar& SetIntPair(GMLIntPair*) override { return *this; }
    IGMLVar& SetSurface(GMLResourceRef*) override { return *this; }
    IGMLVar& SetList(GMLList*) override { return *this; }
    IGMLVar& SetSound(GMLResourceRef*) override { return *this; }
    IGMLVar& SetTextFile(GMLResourceRef*) override { return *this; }
    IGMLVar& SetRoom(GMLResourceRef*) override { return *this; }
    IGMLVar& SetSprite(GMLSpriteRef*) override { return *this; }
    IGMLVar& SetInstance(GMLObjectInstance*) override { return *this; }
    IGMLVar& SetObject(GMLObject*) override { return *this; }

    IGMLVar& SetColour(const GMLColour& c) override { return Write([&](IGMLVar& v) { v.SetColour(c); }); }
    IGMLVar& AssignString(const std::u16string& t) override { return Write([&](IGMLVar& v) { v.AssignString(t); }); }
    IGMLVar& Assign(IGMLVar& s) override { return Write([&](IGMLVar& v) { v.Assign(s); }); }
    IGMLVar& AssignReal(double x) override { return Write([&](IGMLVar& v) { v.AssignReal(x); }); }
    IGMLVar& AssignInt(int32_t i) override { return Write([&](IGMLVar& v) { v.AssignInt(i); }); }
    IGMLVar& AddInt(int32_t i) override { return Write([&](IGMLVar& v) { v.AddInt(i); }); }
    IGMLVar& AddString(const std::u16string& t) override { return Write([&](IGMLVar& v) { v.AddString(t); }); }
    IGMLVar& AddReal(double x) override { return Write([&](IGMLVar& v) { v.AddReal(x); }); }
    IGMLVar& Add(IGMLVar& o) override { return Write([&](IGMLVar& v) { v.Add(o); }); }
    IGMLVar& SubtractInt(int32_t i) override { return Write([&](IGMLVar& v) { v.SubtractInt(i); }); }
    IGMLVar& SubtractReal(double x) override { return Write([&](IGMLVar& v) { v.SubtractReal(x); }); }
    IGMLVar& Subtract(IGMLVar& o) override { return Write([&](IGMLVar& v) { v.Subtract(o); }); }
    IGMLVar& MultiplyInt(int32_t i) override { return Write([&](IGMLVar& v) { v.MultiplyInt(i); }); }
    IGMLVar& MultiplyReal(double x) override { return Write([&](IGMLVar& v) { v.MultiplyReal(x); }); }
    IGMLVar& Multiply(IGMLVar& o) override { return Write([&](IGMLVar& v) { v.Multiply(o); }); }
    IGMLVar& DivideInt(int32_t i) override { return Write([&](IGMLVar& v) { v.DivideInt(i); }); }
    IGMLVar& DivideReal(double x) override { return Write([&](IGMLVar& v) { v.DivideReal(x); }); }
    IGMLVar& Divide(IGMLVar& o) override { return Write([&](IGMLVar& v) { v.Divide(o); }); }

private:
    // The front instance's variable, or an empty handle when the object type has no instance.
    GMLVarHandle FrontVariable();

    template <class T, class F>
    T Read(T zero, F read)
    {
        GMLVarHandle variable = FrontVariable();
        return variable.GetBody() ? read(*variable) : zero;
    }
    template <class T>
    T* ReadPointer(T* (IGMLVar::*read)())
    {
        GMLVarHandle variable = FrontVariable();
        return variable.GetBody() ? ((*variable).*read)() : nullptr;
    }
    // Applies the write to the variable of each instance of a copy of the live list.
    template <class F>
    IGMLVar& Write(F write);
    void WriteEach(void (*apply)(IGMLVar&, void*), void* context);

    int32_t m_slot; // first: it fills the interface's padding, so the proxy fits a value-body cell
    GMLObject* m_object;
};

template <class F>
IGMLVar& RefGMLVar<GMLObject>::Write(F write)
{
    WriteEach([](IGMLVar& v, void* context) { (*static_cast<F*>(context))(v); }, &write);
    return *this;
}

static_assert(sizeof(RefGMLVar<GMLObject>) <= kVarBodyCellBytes, "object variable proxies live in value-body cells");

} // namespace gml
