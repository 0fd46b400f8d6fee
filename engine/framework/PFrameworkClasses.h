#pragma once

#include "engine/core/base/PResult.h"

namespace Quelm::PFramework {

// Installs the registrations of the framework's 27 classes (the application, its viewport, the input sources,
// the input action and the input mapper) at their places in the engine's registration list. Call it before the
// list runs (runStaticRegistrations).
void installFrameworkClasses();

// Completes the members and script methods of the application, the input mapper, the input source and its key,
// pad-button, pad-axis, mouse-button and mouse-delta kinds, and the input action, in that order. 21 when their
// registrations were not installed before the list ran.
PResult registerFrameworkClassMembers();

} // namespace Quelm::PFramework
