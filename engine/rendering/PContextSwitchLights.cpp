#include "engine/rendering/PContextSwitchLights.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PRendering {

namespace {

[[noreturn]] void notBuiltYet(const char* name)
{
    ttyPrintf(PTTY_FATAL, "%s is not built yet\n", name);
    std::abort();
}

} // namespace

PResult PContextSwitchLights::getPossibleValues(const PEffect*, PArray<PArray<uint32_t>>&)
{
    notBuiltYet("PContextSwitchLights::getPossibleValues");
}

PResult PContextSwitchLights::writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*, uint32_t**,
                                       PMeshSegmentContext*, const PMeshDrawRecord*)
{
    notBuiltYet("PContextSwitchLights::writeKey");
}

PResult PContextSwitchLights::getDefines(const uint32_t**, PArray<PString>&)
{
    notBuiltYet("PContextSwitchLights::getDefines");
}

} // namespace Quelm::PRendering
