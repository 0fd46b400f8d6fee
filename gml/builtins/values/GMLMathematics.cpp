#include "gml/builtins/values/GMLMathematics.h"

namespace gml {

namespace {

// The shared undefined argument lives outside the pools: its count starts one above the handle's own share, so
// the handle's release at exit never reaches 0 and never hands the body to a pool.
GMLVar s_unusedArgumentBody;
int32_t s_unusedArgumentCount = 2;

} // namespace

const GMLVarHandle g_unusedArgument = GMLVarHandle::FromWords({&s_unusedArgumentCount, &s_unusedArgumentBody});

double max(const GMLVarHandle& a, const GMLVarHandle& b)
{
    double x = a.ToReal();
    double y = b.ToReal();
    return x > y ? x : y;
}

double min(const GMLVarHandle& a, const GMLVarHandle& b)
{
    double x = a.ToReal();
    double y = b.ToReal();
    return x < y ? x : y;
}

GMLVarHandle random_value(const GMLVarHandle& x)
{
    switch (x.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Real: return GMLVarHandle::CarryingReal(random_real(x.ToReal()));
    default: return GMLVarHandle::CarryingInt(0);
    }
}

const GMLVarHandle& choose(const GMLVarHandle& a0, const GMLVarHandle& a1, const GMLVarHandle& a2,
                           const GMLVarHandle& a3, const GMLVarHandle& a4, const GMLVarHandle& a5,
                           const GMLVarHandle& a6, const GMLVarHandle& a7, const GMLVarHandle& a8,
                           const GMLVarHandle& a9, const GMLVarHandle& a10, const GMLVarHandle& a11,
                           const GMLVarHandle& a12, const GMLVarHandle& a13, const GMLVarHandle& a14,
                           const GMLVarHandle& a15)
{
    const GMLVarHandle* arguments[16] = {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7,
                                         &a8, &a9, &a10, &a11, &a12, &a13, &a14, &a15};
    // a0 counts without being looked at; the first undefined argument after it ends the candidates.
    int32_t count = 1;
    while (count < 16 && arguments[count]->GetType() != eGMLVarType_Undefined)
        ++count;
    int32_t index = Quelm::truncateToInt32(random_real(double(count)));
    return *arguments[index];
}

} // namespace gml
