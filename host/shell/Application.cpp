/*
 * Carries the host from start-up settings to teardown around one shared object. Construction reads
 * the settings and sets up the archive, pools and sine table; initApplication then builds the
 * managers in dependency order, and exitApplication takes them down so that users go before what
 * they use. The letterbox is the central shared state: it is computed from the window size, and
 * the off-screen image, both cameras, the splash viewport and the saving icon take their
 * dimensions from it. Per frame, animate updates the services that exist and render draws the
 * splash until it is done.
 */
#include "host/shell/Application.h"

#include <cstdio>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "platform/Window.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/core/threads/PThread.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/runtime/GMLMath.h"
#include "gml/runtime/GMLPool.h"
#include "host/shell/AssetArchive.h"
#include "host/shell/BackBufferCapture.h"
#include "host/shell/CMasterTTYCallback.h"
#include "host/shell/ClusterManager.h"
#include "host/shell/CrashHandler.h"
#include "host/shell/GameConfig.h"
#include "host/shell/HostPassTypes.h"
#include "host/shell/LanguageName.h"
#include "host/shell/CAchievement.h"
#include "host/shell/LeaderboardQueue.h"
#include "host/shell/LeaderboardService.h"
#include "host/shell/LocalizationTable.h"
#include "host/shell/OnlineService.h"
#include "host/shell/SaveDevice.h"
#include "host/shell/ShellHooks.h"
#include "host/shell/SoundManager.h"
#include "host/shell/SystemMessage.h"
#include "host/shell/TextFileSlots.h"
#include "engine/gl/PRenderContextLock.h"
#include "host/shell/EngineScreenIconRenderer.h"
#include "host/shell/ScreenIcon.h"

using Quelm::PResult;
using Quelm::PRESULT_OK;
using namespace Quelm::PRendering;

namespace {

// The match is exact and case-sensitive; the result is null when no format in the table has that
// name.
PTextureFormatBase* findTextureFormat(const char* name)
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, name) == 0)
            return format;
    return nullptr;
}

void setOrthographic(Quelm::PCameraOrthographic& camera, const Letterbox& box)
{
    // For a 1280x720 internal area this gives a height of 360 and an aspect of about 1.78. The
    // casts to float come before the division, since integers would give 1.
    camera.m_height = float(box.internalHeight) * 0.5f;
    camera.updateProjection();
    camera.m_aspect = float(box.internalWidth) / float(box.internalHeight);
    camera.updateProjection();
}

} // namespace

Application& GetApplication()
{
    // Built on the first call, so the whole constructor runs then; later calls return the same
    // object.
    static Application application;
    return application;
}

Application::Application()
    : m_stackRenderer(getRenderer()), m_stack(m_stackRenderer, &m_screenCamera), m_limiter(getEngineClock())
{
    // Engine messages go to debug.log from now on, and still to the console.
    static CMasterTTYCallback debugLog(*Quelm::getTTYCallback());
    // The log object is static because the engine goes on using its address after the constructor
    // returns. It wraps the callback that was current before this replacement.
    Quelm::setTTYCallback(&debugLog);
    InstallCrashHandler();

    setName(kName);
    m_archive = std::make_unique<AssetArchive>();
    m_config = std::make_unique<GameConfig>();
    m_config->Read(kSettingsFile);
    // With null data only the configuration-backed hooks are connected, and the settings have
    // already been read by now.
    InstallShellHooks(nullptr, m_config.get());

    setWindowSize(m_config->GetWidth(), m_config->GetHeight());
    Quelm::PFramework::PApplicationSettings& settings = getSettings();
    settings.m_fullScreen = m_config->GetWindowed() ? 0 : 1;
    settings.m_msaaSamples = 0;
    settings.m_vsync = m_config->GetVsync() ? 1 : 0;

    m_archive->Open(kArchiveFile);
    // This shares a raw pointer while m_archive keeps ownership, so the destructor clears it
    // before the members are destroyed.
    AssetArchive::SetShared(m_archive.get());
    gml::CreatePools();
    InstallHostPassTypes();
    gml::BuildSineTable();
}

Application::~Application()
{
    // Normally gone with exitApplication; its decode thread must not outlive the application either way.
    delete m_soundManager.exchange(nullptr, std::memory_order_acq_rel);
    AssetArchive::SetShared(nullptr);
    InstallShellHooks(nullptr, nullptr);
    gml::FreeSineTable();
}

