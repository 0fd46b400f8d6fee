/*
 * Checks that built-ins with no real work behind them here still give a fixed result and print
 * what is expected of them. One table of rows drives the stubs that take part in the parameterised
 * test: each row's adapter makes the call in a nearly empty world, and the result and the newly
 * logged messages are compared with the row. Two further tests cover the calls that pass text to
 * the host through the extension hooks, and the surface save, which must leave the disk untouched.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;

kit::FixtureWorld EmptyWorld()
{
    kit::FixtureWorld world;
    world.Object(obj_wall).Room(rm_1, 64, 64);
    return world;
}

// One stub call and what it must leave. The value is compared only when the kind is not Undefined,
// so the 0.0 in the Undefined rows is filler.
struct StubRow {
    const char* name;
    gml::GMLVarHandle (*call)();
    gml::GMLVarType kind;
    double value;
    const char* printed; // the one message it leaves at level 2; null: none
};

class ExternalStubs : public kit::HeadlessWorld, public testing::WithParamInterface<StubRow> {};

// Each stub's result, of the right kind, and what it prints.
TEST_P(ExternalStubs, GiveTheirResultAndPrintTheirName)
{
    const StubRow& row = GetParam();
    Build(EmptyWorld());
    // Building the world may log too, so only messages past this count are attributed to the stub.
    const size_t before = Messages().size();
    const gml::GMLVarHandle result = row.call();
    EXPECT_EQ(result.GetType(), row.kind);
    if (row.kind != gml::eGMLVarType_Undefined) {
        EXPECT_EQ(result.ToReal(), row.value);
    }
    // The whole tail is compared, not just its last entry, so a stub that printed twice would fail
    // as well.
    const std::vector<std::string> printed(Messages().begin() + ptrdiff_t(before), Messages().end());
    if (row.printed)
        EXPECT_EQ(printed, std::vector<std::string>{std::string("2 ") + row.printed});
    else
        EXPECT_TRUE(printed.empty());
}

// The built-in answers through its first argument, so the adapter seeds that with 5.0: an
// Undefined result then proves the call overwrote it.
gml::GMLVarHandle ExternalDefine()
{
    gml::GMLVarHandle result(5.0); // whatever it held goes
    gml::external_define(result, {gml::GMLVarHandle(std::u16string(u"steam_api.dll")),
                                  gml::GMLVarHandle(std::u16string(u"SteamInit")), gml::GMLVarHandle(1.0)});
    return result;
}

// There is no result to pass on, so the Undefined comes from the adapter itself and the row really
// checks only that nothing is printed.
gml::GMLVarHandle ExternalFree()
{
    gml::external_free(gml::GMLVarHandle(std::u16string(u"steam_api.dll")));
    return gml::GMLVarHandle();
}

// The last argument is left undefined on purpose; the answer must still be 1.
gml::GMLVarHandle VcaptureBegin()
{
    const int32_t result = gml::ext_vcapture_begin(gml::GMLVarHandle(1.0), gml::GMLVarHandle(2.0), gml::GMLVarHandle());
    return gml::GMLVarHandle(result);
}

// Wrapping each return value in a handle lets its C++ type choose the kind, which is why an
// integer 1 and a real 0 are told apart. Row names become test names, so they must stay unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , ExternalStubs,
    testing::Values(
        StubRow{"external_define", &ExternalDefine, gml::eGMLVarType_Undefined, 0.0, nullptr},
        StubRow{"external_free", &ExternalFree, gml::eGMLVarType_Undefined, 0.0, nullptr},
        StubRow{"ext_steam_init", [] { return gml::GMLVarHandle(gml::ext_steam_init()); }, gml::eGMLVarType_Int, 1.0,
                "ext_SteamInit\n"},
        StubRow{"ext_steam_run_callbacks", [] { return gml::GMLVarHandle(gml::ext_steam_run_callbacks()); },
                gml::eGMLVarType_Int, 1.0, "ext_SteamRunCallbacks\n"},
        StubRow{"ext_vcapture_begin", &VcaptureBegin, gml::eGMLVarType_Int, 1.0, "ext_vcapture_begin\n"},
        StubRow{"ext_vcapture_frame", [] { return gml::GMLVarHandle(gml::ext_vcapture_frame()); },
                gml::eGMLVarType_Int, 1.0, "ext_vcapture_frame\n"},
        StubRow{"ext_vcapture_save", [] { return gml::GMLVarHandle(gml::ext_vcapture_save()); },
                gml::eGMLVarType_Int, 1.0, "ext_vcapture_save\n"},
        StubRow{"builtin_stub_zero", [] { return gml::GMLVarHandle(gml::builtin_stub_zero()); },
                gml::eGMLVarType_Real, 0.0, nullptr}),
    [](const testing::TestParamInfo<StubRow>& info) { return std::string(info.param.name); });

class PlatformStubs : public kit::HeadlessWorld {};

// The status text and the message reach their host operations (which show nothing); without hooks they do
// nothing at all.
TEST_F(PlatformStubs, StatusTextAndMessageGoToTheHostOnly)
{
    Build(EmptyWorld());
    // Static, so that the hook lambdas can write to them without capturing anything.
    static std::u16string s_status;
    static std::u16string s_message;
    gml::ExtensionHooks().setStatusText = [](const std::u16string& text) { s_status = text; };
    gml::ExtensionHooks().showMessage = [](const std::u16string& text) { s_message = text; };
    gml::platform_set_status_text(u"Mask: Rudolf");
    gml::show_message(u"Hello");
    EXPECT_EQ(s_status, u"Mask: Rudolf");
    EXPECT_EQ(s_message, u"Hello");
    // Empties the hooks again; the status must then keep its first text, since the later calls
    // have nowhere to go.
    gml::ExtensionHooks() = gml::GMLExtensionHooks();
    gml::platform_set_status_text(u"again");
    gml::show_message(u"again");
    gml::save_data_commit();
    EXPECT_EQ(s_status, u"Mask: Rudolf");
}

// surface_save prints "Not implemented" and writes nothing in the per-user folder or the working folder.
TEST_F(PlatformStubs, SurfaceSaveWritesNoFile)
{
    Build(EmptyWorld());
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path user = fs::temp_directory_path() / ("tarvock_surface_save_" + std::to_string(::getpid()));
    fs::remove_all(user);
    fs::create_directories(user);
    const char* before = std::getenv("TARVOCK_USER_DIR");
    // Copied because the pointer from getenv may no longer be valid after setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    ::setenv("TARVOCK_USER_DIR", user.c_str(), 1);
    const size_t messages = Messages().size();
    gml::surface_save(nullptr, u"screenshot.png");
    EXPECT_TRUE(fs::is_empty(user));
    EXPECT_FALSE(fs::exists("screenshot.png"));
    ASSERT_EQ(Messages().size(), messages + 1);
    // Unlike the extension stubs' messages, this one ends without a newline.
    EXPECT_EQ(Messages().back(), "2 Not implemented");
    if (before)
        ::setenv("TARVOCK_USER_DIR", saved.c_str(), 1);
    else
        ::unsetenv("TARVOCK_USER_DIR");
    fs::remove_all(user);
}

} // namespace
