#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PTypedObject.h"
#include "engine/framework/PApplicationInput.h"
#include "engine/framework/PApplicationScriptProxy.h"
#include "engine/framework/PApplicationSettings.h"
#include "engine/framework/PApplicationViewport.h"
#include "engine/framework/PCommandLine.h"
#include "engine/framework/PInputMapper.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PRendererForJobs.h"

namespace Quelm::PFramework {

class PWindow;

// The engine's application base. The game derives its one application from it and overrides the hooks; the
// base initialises the engine services around them in a fixed order, runs a frame whenever the message loop is
// idle, shuts everything down when the window closes, and writes screenshots. Main thread only.
class PApplication : public PBase, public PMemoryBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PApplication>;
    // m_inputMapper, m_frameCount, "GetApplicationForScript", "getElapsedTime" and "getInput".
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kRendererStorageSize = PRendering::PRenderer::kStorageSize;
    static constexpr uint32_t kPreprocessRingSize = 0x80000;
    static constexpr float kFrameRateReportSeconds = 2.0f;

    using PFrameFunction = PResult (PApplication::*)();
    using PEngineClock = double (*)(); // engine time in seconds

    // Makes this the current application.
    PApplication();
    PApplication(const PApplication&) = delete;
    PApplication& operator=(const PApplication&) = delete;
    virtual ~PApplication();

    // The hooks, in their fixed order.
    virtual void focusGained() {}
    virtual void focusLost() {}
    // Completes the framework's classes (members and script methods): PApplication, PInputMapper, PInputSource
    // and its key, pad-button, pad-axis, mouse-button and mouse-delta kinds, PInputAction. 21 when the
    // framework's class registrations were not installed (installFrameworkClasses) before the list ran.
    virtual PResult registerClasses();
    virtual PResult initApplication(char** argv, int32_t argc);
    virtual PResult initScene() { return PRESULT_OK; }
    virtual PResult animate() { return PRESULT_OK; }
    virtual PResult exitScene() { return PRESULT_OK; }
    virtual PResult exitApplication() { return PRESULT_OK; }
    virtual PResult processInput() { return PRESULT_OK; }
    virtual PResult render() { return PRESULT_OK; }
    // Under the render lock: gives the render interface the settings' size, sets the renderer's viewport to
    // the whole window and rescales every viewport to it.
    virtual PResult resize();
    virtual PResult spareHook() { return PRESULT_OK; }

    // Applies the options among the arguments after the program path (argv[0]) to settings; what is not a
    // setting (help, the script path) goes to options. An argument starting with '-' or '/' that is neither a
    // framework option nor one of programOptions (names without the dash, which the program reads itself) is
    // named once in a message and ignored. Always 0.
    static PResult parseCommandLine(int32_t argc, char** argv, PApplicationSettings& settings,
                                    PCommandLineOptions& options, std::span<const char* const> programOptions = {});

    static PApplication* getCurrentApplication();
    // The script function: the current application with its class (no object without one).
    static PTypedObject GetApplicationForScript();
    // The script method "getInput": the value of the mapper's first action of that name (0 without one).
    float getInput(const char* name) const { return m_inputMapper.getInput(name); }

    // This frame's latched keys and pad buttons: false for an empty slot or a code outside 27..282 (keys) or
    // 11..26 (pad buttons).
    bool isKeyDown(int32_t code, uint32_t keyboardSlot) const;
    bool isPadButtonDown(int32_t code, uint32_t padSlot) const;
    PInputMapper& getInputMapper() { return m_inputMapper; }

    // Once the window and its GL context exist: renders into them from initialize on.
    void attachWindow(PWindow& window);

    // Starts the render services, the input and the application's own hooks (initApplication, initScene);
    // the first failure is returned at once, and the caller then runs terminate.
    PResult initialize(char** argv, int32_t argc);
    // Runs the current frame function; non-zero ends the run.
    PResult runFrame() { return (this->*m_frameFunction)(); }
    // The normal frame: time step, input latch, processInput, animate, pending resize, viewports, render,
    // present. 9 once quit is requested.
    PResult frame();
    // The frame function while a script plays: one script step (a command, or one frame of a "Frames" count).
    // The frame count counts the steps. 9 once quit is requested.
    PResult scriptFrame();
    // A frame that a script runs: the normal frame, without a resize pending from before it and without
    // counting itself (scriptFrame has counted the step). 9 once quit is requested, so a command that runs
    // frames of its own ends with the run by passing on a non-zero result.
    PResult scriptedFrame();
    // Shuts down in the reverse of initialize. Every step runs even after one fails, so the render thread is
    // always stopped and the context released; the first failure is returned.
    PResult terminate();
    // Writes the current viewport as a 24-bit BMP to the name in argument (see screenshotNameLength).
    PResult screenshot(const char* argument);

