/*
 * Keeps a start-up picture on screen while a worker thread runs the program's loading work.
 * Initialize sets the state that makes the next Tick start the thread; later ticks count frames
 * and, once the count is full, look whether loading has ended before they release the pictures.
 * The two threads meet in two atomics, the frame count and the loading flag. The environment has
 * no lock and is read by both threads, so it has to be set before the first Tick.
 */
#include "host/shell/graphics/CSplashScreen.h"

#include <cstring>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/PlatformFolder.h"
#include "host/shell/graphics/ScreenIcon.h"
#include "host/shell/graphics/SplashImage.h"

using Quelm::PTTY_INFO;
using Quelm::ttyPrintf;

namespace {

struct SplashName {
    const char* language;
    const char* image;
};

// Languages that are not listed here get the plain "splash" image.
const SplashName kSplashNames[] = {
    {"French", "splash_fr"},  {"Brazilian", "splash_br"}, {"Spanish", "splash_es"},
    {"Russian", "splash_ru"}, {"German", "splash_de"},    {"Polish", "splash_pl"},
};

// The loading thread does the heavy start-up work (cluster loads, font parsing, the sound device): the platform's
// usual thread stack rather than the engine's small default.
constexpr uint32_t kLoadingStackSize = 8u << 20;

} // namespace

// The splash is made on the first call and destroyed at program exit, where its destructor still
// waits for the loading thread.
CSplashScreen& GetSplashScreen()
{
    static CSplashScreen splash;
    return splash;
}

CSplashScreen::CSplashScreen() = default;

// The loading thread holds a plain pointer to this object, so it has to end before the members go.
CSplashScreen::~CSplashScreen() { JoinLoadingThread(); }

// The comparison is exact, so "french" or a null name gives "splash" while "French" gives
// "splash_fr".
const char* CSplashScreen::GetSplashImageName(const char* languageName)
{
    for (const SplashName& name : kSplashNames)
        if (languageName && std::strcmp(languageName, name.language) == 0)
            return name.image;
    return "splash";
}

// Both axes scale separately, so the icon stretches with the image, and positions are cut to whole
// pixels. For 1920 x 1080 the factors are 1.6 and 1.40625, which gives position (897, 711) and
// scales 4.8 and 4.21875.
CSplashScreen::IconPlacement CSplashScreen::PlaceIcon(int32_t internalWidth, int32_t internalHeight)
{
    const float sx = float(internalWidth) / 1200.0f;
    const float sy = float(internalHeight) / 768.0f;
    return {int32_t(561.0f * sx), int32_t(506.0f * sy), 3.0f * sx, 3.0f * sy};
}

void CSplashScreen::Initialize(ClusterManager* clusters, const char* languageName, int32_t internalWidth,
                               int32_t internalHeight)
{
    ttyPrintf(PTTY_INFO, "CSplashScreen::Initialize\n");
    m_loadingInProgress.store(false, std::memory_order_release);
    m_done = false;
    m_internalWidth = internalWidth;
    m_internalHeight = internalHeight;
    const std::string path = std::string("Assets/") + GetPlatformFolder() + "/" + GetSplashImageName(languageName);
    m_screens[0] = std::make_unique<SplashImage>(clusters, path, internalWidth, internalHeight);
    if (clusters) {
        m_savingIcon = std::make_unique<ScreenIcon>(*clusters, "savingAnimation", kIconFramesPerSecond, false,
                                                    internalWidth, internalHeight);
        const IconPlacement place = PlaceIcon(internalWidth, internalHeight);
        m_savingIcon->SetScale(place.xScale, place.yScale);
        m_savingIcon->SetPosition(place.x, place.y);
    }
    m_countedFrames.store(0, std::memory_order_release);
    m_eCurrentScreen = 0;
}

