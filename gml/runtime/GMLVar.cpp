#include "gml/runtime/GMLVar.h"

#include "engine/core/PNumbers.h"
#include "engine/core/PTTYCallback.h"
#include "gml/runtime/GMLColour.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLRecords.h"
#include "gml/runtime/GMLRuntimeLinks.h"
#include "gml/runtime/GMLSpriteRef.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gml {

namespace {

// Object indices run 0 to 875; any other int names an instance by id.
constexpr int32_t kObjectCount = 876;

void releaseSurface(GMLResourceRef* surface)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Surface destructor %i\n", surface->GetIndex());
    if (surface->GetIndex() != -1)
        HostQueueRemoveSurface(surface->GetIndex());
    surface->SetIndex(-1);
}

} // namespace

// --- construction ---------------------------------------------------------------------------------------------

GMLVar::GMLVar(GMLVarType type)
    : m_tag(type)
{
    switch (type) {
    case eGMLVarType_Real: m_payload.r = 0.0; break;
    case eGMLVarType_String: m_payload.string = new std::u16string(); break;
    case eGMLVarType_Array: m_payload.array = new GMLArray(); break;
    case eGMLVarType_VariableTable: m_payload.table = new GMLVariableTable(); break;
    case eGMLVarType_Colour: m_payload.colour = new GMLColour(); break;
    default: break;
    }
}

GMLVar::GMLVar(const std::u16string& text)
    : m_tag(eGMLVarType_String)
{
    m_payload.string = new std::u16string(text);
}

GMLVar::GMLVar(std::u16string&& text)
    : m_tag(eGMLVarType_String)
{
    m_payload.string = new std::u16string(std::move(text));
}

GMLVar::GMLVar(const char16_t* text)
    : m_tag(eGMLVarType_String)
{
    m_payload.string = new std::u16string(text ? text : u"");
}

GMLVar::GMLVar(const GMLColour& colour)
    : m_tag(eGMLVarType_Colour)
{
    m_payload.colour = new GMLColour(colour);
}

// The copy of a value that the operators return: the same result as assigning the source to an undefined value,
// for the four kinds that copy; every other kind stays undefined.
GMLVar::GMLVar(IGMLVar& source)
{
    switch (source.GetType()) {
    case eGMLVarType_Int:
        m_tag = eGMLVarType_Int;
        m_payload.i = source.ToInt();
        break;
    case eGMLVarType_Real:
        m_tag = eGMLVarType_Real;
        m_payload.r = source.ToReal();
        break;
    case eGMLVarType_String:
        m_tag = eGMLVarType_String;
        m_payload.string = new std::u16string(*source.ToString());
        break;
    case eGMLVarType_Sprite:
        SetSprite(source.ToSprite());
        break;
    default: break;
    }
}

GMLVar::GMLVar(const GMLVar& source)
    : GMLVar(static_cast<IGMLVar&>(const_cast<GMLVar&>(source)))
{
}

GMLVar& GMLVar::operator=(const GMLVar& source)
{
    if (this != &source)
        Assign(const_cast<GMLVar&>(source));
    return *this;
}

void GMLVar::Clear()
{
    switch (m_tag) {
    case eGMLVarType_String: delete m_payload.string; break;
    case eGMLVarType_Colour: delete m_payload.colour; break;
    case eGMLVarType_TextFile:
    case eGMLVarType_Font: delete m_payload.ref; break;
    case eGMLVarType_IntPair: delete m_payload.intPair; break;
    case eGMLVarType_Opaque: delete m_payload.opaque; break;
    case eGMLVarType_Array: delete m_payload.array; break;
    case eGMLVarType_List: delete m_payload.list; break;
    case eGMLVarType_VariableTable: delete m_payload.table; break;
    case eGMLVarType_Sprite:
        if (m_payload.sprite)
            m_payload.sprite->Release();
        break;
    case eGMLVarType_Path:
        if (m_payload.path)
            DeletePath(m_payload.path);
        break;
    case eGMLVarType_MotionGrid:
        if (m_payload.grid)
            DeleteMotionGrid(m_payload.grid);
        break;
    case eGMLVarType_Surface:
        if (m_payload.ref) {
            releaseSurface(m_payload.ref);
            delete m_payload.ref;
        }
        break;
    default: break; // numbers, and the kinds that do not own their record
    }
    m_tag = eGMLVarType_Undefined;
    m_payload.bits = 0;
}

