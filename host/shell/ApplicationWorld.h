#pragma once

// The world's drawing (sprites, surfaces, shapes, text) as the application owns it without knowing its type: the
// program's entry gives the application a maker for it, which initApplication runs once the cluster manager and
// the frame scratch exist. The application destroys it in exitApplication, before the cluster manager.
class ApplicationWorld {
public:
    virtual ~ApplicationWorld() = default;

    // initApplication's part: prints "Initializing SurfaceManager" and makes the surfaces.
    virtual void CreateSurfaceManager() = 0;
    // The frame's start for the sprites: the batch's pool half and texture binding reset.
    virtual void ResetSpriteFrame() = 0;
    // The queued dynamic-sprite removals.
    virtual void ProcessSpriteRemovals() = 0;
};