void CSplashScreen::Tick()
{
    if (m_done)
        return;
    // While a message holds the count at 0, the loading flag is what keeps later ticks from
    // starting a second thread.
    if (GetCountedFrames() == 0 && !IsLoadingInProgress() && m_eCurrentScreen == 0)
        StartLoadingThread();
    // A hook that is not set never holds the count back: no message is assumed, and the save
    // device counts as ready.
    const bool messageShowing = m_environment.isMessageShowing && m_environment.isMessageShowing();
    const bool saveReady = !m_environment.isSaveDeviceReady || m_environment.isSaveDeviceReady();
    if (!messageShowing && saveReady)
        m_countedFrames.fetch_add(1, std::memory_order_acq_rel);
    // The test is "at least" because the count can pass the limit: the loading thread stores 360,
    // and the next tick may make it 361 before it gets here.
    if (GetCountedFrames() < kFramesPerScreen)
        return;
    const int32_t next = m_eCurrentScreen + 1;
    if (next == eScreen_NumberOf) {
        // The last screen stays until loading has ended.
        if (!IsLoadingInProgress()) {
            Release();
            m_done = true;
        }
    } else if (next < eScreen_NumberOf) {
        m_eCurrentScreen = next;
    }
    if (!m_done)
        m_countedFrames.store(0, std::memory_order_release);
}

void CSplashScreen::Draw(ScreenIconRenderer& renderer)
{
    if (m_eCurrentScreen < 0 || m_eCurrentScreen >= eScreen_NumberOf) {
        ttyPrintf(PTTY_INFO, "m_eCurrentScreen >= eScreen_NumberOf\n");
        return;
    }
    // The pointer is empty before Initialize and after Release, so nothing is drawn then.
    if (SplashImage* image = m_screens[m_eCurrentScreen].get()) {
        image->SetPosition(0, 0);
        image->Draw(renderer);
    }
    if (m_eCurrentScreen == 0 && m_savingIcon) {
        const IconPlacement place = PlaceIcon(m_internalWidth, m_internalHeight);
        m_savingIcon->SetScale(place.xScale, place.yScale);
        m_savingIcon->SetPosition(place.x, place.y);
        m_savingIcon->Draw(renderer);
    }
}

void CSplashScreen::Release()
{
    ttyPrintf(PTTY_INFO, "CSplashScreen::Release\n");
    m_screens[0].reset();
    m_savingIcon.reset();
}

bool CSplashScreen::StartLoadingThread()
{
    // Set before the thread exists. Set afterwards, it could overwrite the clearing done by a
    // thread that had already ended, and the splash would wait for ever.
    m_loadingInProgress.store(true, std::memory_order_release);
    Quelm::PThreadAttributes attributes(&CSplashScreen::LoadingThreadMain);
    attributes.m_stackSize = kLoadingStackSize;
    attributes.m_argument = this;
    attributes.m_priority = Quelm::PTHREAD_PRIORITY_BELOW_NORMAL;
    attributes.m_name = "LoadingThread";
    if (m_loadingThread.create(attributes) == Quelm::PRESULT_OK)
        return true;
    // Nothing will load: release the splash as the thread's end would, and let the application stop waiting.
    ttyPrintf(Quelm::PTTY_ERROR, "CSplashScreen: the loading thread could not be started\n");
    m_loadingInProgress.store(false, std::memory_order_release);
    // With the count full and the flag cleared, the Tick that made this call goes on to release
    // the splash and set m_done in the same pass.
    m_countedFrames.store(kFramesPerScreen, std::memory_order_release);
    if (m_environment.loadingFailed)
        m_environment.loadingFailed();
    return false;
}

// Static, because the thread takes a plain function; the object comes in through the argument.
uint32_t CSplashScreen::LoadingThreadMain(void* self)
{
    CSplashScreen& splash = *static_cast<CSplashScreen*>(self);
    if (splash.m_environment.loading)
        splash.m_environment.loading();
    // The full count lets the next tick check for the end of loading without waiting out the 360
    // frames. It goes in before the flag is cleared, since a count of 0 with no loading under way
    // is the state in which Tick starts the thread.
    splash.m_countedFrames.store(kFramesPerScreen, std::memory_order_release);
    splash.m_loadingInProgress.store(false, std::memory_order_release);
    return 0;
}

void CSplashScreen::JoinLoadingThread()
{
    // Joined rather than left detached: its last writes then happen before whoever waits goes on.
    m_loadingThread.join(nullptr);
    m_loadingThread.destroy();
}
