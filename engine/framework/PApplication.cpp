/*
 * Carries the application from start-up through its frames to shut-down. PApplication::initialize
 * brings up the render device, render thread, input, renderer and job renderers around the derived
 * class's hooks, and selects the function that runFrame calls: frame, or scriptFrame when a script
 * was read, whose frames go through scriptedFrame. A non-zero result stops the sequence it occurs
 * in, except in terminate, which carries on and also cleans up after an initialize that failed
 * halfway. The render interface is used only inside short PRenderContextLock blocks, since the
 * render thread needs the same lock.
 */
#include "engine/framework/PApplication.h"

#include <algorithm>
#include <string>

#include "engine/core/io/PStreamWriterFileAtomic.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PTimer.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/framework/PFrameworkClasses.h"
#include "engine/framework/PQuitSignal.h"
#include "engine/framework/PScreenshot.h"
#include "engine/framework/PWindow.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"

namespace Quelm::PFramework {

using namespace PRendering;

namespace {

PApplication* g_currentApplication = nullptr;

// The error-description text that the step-failure messages quote; nothing fills it, so they show "".
const char g_errorDescription[] = "";

// Stands in whenever no input is set, so m_input is never null and the frame code calls it without
// a test.
PApplicationInput g_noInput;

void reportFailure(int32_t level, const char* step)
{
    ttyPrintf(level, "App failed during %s with error: \"%s\"\n", step, g_errorDescription);
}

// Keeps the first failure of a sequence that runs on regardless.
void keepFirst(PResult& first, PResult result)
{
    if (first == PRESULT_OK)
        first = result;
}

} // namespace

PApplication::PApplication()
    : m_renderer(&m_renderContext), m_input(&g_noInput), m_engineClock(&PTimer::getAbsoluteTime)
{
    g_currentApplication = this;
    m_name.set("QuelmFrameworkApplication");
}

PApplication::~PApplication()
{
    // Only memory is released here; the render thread and the device are left alone. Once
    // initialize has been called, terminate therefore has to run before destruction.
    for (PApplicationViewport* viewport : m_viewports)
        delete viewport;
    m_viewports.freeStorage();
    freeJobRenderers(m_jobRenderers);
    delete m_scriptPlayer;
    PMemoryBase::free(m_rendererStorage);
    PMemoryBase::free(m_preprocessStorage);
    // No dangling current application once this one is gone.
    if (g_currentApplication == this)
        g_currentApplication = nullptr;
}

PResult PApplication::initApplication(char** argv, int32_t argc)
{
    (void)argv;
    (void)argc;
    return PRESULT_OK;
}

PApplication* PApplication::getCurrentApplication() { return g_currentApplication; }

void PApplication::registerMembers(PClassDescriptor& d)
{
    addMember<&PApplication::m_inputMapper>(d, "m_inputMapper");
    addMember<&PApplication::m_frameCount>(d, "m_frameCount");
    addFunction<&PApplication::GetApplicationForScript>(d, "GetApplicationForScript");
    // The script's elapsed time is the time step of the last frame.
    addMethod<&PApplication::getTimeStep>(d, "getElapsedTime");
    using GetInput = float (PApplication::*)(const char*) const;
    // The cast picks the overload that takes an action name; the other getInput returns the input
    // subsystem and takes no argument.
    addMethod<static_cast<GetInput>(&PApplication::getInput)>(d, "getInput");
}

PTypedObject PApplication::GetApplicationForScript()
{
    PApplication* application = g_currentApplication;
    if (!application)
        return {};
    return PTypedObject(application, getTypeDescriptor<PApplication>());
}

PResult PApplication::registerClasses() { return registerFrameworkClassMembers(); }

void PApplication::attachWindow(PWindow& window)
{
    m_device.m_window = window.getPlatformWindow();
    m_device.m_context = window.getGLContext();
    // Until this is set, initialize hands the device a null record. The record points at m_device
    // itself, so the client size that initialize fills in later is seen through it.
    m_deviceRecord = &m_device;
}

void PApplication::setWindowSize(int32_t width, int32_t height)
{
    m_settings.m_width = width;
    m_settings.m_height = height;
    m_resizePending = true;
}

PResult PApplication::addViewport(PApplicationViewport* viewport)
{
    const uint32_t count = m_viewports.getCount();
    // The larger block is allocated before the list is touched, so a failed allocation leaves the
    // existing viewports as they were. With two viewports the block holds three and the new one
    // goes to index 2.
    PApplicationViewport** block = PArray<PApplicationViewport*>::allocateBlock(count + 1);
    if (!block) {
        // Ownership passed to this method with the call, so the failure path must delete the
        // viewport too; the caller must not use it afterwards.
        delete viewport;
        return PRESULT_OUT_OF_MEMORY;
    }
    copyConstructElements(block, m_viewports.data(), count);
    block[count] = viewport;
    m_viewports.adoptOwned(block, count + 1);
    return PRESULT_OK;
}

void PApplication::setInput(PApplicationInput* input) { m_input = input ? input : &g_noInput; }

void PApplication::setScriptPlayer(PApplicationScriptProxy* player)
{
    // Setting the same player again must not delete it, or the member would be left pointing at
    // freed memory.
    if (player != m_scriptPlayer)
        delete m_scriptPlayer;
    m_scriptPlayer = player;
}

void PApplication::setEngineClock(PEngineClock clock) { m_engineClock = clock ? clock : &PTimer::getAbsoluteTime; }

// Returns at the first failure without undoing the earlier steps; their clean-up is left to
// terminate. The time and frame fields are reset before any service starts, so hooks already see a
// clock that began near 0.
PResult PApplication::initialize(char** argv, int32_t argc)
{
    m_quitRequested = false;
    m_elapsedTime = 0.0;
    m_frameCount = 0;
    m_resizePending = true;
    m_clockBase = m_engineClock();
    m_frameFunction = &PApplication::frame;

    if (m_scriptPath) {
        auto* player = new PApplicationScriptProxy(this, m_scriptPath);
        setScriptPlayer(player);
        // An unreadable script leaves the player in place, and the normal frames run.
        if (player->isRead())
            m_frameFunction = &PApplication::scriptFrame;
    }

    {
        PRenderContextLock hold;
        PRenderInterface& device = PRenderInterface::getInstance();
        device.m_vertexStreamBufferSize = uint32_t(m_settings.m_renderBufferSize1);
        device.m_indexStreamBufferSize = uint32_t(m_settings.m_renderBufferSize2);
        m_device.m_clientWidth = m_settings.m_width;
        m_device.m_clientHeight = m_settings.m_height;
        if (const PResult result = device.initialize(m_deviceRecord)) {
            ttyPrintf(PTTY_INFO, "Error initializing Quelm Render Interface with error: \"%s\"\n", g_errorDescription);
            return result;
        }
    }

    if (const PResult result = PRenderThread::getInstance().initialize()) {
        ttyPrintf(PTTY_INFO, "Error initializing Quelm Render Thread with error: \"%s\"\n", g_errorDescription);
        return result;
    }
    if (const PResult result = m_input->initialize())
        return result;
    if (const PResult result = initApplication(argv, argc)) {
        reportFailure(PTTY_INFO, "initApplication");
        return result;
    }

    // The renderer works inside this block for its whole life, so the block may be freed only
    // after m_renderer.finish, as terminate does.
    m_rendererStorage = static_cast<uint8_t*>(PMemoryBase::allocate(kRendererStorageSize, 16));
    if (!m_rendererStorage)
        return PRESULT_OUT_OF_MEMORY;
    if (const PResult result = m_renderer.initialize(m_rendererStorage))
        return result;

    m_preprocessStorage = static_cast<uint8_t*>(PMemoryBase::allocate(kPreprocessRingSize, 16));
    if (!m_preprocessStorage)
        return PRESULT_OUT_OF_MEMORY;
    PPreprocessRingBuffer::getInstance().initialize(m_preprocessStorage, kPreprocessRingSize);

    if (const PResult result =
            createJobRenderers(m_jobRenderers, std::max<uint32_t>(m_workerThreadCount, 1), &m_renderContext))
        return result;
    if (const PResult result = initScene()) {
        reportFailure(PTTY_ERROR, "initScene");
        return result;
    }

    // Application time restarts at 0 when initialisation ends.
    advanceTime();
    // Moves the base forward by the time that loading took. With a base of 10.0 and the clock at
    // 12.5, the elapsed time is 2.5, the base becomes 12.5 and the first frame measures from
    // there.
    m_clockBase += m_elapsedTime;
    m_elapsedTime = 0.0;

    m_input->bindDevices();
    return PRESULT_OK;
}

void PApplication::advanceTime()
{
    // A fixed step ignores the clock, so m_elapsedTime and the clock drift apart while a script
    // plays. Going back to real time needs resumeRealTime first; otherwise the next step would
    // contain the whole difference, possibly negative.
    if (isTimeStepFixed()) {
        m_timeStep = m_fixedTimeStep;
        m_elapsedTime += m_fixedTimeStep;
        return;
    }
    const double now = m_engineClock() - m_clockBase;
    m_timeStep = now - m_elapsedTime;
    m_elapsedTime = now;
}

void PApplication::reportFrameRate()
{
    ++m_reportFrames;
    m_reportSeconds += float(m_timeStep);
    // The rate is an average over the frames since the last report, measured in application time.
    // Under a fixed step of 0.05 s it therefore shows about 20 fps however fast the frames really
    // run.
    if (m_reportSeconds > kFrameRateReportSeconds) {
        m_frameRateMeasured = true;
        m_frameRate = float(m_reportFrames) / m_reportSeconds;
        ttyPrintf(PTTY_INFO, "Framerate = %f fps, %f ms\n", double(m_frameRate), 1000.0 / double(m_frameRate));
        m_reportFrames = 0;
        m_reportSeconds = 0.0f;
    }
}

bool PApplication::isQuitRequested() const { return m_quitRequested || getQuitSignal() != 0; }

void PApplication::failRun(const char* why)
{
    // An empty m_runFailure means that no failure was recorded, so a null or empty reason is
    // replaced by a phrase. Later failures keep the first text but still request the quit.
    if (m_runFailure.empty())
        m_runFailure = why && *why ? why : "an unnamed failure";
    m_quitRequested = true;
}

PResult PApplication::frame()
{
    advanceTime();
    if (isQuitRequested())
        return PRESULT_UNKNOWN_ERROR;
    if (m_frameCount == 0) {
        // The time since initialize ended is not passed to the first animate as a step;
        // m_elapsedTime does keep it. The resize comes this early so that input and animate
        // already find the viewports sized.
        m_timeStep = 0.0;
        // Resize stays pending as well, so the first frame resizes a second time after animate.
        if (const PResult result = resize())
            return result;
    }
    // Counted before the hooks run, so processInput, animate and render see 1 during the first
    // frame.
    ++m_frameCount;
    m_input->latch();
    if (const PResult result = processInput())
        return result;
    reportFrameRate();

    if (const PResult result = animate()) {
        reportFailure(PTTY_ERROR, "animate");
        return result;
    }
    if (m_resizePending) {
        // Work recorded so far was meant for the old back buffer. It is handed over and finished
        // before resize replaces that buffer.
        m_renderer.submit();
        m_renderer.flushRenderThread();
        if (const PResult result = resize()) {
            reportFailure(PTTY_ERROR, "resize");
            return result;
        }
        m_resizePending = false;
    }
    if (const PResult result = renderViewports())
        return result;
    if (const PResult result = render()) {
        reportFailure(PTTY_ERROR, "render");
        return result;
    }
    if (const PResult result = m_renderer.present())
        return result;
    return m_renderer.submit();
}

PResult PApplication::scriptFrame()
{
    if (isQuitRequested())
        return PRESULT_UNKNOWN_ERROR;
    if (m_frameCount == 0) {
        // Because the count is raised here before the player steps, a frame run by the script does
        // not take the first-frame branch in frame: it keeps its time step and is not resized
        // there. Time does not advance in this function, only in the frames the script runs.
        if (const PResult result = resize())
            return result;
    }
    ++m_frameCount;
    return m_scriptPlayer ? m_scriptPlayer->step() : PRESULT_NOT_INITIALIZED;
}

PResult PApplication::scriptedFrame()
{
    m_resizePending = false;
    const PResult result = frame();
    // Takes back the increment made by frame: a count of 5 goes to 6 and returns to 5. A failing
    // frame may have returned before its increment, as on a quit request, so nothing is taken back
    // then.
    if (result == PRESULT_OK)
        --m_frameCount;
    return result;
}

PResult PApplication::renderViewports()
{
    // A viewport's render may change the renderer's rectangle. It is put back after each one, so
    // the next viewport and the render hook start from the same area.
    const PRenderRect kept = m_renderer.getViewport();
    for (PApplicationViewport* viewport : m_viewports) {
        if (const PResult result = viewport->render()) {
            reportFailure(PTTY_ERROR, "viewport render");
            return result;
        }
        m_renderer.setViewport(kept.m_x, kept.m_y, kept.m_width, kept.m_height);
    }
    return PRESULT_OK;
}

PResult PApplication::resize()
{
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    const int32_t width = m_settings.m_width;
    const int32_t height = m_settings.m_height;
    {
        // Released before recording: a submit may wait for the render thread, which needs the lock.
        PRenderContextLock hold;
        PRenderInterface& device = PRenderInterface::getInstance();
        int32_t rowSize = 0;
        // The old size must be read before resizeBackBuffer. Read afterwards it would equal the
        // new size, and no viewport would ever be rescaled.
        device.getCaptureSize(oldWidth, oldHeight, rowSize);
        device.resizeBackBuffer(uint32_t(width), uint32_t(height));
    }
    if (const PResult result = m_renderer.setViewport(0, 0, width, height))
        return result;
    for (PApplicationViewport* viewport : m_viewports) {
        // A changed size tells the viewport twice: once after the rescale (result ignored), once as every
        // resize does.
        if (width != oldWidth || height != oldHeight) {
            viewport->rescale(oldWidth, oldHeight, width, height);
            viewport->resized();
        }
        if (const PResult result = viewport->resized())
            return result;
    }
    return PRESULT_OK;
}

PResult PApplication::terminate()
{
    PResult first = PRESULT_OK;
    // The render thread has to finish what was recorded before the viewports are deleted, as that
    // work may still refer to them.
    keepFirst(first, m_renderer.submit());
    keepFirst(first, m_renderer.flushRenderThread());

    for (PApplicationViewport* viewport : m_viewports) {
        keepFirst(first, viewport->exit());
        delete viewport;
    }
    m_viewports.freeStorage();

    // The exit hooks run even if initialize failed before initApplication or initScene, so
    // overrides must cope with a scene or application that was never set up.
    if (const PResult result = exitScene()) {
        reportFailure(PTTY_ERROR, "exitScene");
        keepFirst(first, result);
    }
    if (const PResult result = exitApplication()) {
        reportFailure(PTTY_ERROR, "exitApplication");
        keepFirst(first, result);
    }

    // The thread is stopped before the renderer finishes and its storage is freed, so nothing can
    // still be executing from that memory.
    PRenderThread::getInstance().stop();
    m_renderer.finish();

    // The pointer doubles as the mark that the ring buffer was initialised, since both happen
    // together in initialize. It is cleared, like m_rendererStorage below, so that the destructor
    // does not free the block again.
    if (m_preprocessStorage) {
        PPreprocessRingBuffer::getInstance().terminate();
        PMemoryBase::free(m_preprocessStorage);
        m_preprocessStorage = nullptr;
    }
    PMemoryBase::free(m_rendererStorage);
    m_rendererStorage = nullptr;
    freeJobRenderers(m_jobRenderers);
    m_name.set(nullptr);

    {
        PRenderContextLock hold;
        PRenderInterface::getInstance().shutdown();
    }
    setScriptPlayer(nullptr);
    m_input->terminateMapper();
    if (const PResult result = m_input->terminate()) {
        reportFailure(PTTY_ERROR, "PInput::Terminate()");
        keepFirst(first, result);
    }
    return first;
}

PResult PApplication::screenshot(const char* argument)
{
    if (!argument)
        return PRESULT_NULL_POINTER;
    const std::string name(argument, screenshotNameLength(argument));
    ttyPrintf(PTTY_INFO, "PApplication::screenshot: %s \n", name.c_str());

    // The pixels are read back from the device, so all recorded drawing has to be carried out
    // first.
    m_renderer.submit();
    m_renderer.flushRenderThread();

    int32_t width = 0;
    int32_t height = 0;
    int32_t rowSize = 0;
    {
        PRenderContextLock hold;
        if (const PResult result = PRenderInterface::getInstance().getCaptureSize(width, height, rowSize))
            return result;
    }
    // Computed in 64 bits so that a large image cannot wrap round before the test below. A row
    // size of 5760 and a height of 1080 give 6,220,800 bytes plus the header. The limit exists
    // because a BMP header stores the file size in 32 bits.
    const uint64_t fileSize = kBmpHeaderSize + uint64_t(rowSize) * uint64_t(height);
    if (width < 0 || height < 0 || fileSize > UINT32_MAX)
        return PRESULT_OUT_OF_RANGE;
    uint8_t* buffer = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(fileSize), 16));
    if (!buffer)
        return PRESULT_OUT_OF_MEMORY;
    PResult result;
    {
        PRenderContextLock hold;
        // The pixels go directly behind the space kept for the header, so the file can be written
        // as one block without another copy.
        result = PRenderInterface::getInstance().readPixels(buffer + kBmpHeaderSize);
    }
    if (result == PRESULT_OK) {
        // A 24-bit BMP stores blue first, so the channels are exchanged in place. The lock is
        // already released here: conversion and file writing touch only the local buffer and need
        // not hold up the render thread.
        swapRedAndBlue(buffer + kBmpHeaderSize, width, height, rowSize);
        writeBmpHeader(buffer, width, height, rowSize);
        // Replaced whole or not at all: a failed write leaves an older screenshot of that name as it was.
        result = PSerialization::PStreamWriterFileAtomic::writeWhole(name.c_str(), buffer, size_t(fileSize));
    }
    PMemoryBase::free(buffer);
    return result;
}

} // namespace Quelm::PFramework
