// The saved form of a tagged value: a uint32 kind, then the kind's payload, little-endian.
#include <unordered_map>

#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

void writeString(const std::u16string& text, GMLSaveWriter& out)
{
    out.WriteInt32(int32_t(text.size()));
    if (text.empty())
        return;
    for (char16_t unit : text)
        out.WriteUInt16(uint16_t(unit));
    out.WriteUInt16(0);
}

std::u16string readString(GMLSaveReader& in)
{
    int32_t length = in.ReadInt32();
    std::u16string text;
    if (length <= 0)
        return text;
    // The text and its terminating zero; checked against what the stream holds before anything is reserved.
    if (size_t(length) + 1 > in.GetRemaining() / 2) {
        in.Fail("a string is longer than the stream");
        return text;
    }
    text.reserve(size_t(length));
    bool ended = false;
    for (int32_t i = 0; i <= length; ++i) {
        char16_t unit = char16_t(in.ReadUInt16());
        if (unit == 0)
            ended = true;
        if (!ended && i < length)
            text.push_back(unit);
    }
    return text;
}

// A count of elements that each take at least four bytes; a larger one than the stream can hold is damage.
int32_t readCount(GMLSaveReader& in)
{
    int32_t count = in.ReadInt32();
    if (count > 0 && size_t(count) > in.GetRemaining() / 4) {
        in.Fail("an element count is larger than the stream");
        return 0;
    }
    return count;
}

// Values never free a sound record, so a saved sound reads back as the one record of its index, kept for the
// process like the sprite and room tables; a new record per read would be lost with every load.
GMLResourceRef* soundRecord(int32_t index)
{
    static auto* s_sounds = new std::unordered_map<int32_t, GMLResourceRef*>();
    GMLResourceRef*& ref = (*s_sounds)[index];
    if (!ref)
        ref = new GMLResourceRef(index);
    return ref;
}

} // namespace

void GMLVar::Serialise(GMLSaveWriter& out)
{
    // An instance value whose instance is gone is saved as nothing.
    if (m_tag == eGMLVarType_Instance && !LiveInstance()) {
        out.WriteUInt32(eGMLVarType_Undefined);
        return;
    }
    out.WriteUInt32(m_tag);
    switch (m_tag) {
    case eGMLVarType_Int: out.WriteInt32(m_payload.i); break;
    case eGMLVarType_Real: out.WriteReal(m_payload.r); break;
    case eGMLVarType_String: writeString(*m_payload.string, out); break;
    case eGMLVarType_Array:
        out.WriteInt32(int32_t(m_payload.array->size()));
        for (GMLVarHandle& element : *m_payload.array)
            element->Serialise(out);
        break;
    case eGMLVarType_Instance: WriteSavedInstance(m_payload.instance, out); break;
    case eGMLVarType_Object: out.WriteInt32(ObjectIndexOf(m_payload.object)); break;
    case eGMLVarType_Sprite: out.WriteInt32(m_payload.sprite ? m_payload.sprite->GetIndex() : -1); break;
    case eGMLVarType_VariableTable:
        for (int32_t i = 0; i < GMLVariableTable::kSize; ++i) {
            GMLVarHandle& handle = m_payload.table->m_handles[i];
            if (handle.GetType() == eGMLVarType_Undefined)
                continue;
            out.WriteInt32(i);
            handle->Serialise(out);
        }
        out.WriteUInt32(kSaveEndMarker);
        break;
    case eGMLVarType_Colour:
        out.WriteReal(m_payload.colour->GetRed());
        out.WriteReal(m_payload.colour->GetGreen());
        out.WriteReal(m_payload.colour->GetBlue());
        break;
    case eGMLVarType_Room:
    case eGMLVarType_TextFile:
    case eGMLVarType_Sound:
    case eGMLVarType_Font: out.WriteInt32(m_payload.ref ? m_payload.ref->GetIndex() : -1); break;
    case eGMLVarType_List:
        out.WriteInt32(int32_t(m_payload.list->size()));
        for (GMLVarHandle& element : *m_payload.list)
            element->Serialise(out);
        break;
    case eGMLVarType_Path:
        out.WriteUInt8(m_payload.path ? 1 : 0);
        if (m_payload.path)
            SerialisePath(m_payload.path, out);
        break;
    case eGMLVarType_MotionGrid: SerialiseMotionGrid(m_payload.grid, out); break;
    case eGMLVarType_Surface: {
        int32_t id = m_payload.ref ? m_payload.ref->GetIndex() : -1;
        out.WriteInt32(id == -1 ? 0 : 1);
        if (id != -1) {
            out.WriteInt32(HostGetSurfaceWidth(id));
            out.WriteInt32(HostGetSurfaceHeight(id));
        }
        break;
    }
    case eGMLVarType_IntPair:
        out.WriteInt32(m_payload.intPair->second);
        out.WriteInt32(m_payload.intPair->first);
        break;
    case eGMLVarType_AlarmArray: SerialiseAlarmArray(m_payload.alarms, out); break;
    default: break; // undefined, opaque and alarm carry nothing
    }
}

