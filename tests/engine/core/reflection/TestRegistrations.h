#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PRegistrationList.h"

// A test program's own classes join after the engine's start-up registrations. Class indices follow the order of
// registration and a class is registered once, so each list of steps (with `first`, when given, just before it)
// runs once per process however many suites ask for it. True when this call ran them.
inline bool registerTestClasses(std::span<const Quelm::PRegistrationStep> steps,
                                Quelm::PRegistrationStep first = nullptr)
{
    Quelm::runStaticRegistrations();
    static std::vector<const Quelm::PRegistrationStep*> done;
    if (std::find(done.begin(), done.end(), steps.data()) != done.end())
        return false;
    done.push_back(steps.data());
    if (first)
        first();
    Quelm::runRegistrations(steps);
    return true;
}
