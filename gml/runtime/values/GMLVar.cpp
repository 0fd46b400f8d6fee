#include "gml/runtime/values/GMLVar.h"

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"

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
    : IGMLVar(type)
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
    : IGMLVar(eGMLVarType_String)
{
    m_payload.string = new std::u16string(text);
}

GMLVar::GMLVar(std::u16string&& text)
    : IGMLVar(eGMLVarType_String)
{
    m_payload.string = new std::u16string(std::move(text));
}

GMLVar::GMLVar(const char16_t* text)
    : IGMLVar(eGMLVarType_String)
{
    m_payload.string = new std::u16string(text ? text : u"");
}

GMLVar::GMLVar(GMLObjectInstance* instance)
    : IGMLVar(eGMLVarType_Instance)
    , m_serial(InstanceSerialOf(instance))
{
    m_payload.instance = instance;
}

void GMLVar::SetInstanceValue(GMLObjectInstance* instance)
{
    Clear();
    m_tag = eGMLVarType_Instance;
    m_serial = InstanceSerialOf(instance);
    m_payload.instance = instance;
}

GMLObjectInstance* GMLVar::LiveInstance() const
{
    GMLObjectInstance* instance = m_payload.instance;
    return instance && m_serial != 0 && InstanceSerialOf(instance) == m_serial ? instance : nullptr;
}

GMLVar::GMLVar(const GMLColour& colour)
    : IGMLVar(eGMLVarType_Colour)
{
    m_payload.colour = new GMLColour(colour);
}

// The copy of a value that the operators return: the same result as assigning the source to an undefined value,
// for the four kinds that copy; every other kind stays undefined.
GMLVar::GMLVar(IGMLVar& source)
    : IGMLVar(eGMLVarType_Undefined)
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
    case eGMLVarType_AlarmArray: ReleaseStandaloneAlarmArray(m_payload.alarms); break; // an instance's stays
    default: break; // numbers, and the kinds that do not own their record
    }
    m_tag = eGMLVarType_Undefined;
    m_serial = 0;
    m_payload.bits = 0;
}

// --- conversions ----------------------------------------------------------------------------------------------

int32_t GMLVar::ToInt()
{
    switch (m_tag) {
    case eGMLVarType_Int:
    case eGMLVarType_Real: return NumberToInt(m_tag, m_payload);
    // An empty array reads as 0 and stays empty (a read does not grow it).
    case eGMLVarType_Array: return m_payload.array->empty() ? 0 : (*m_payload.array)[0]->ToInt();
    // An instance that is gone reads as no instance.
    case eGMLVarType_Instance: return InstanceIdOf(LiveInstance());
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
    case eGMLVarType_Int:
    case eGMLVarType_Real: return NumberToReal(m_tag, m_payload);
    case eGMLVarType_Array: return Index(0)->ToReal();
    case eGMLVarType_Colour: return static_cast<uint32_t>(m_payload.colour->ToPacked());
    default: return 0.0;
    }
}

bool GMLVar::ToBool()
{
    switch (m_tag) {
    case eGMLVarType_Int:
    case eGMLVarType_Real: return NumberToBool(m_tag, m_payload); // a NaN counts as true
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
    case eGMLVarType_Instance: {
        GMLObjectInstance* instance = LiveInstance();
        return instance ? GetGMLObject(InstanceObjectIndexOf(instance)) : nullptr;
    }
    case eGMLVarType_Object: return m_payload.object;
    default: return nullptr;
    }
}

