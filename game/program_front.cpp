// Front of TarvockGL: a run that only asks for the usage text is answered here, as the game program answers it
// (the text on the console and in the debug log), without loading the game's libraries, which alone cost tens of
// milliseconds and megabytes before main. Every other run becomes the game program, TarvockGL-game beside this
// one, with the same arguments, so that options mixed with a help request keep their messages.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/framework/PCommandLineUsage.h"
#include "host/shell/system/DebugLog.h"

namespace {

constexpr const char* kGameProgram = "TarvockGL-game";

// True when some argument asks for help and no other option is given (arguments that are not options are
// ignored by the game as well).
bool asksForUsageOnly(int argc, char** argv)
{
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!argument || (argument[0] != '-' && argument[0] != '/'))
            continue;
        if (!Quelm::PFramework::isHelpName(argument + 1))
            return false;
        help = true;
    }
    return help;
}

// The game program's path: beside this program's own file.
std::string gameProgramPath()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return kGameProgram;
    std::string path(buffer, size_t(length));
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kGameProgram;
}

} // namespace

int main(int argc, char** argv)
{
    if (asksForUsageOnly(argc, argv)) {
        const std::string usage = Quelm::PFramework::getUsageText(argv[0] ? argv[0] : "TarvockGL");
        ReplaceDebugLog(usage.c_str());
        std::fputs(usage.c_str(), stderr);
        return 0;
    }
    const std::string game = gameProgramPath();
    execv(game.c_str(), argv);
    std::fprintf(stderr, "The game program %s cannot be started: %s\n", game.c_str(), std::strerror(errno));
    return 1;
}
