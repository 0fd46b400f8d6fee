#include "host/shell/graphics/HostPassTypes.h"

#include <deque>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/semantics/PSceneRenderPassType.h"

namespace {

// In order of definition; each registers at the head of the list, so the list holds them in reverse.
constexpr const char* kHostPassTypeNames[] = {"QV_OpaquePassCowMask", "QV_OpaquePassNormal", "QV_BlendNormalDepth",
    "QV_BlendAdditiveDepth", "QV_BlendSubtractiveDepth", "QV_BlendNormal", "QV_BlendAdditive", "QV_BlendSubtractive",
    "QV_CowMaskBlendNormalDepth", "QV_CowMaskBlendAdditiveDepth", "QV_CowMaskBlendSubtractiveDepth",
    "QV_CowMaskBlendNormal", "QV_CowMaskBlendAdditive", "QV_CowMaskBlendSubtractive", "QV_TextureAtlas",
    "QV_BackgroundTiles"};

} // namespace

void InstallHostPassTypes()
{
    Quelm::installRegistration(Quelm::kHostPassTypeRegistration, [] {
        // Kept for the program's life, as static pass types are; a deque never moves a registered value.
        static std::deque<Quelm::PRendering::PSceneRenderPassType> s_types;
        if (!s_types.empty())
            return;
        for (const char* name : kHostPassTypeNames)
            s_types.emplace_back(name, 0);
    });
}
