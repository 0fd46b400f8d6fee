// quelm_shaders: builds and checks shader clusters.
//   quelm_shaders build <description> <out.quelm>   writes the effect's cluster (atomically; nothing on failure)
//   quelm_shaders check <cluster.quelm>             compiles every program on an offscreen GL context
// The description format is described at the top of ShaderDescriptionParser.cpp. Exit status 0 on success,
// 1 for bad input or failing programs, 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderingClasses.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "tools/shaders/ShaderClusterBuilder.h"
#include "tools/shaders/ShaderClusterChecker.h"
#include "tools/shaders/ShaderDescriptionParser.h"

using namespace Quelm;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: quelm_shaders build <description> <out.quelm>\n"
                         "       quelm_shaders check <cluster.quelm>\n");
    return 2;
}

// The classes and named values that clusters name, as engine start leaves them: the host's pass types too,
// which its effects draw in.
struct Engine {
    Engine()
    {
        InstallHostPassTypes();
        PRendering::installRenderingClasses();
        runStaticRegistrations();
        PClassDescriptorBase::getInstance()->installImages();
        completeInstalledRegistrations();
        registerBasicTypes();
        PSerialization::PUtilitySerialization().initialize();
        m_geometry.initialize();
        m_rendering.initialize();
        // Every class joins the type list, as engine start leaves it: loading resolves stored types there.
        PNamespace::GetGlobalNamespace()->initializeClasses();
    }
    ~Engine()
    {
        m_rendering.terminate();
        m_geometry.terminate();
    }
    PGeometry::PUtilityGeometry m_geometry;
    PRendering::PUtilityRendering m_rendering;
};

int build(const char* descriptionPath, const char* outPath)
{
    Engine engine;
    ShaderTool::ShaderDescription description;
    std::string error;
    if (!ShaderTool::ShaderDescriptionParser::parseFile(descriptionPath, description, error) ||
        !ShaderTool::ShaderClusterBuilder::write(description, outPath, error)) {
        std::fprintf(stderr, "quelm_shaders: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int check(const char* clusterPath)
{
    std::ifstream in(clusterPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "quelm_shaders: cannot read %s\n", clusterPath);
        return 1;
    }
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine engine;

    std::string error;
    std::unique_ptr<Platform::System> system = Platform::createSdlSystem(error);
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::GLContext> context;
    if (system) {
        Platform::WindowDesc desc;
        desc.title = "quelm_shaders";
        desc.width = 64;
        desc.height = 64;
        window = system->createWindow(desc, error);
    }
    if (window)
        context = window->createGLContext(error);
    if (!context) {
        std::fprintf(stderr, "quelm_shaders: no GL context: %s\n", error.c_str());
        return 1;
    }
    PRendering::PRenderDevice device{window.get(), context.get(), 64, 64};
    PRendering::PRenderInterface& renderInterface = PRendering::PRenderInterface::getInstance();
    if (renderInterface.initialize(&device) != PRESULT_OK) {
        std::fprintf(stderr, "quelm_shaders: the render interface did not initialise\n");
        return 1;
    }
    std::vector<ShaderTool::ShaderClusterChecker::Failure> failures;
    uint32_t programs = 0;
    const bool loaded = ShaderTool::ShaderClusterChecker::check(file, failures, error, &programs);
    renderInterface.shutdown();
    if (!loaded) {
        std::fprintf(stderr, "quelm_shaders: %s: %s\n", clusterPath, error.c_str());
        return 1;
    }
    for (const auto& failure : failures)
        std::fprintf(stderr, "quelm_shaders: %s: %s fails:\n%s\n", clusterPath, failure.m_program.c_str(),
                     failure.m_listing.c_str());
    std::printf("%s: %u programs, %zu failing\n", clusterPath, programs, failures.size());
    return failures.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "build")
        return build(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "check")
        return check(argv[2]);
    return usage();
}
