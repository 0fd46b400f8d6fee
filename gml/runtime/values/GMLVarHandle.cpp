#include "gml/runtime/values/GMLVarHandle.h"

#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

void GMLVarHandle::GiveBody() const
{
    GMLVar value = GMLVar::Adopt(CarriedKind(), CarriedPayload());
    ForgetCarried();
    m_count = NewRefCountCell();
    *m_count = 1;
    m_body = new (NewVarBodyCell()) GMLVar(std::move(value));
}

void GMLVarHandle::MoveOutOfPlace() const
{
    IGMLVar* body = m_body;
    m_count = InPlaceValueToCells(body);
    m_body = body;
}

void GMLVarHandle::TakeBack(GMLVar&& value) const
{
    GMLVarType kind = value.StoredKind();
    if (kind == eGMLVarType_Int || kind == eGMLVarType_Real || kind == eGMLVarType_String) {
        Carry(kind, value.Detach());
        return;
    }
    m_count = NewRefCountCell();
    *m_count = 1;
    m_body = new (NewVarBodyCell()) GMLVar(std::move(value));
}

void GMLVarHandle::DestroyWords(int32_t* count, IGMLVar* body)
{
    if (body) {
        // A number or undefined value owns nothing, and its cell goes back without the destructor's call.
        GMLVarType kind = body->StoredKind();
        if (kind != eGMLVarType_Int && kind != eGMLVarType_Real && kind != eGMLVarType_Undefined)
            body->~IGMLVar();
        g_varBodyPool->Free(body);
    }
    g_refCountPool->Free(count);
}

void GMLVarHandle::AssignFrom(const GMLVarHandle& other)
{
    GMLVarType kind = other.NumberKind(); // carried and read-through numbers too
    if (kind == eGMLVarType_Int && AssignIntInPlace(other.PeekedInt()))
        return;
    if (kind == eGMLVarType_Real && AssignRealInPlace(other.PeekedReal()))
        return;
    IGMLVar* source = other.Body();
    IGMLVar* target = Body();
    if (target != source)
        target->Assign(*source);
}

bool GMLVarHandle::AssignResult(int32_t* count, IGMLVar* body)
{
    GMLVarHandle result(Words{count, body}); // looked at, never owned: its words are taken back before it ends
    bool tookRecord = false;
    if (!result.IsCarried()) {
        AssignFromBody(body);
    } else {
        GMLVarType kind = result.CarriedKind();
        GMLVar::Payload payload = result.CarriedPayload();
        if (kind != eGMLVarType_Int || !AssignIntInPlace(payload.i)) {
            AssignCarried(kind, payload);
            tookRecord = kind == eGMLVarType_String;
        }
    }
    result.TakeWords();
    return tookRecord;
}

void GMLVarHandle::AssignFromBody(IGMLVar* source)
{
    GMLVarType kind = source->StoredKind();
    if (kind == eGMLVarType_Int && AssignIntInPlace(static_cast<GMLVar*>(source)->IntPayload()))
        return;
    if (kind == eGMLVarType_Real && AssignRealInPlace(static_cast<GMLVar*>(source)->RealPayload()))
        return;
    IGMLVar* target = Body();
    if (target != source)
        target->Assign(*source);
}

void GMLVarHandle::AssignCarried(GMLVarType kind, GMLVar::Payload payload)
{
    if (kind == eGMLVarType_String) {
        if (GMLVar* target = TaggedTarget()) {
            // What AssignString does, with the result's record handed over instead of copied.
            GMLVarType was = target->StoredKind();
            if (was == eGMLVarType_String) {
                FreeTextRecord(target->ExchangeString(payload.string));
                return;
            }
            if (was == eGMLVarType_Undefined || was == eGMLVarType_Int || was == eGMLVarType_Real) {
                target->AdoptString(payload.string);
                return;
            }
        }
    }
    // Every other pairing: Assign from a value on the stack, which takes no cell.
    GMLVar value = GMLVar::Adopt(kind, payload);
    Body()->Assign(value);
}

namespace {

// Records longer than this go back to the heap rather than being kept for the next result.
constexpr size_t kSpareTextMaxLength = 256;

// The record kept back on this thread; the thread's end deletes it.
struct SpareText {
    std::u16string* record = nullptr;
    ~SpareText() { delete record; }
};
thread_local SpareText t_spareText;

} // namespace

std::u16string* GMLVarHandle::NewTextRecord()
{
    std::u16string* text = t_spareText.record;
    if (!text)
        return new std::u16string();
    t_spareText.record = nullptr;
    text->clear();
    return text;
}

void GMLVarHandle::FreeTextRecord(std::u16string* text)
{
    if (!text)
        return;
    if (!t_spareText.record && text->capacity() <= kSpareTextMaxLength) {
        t_spareText.record = text;
        return;
    }
    delete text;
}

} // namespace gml