// --- conversions ----------------------------------------------------------------------------------------------

int32_t GMLVar::ToInt()
{
    switch (m_tag) {
    case eGMLVarType_Int: return m_payload.i;
    case eGMLVarType_Real: return Quelm::truncateToInt32(m_payload.r);
    // An empty array reads as 0 and stays empty (a read does not grow it).
    case eGMLVarType_Array: return m_payload.array->empty() ? 0 : (*m_payload.array)[0]->ToInt();
    case eGMLVarType_Instance: return InstanceIdOf(m_payload.instance);
    case eGMLVarType_Object: return ObjectIndexOf(m_payload.object);
    case eGMLVarType_Sprite: return m_payload.sprite ? m_payload.sprite->GetIndex() : -1;
    case eGMLVarType_Room: return m_payload.ref ? m_payload.ref->GetIndex() : 0;
    case eGMLVarType_Path: return m_payload.path ? 1 : -1;
    default: return 0;
    }
}

uint32_t GMLVar::ToUInt()
{
    switch (m_tag) {
    case eGMLVarType_Int: return static_cast<uint32_t>(m_payload.i);
    // Through a 64-bit integer, so reals up to 2^32 keep their low word.
    case eGMLVarType_Real: return static_cast<uint32_t>(Quelm::truncateToInt64(m_payload.r));
    // Through Index (0): an empty array gains an undefined element 0.
    case eGMLVarType_Array: return static_cast<uint32_t>(Index(0)->ToInt());
    case eGMLVarType_Colour: return static_cast<uint32_t>(m_payload.colour->ToPacked());
    default: return 0;
    }
}

double GMLVar::ToReal()
{
    switch (m_tag) {
    case eGMLVarType_Int: return m_payload.i;
    case eGMLVarType_Real: return m_payload.r;
    case eGMLVarType_Array: return Index(0)->ToReal();
    case eGMLVarType_Colour: return static_cast<uint32_t>(m_payload.colour->ToPacked());
    default: return 0.0;
    }
}

bool GMLVar::ToBool()
{
    switch (m_tag) {
    case eGMLVarType_Int: return m_payload.i != 0;
    case eGMLVarType_Real: return m_payload.r != 0.0; // a NaN counts as true
    default: return false; // an instance value too
    }
}

GMLObject* GMLVar::ToObject()
{
    switch (m_tag) {
    case eGMLVarType_Int: {
        int32_t i = m_payload.i;
        if (i >= 0 && i < kObjectCount)
            return GetGMLObject(i);
        GMLObjectInstance* instance = HostFindInstance(i);
        return instance ? GetGMLObject(InstanceObjectIndexOf(instance)) : nullptr;
    }
    case eGMLVarType_Instance: return GetGMLObject(InstanceObjectIndexOf(m_payload.instance));
    case eGMLVarType_Object: return m_payload.object;
    default: return nullptr;
    }
}

GMLObjectInstance* GMLVar::ToInstance()
{
    switch (m_tag) {
    case eGMLVarType_Instance: return m_payload.instance;
    case eGMLVarType_Int: return m_payload.i >= 0 ? HostFindInstance(m_payload.i) : nullptr;
    default: return nullptr;
    }
}

GMLSpriteRef* GMLVar::ToSprite()
{
    switch (m_tag) {
    // Indices at and above the shared table (dynamic sprites) get a runtime-held reference of their own.
    case eGMLVarType_Int: return SpriteRefForIndex(m_payload.i);
    case eGMLVarType_Sprite: return m_payload.sprite;
    default: return nullptr;
    }
}

