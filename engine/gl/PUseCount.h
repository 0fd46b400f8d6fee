#pragma once

#include <atomic>
#include <cstdint>

// Use counts of GL resources that queued draws still reference: int32 fields of reflected records (texture slots,
// data-block slots, scene-wide parameter blocks), raised by the recording thread and lowered by the render thread.
// Both sides change them only through `addUse`, one atomic add; writers wait through `waitUntilUnused`.
//
// Nothing the render thread may still read is freed before the commands recorded against it have run. What a
// recorded command points at, and how it lives until then:
// - Counted, so that its release, rewrite or destruction waits for exactly its commands: vertex and index data
//   blocks (the draws' stream records and index slot, creations, uploads), texture slots (the texture records of
//   the material and light buffers), scene-wide parameter blocks. The bytes an upload reads go after the block's
//   release: a text mesh's own, and the frame scratch, which goes after the drawers.
// - Copied where recorded, so that nothing of the source is read later: material parameter buffers (the copy views
//   the effect variant's definitions), render-target bindings, instance and light values. Cameras, mesh
//   instances, meshes and material sets are read only while recording.
// - Waited for by its owner until the commands recorded before have run (waitUntilRecordedCommandsRan): a host
//   drawer's sampler (EffectMeshDrawer, once it has drawn: the sprite, surface, shape, text, icon and splash,
//   background and tile-layer drawers), and the surfaces' render targets and textures (SurfaceManager). The game
//   image's target goes after the framework's last submit and flush.
// - Kept by its cluster: shaders, passes, effect variants, a material's sampler, shadow casters, dynamic meshes.
//   The effect clusters stay loaded until the cluster manager goes, after the drawers; a texture cluster that is
//   unloaded holds its textures' counts. A sprite collection's sampler goes after the collection has released its
//   instance block, which its draws count.

namespace Quelm::PRendering {

inline void addUse(int32_t& count, int32_t delta)
{
    std::atomic_ref<int32_t>(count).fetch_add(delta, std::memory_order_acq_rel);
}

inline int32_t readUseCount(int32_t& count) { return std::atomic_ref<int32_t>(count).load(std::memory_order_acquire); }

// The one wait of every writer: sleeps 1 ms at a time, without a time limit, while the count is above 0. When the
// calling thread's renderer holds commands not yet submitted, they are submitted first: the draws the writer
// waits for may be among them.
void waitUntilUnused(int32_t& count);

// The calling thread's renderer: submit(owner) hands its unsubmitted commands to the render thread. Null
// forgets it (only when owner is the one set).
using PPendingCommandsSubmit = void (*)(void* owner);
void setPendingCommandsSubmitter(PPendingCommandsSubmit submit, void* owner);

// The wait of an owner that frees what recorded commands point at without a count: submits the calling thread's
// unsubmitted commands, then returns once the render thread has run everything queued before (at once when it is
// not running: a submit then runs the commands on the calling thread). Commands another thread recorded and has
// not submitted are not waited for. Never under the render-context lock while the render thread runs, which takes
// that lock to run what is waited for: such a call ends the program with a message rather than hang.
void waitUntilRecordedCommandsRan();

} // namespace Quelm::PRendering