    void setQuitRequested(bool quit) { m_quitRequested = quit; }
    // The run ends because something failed: quit is requested and the first reason given is kept (a phrase,
    // such as "line 3 of the command script names no command"); the program's entry then exits 1 and says why in
    // its last line. A run without a failure ends as asked.
    void failRun(const char* why);
    const std::string& getRunFailure() const { return m_runFailure; }
    // Requested by the application or by a quit signal (see PQuitSignal.h), which setQuitRequested cannot undo.
    bool isQuitRequested() const;
    void setName(const char* name) { m_name.set(name); }
    const char* getName() const { return m_name.c_str(); }
    void setWindowSize(int32_t width, int32_t height);
    // Set when the window's size changed; the next frame runs resize.
    void setResizePending() { m_resizePending = true; }
    bool isResizePending() const { return m_resizePending; }

    // Takes ownership; 13 when the list cannot grow (the viewport is then deleted).
    PResult addViewport(PApplicationViewport* viewport);
    uint32_t getViewportCount() const { return m_viewports.getCount(); }

    // The input subsystem's side (not owned; null: no input).
    void setInput(PApplicationInput* input);
    PApplicationInput& getInput() const { return *m_input; }
    // The script player (owned); its "Timestep" command sets the fixed time step.
    void setScriptPlayer(PApplicationScriptProxy* player);
    PApplicationScriptProxy* getScriptPlayer() const { return m_scriptPlayer; }
    void setFixedTimeStep(float seconds) { m_fixedTimeStep = seconds; }
    float getFixedTimeStep() const { return m_fixedTimeStep; }
    // A script plays with a fixed time step: application time follows the frames, not the clock.
    bool isTimeStepFixed() const { return m_scriptPlayer && m_fixedTimeStep > 0.0f; }
    // Back to real time without a jump: application time goes on from the current elapsed time.
    void resumeRealTime() { m_clockBase = m_engineClock() - m_elapsedTime; }
    // The script that initialize plays (the text of "-script="; not owned, outlives the run); null: none.
    void setScriptPath(const char* path) { m_scriptPath = path; }
    void setFrameFunction(PFrameFunction function) { m_frameFunction = function; }
    // The source of engine time; the engine clock unless a test sets its own.
    void setEngineClock(PEngineClock clock);
    PEngineClock getEngineClock() const { return m_engineClock; }
    // How many job renderers initialize makes (at least one is made): the engine's worker thread count.
    void setWorkerThreadCount(uint32_t count) { m_workerThreadCount = count; }

    PApplicationSettings& getSettings() { return m_settings; }
    const PApplicationSettings& getSettings() const { return m_settings; }
    PRendering::PRenderer& getRenderer() { return m_renderer; }
    const PRendering::PRendererForJobsArray& getJobRenderers() const { return m_jobRenderers; }
    double getElapsedTime() const { return m_elapsedTime; }
    double getTimeStep() const { return m_timeStep; }
    int32_t getFrameCount() const { return m_frameCount; }
    float getFrameRate() const { return m_frameRate; }
    bool isFrameRateMeasured() const { return m_frameRateMeasured; }

protected:
    bool m_resizePending = false;
    double m_elapsedTime = 0.0;
    double m_timeStep = 0.0;
    double m_clockBase = 0.0;
    PApplicationScriptProxy* m_scriptPlayer = nullptr;
    float m_frameRate = 0.0f;
    int32_t m_frameCount = 0;
    bool m_frameRateMeasured = false;
    // Read by the loading thread too: a message shown while loading gives way to a quit asked on the main thread.
    std::atomic<bool> m_quitRequested{false};
    float m_fixedTimeStep = 0.0f; // seconds; 0: real time
    PRendering::PRendererForJobsArray m_jobRenderers;
    PRendering::PRenderContext m_renderContext;
    PRendering::PRenderer m_renderer;
    PRendering::PRenderDevice m_device;
    const PRendering::PRenderDevice* m_deviceRecord = nullptr;
    PFrameFunction m_frameFunction = nullptr;
    PApplicationSettings m_settings;
    PArray<PApplicationViewport*> m_viewports;
    uint8_t* m_rendererStorage = nullptr;
    uint8_t* m_preprocessStorage = nullptr;
    PString m_name;
    PInputMapper m_inputMapper;

private:
    void advanceTime();
    void reportFrameRate();
    PResult renderViewports();

    PApplicationInput* m_input;
    const char* m_scriptPath = nullptr;
    std::string m_runFailure;
    PEngineClock m_engineClock;
    uint32_t m_workerThreadCount = 0;
    // Frame-rate report counters: one application per process, so these are the process's.
    uint32_t m_reportFrames = 0;
    float m_reportSeconds = 0.0f;
};

} // namespace Quelm::PFramework
