#include "engine/core/PStaticRegistrations.h"

#include "engine/core/PClassDescriptorTemplates.h"

namespace Quelm {

namespace {

// One line per registration, in the order that fixes class indices. Groups of later subsystems are inserted at
// their place in the sequence.
const PRegistrationStep kStaticRegistrations[] = {
    [] { registerClass<PClassDescriptor>("PClassDescriptor"); },
    [] { PClassDescriptorBase::getInstance(); },
};

} // namespace

std::span<const PRegistrationStep> getStaticRegistrations() { return kStaticRegistrations; }

void runStaticRegistrations()
{
    static bool done = false;
    if (!done) {
        done = true;
        runRegistrations(getStaticRegistrations());
    }
}

} // namespace Quelm