void Application::UpdateLetterbox()
{
    const Quelm::PFramework::PApplicationSettings& settings = getSettings();
    // The sign test must precede the casts, because a negative size would turn into a huge
    // unsigned one. On either failure the image and cameras keep their present setup.
    if (settings.m_width <= 0 || settings.m_height <= 0 ||
        !Letterbox::Compute(uint32_t(settings.m_width), uint32_t(settings.m_height), m_letterbox))
        return;
    // Null until initScene, so the first call, from initApplication, sets up only the cameras.
    if (m_imageTexture) {
        // Made again at the new size on next use.
        if (m_imageTexture->isCreated())
            m_imageTexture->destroyTexture();
        m_imageTexture->setDimensions(uint32_t(m_letterbox.internalWidth), uint32_t(m_letterbox.internalHeight),
                                      findTextureFormat("RGBA8"), 0);
    }
    setOrthographic(m_gameCamera, m_letterbox);
    setOrthographic(m_screenCamera, m_letterbox);
    m_screenCamera.updateMatrices();
}

void Application::LimitFrameRate(int32_t framesPerSecond)
{
    m_limiter.SetClock(getEngineClock());
    m_limiter.Wait(framesPerSecond);
}

PResult Application::initApplication(char**, int32_t)
{
    // The game draws no pointer of its own over the window; hidden once the window exists.
    if (m_device.m_window)
        m_device.m_window->showCursor(false);
    UpdateLetterbox();
    m_frameScratch = std::make_unique<FrameScratch>();
    std::fputs("Initializing ClusterManager\n", stdout);
    m_clusterManager = std::make_unique<ClusterManager>();
    m_textFileSlots = std::make_unique<TextFileSlots>();
    GetSaveDevice().GetImage().Reset();
    m_leaderboardService = std::make_unique<LeaderboardService>();
    // The queue is handed the service and the slots by reference, so both are made before it and
    // it is destroyed before either.
    m_leaderboardQueue =
        std::make_unique<LeaderboardQueue>(*m_leaderboardService, GetOnlineService(), *m_textFileSlots);
    std::fputs("Loading Localization Data\n", stdout);
    m_localization = std::make_unique<LocalizationTable>();
    m_localization->Load(kLocalizationFile, GetLanguageName(m_config->GetLanguage()));
    std::fputs("Initializing SoundManager\n", stdout);
    // The release store publishes a fully constructed manager to a thread that reads the pointer
    // with acquire ordering.
    m_soundManager.store(new SoundManager(), std::memory_order_release);
    // The maker is optional. Without one m_world stays null and the sprite calls below do nothing.
    if (m_worldMaker)
        m_world = m_worldMaker(*this);
    if (m_world)
        m_world->CreateSurfaceManager();
    return PRESULT_OK;
}

PResult Application::initScene()
{
    m_imageTexture = std::make_unique<PTexture2D>();
    // One level: the image is drawn once per frame at its own size.
    m_imageTexture->m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
    m_imageTexture->setDimensions(uint32_t(m_letterbox.internalWidth), uint32_t(m_letterbox.internalHeight),
                                  findTextureFormat("RGBA8"), 0);
    // Counted after the mipmap flag is cleared and the size is set, so that both are taken into
    // account.
    m_imageTexture->updateMipLevelCount();
    // The target is built on a raw pointer to the texture and the binding on one to the target, so
    // the texture must outlive both.
    m_imageTarget = std::make_unique<PRenderTarget>(m_imageTexture.get());
    m_imageBinding = std::make_unique<PRenderTargetBinding>(m_imageTarget.get(), 0);

    // The planes are set before setOrthographic, whose projection updates then take them in.
    m_gameCamera.m_nearPlane = 1.0f;
    m_gameCamera.m_farPlane = 40000.0f;
    m_screenCamera.m_nearPlane = 1.0f;
    m_screenCamera.m_farPlane = 4000.0f;
    setOrthographic(m_gameCamera, m_letterbox);
    setOrthographic(m_screenCamera, m_letterbox);
    m_screenCamera.updateMatrices();
    return PRESULT_OK;
}

PResult Application::animate()
{
    GetSaveDevice().Update();
    if (m_leaderboardQueue)
        m_leaderboardQueue->Update();
    // The pointer is read once into a local, so the null test and the call use the same value.
    if (SoundManager* sound = GetSoundManager())
        sound->Update();
    return PRESULT_OK;
}

PResult Application::resize()
{
    // The base class's result is returned as it is, but the letterbox is refreshed even when that
    // result is an error.
    const PResult result = PApplication::resize();
    UpdateLetterbox();
    return result;
}

PResult Application::render()
{
    getRenderer().setCamera(&m_screenCamera);
    if (!m_splashDone)
        return RenderSplashFrame();
    // The game frame runs once loading has finished.
    return PRESULT_OK;
}

