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
    // SurfaceManager::GetSurfaceWidth / GetSurfaceHeight: 0 for a slot without a surface.
    int32_t (*surfaceWidth)(int32_t surface) = nullptr;
    int32_t (*surfaceHeight)(int32_t surface) = nullptr;
    // SurfaceManager::DrawSurfaceAt / DrawSurfaceScaled: the surface with its top-left corner at GML (x, y), at
    // its size or scaled, tinted by colour (r, g, b, a, each 0 to 1); never rotated.
    void (*drawSurface)(int32_t surface, float x, float y) = nullptr;
    void (*drawSurfaceExt)(int32_t surface, float x, float y, float xscale, float yscale,
                           const float colour[4]) = nullptr;
    // SurfaceManager::CreateSpriteFromSurface: a new width x height dynamic sprite holding the surface's pixels
    // from its first one (only the overlap when the sprite is larger); -1, copying nothing, when no dynamic-sprite
    // slot is free.
    int32_t (*spriteFromSurface)(int32_t surface, int32_t width, int32_t height, int32_t flag) = nullptr;
    // SurfaceManager::SaveScreen: a new width x height dynamic sprite registered under the name (the one it
    // replaces queued for removal) holding the current target's image; -1, capturing nothing, without a slot.
    int32_t (*saveScreen)(const char* name, int32_t width, int32_t height) = nullptr;
};

// The installed hooks; assign members directly.
GMLSurfaceHooks& SurfaceHooks();

} // namespace gml
