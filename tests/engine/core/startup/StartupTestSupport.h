#pragma once

#include <deque>

#include "engine/core/PEngine.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/core/PStaticRegistrations.h"

// The worker pool is chosen once per process, so every test of this program starts the engine with the same
// worker count, whichever test runs first.
inline constexpr uint32_t kTestWorkers = 2;

// The game host's sixteen scene render pass types, in its order of definition; they register before the engine's.
inline constexpr const char* kHostPassTypeNames[] = {
    "QV_OpaquePassCowMask", "QV_OpaquePassNormal", "QV_BlendNormalDepth", "QV_BlendAdditiveDepth",
    "QV_BlendSubtractiveDepth", "QV_BlendNormal", "QV_BlendAdditive", "QV_BlendSubtractive",
    "QV_CowMaskBlendNormalDepth", "QV_CowMaskBlendAdditiveDepth", "QV_CowMaskBlendSubtractiveDepth",
    "QV_CowMaskBlendNormal", "QV_CowMaskBlendAdditive", "QV_CowMaskBlendSubtractive", "QV_TextureAtlas",
    "QV_BackgroundTiles"};

inline void prepareEngine()
{
    Quelm::setWorkerThreadCount(kTestWorkers);
    Quelm::installRegistration(Quelm::kHostPassTypeRegistration, [] {
        static std::deque<Quelm::PRendering::PSceneRenderPassType> s_hostTypes;
        for (const char* name : kHostPassTypeNames)
            s_hostTypes.emplace_back(name, 0);
    });
    Quelm::runStaticRegistrations();
}
