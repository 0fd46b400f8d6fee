#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// What a run of one of our command-line tools gave: its exit code and its standard error (standard output is
// dropped).
struct ToolRun {
    int exitCode;
    std::string errors;
};

inline ToolRun runTool(const std::string& program, const std::string& arguments)
{
    const std::string command = program + " " + arguments + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, "popen failed"};
    ToolRun run{-1, {}};
    char piece[256];
    while (size_t got = std::fread(piece, 1, sizeof piece, pipe))
        run.errors.append(piece, got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}
