// Program entry of TarvockGL: the game's application is made first and told how to make the world and how to
// connect the program tables, then the framework's entry runs on it. It lives above every library it ties
// together (host/shell's application, host/world's world, game/tables' tables), so none of them needs to know the
// others' direction.

#include "engine/framework/PProgramEntry.h"
#include "game/tables/ProgramTableHooks.h"
#include "game/tables/RoomCreationCode.h"
#include "host/shell/Application.h"
#include "host/world/GameWorld.h"
#include "host/world/WorldDrawing.h"

int main(int argc, char** argv)
{
    Application& application = GetApplication();
    application.SetWorldMaker([](Application& app) -> std::unique_ptr<ApplicationWorld> {
        auto drawing = std::make_unique<WorldDrawing>(app.getRenderer(), *app.GetClusterManager(), nullptr,
                                                      *app.GetFrameScratch(), &app.GetRenderTargetStack());
        drawing->SetQuitFunction([&app](const char*) { app.setQuitRequested(true); });
        return std::make_unique<GameWorld>(&app, std::move(drawing));
    });
    application.SetTablesInstaller([](const GMKDataManager* data, const LocalizationTable* texts) {
        gml::InstallProgramTableHooks(data);
        gml::SetRoomCreationTexts(texts);
    });
    return Quelm::PFramework::runProgramEntry(argc, argv);
}
