// Program entry of TarvockGL: the game's application is made first, then the framework's entry runs on it.

#include "engine/framework/PProgramEntry.h"
#include "host/shell/Application.h"

int main(int argc, char** argv)
{
    GetApplication();
    return Quelm::PFramework::runProgramEntry(argc, argv);
}
