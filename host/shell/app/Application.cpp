#include "host/shell/app/Application.h"

#include <cstdio>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "platform/Window.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/core/threads/PThread.h"
#include "engine/core/threads/PMainThreadQueue.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLPool.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/graphics/BackBufferCapture.h"
#include "host/shell/system/CMasterTTYCallback.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/system/CrashHandler.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/shell/data/LanguageName.h"
#include "host/shell/saves/CAchievement.h"
#include "host/shell/saves/LeaderboardBridgeHooks.h"
#include "host/shell/saves/LeaderboardQueue.h"
#include "host/shell/saves/LeaderboardService.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/system/OnlineService.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/app/ScriptReports.h"
#include "host/shell/app/ShellHooks.h"
#include "host/shell/sound/SoundManager.h"
#include "host/shell/system/SystemMessage.h"
#include "host/shell/files/TextFileHooks.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/UserFilePath.h"
#include "engine/gl/PRenderContextLock.h"
#include "host/shell/graphics/EngineScreenIconRenderer.h"
#include "host/shell/graphics/ScreenIcon.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/core/threads/PTimer.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/graphics/CSplashScreen.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/RoomRecord.h"

using Quelm::PResult;
using Quelm::PRESULT_OK;
using namespace Quelm::PRendering;

namespace {

PTextureFormatBase* findTextureFormat(const char* name)
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, name) == 0)
            return format;
    return nullptr;
}

void setOrthographic(Quelm::PCameraOrthographic& camera, const Letterbox& box)
{
    camera.m_height = float(box.internalHeight) * 0.5f;
    camera.updateProjection();
    camera.m_aspect = float(box.internalWidth) / float(box.internalHeight);
    camera.updateProjection();
}

} // namespace

Application& GetApplication()
{
    static Application application;
    return application;
}