GMLObjectInstance* GMLVar::ToInstance()
{
    switch (m_tag) {
    case eGMLVarType_Instance: return LiveInstance();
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
        GMLVarHandle* variable = instance ? InstanceVariable(instance, slot) : nullptr;
        return variable ? *variable : GMLVarHandle(0);
    }
    case eGMLVarType_Instance: {
        GMLObjectInstance* instance = LiveInstance();
        GMLVarHandle* variable = instance ? InstanceVariable(instance, slot) : nullptr;
        return variable ? *variable : GMLVarHandle(0);
    }
    case eGMLVarType_Object: {
        GMLVarHandle* variable = m_payload.object ? ObjectVariable(m_payload.object, slot) : nullptr;
        return variable ? *variable : GMLVarHandle(0);
    }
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

// --- assignment -----------------------------------------------------------------------------------------------

void GMLVar::BecomeInt(int32_t value)
{
    if (m_tag == eGMLVarType_String)
        Clear();
    m_tag = eGMLVarType_Int;
    m_payload.bits = 0;
    m_payload.i = value;
}

void GMLVar::BecomeReal(double value)
{
    if (m_tag == eGMLVarType_String)
        Clear();
    m_tag = eGMLVarType_Real;
    m_payload.r = value;
}

GMLVar& GMLVar::AssignString(const std::u16string& text)
{
    if (m_tag == eGMLVarType_String)
        *m_payload.string = text; // safe when text is this very string
    else if (IsNumberOrUndefined()) {
        m_tag = eGMLVarType_String;
        m_payload.string = new std::u16string(text);
    }
    return *this;
}

GMLVar& GMLVar::AssignInt(int32_t value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_String: BecomeInt(value); break;
    // Kept as the game has it: an int stored into a real keeps the real kind.
    case eGMLVarType_Real: m_payload.r = value; break;
    case eGMLVarType_Array: Index(0)->AssignInt(value); break;
    case eGMLVarType_Alarm:
        if (m_payload.alarm)
            SetAlarmCountdown(m_payload.alarm, value);
        break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::AssignReal(double value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Real:
    case eGMLVarType_String: BecomeReal(value); break;
    case eGMLVarType_Array: Index(0)->AssignReal(value); break;
    case eGMLVarType_Alarm:
        if (m_payload.alarm)
            SetAlarmCountdown(m_payload.alarm, Quelm::truncateToInt32(value));
        break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::Assign(IGMLVar& source)
{
    GMLVarType kind = source.GetType();
    if (m_tag == eGMLVarType_String && kind != eGMLVarType_String)
        Clear();
    switch (kind) {
    case eGMLVarType_Undefined: Clear(); break;
    case eGMLVarType_Int: AssignInt(source.ToInt()); break;
    case eGMLVarType_Real: AssignReal(source.ToReal()); break;
    case eGMLVarType_String: AssignString(*source.ToString()); break;
    case eGMLVarType_Instance: SetInstance(source.ToInstance()); break;
    case eGMLVarType_Object: SetObject(source.ToObject()); break;
    case eGMLVarType_Sprite:
        // An int variable takes the sprite's index (as sprite_index does); any other takes the shared reference.
        if (m_tag == eGMLVarType_Int)
            AssignInt(source.ToInt());
        else
            SetSprite(source.ToSprite());
        break;
    case eGMLVarType_VariableTable:
        // Kept as the game has it: the target gets a new empty table, the source's variables are not copied.
        if (m_tag == eGMLVarType_Undefined || m_tag == eGMLVarType_VariableTable) {
            Clear();
            m_tag = eGMLVarType_VariableTable;
            m_payload.table = new GMLVariableTable();
        }
        break;
    case eGMLVarType_Colour: SetColour(*source.ToColour()); break;
    case eGMLVarType_Room: SetRoom(source.ToRoom()); break;
    case eGMLVarType_Sound: SetSound(source.ToSound()); break;
    case eGMLVarType_Path:
        if (m_tag == eGMLVarType_Undefined || m_tag == eGMLVarType_Path) {
            GMLPath* from = source.ToPath();
            GMLPath* copy = from ? CopyPath(from) : nullptr; // before the clear: the source may be this value
            Clear();
            m_tag = eGMLVarType_Path;
            m_payload.path = copy;
        }
        break;
    case eGMLVarType_MotionGrid:
        if (m_tag == eGMLVarType_Undefined || m_tag == eGMLVarType_MotionGrid) {
            GMLMotionGrid* from = source.ToMotionGrid();
            GMLMotionGrid* copy = from ? CopyMotionGrid(from) : nullptr;
            Clear();
            m_tag = eGMLVarType_MotionGrid;
            m_payload.grid = copy;
        }
        break;
    default: break; // arrays, lists, files, surfaces and the rest are not assigned by value
    }
    return *this;
}

// --- compound arithmetic --------------------------------------------------------------------------------------
// An undefined target takes the operand's kind (zero of it for * and /); an int target stays int under an int
// operand and becomes real under a real one; a real stays real. Every other kind is left unchanged.

GMLVar& GMLVar::AddInt(int32_t value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeInt(value); break;
    case eGMLVarType_Int: m_payload.i = Quelm::wrapAdd32(m_payload.i, value); break;
    case eGMLVarType_Real: m_payload.r += value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::AddReal(double value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeReal(value); break;
    case eGMLVarType_Int: BecomeReal(m_payload.i + value); break;
    case eGMLVarType_Real: m_payload.r += value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::AddString(const std::u16string& text)
{
    if (m_tag == eGMLVarType_String)
        m_payload.string->append(text);
    return *this;
}

GMLVar& GMLVar::SubtractInt(int32_t value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeInt(Quelm::wrapNeg32(value)); break;
    case eGMLVarType_Int: m_payload.i = Quelm::wrapSub32(m_payload.i, value); break;
    case eGMLVarType_Real: m_payload.r -= value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::SubtractReal(double value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeReal(-value); break;
    case eGMLVarType_Int: BecomeReal(m_payload.i - value); break;
    case eGMLVarType_Real: m_payload.r -= value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::MultiplyInt(int32_t value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeInt(0); break;
    case eGMLVarType_Int: m_payload.i = Quelm::wrapMul32(m_payload.i, value); break;
    case eGMLVarType_Real: m_payload.r *= value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::MultiplyReal(double value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeReal(0.0); break; // 0.0 even for an infinite operand
    case eGMLVarType_Int: BecomeReal(m_payload.i * value); break;
    case eGMLVarType_Real: m_payload.r *= value; break;
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::DivideInt(int32_t value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeInt(0); break;
    case eGMLVarType_Int:
        // An int divided by 0 is left unchanged (never a trap); INT32_MIN / -1 wraps to INT32_MIN.
        if (value != 0)
            m_payload.i = Quelm::wrapDiv32(m_payload.i, value);
        break;
    case eGMLVarType_Real: m_payload.r /= value; break; // by 0: an infinity or NaN, stored
    default: break;
    }
    return *this;
}

GMLVar& GMLVar::DivideReal(double value)
{
    switch (m_tag) {
    case eGMLVarType_Undefined: BecomeReal(0.0); break;
    case eGMLVarType_Int: BecomeReal(m_payload.i / value); break;
    case eGMLVarType_Real: m_payload.r /= value; break;
    default: break;
    }
    return *this;
}

// With a value operand only an int or a real takes part (read through ToInt or ToReal), and for += a string
// operand on a string target; every other pairing leaves the target unchanged.

GMLVar& GMLVar::Add(IGMLVar& operand)
{
    switch (operand.GetType()) {
    case eGMLVarType_Int: return AddInt(operand.ToInt());
    case eGMLVarType_Real: return AddReal(operand.ToReal());
    case eGMLVarType_String:
        if (m_tag == eGMLVarType_String)
            m_payload.string->append(*operand.ToString()); // append copes with this very string
        return *this;
    default: return *this;
    }
}

GMLVar& GMLVar::Subtract(IGMLVar& operand)
{
    switch (operand.GetType()) {
    case eGMLVarType_Int: return SubtractInt(operand.ToInt());
    case eGMLVarType_Real: return SubtractReal(operand.ToReal());
    default: return *this;
    }
}

GMLVar& GMLVar::Multiply(IGMLVar& operand)
{
    switch (operand.GetType()) {
    case eGMLVarType_Int: return MultiplyInt(operand.ToInt());
    case eGMLVarType_Real: return MultiplyReal(operand.ToReal());
    default: return *this;
    }
}

GMLVar& GMLVar::Divide(IGMLVar& operand)
{
    switch (operand.GetType()) {
    case eGMLVarType_Int: return DivideInt(operand.ToInt());
    case eGMLVarType_Real: return DivideReal(operand.ToReal());
    default: return *this;
    }
}

} // namespace gml
