#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace TarvockE2E {

// What one run of a program left behind.
struct E2EResult {
    int exitCode = -1;          // -1 when the program did not exit by itself (killed, timed out)
    bool timedOut = false;
    bool signalled = false;     // the signal of E2ERun::signalAfterLine was sent
    std::vector<std::string> lines; // standard output and standard error, interleaved as written
    std::filesystem::path workFolder; // the working folder: screenshots land here
    std::filesystem::path userFolder; // what TARVOCK_USER_DIR named

    std::string output() const;
};

// The environment line of a run that checks what the program says and no picture: the software GL driver's own
// switch, with which it accepts every call and draws nothing. Drawing is most of such a run's time.
inline constexpr const char* kDiscardDrawing = "GALLIUM_NOOP=1";

// A temporary folder for one run, removed on destruction unless kept (for a failing test).
class E2ERun {
public:
    E2ERun();
    ~E2ERun();
    E2ERun(const E2ERun&) = delete;
    E2ERun& operator=(const E2ERun&) = delete;

    // Writes the script, then runs program with -script=<script> after args, in the working folder, with
    // SDL_VIDEODRIVER=offscreen and TARVOCK_USER_DIR set to a fresh per-user folder, and the NAME=VALUE lines
    // of environment added. Kills it after timeout: a bound for a hung run, generous because the sanitized
    // program on a loaded machine takes most of a minute for a full run. The program runs in a process group of
    // its own, which the kill ends whole (whatever the program started too), and it dies with the runner.
    static constexpr std::chrono::seconds kHungRun{180};
    E2EResult run(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                  std::chrono::seconds timeout = kHungRun,
                  const std::vector<std::string>& environment = {});

    // The runs that follow send signal to the program once it has written an output line starting with text, and
    // from then on give it bound to end before they kill it as hung.
    void signalAfterLine(const std::string& text, int signal, std::chrono::seconds bound)
    {
        m_signalLine = text;
        m_signal = signal;
        m_signalBound = bound;
    }

    void keep() { m_keep = true; }
    // Runs name this path as their script instead of writing one (for a script that cannot be used).
    void setScriptPath(const std::filesystem::path& path) { m_scriptPath = path; }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    bool m_keep = false;
    std::filesystem::path m_scriptPath;
    std::string m_signalLine;
    int m_signal = 0; // 0: none
    std::chrono::seconds m_signalBound{0};
};

} // namespace TarvockE2E
