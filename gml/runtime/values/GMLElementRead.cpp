#include "gml/runtime/values/GMLElementRead.h"

namespace gml {

GMLVarHandle* GMLElementRead::HoldOwn(GMLVarHandle&& own)
{
    if (own.IsCarried())
        own.GiveBody(); // the reads look at the body straight away
    return new GMLVarHandle(std::move(own));
}

void GMLElementRead::DropOwn(GMLVarHandle* own)
{
    delete own;
}

} // namespace gml
