// Program entry of TarvockGL: the game's application is made first and told how to make the world and how to
// connect the program tables (the room change's creation code among them), then the framework's entry runs on it.
// It lives above every library it ties together (host/shell's application, host/world's world, game/tables'
// tables), so none of them needs to know the others' direction.
//
// Its own option: -virtual-pad attaches a virtual game controller before the input starts, so that a command
// script (ButtonDown, ButtonUp) can play with a pad on a machine without one.

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PProgramEntry.h"
#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/ProgramTableHooks.h"
#include "game/tables/GameTexts.h"
#include "game/tables/events/ProgramEventTables.h"
#include "host/shell/app/Application.h"
#include "game/tables/RoomCreationCode.h"
#include "host/world/GameWorld.h"
#include "host/world/WorldDrawing.h"
#include "platform/Input.h"
#include "platform/System.h"

namespace {

// The program's own options beside the framework's, so that the framework does not call them unknown.
constexpr const char* kProgramOptions[] = {"virtual-pad"};

} // namespace

int main(int argc, char** argv)
{
    Application& application = GetApplication();
    gml::InstallCreationCodeHooks();
    application.SetWorldMaker([](Application& app) -> std::unique_ptr<ApplicationWorld> {
        auto drawing = std::make_unique<WorldDrawing>(app.getRenderer(), *app.GetClusterManager(), nullptr,
                                                      *app.GetFrameScratch(), &app.GetRenderTargetStack());
        // Data the game cannot go on without (the first room's atlas): the run ends as failed, saying why.
        drawing->SetQuitFunction([&app](const char* message) {
            std::string why = message ? message : "";
            if (!why.empty())
                why[0] = char(std::tolower(static_cast<unsigned char>(why[0])));
            app.failRun(why.c_str());
        });
        return std::make_unique<GameWorld>(&app, std::move(drawing));
    });
    application.SetTablesInstaller([](const GMKDataManager* data, const LocalizationTable* texts) {
        gml::InstallProgramTableHooks(data);
        gml::InstallProgramEventTables();
        gml::InstallGameScriptHooks();
        gml::SetGameTexts(texts);
    });
    bool virtualPad = false;
    for (int i = 1; i < argc; ++i)
        virtualPad = virtualPad || std::strcmp(argv[i], "-virtual-pad") == 0;
    std::unique_ptr<Platform::VirtualPad> pad;
    Quelm::PFramework::PProgramEntryHooks hooks;
    hooks.m_programOptions = kProgramOptions;
    hooks.m_windowFallBack = [&application] { return application.UseDefaultWindow(); };
    hooks.m_platformReady = [&pad, &application, virtualPad](Platform::System& system) {
        const Platform::DisplayMode screen = system.desktopMode();
        application.FitWindowToScreen(screen.width, screen.height);
        if (!virtualPad)
            return true;
        std::string error;
        if (!(pad = Platform::attachSdlVirtualPad(error))) {
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "No virtual pad: %s\n", error.c_str());
            return false;
        }
        return true;
    };
    return Quelm::PFramework::runProgramEntry(argc, argv, hooks);
}
