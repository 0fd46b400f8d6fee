#pragma once

#include <span>

namespace Quelm {

// One step of the start-up registrations: builds one class descriptor, links one module or registers one value.
using PRegistrationStep = void (*)();

// Runs the steps in list order. The order of a list is the order of class indices and value lists, so it is
// written out in one place rather than left to the order of static constructors across files.
inline void runRegistrations(std::span<const PRegistrationStep> steps)
{
    for (PRegistrationStep step : steps)
        step();
}

} // namespace Quelm
