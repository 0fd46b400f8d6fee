#pragma once

#include <span>

#include "engine/core/PRegistrationList.h"

namespace Quelm {

// The engine's start-up registrations, in their fixed order. Runs once, before anything asks for a descriptor.
std::span<const PRegistrationStep> getStaticRegistrations();
void runStaticRegistrations();

} // namespace Quelm
