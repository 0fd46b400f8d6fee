#pragma once

#include "engine/core/PEngineModules.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/rendering/PRenderingClasses.h"

namespace ClusterTool {

// For a command-line tool that writes rendering objects into clusters: the rendering classes and the basic types
// registered as engine start leaves them. The tool then starts the rendering module (texture formats by name).
// Header-only: the tools that need it link the rendering library, the cluster writer does not.
inline void InstallToolRenderingClasses()
{
    Quelm::PRendering::installRenderingClasses();
    Quelm::runStaticRegistrations();
    Quelm::PClassDescriptorBase::getInstance()->installImages();
    Quelm::completeInstalledRegistrations();
    Quelm::registerBasicTypes();
    Quelm::PSerialization::PUtilitySerialization().initialize();
}

} // namespace ClusterTool
