#pragma once

namespace Quelm::PRendering {

// Installs the registrations of the texture, sampler, data-block, mesh, mesh-segment, material, shader and effect
// classes (their GL halves included) and of the built-in context switches at their places in the engine's
// registration list, and the classes' completion at engine start.
// Call it before the list runs (runStaticRegistrations).
void installRenderingClasses();

} // namespace Quelm::PRendering
