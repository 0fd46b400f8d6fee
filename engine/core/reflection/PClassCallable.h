#pragma once

#include "engine/core/reflection/PCaller.h"
#include "engine/core/reflection/PClassMember.h"

namespace Quelm {

// A script-callable method or function of a class: its member record and the caller that knows the bound
// function. Records of compiled classes are statics; records made at run time own their name (flag 0x1).
class PClassCallable : public PClassMember {
public:
    using PClassMember::PClassMember;
    PCaller* getCaller() const { return m_caller; }

    PCaller* m_caller = nullptr;
};

// Links the record at the end of the list unless `existing` already carries its name, then stores the caller.
void linkCallable(PSimpleDoubleList<PClassMember>& list, PClassMember* existing, PClassCallable& record,
                  PCaller& caller);

} // namespace Quelm