void GMLVar::Deserialise(GMLSaveReader& in)
{
    // An alarm array is read in place: it is the instance's own.
    GMLAlarmArray* own = m_tag == eGMLVarType_AlarmArray ? m_payload.alarms : nullptr;
    uint32_t tag = in.ReadUInt32();
    if (in.Failed())
        return;
    if (tag >= kGMLVarTypeCount) {
        in.Fail("a value of unknown kind");
        return;
    }
    if (!in.Enter())
        return;
    // Read into a fresh value and take it only when the whole of it came: a damaged stream leaves this value
    // as it was, and what was read is freed with the fresh value.
    GMLVar fresh;
    fresh.ReadPayload(tag, own, in);
    in.Leave();
    if (in.Failed())
        return;
    // The array read into stays this value's: detached first, so the clear does not free it.
    if (own && fresh.m_tag == eGMLVarType_AlarmArray && fresh.m_payload.alarms == own) {
        m_tag = eGMLVarType_Undefined;
        m_payload.bits = 0;
    }
    Clear();
    m_tag = fresh.m_tag;
    m_serial = fresh.m_serial;
    m_payload = fresh.m_payload;
    fresh.m_tag = eGMLVarType_Undefined;
    fresh.m_serial = 0;
    fresh.m_payload.bits = 0;
}

void GMLVar::ReadPayload(uint32_t tag, GMLAlarmArray* own, GMLSaveReader& in)
{
    switch (tag) {
    case eGMLVarType_Undefined: break;
    case eGMLVarType_Int: BecomeInt(in.ReadInt32()); break;
    case eGMLVarType_Real: BecomeReal(in.ReadReal()); break;
    case eGMLVarType_String: {
        std::u16string text = readString(in);
        m_tag = eGMLVarType_String;
        m_payload.string = new std::u16string(std::move(text));
        break;
    }
    case eGMLVarType_Array: {
        int32_t count = readCount(in);
        m_tag = eGMLVarType_Array;
        m_payload.array = new GMLArray();
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            m_payload.array->emplace_back();
            m_payload.array->back()->Deserialise(in);
        }
        break;
    }
    case eGMLVarType_Instance: {
        GMLObjectInstance* instance = ReadSavedInstance(in);
        if (instance)
            SetInstanceValue(instance);
        break;
    }
    case eGMLVarType_Object: {
        int32_t index = in.ReadInt32();
        GMLObject* object = GetGMLObject(index);
        if (!object && !in.Failed())
            in.Fail("an object value names no object type");
        else if (object)
            SetObject(object);
        break;
    }
    case eGMLVarType_Sprite: {
        int32_t index = in.ReadInt32();
        SetSprite(index >= 0 && index < kSharedSpriteCount ? HostGetSpriteRef(index) : new GMLSpriteRef(index));
        break;
    }
    case eGMLVarType_VariableTable: {
        m_tag = eGMLVarType_VariableTable;
        m_payload.table = new GMLVariableTable();
        for (;;) {
            uint32_t entry = in.ReadUInt32();
            if (in.Failed() || entry == kSaveEndMarker)
                break;
            if (entry >= uint32_t(GMLVariableTable::kSize)) {
                in.Fail("a variable table names a slot outside 0 to 784");
                break;
            }
            m_payload.table->m_handles[entry]->Deserialise(in);
        }
        break;
    }
    case eGMLVarType_Colour: {
        double red = in.ReadReal();
        double green = in.ReadReal();
        double blue = in.ReadReal();
        m_tag = eGMLVarType_Colour;
        m_payload.colour = new GMLColour(red, green, blue);
        break;
    }
    case eGMLVarType_Room: SetRoom(HostGetRoomRef(in.ReadInt32())); break;
    case eGMLVarType_TextFile: SetTextFile(new GMLResourceRef(in.ReadInt32())); break;
    case eGMLVarType_Sound: {
        int32_t index = in.ReadInt32();
        if (!in.Failed())
            SetSound(soundRecord(index));
        break;
    }
    case eGMLVarType_Font: SetFont(new GMLResourceRef(in.ReadInt32())); break;
    case eGMLVarType_List: {
        int32_t count = readCount(in);
        m_tag = eGMLVarType_List;
        m_payload.list = new GMLList();
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            m_payload.list->emplace_back();
            m_payload.list->back()->Deserialise(in);
        }
        break;
    }
    case eGMLVarType_Path: {
        uint8_t flag = in.ReadUInt8();
        m_tag = eGMLVarType_Path;
        m_payload.path = flag && !in.Failed() ? DeserialisePath(in) : nullptr;
        break;
    }
    case eGMLVarType_MotionGrid:
        m_tag = eGMLVarType_MotionGrid;
        m_payload.grid = DeserialiseMotionGrid(in);
        break;
    case eGMLVarType_Surface: {
        int32_t id = -1;
        if (in.ReadInt32() != 0) {
            int32_t width = in.ReadInt32();
            int32_t height = in.ReadInt32();
            if (!in.Failed() && (width < 0 || height < 0))
                in.Fail("a surface of negative size");
            if (in.Failed())
                break;
            id = HostCreateSurface(width, height);
        }
        SetSurface(new GMLResourceRef(id));
        break;
    }
    case eGMLVarType_IntPair: {
        auto* pair = new GMLIntPair();
        pair->second = in.ReadInt32();
        pair->first = in.ReadInt32();
        SetIntPair(pair);
        break;
    }
    case eGMLVarType_AlarmArray: {
        // A value read on its own gets an array without owner.
        GMLAlarmArray* alarms = own ? own : NewAlarmArray(-1);
        m_tag = eGMLVarType_AlarmArray;
        m_payload.alarms = alarms;
        DeserialiseAlarmArray(alarms, in);
        if (in.Failed() && !own)
            DeleteAlarmArray(alarms);
        else if (!own)
            NoteStandaloneAlarmArray(alarms); // the value's own from now on
        break;
    }
    default: m_tag = GMLVarType(tag); break; // opaque and alarm carry nothing
    }
}

} // namespace gml
