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

std::u16string* GMLVarHandle::AssignCarried(GMLVarType kind, GMLVar::Payload payload)
{
    if (kind == eGMLVarType_String) {
        if (GMLVar* target = TaggedTarget()) {
            // What AssignString does, with the result's record handed over instead of copied.
            GMLVarType was = target->StoredKind();
            if (was == eGMLVarType_String)
                return target->ExchangeString(payload.string);
            if (was == eGMLVarType_Undefined || was == eGMLVarType_Int || was == eGMLVarType_Real) {
                target->AdoptString(payload.string);
                return nullptr;
            }
        }
    }
    // Every other pairing: Assign from a value on the stack, which takes no cell.
    GMLVar value = GMLVar::Adopt(kind, payload);
    Body()->Assign(value);
    return nullptr;
}

} // namespace gml