PResult Application::RenderSplashFrame()
{
    PRenderer& renderer = getRenderer();
    const int32_t width = getSettings().m_width;
    const int32_t height = getSettings().m_height;
    renderer.setViewport(0, 0, width, height);
    renderer.setScissor(0, 0, width, height);
    // The clear is marked as pending before the pass begins, so this otherwise empty pass clears
    // the whole window, including the borders outside the internal area.
    m_stack.SetTopClearPending();
    m_stack.BeginRenderPass();
    renderer.endRendering();
    // The pass was ended directly on the renderer, so the stack's count of open passes is lowered
    // by hand.
    m_stack.DecrementOpenPassDepth();

    // The splash is drawn into the centred internal area (above the window's top when the window is shorter).
    const int32_t x = int32_t(double(width - m_letterbox.internalWidth) * 0.5);
    // With an internal height of 720, a window 800 high gives 40 and one 700 high gives -10. The
    // cast drops a half, so a difference of 1 gives 0.
    const int32_t y = int32_t(double(height - m_letterbox.internalHeight) * 0.5);
    renderer.setViewport(x, y, m_letterbox.internalWidth, m_letterbox.internalHeight);
    renderer.setScissor(x, y, m_letterbox.internalWidth, m_letterbox.internalHeight);
    renderer.setClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    renderer.beginRendering(1);
    m_stack.SetTopPassOpen(true);
    if (const PResult result = renderer.endRendering())
        return result;
    m_stack.SetTopPassOpen(false);
    LimitFrameRate(60);
    return PRESULT_OK;
}

PResult Application::exitApplication()
{
    SystemMessage::Dismiss();
    m_quitting = true;
    m_stack.FlushQueuedUnmaps();
    // No loading thread runs yet, so there is nothing to wait for here.
    m_imageBinding.reset();
    // Binding, target and texture go in the reverse of their creation order, as each was built on
    // the next.
    m_imageTarget.reset();
    m_imageTexture.reset();
    // The last image reaches the disk before the store goes with the text-file slots.
    SaveDevice& saveDevice = GetSaveDevice();
    saveDevice.GetImage().CommitIfStarted(saveDevice, m_splashDone);
    saveDevice.Shutdown();
    m_leaderboardQueue.reset();
    m_leaderboardService.reset();
    // The exchange leaves null behind, so animate skips the sound and the destructor's own delete
    // has nothing to do.
    delete m_soundManager.exchange(nullptr, std::memory_order_acq_rel);
    m_textFileSlots.reset();
    if (m_localization)
        m_localization->Release();
    m_localization.reset();
    if (GetAchievements().IsEnabled())
        GetAchievements().Release();
    // Their clusters go back to the cluster manager before it goes.
    m_world.reset();
    DestroySavingIcon();
    m_clusterManager.reset();
    m_exited = true;
    m_frameScratch.reset();
    return PRESULT_OK;
}

PResult Application::CaptureBackBuffer(PTexture2D* texture)
{
    // Queued unmaps are flushed before the back buffer is read. The texture is dereferenced, so it
    // must not be null.
    m_stack.FlushQueuedUnmaps();
    return BackBufferCapture::Capture(getRenderer(), *texture);
}

void Application::ResetSpriteFrame()
{
    if (m_world)
        m_world->ResetSpriteFrame();
}

void Application::ProcessSpriteRemovals()
{
    if (m_world)
        m_world->ProcessSpriteRemovals();
}

ScreenIcon* Application::CreateSavingIcon(const char* name, float framesPerSecond)
{
    // There is a cluster manager only between initApplication and exitApplication; outside that
    // span the caller gets null.
    if (!m_clusterManager)
        return nullptr;
    {
        PRenderContextLock hold;
        // The icon renderer is made once and reused, while the icon itself is replaced on each
        // call. The returned pointer is borrowed and ends with the next call or with
        // DestroySavingIcon.
        if (!m_iconRenderer)
            m_iconRenderer = std::make_unique<EngineScreenIconRenderer>(getRenderer(), &m_stack, *m_clusterManager);
        m_savingIcon = std::make_unique<ScreenIcon>(*m_clusterManager, name, framesPerSecond, true,
                                                    m_letterbox.internalWidth, m_letterbox.internalHeight);
    }
    ScreenIcon::InstallSavingIconDraw(m_savingIcon.get());
    return m_savingIcon.get();
}

void Application::DestroySavingIcon()
{
    // Both were built with the cluster manager, so this has to run before that is reset. It is
    // harmless when no icon was made.
    m_savingIcon.reset();
    m_iconRenderer.reset();
}