Application::Application()
    : m_stackRenderer(getRenderer()), m_stack(m_stackRenderer, &m_screenCamera), m_limiter(getEngineClock()),
      m_frame(*this, m_stack, m_stackRenderer)
{
    // Engine messages go to debug.log from now on, and still to the console.
    static CMasterTTYCallback debugLog(*Quelm::getTTYCallback());
    Quelm::setTTYCallback(&debugLog);
    InstallCrashHandler();

    setName(kName);
    m_archive = std::make_unique<AssetArchive>();
    m_config = std::make_unique<GameConfig>();
    m_config->Read(kSettingsFile);
    InstallShellHooks(nullptr, m_config.get());

    setWindowSize(m_config->GetWidth(), m_config->GetHeight());
    Quelm::PFramework::PApplicationSettings& settings = getSettings();
    settings.m_fullScreen = m_config->GetWindowed() ? 0 : 1;
    settings.m_msaaSamples = 0;
    settings.m_vsync = m_config->GetVsync() ? 1 : 0;

    m_archive->Open(kArchiveFile);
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

void Application::FitWindowToScreen(int32_t screenWidth, int32_t screenHeight)
{
    if (m_config->FitScreen(screenWidth, screenHeight, GetUserFilePath(kSettingsFile).c_str()))
        setWindowSize(m_config->GetWidth(), m_config->GetHeight());
}

bool Application::UseDefaultWindow()
{
    if (!m_config->UseDefaultWindow(GetUserFilePath(kSettingsFile).c_str()))
        return false;
    setWindowSize(m_config->GetWidth(), m_config->GetHeight());
    getSettings().m_fullScreen = m_config->GetWindowed() ? 0 : 1;
    return true;
}

void Application::UpdateLetterbox()
{
    const Quelm::PFramework::PApplicationSettings& settings = getSettings();
    if (settings.m_width <= 0 || settings.m_height <= 0 ||
        !Letterbox::Compute(uint32_t(settings.m_width), uint32_t(settings.m_height), m_letterbox))
        return;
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
    // A script's fixed step makes a game frame's time its own, so it need not wait; the splash's frames keep the
    // pace, since they last while the data loads on other threads in real time, and a script's frame counts after
    // it stay what they were.
    if (isTimeStepFixed() && IsSplashDone())
        return;
    m_limiter.SetClock(getEngineClock());
    m_limiter.Wait(framesPerSecond);
}

PResult Application::initApplication(char**, int32_t)
{
    if (Quelm::PFramework::PApplicationScriptProxy* script = getScriptPlayer())
        AddScriptReports(*script);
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
    m_leaderboardQueue =
        std::make_unique<LeaderboardQueue>(*m_leaderboardService, GetOnlineService(), *m_textFileSlots);
    std::fputs("Loading Localization Data\n", stdout);
    m_localization = std::make_unique<LocalizationTable>();
    m_localization->Load(kLocalizationFile, GetLanguageName(m_config->GetLanguage()));
    // The achievement and leaderboard bridges of the game logic reach these.
    BindAchievementFileHooks(m_textFileSlots.get());
    // The game's own text files (the file built-ins).
    InstallTextFileHooks(m_textFileSlots.get());
    InstallLeaderboardBridgeHooks(m_leaderboardQueue.get(), &GetOnlineService(), m_localization.get());

    // What the GML start values read of the screen.
    gml::GMLHostHooks& host = gml::HostHooks();
    host.getRenderScale = [] { return GetApplication().GetRenderScale(); };
    host.getInternalWidth = [] { return GetApplication().GetInternalWidth(); };
    host.getInternalHeight = [] { return GetApplication().GetInternalHeight(); };
    host.getWindowWidth = [] { return int32_t(GetApplication().getSettings().m_width); };
    host.getWindowHeight = [] { return int32_t(GetApplication().getSettings().m_height); };

    // GML clears go to the current render target.
    gml::DrawPrimitiveHooks().setClearColour = [](float red, float green, float blue, float alpha) {
        GetApplication().SetClearColour(red, green, blue, alpha);
    };
    gml::DrawPrimitiveHooks().clearRenderTarget = [] { GetApplication().ClearRenderTarget(); };

    // The splash's animation and the save device's icon share the screen icons' renderer, made here on the
    // main thread before the loading thread can ask for it.
    {
        PRenderContextLock hold;
        m_iconRenderer = std::make_unique<EngineScreenIconRenderer>(getRenderer(), &m_stack, *m_clusterManager);
    }
    CSplashScreen& splash = GetSplashScreen();
    CSplashScreen::Environment environment;
    environment.isMessageShowing = &SystemMessage::IsShowing;
    environment.isSaveDeviceReady = [] { return GetSaveDevice().IsInitialized(); };
    environment.loading = [this] { RunLoadingThread(); };
    // Without its thread nothing loads: the game would play black frames for ever.
    environment.loadingFailed = [this] {
        m_loadingDone.store(true, std::memory_order_release);
        failRun("the loading thread cannot be started");
    };
    splash.SetEnvironment(std::move(environment));
    splash.Initialize(m_clusterManager.get(), GetLanguageName(m_config->GetLanguage()), m_letterbox.internalWidth,
                      m_letterbox.internalHeight);

    if (m_worldMaker)
        m_world = m_worldMaker(*this);
    m_frame.SetWorld(m_world.get());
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
    m_imageTexture->updateMipLevelCount();
    m_imageTarget = std::make_unique<PRenderTarget>(m_imageTexture.get());
    m_imageBinding = std::make_unique<PRenderTargetBinding>(m_imageTarget.get(), 0);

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
    if (SoundManager* sound = GetSoundManager())
        sound->Update();
    if (m_leaderboardQueue)
        m_leaderboardQueue->Update();
    CSplashScreen& splash = GetSplashScreen();
    if (!splash.IsDone())
        splash.Tick();
    return PRESULT_OK;
}

PResult Application::resize()
{
    const PResult result = PApplication::resize();
    UpdateLetterbox();
    return result;
}

PResult Application::render() { return m_frame.Render(); }

PResult Application::exitApplication()
{
    SystemMessage::Dismiss();
    m_quitting.store(true, std::memory_order_release);
    m_stack.FlushQueuedUnmaps();
    // The loading thread stops at its next step once quitting is set; the join waits for exactly that, where
    // polling its done flag lost up to a tenth of a second at every exit during loading.
    CSplashScreen& splash = GetSplashScreen();
    splash.JoinLoadingThread();
    // A cloud synchronisation thread is never left running; its completion, not yet drained, goes with the world.
    gml::JoinCloudSyncThread();
    // Mended: the game's scripts release the lighting plug-in only from a test object; at exit its colour thread
    // would otherwise still run inside it.
    gml::ReleaseLightingPluginAtExit();
    Quelm::getMainThreadQueue().clear();
    m_imageBinding.reset();
    m_imageTarget.reset();
    m_imageTexture.reset();
    if (m_world)
        m_world->DestroyManagers();
    // The teardown releases the resource constants through the program tables' hooks: without them (loading
    // stopped before they were connected) there is nothing bound to release, and the pools stay to the end.
    if (m_tablesInstalled)
        gml::StopSimulation();
    SoundManager::InstallHooks(nullptr);
    delete m_soundManager.exchange(nullptr, std::memory_order_acq_rel);
    // The last image reaches the disk before the store goes with the text-file slots.
    SaveDevice& saveDevice = GetSaveDevice();
    saveDevice.GetImage().CommitIfStarted(saveDevice, splash.IsDone());
    saveDevice.Shutdown();
    RemoveLeaderboardBridgeHooks();
    BindAchievementFileHooks(nullptr);
    InstallTextFileHooks(nullptr);
    m_textFileSlots.reset();
    m_leaderboardQueue.reset();
    m_leaderboardService.reset();
    if (m_localization)
        m_localization->Release();
    if (GetAchievements().IsEnabled())
        GetAchievements().Release();
    // Their clusters go back to the cluster manager before it goes; the splash's too.
    splash.Release();
    m_frame.SetWorld(nullptr);
    m_world.reset();
    DestroySavingIcon();
    gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
    m_data.reset();
    m_localization.reset();
    m_clusterManager.reset();
    m_exited = true;
    m_frameScratch.reset();
    return PRESULT_OK;
}

PResult Application::CaptureBackBuffer(PTexture2D* texture)
{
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
    if (!m_clusterManager)
        return nullptr;
    {
        PRenderContextLock hold;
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
    m_savingIcon.reset();
    m_iconRenderer.reset();
}

void Application::RunLoadingThread()
{
    ScreenIcon* icon = CreateSavingIcon("savingAnimation", CSplashScreen::kIconFramesPerSecond);
    SaveDeviceContext context;
    context.internalWidth = m_letterbox.internalWidth;
    context.internalHeight = m_letterbox.internalHeight;
    if (icon) {
        context.iconWidth = icon->GetWidth();
        context.iconHeight = icon->GetHeight();
        context.iconFrames = icon->GetFrameCount() > 0 ? icon->GetFrameCount() : 1;
    }
    context.strings = m_localization.get();
    context.isQuitting = [] { return GetApplication().IsQuitting(); };
    GetSaveDevice().Initialize(context);
    RunLoadingSequence();
}

void Application::RunLoadingSequence()
{
    struct Step {
        const char* line; // null: no line of its own
        void (*run)(Application& app);
    };
    // The world's steps go through the seam; without a world they are skipped.
    static const auto world = [](Application& app, WorldLoadStep step) {
        if (!app.m_world)
            return;
        WorldLoadContext context;
        context.data = app.m_data.get();
        context.config = app.m_config.get();
        context.application = &app;
        context.notEnglish = std::strcmp(GetLanguageName(app.m_config->GetLanguage()), "English") != 0;
        context.quitting = [&app] { return app.IsQuitting(); };
        app.m_world->RunLoadStep(step, context);
    };
    static const Step kSteps[] = {
        {nullptr, [](Application&) { GetAchievements().Initialize(); }},
        {nullptr, [](Application& app) { LoadAchievementProgress(*app.m_textFileSlots, GetAchievements()); }},
        {"Initializing RoomManager\n", [](Application& app) { world(app, WorldLoadStep::RoomManager); }},
        {"Initializing GMKDataManager\n",
         [](Application& app) {
             InstallShellHooks(app.m_data.get(), nullptr);
             if (app.m_tablesInstaller) {
                 app.m_tablesInstaller(app.m_data.get(), app.m_localization.get());
                 app.m_tablesInstalled = true;
             }
         }},
        {"Initializing SpriteManager\n", [](Application& app) { world(app, WorldLoadStep::SpriteManager); }},
        {"Initializing ObjectManager\n", [](Application& app) { world(app, WorldLoadStep::ObjectManager); }},
        {"Initializing InputManager\n", [](Application& app) { world(app, WorldLoadStep::InputManager); }},
        {"Initializing CollisionManager\n", [](Application& app) { world(app, WorldLoadStep::CollisionManager); }},
        {"Initializing ShapeDrawingManager\n",
         [](Application& app) { world(app, WorldLoadStep::ShapeDrawingManager); }},
        {"Initializing FontManager\n", [](Application& app) { world(app, WorldLoadStep::FontManager); }},
        {"Initializing TickManager\n", [](Application& app) { world(app, WorldLoadStep::TickManager); }},
        {"Initializing SoundManager\n",
         [](Application& app) {
             app.m_soundManager.store(new SoundManager(), std::memory_order_release);
             SoundManager::InstallHooks(app.GetSoundManager());
         }},
        {"Loading Background Data\n", [](Application& app) { app.m_data->LoadBackgrounds("tarvock_backgrounds.bin"); }},
        {"Loading Room Data\n", [](Application& app) { app.m_data->LoadRooms("tarvock_rooms.bin"); }},
        {"Loading Room Cluster Data\n", [](Application& app) { app.m_data->LoadRoomClusters("tarvock_clusters.bin"); }},
        {"Loading Sprite Data\n", [](Application& app) { app.m_data->LoadSprites("tarvock_sprites.bin"); }},
        {"Loading Object Data\n", [](Application& app) { app.m_data->LoadObjects("tarvock_objects.bin"); }},
        {"Loading Font Data\n", [](Application& app) { app.m_data->LoadFonts("tarvock_fonts.bin"); }},
        {"Loading Sound Data\n", [](Application& app) { app.m_data->LoadSounds("tarvock_sounds.bin"); }},
        {"Loading Atlas Data\n", [](Application& app) { world(app, WorldLoadStep::AtlasData); }},
        {"Loading Collision Event Data\n", [](Application& app) { world(app, WorldLoadStep::CollisionEventData); }},
        {"Loading Collision Masks\n", [](Application& app) { world(app, WorldLoadStep::CollisionMasks); }},
        {"Initializing Fonts\n", [](Application& app) { world(app, WorldLoadStep::Fonts); }},
        {"Initializing Sounds\n",
         [](Application& app) {
             app.GetSoundManager()->LoadSounds(*app.m_data, [&app] { return app.IsQuitting(); });
         }},
        {"Initializing GML Simulation\n", [](Application&) { gml::StartSimulation(); }},
        {"Initializing Room Manager\n", [](Application& app) { world(app, WorldLoadStep::RoomManagerStart); }},
    };
    // The room manager, made first, keeps the data manager from its start: the data manager exists from here and
    // is connected to the runtime at its own step.
    m_data = std::make_unique<GMKDataManager>();
    for (const Step& step : kSteps) {
        if (IsQuitting())
            break;
        if (step.line) {
            std::fputs(step.line, stdout);
            std::fflush(stdout);
        }
        step.run(*this);
    }
    m_loadingDone.store(true, std::memory_order_release);
}

bool Application::IsSplashDone() const { return GetSplashScreen().IsDone(); }

int32_t Application::GetWindowWidth() const { return getSettings().m_width; }

int32_t Application::GetWindowHeight() const { return getSettings().m_height; }

void Application::UseScreenCamera() { getRenderer().setCamera(&m_screenCamera); }

void Application::SetPassType(const char* name)
{
    if (Quelm::PRendering::PSceneRenderPassType* type = Quelm::PRendering::PSceneRenderPassType::find(name))
        getRenderer().m_sceneRenderPassType = type;
}

PResult Application::ClearDepthStencilTarget() { return getRenderer().setDepthStencilTarget(nullptr); }

void Application::DrawSplash()
{
    if (m_iconRenderer)
        GetSplashScreen().Draw(*m_iconRenderer);
}

void Application::DrawSaveIcon() { GetSaveDevice().DrawIcon(m_iconRenderer.get()); }

void Application::SwitchFrameScratch()
{
    if (m_frameScratch)
        m_frameScratch->EndFrame();
}

bool Application::IsViewVisible(int32_t roomIndex, int32_t view) const
{
    const RoomRecord* room = m_data && roomIndex >= 0 ? m_data->GetRoom(roomIndex) : nullptr;
    return room && view >= 0 && view < GameFrame::kViewCount && room->header.views[view].visible != 0;
}

void Application::StopAllSounds()
{
    if (SoundManager* sound = GetSoundManager())
        sound->StopAllSounds();
}

uint32_t Application::GetTickCount() const { return Quelm::PTimerSource::getSystem()->tickMilliseconds(); }

// The clip needs the window's focus and the room manager's unpausable rooms, neither of which the frame can ask
// yet: the pointer is left free.
void Application::UpdateCursorClip(int32_t) {}
