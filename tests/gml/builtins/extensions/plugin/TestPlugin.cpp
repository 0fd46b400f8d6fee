// A stand-in lighting plug-in for the bridge's tests: the exports count their calls and answer distinct results.
// Built twice: whole, and without DeathBlink and AlienRelease (TEST_PLUGIN_PARTIAL).

#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_calls[5];
}

TEST_PLUGIN_EXPORT double AlienInitialize() { return ++g_calls[0], 1.0; }
TEST_PLUGIN_EXPORT double AlienRotatePink() { return ++g_calls[2], 2.0; }
TEST_PLUGIN_EXPORT double AlienRotateYellow() { return ++g_calls[3], 3.0; }
#ifndef TEST_PLUGIN_PARTIAL
TEST_PLUGIN_EXPORT double AlienRelease() { return ++g_calls[1], 0.0; }
TEST_PLUGIN_EXPORT double DeathBlink() { return ++g_calls[4], 4.0; }
#endif

// The calls of export 0 AlienInitialize, 1 AlienRelease, 2 AlienRotatePink, 3 AlienRotateYellow, 4 DeathBlink.
TEST_PLUGIN_EXPORT int TestPluginCalls(int which) { return which >= 0 && which < 5 ? g_calls[which] : -1; }
