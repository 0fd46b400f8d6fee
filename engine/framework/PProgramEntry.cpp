#include "engine/framework/PProgramEntry.h"

#include <GL/gl.h>

#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/PEngine.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PApplicationInputDevices.h"
#include "engine/framework/PApplicationScript.h"
#include "engine/framework/PCommandLine.h"
#include "engine/framework/PFrameworkClasses.h"
#include "engine/framework/PInputSemanticRegistration.h"
#include "engine/framework/PMessageLoop.h"
#include "engine/framework/PQuitSignal.h"
#include "engine/framework/PWindow.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/rendering/PRenderingClasses.h"
#include "platform/System.h"

namespace Quelm::PFramework {

namespace {

void printUsage(const char* programPath) { ttyPrintf(PTTY_INFO, "%s", getUsageText(programPath).c_str()); }

// Loads the GL entry points on the window's context, current on this thread. False, with the driver's names for
// a report, when buffer or framebuffer objects are missing.
bool gatherGLExtensions(Platform::GLContext& context)
{
    if (PRendering::PRenderInterface::loadGLExtensions(context) == PRESULT_OK)
        return true;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(context.getProcAddress("glGetString"));
    auto text = [getString](unsigned int name) {
        const unsigned char* value = getString ? getString(name) : nullptr;
        return value ? reinterpret_cast<const char*>(value) : "(unknown)";
    };
    ttyPrintf(PTTY_ERROR, "Unable to gather all required GL extensions\n");
    ttyPrintf(PTTY_ERROR, "Renderer: %s\nVendor: %s\nVersion: %s\n", text(GL_RENDERER), text(GL_VENDOR), text(GL_VERSION));
    return false;
}

// Runs the application in its window once the engine is up; the engine is stopped by the caller.
int runApplication(PApplication& application, int argc, char** argv, const PProgramEntryHooks& hooks)
{
    std::string error;
    std::unique_ptr<Platform::System> system = Platform::createSdlSystem(error);
    if (!system) {
        ttyPrintf(PTTY_ERROR, "The video system could not be started: %s\n", error.c_str());
        application.failRun("the video system cannot be started");
        return 1;
    }
    if (hooks.m_platformReady && !hooks.m_platformReady(*system)) {
        application.failRun("the program's set-up of the platform failed");
        return 1;
    }

    PWindow window(*system, application.getSettings());
    const char* title = application.getName() ? application.getName() : "TarvockGL";
    if (window.create(title, hooks.m_windowFallBack) != PRESULT_OK) {
        application.failRun("no window can be made");
        return 1;
    }
    if (!gatherGLExtensions(*window.getGLContext())) {
        window.destroy();
        application.failRun("the GL driver lacks what the program needs");
        return 1;
    }
    application.attachWindow(window);
    PApplicationInputDevices input(system->input(), application.getInputMapper());
    application.setInput(&input);
    if (application.initialize(argv, argc) != PRESULT_OK) {
        application.failRun("the application cannot be started");
        application.terminate();
        window.destroy();
        application.setInput(nullptr);
        return 1;
    }
    runMessageLoop(window, application);
    application.setInput(nullptr);
    return 0;
}

} // namespace

int runProgramEntry(int argc, char** argv, const PProgramEntryHooks& hooks)
{
    const char* programPath = argc > 0 && argv[0] ? argv[0] : "TarvockGL";
    PApplication* application = PApplication::getCurrentApplication();
    if (!application) {
        printUsage(programPath);
        return 0;
    }
    installQuitSignalHandlers();

    // The engine's registrations in their fixed order, the framework's classes and input semantics among them.
    installInputSemanticRegistration();
    installFrameworkClasses();
    PRendering::installRenderingClasses();
    PRendering::installClusterPlatformLoaderGL();
    runStaticRegistrations();
    application->registerClasses(); // its result is not used

    PCommandLineOptions options;
    if (argc > 1) {
        PApplication::parseCommandLine(argc, argv, application->getSettings(), options, hooks.m_programOptions);
        if (options.m_helpRequested) {
            printUsage(programPath);
            return 0;
        }
    }
    application->setScriptPath(options.m_scriptPath);
    // A run asked to be scripted that cannot play its script would play by itself, perhaps for ever: it ends
    // here, after the reader's message. (An application started otherwise plays the normal frames instead.)
    if (options.m_scriptPath && !PApplicationScriptBuffer(options.m_scriptPath).isRead()) {
        ttyPrintf(PTTY_ERROR, "The command script cannot be used: the run ends\n");
        return 1;
    }

    // One worker per processor on machines with more than one; otherwise jobs run on the calling thread.
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (processors > 1)
        setWorkerThreadCount(uint32_t(processors));

    if (initializeEngine() != PRESULT_OK) {
        terminateEngine();
        ttyPrintf(PTTY_ERROR, "The run failed: the engine cannot be started\n");
        return 1;
    }
    int exitCode = runApplication(*application, argc, argv, hooks);
    terminateEngine();
    if (const int signal = getQuitSignal()) {
        // Ended from outside: the shell's code for it, so that a caller does not take the run for complete.
        ttyPrintf(PTTY_INFO, "Quit on signal %d\n", signal);
        exitCode = 128 + signal;
    } else if (!application->getRunFailure().empty()) {
        // Whatever ended it, a failed run says so in its code and in its last line.
        ttyPrintf(PTTY_ERROR, "The run failed: %s\n", application->getRunFailure().c_str());
        exitCode = 1;
    }
    return exitCode;
}

} // namespace Quelm::PFramework
