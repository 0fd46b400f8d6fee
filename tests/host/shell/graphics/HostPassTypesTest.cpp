#include <gtest/gtest.h>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "host/shell/graphics/HostPassTypes.h"

using Quelm::PRendering::PSceneRenderPassType;

// The program's own install: the engine's registrations then hold the host's types as static ones, the first
// defined at the far end of the list (it numbers last) and the last defined right after the engine's types.
TEST(HostPassTypes, RegisterAheadOfTheEngineTypesAsStaticTypes)
{
    InstallHostPassTypes();
    Quelm::runStaticRegistrations();
    for (const char* name : {"QV_OpaquePassCowMask", "QV_BlendNormal", "QV_TextureAtlas", "QV_BackgroundTiles"}) {
        SCOPED_TRACE(name);
        const PSceneRenderPassType* type = PSceneRenderPassType::find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->m_isDynamic, 0);
    }
    EXPECT_NE(PSceneRenderPassType::find("Opaque"), nullptr);
    EXPECT_EQ(PSceneRenderPassType::find("qv_blendnormal"), nullptr) << "exact names";
}