std::u16string* GMLVar::ToString()
{
    if (m_tag == eGMLVarType_Undefined) {
        m_tag = eGMLVarType_String;
        m_payload.string = new std::u16string();
    }
    return m_tag == eGMLVarType_String ? m_payload.string : nullptr;
}

GMLColour* GMLVar::ToColour()
{
    switch (m_tag) {
    case eGMLVarType_Undefined:
        m_tag = eGMLVarType_Colour;
        m_payload.colour = new GMLColour();
        return m_payload.colour;
    case eGMLVarType_Int: {
        // Kept as the game has it: an int reads as a grey of v/255 per component, not as a packed colour.
        double grey = m_payload.i / 255.0;
        m_tag = eGMLVarType_Colour;
        m_payload.colour = new GMLColour(grey, grey, grey);
        return m_payload.colour;
    }
    case eGMLVarType_Colour: return m_payload.colour;
    default: return nullptr;
    }
}

// --- element access -------------------------------------------------------------------------------------------

void GMLVar::BecomeArray()
{
    GMLVar old(*this); // an int or real, or undefined
    bool hadNumber = m_tag == eGMLVarType_Int || m_tag == eGMLVarType_Real;
    Clear();
    m_tag = eGMLVarType_Array;
    m_payload.array = new GMLArray();
    if (hadNumber)
        m_payload.array->emplace_back(old); // element 0 holds the old number
}

GMLVarHandle GMLVar::Index(int32_t i)
{
    switch (m_tag) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Real: BecomeArray(); [[fallthrough]];
    case eGMLVarType_Array: {
        // A negative index reads as a detached value: as an unsigned index it would grow the array without end.
        if (i < 0)
            return GMLVarHandle();
        GMLArray& array = *m_payload.array;
        if (array.size() <= size_t(i))
            array.resize(size_t(i) + 1); // each new element a fresh undefined handle
        return array[size_t(i)];
    }
    case eGMLVarType_AlarmArray: return GMLVarHandle(AlarmOf(m_payload.alarms, i));
    default: return GMLVarHandle(); // belongs to nothing: writes through it are lost
    }
}

GMLVarHandle GMLVar::Index2(int32_t i, int32_t j)
{
    GMLVarHandle row = Index(i);
    return row->Index(j);
}

GMLVarHandle GMLVar::Member(int32_t slot)
{
    bool inTable = slot >= 0 && slot < GMLVariableTable::kSize;
    switch (m_tag) {
    case eGMLVarType_Undefined:
        m_tag = eGMLVarType_VariableTable;
        m_payload.table = new GMLVariableTable();
        [[fallthrough]];
    case eGMLVarType_VariableTable:
        // Outside the table's 785 slots: a new int 0, like a member of nothing.
        return inTable ? m_payload.table->m_handles[slot] : GMLVarHandle(0);
    case eGMLVarType_Int: {
        GMLObjectInstance* instance = HostFindInstance(m_payload.i);
        return instance ? *InstanceVariable(instance, slot) : GMLVarHandle(0);
    }
    case eGMLVarType_Instance: return *InstanceVariable(m_payload.instance, slot);
    case eGMLVarType_Object: return *ObjectVariable(m_payload.object, slot);
    default: return GMLVarHandle(0);
    }
}

// --- typed setters --------------------------------------------------------------------------------------------

// Every setter that replaces the payload first clears what the value owns, whatever its kind: nothing leaks and
// a surface still gets its queued removal.
template <class T>
GMLVar& GMLVar::Replace(GMLVarType kind, T* Payload::*member, T* record)
{
    if (m_tag == kind && m_payload.*member == record)
        return *this;
    Clear();
    m_tag = kind;
    m_payload.*member = record;
    return *this;
}

