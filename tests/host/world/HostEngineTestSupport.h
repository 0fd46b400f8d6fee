#pragma once

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

namespace hosttest {

// The engine as the host's drawing managers need it, without a window: the rendering classes, the host's pass
// types and the cluster loader. Once per process: a second start of the rendering module would list the texture
// formats twice, and a failed one leaves none listed; so not when a gl program's window set-up started it.
inline void PrepareHostEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prepareRenderingClasses();
    InstallHostPassTypes();
    Quelm::PSerialization::PUtilitySerialization().initialize();
    if (!Quelm::PRendering::PTextureFormatBase::find("RGBA8"))
        Quelm::PRendering::PUtilityRendering().initialize();
    Quelm::PRendering::installClusterPlatformLoaderGL();
}

} // namespace hosttest
