#pragma once

#include <span>

#include "engine/core/reflection/PRegistrationList.h"

namespace Quelm {

class PClassDescriptor;

// The engine's start-up registrations, in their fixed order. Runs once, before anything asks for a descriptor.
std::span<const PRegistrationStep> getStaticRegistrations();
void runStaticRegistrations();

// Every class descriptor the registrations built, real or placeholder, in the order of their class indices.
std::span<PClassDescriptor* const> getStaticClasses();

// Registrations that belong to libraries above this one (the GL back end's, the rendering and the framework
// classes, the framework's input semantic values): the library installs its step under the line's name before
// the list runs, and the list runs it at its place, so class indices do not depend on which libraries a program
// links. A class line without an installed step registers the class's placeholder; another line without one does
// nothing. The completion, when given, runs at engine start where the back end's classes join (members,
// methods, namespace membership), in installation order. Installing a name again replaces its steps.
void installRegistration(const char* name, PRegistrationStep registration, PRegistrationStep completion = nullptr);
// The completions of the installed registrations, in installation order (engine start).
void completeInstalledRegistrations();

// The name under which the framework installs the input semantic values.
inline constexpr const char* kInputSemanticRegistration = "PInputSemantics";
// The name under which the renderer installs the five built-in context switches.
inline constexpr const char* kContextSwitchRegistration = "PContextSwitches";
// The name under which the game host installs its scene render pass types, which register before the engine's.
inline constexpr const char* kHostPassTypeRegistration = "PHostSceneRenderPassTypes";
// The names under which the geometry library installs its two modules.
inline constexpr const char* kLODModuleRegistration = "PUtilityLOD";
inline constexpr const char* kDynamicGeometryModuleRegistration = "PUtilityDynamicGeometry";
// The name under which the rendering library installs the sprite module.
inline constexpr const char* kSpriteModuleRegistration = "PUtilitySprite";

} // namespace Quelm