GMLVar& GMLVar::SetOpaque(GMLOpaque* record) { return Replace(eGMLVarType_Opaque, &Payload::opaque, record); }
GMLVar& GMLVar::SetFont(GMLResourceRef* font) { return Replace(eGMLVarType_Font, &Payload::ref, font); }
GMLVar& GMLVar::SetIntPair(GMLIntPair* pair) { return Replace(eGMLVarType_IntPair, &Payload::intPair, pair); }
GMLVar& GMLVar::SetSurface(GMLResourceRef* surface) { return Replace(eGMLVarType_Surface, &Payload::ref, surface); }
GMLVar& GMLVar::SetList(GMLList* list) { return Replace(eGMLVarType_List, &Payload::list, list); }
GMLVar& GMLVar::SetSound(GMLResourceRef* sound) { return Replace(eGMLVarType_Sound, &Payload::ref, sound); }
GMLVar& GMLVar::SetTextFile(GMLResourceRef* file) { return Replace(eGMLVarType_TextFile, &Payload::ref, file); }
GMLVar& GMLVar::SetRoom(GMLResourceRef* room) { return Replace(eGMLVarType_Room, &Payload::ref, room); }
GMLVar& GMLVar::SetObject(GMLObject* object) { return Replace(eGMLVarType_Object, &Payload::object, object); }

GMLVar& GMLVar::SetColour(const GMLColour& colour)
{
    if (m_tag == eGMLVarType_Undefined) {
        m_tag = eGMLVarType_Colour;
        m_payload.colour = new GMLColour();
    }
    if (m_tag == eGMLVarType_Colour)
        *m_payload.colour = colour; // any other kind is left unchanged
    return *this;
}

GMLVar& GMLVar::SetSprite(GMLSpriteRef* sprite)
{
    if (sprite)
        sprite->AddRef(); // before the clear, which may release this same record
    Clear();
    m_tag = eGMLVarType_Sprite;
    m_payload.sprite = sprite;
    return *this;
}

GMLVar& GMLVar::SetInstance(GMLObjectInstance* instance)
{
    int32_t id = instance ? InstanceIdOf(instance) : -1;
    Clear();
    m_tag = eGMLVarType_Int;
    m_payload.i = id;
    return *this;
}

// --- assignment and arithmetic: built with the operators ------------------------------------------------------

GMLVar& GMLVar::AssignString(const std::u16string&) { NotBuiltYet("gml::GMLVar::AssignString"); }
GMLVar& GMLVar::Assign(IGMLVar&) { NotBuiltYet("gml::GMLVar::Assign"); }
GMLVar& GMLVar::AssignReal(double) { NotBuiltYet("gml::GMLVar::AssignReal"); }
GMLVar& GMLVar::AssignInt(int32_t) { NotBuiltYet("gml::GMLVar::AssignInt"); }
GMLVar& GMLVar::AddInt(int32_t) { NotBuiltYet("gml::GMLVar::AddInt"); }
GMLVar& GMLVar::AddString(const std::u16string&) { NotBuiltYet("gml::GMLVar::AddString"); }
GMLVar& GMLVar::AddReal(double) { NotBuiltYet("gml::GMLVar::AddReal"); }
GMLVar& GMLVar::Add(IGMLVar&) { NotBuiltYet("gml::GMLVar::Add"); }
GMLVar& GMLVar::SubtractInt(int32_t) { NotBuiltYet("gml::GMLVar::SubtractInt"); }
GMLVar& GMLVar::SubtractReal(double) { NotBuiltYet("gml::GMLVar::SubtractReal"); }
GMLVar& GMLVar::Subtract(IGMLVar&) { NotBuiltYet("gml::GMLVar::Subtract"); }
GMLVar& GMLVar::MultiplyInt(int32_t) { NotBuiltYet("gml::GMLVar::MultiplyInt"); }
GMLVar& GMLVar::MultiplyReal(double) { NotBuiltYet("gml::GMLVar::MultiplyReal"); }
GMLVar& GMLVar::Multiply(IGMLVar&) { NotBuiltYet("gml::GMLVar::Multiply"); }
GMLVar& GMLVar::DivideInt(int32_t) { NotBuiltYet("gml::GMLVar::DivideInt"); }
GMLVar& GMLVar::DivideReal(double) { NotBuiltYet("gml::GMLVar::DivideReal"); }
GMLVar& GMLVar::Divide(IGMLVar&) { NotBuiltYet("gml::GMLVar::Divide"); }

} // namespace gml
