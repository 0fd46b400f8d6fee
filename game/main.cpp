// Program entry of TarvockGL: the game's application is made first and told how to make the world's drawing, then
// the framework's entry runs on it. It lives above every library it ties together (host/shell's application,
// host/world's drawing), so neither of them needs to know the other's direction.

#include "engine/framework/PProgramEntry.h"
#include "host/shell/Application.h"
#include "host/world/WorldDrawing.h"

int main(int argc, char** argv)
{
    Application& application = GetApplication();
    application.SetWorldMaker([](Application& app) -> std::unique_ptr<ApplicationWorld> {
        auto world = std::make_unique<WorldDrawing>(app.getRenderer(), *app.GetClusterManager(), nullptr,
                                                    *app.GetFrameScratch(), &app.GetRenderTargetStack());
        world->SetQuitFunction([&app](const char*) { app.setQuitRequested(true); });
        return world;
    });
    return Quelm::PFramework::runProgramEntry(argc, argv);
}
