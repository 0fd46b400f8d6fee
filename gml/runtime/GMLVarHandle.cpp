#include "gml/runtime/GMLVarHandle.h"

namespace gml {

void GMLVarHandle::GiveBody() const
{
    GMLVar value = GMLVar::Adopt(CarriedKind(), CarriedPayload());
    ForgetCarried();
    m_count = NewRefCountCell();
    *m_count = 1;
    m_body = new (NewVarBodyCell()) GMLVar(std::move(value));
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

void GMLVarHandle::DropCarried()
{
    if (CarriedKind() == eGMLVarType_String)
        delete CarriedPayload().string;
    ForgetCarried();
}

void GMLVarHandle::AssignCarried(GMLVarHandle& result)
{
    GMLVarType kind = result.CarriedKind();
    GMLVar::Payload payload = result.CarriedPayload();
    if (kind != eGMLVarType_String) {
        if (AssignNumberInPlace(kind, payload))
            return;
    } else if (GMLVar* target = TaggedTarget()) {
        // What AssignString does, with the result's record handed over instead of copied.
        GMLVarType was = target->StoredKind();
        if (was == eGMLVarType_String) {
            result.Carry(eGMLVarType_String, GMLVar::Payload{.string = target->ExchangeString(payload.string)});
            return; // the result now holds the old text and frees it
        }
        if (was == eGMLVarType_Undefined || was == eGMLVarType_Int || was == eGMLVarType_Real) {
            target->AdoptString(payload.string);
            result.ForgetCarried();
            return;
        }
    }
    // Every other pairing: Assign from a value on the stack, which takes no cell.
    GMLVar value = GMLVar::Adopt(kind, payload);
    result.ForgetCarried();
    Body()->Assign(value);
}

} // namespace gml
