#pragma once

#include <span>

#include "engine/core/PRegistrationList.h"

namespace Quelm {

class PClassDescriptor;

// The engine's start-up registrations, in their fixed order. Runs once, before anything asks for a descriptor.
std::span<const PRegistrationStep> getStaticRegistrations();
void runStaticRegistrations();

// Every class descriptor the registrations built, real or placeholder, in the order of their class indices.
std::span<PClassDescriptor* const> getStaticClasses();

// The input semantic values belong to the framework, above this library: the program entry installs their
// registration before the list runs, and it runs at its place in the list. Programs without the framework
// have no input semantics.
void setInputSemanticRegistration(PRegistrationStep step);

} // namespace Quelm
