#pragma once

#include <cstdint>

namespace gml {

// What the surface built-ins reach of the host's surface manager, which fills these in when it starts. Without a
// surface manager no surface can be made: a new surface holds -1, none exists, and targets do not change.
struct GMLSurfaceHooks {
    // SurfaceManager::CreateSurface: a slot 0..31 (a queued one of the same size revived, else the first free
    // one), cleared; -1 when none can be had.
    int32_t (*createSurface)(int32_t width, int32_t height) = nullptr;
    // SurfaceManager::QueueRemoveSurface: the slot goes two frames later unless a create of its size revives it.
    void (*queueRemoveSurface)(int32_t surface) = nullptr;
    // SurfaceManager::SurfaceExists: the slot is in use (one queued for removal still is).
    bool (*surfaceExists)(int32_t surface) = nullptr;
    // SurfaceManager::SetTarget / ResetTarget: drawing goes into the surface until the reset.
    void (*setTarget)(int32_t surface) = nullptr;
    void (*resetTarget)() = nullptr;
};

// The installed hooks; assign members directly.
GMLSurfaceHooks& SurfaceHooks();

} // namespace gml
