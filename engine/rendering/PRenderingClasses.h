#pragma once

namespace Quelm::PRendering {

// Installs the registrations of the texture, sampler, data-block, mesh, mesh-segment, material and shader classes
// (their GL halves included) at their places in the engine's registration list, and their completion at engine start.
// Call it before the list runs (runStaticRegistrations).
void installRenderingClasses();

} // namespace Quelm::PRendering
