/*
 * Runs a program as a child process under a script and a time limit, and collects what it wrote.
 * The constructor makes a temporary folder that holds the work folder, the script and the output
 * file, and the destructor removes it unless it is kept. A run builds the arguments and
 * environment, forks, then polls the child while rereading the output file for the line that
 * triggers a signal. Settings made through signalAfterLine and setScriptPath must come before the
 * run and hold for later runs of the same object.
 */
#include "E2ERun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace TarvockE2E {

namespace {

// Whether the output so far holds a whole line that starts with text.
bool hasLineStarting(const std::filesystem::path& output, const std::string& text)
{
    std::ifstream file(output, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only text closed by a newline counts, so a half-written last line is not matched until a
    // later poll.
    for (size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos; start = end + 1) {
        if (written.compare(start, text.size(), text) == 0 && end - start >= text.size())
            return true;
    }
    return false;
}

} // namespace

std::string E2EResult::output() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

E2ERun::E2ERun()
{
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvock-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
}

E2ERun::~E2ERun()
{
    // With an error code the removal reports failure without throwing out of the destructor.
    std::error_code ignored;
    if (!m_keep)
        std::filesystem::remove_all(m_folder, ignored);
}

E2EResult E2ERun::run(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                      std::chrono::seconds timeout, const std::vector<std::string>& environment)
{
    E2EResult result;
    result.workFolder = m_folder / "work";
    result.userFolder = m_folder / "user";
    std::filesystem::create_directories(result.workFolder);
    const std::filesystem::path scriptPath = m_scriptPath.empty() ? m_folder / "script.txt" : m_scriptPath;
    const std::filesystem::path outputPath = m_folder / "output.txt";
    if (m_scriptPath.empty())
        std::ofstream(scriptPath, std::ios::binary) << script;

    std::vector<std::string> argumentText{program};
    argumentText.insert(argumentText.end(), args.begin(), args.end());
    argumentText.push_back("-script=" + scriptPath.string());
    std::vector<char*> argv;
    // Pointers are taken only once argumentText is complete: a later push_back could move the
    // strings and leave them dangling.
    for (std::string& text : argumentText)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // Everything the child needs is prepared here: after fork it only calls async-signal-safe functions.
    std::vector<std::string> environmentText;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        // Inherited values of these two are dropped so that each name does not appear twice with
        // different values.
        if (text.rfind("SDL_VIDEODRIVER=", 0) != 0 && text.rfind("TARVOCK_USER_DIR=", 0) != 0)
            environmentText.push_back(text);
    }
    environmentText.push_back("SDL_VIDEODRIVER=offscreen");
    environmentText.push_back("TARVOCK_USER_DIR=" + result.userFolder.string());
    environmentText.insert(environmentText.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& text : environmentText)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    const std::string workFolder = result.workFolder.string();
    // O_TRUNC keeps an earlier run's lines from triggering the signal. The copies dup2 makes lack
    // the close-on-exec flag, so only they survive execve, and they share one file offset.
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0)
        throw std::runtime_error("cannot create " + outputPath.string());

    // Taken before the fork: if the runner dies before prctl takes effect, no death signal comes,
    // but getppid then differs.
    const pid_t runner = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // A group of its own, so that a hung run is killed with whatever it started; being outside the runner's
        // group, it must also die with the runner (the thread that forked it, which waits for it here).
        setpgid(0, 0);
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != runner)
            _exit(127);
        if (chdir(workFolder.c_str()) != 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(output);
    if (child < 0)
        throw std::runtime_error("cannot start " + program);
    // Set from both sides: the group exists for the kill whichever runs first.
    setpgid(child, child);

    auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (m_signal != 0 && !result.signalled && hasLineStarting(outputPath, m_signalLine)) {
            kill(child, m_signal);
            result.signalled = true;
            // The bound can only shorten the wait: with a 180 s timeout and a 60 s bound, a signal
            // at 5 s moves the deadline to 65 s, while one at 150 s leaves it at 180 s.
            deadline = std::min(deadline, now + m_signalBound);
        }
        if (now > deadline) {
            // A negative pid addresses the whole group; the waitpid after it collects only the
            // direct child.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal keeps -1, while one that handles SIGTERM (15) and exits with 128 +
    // 15 gives 143.
    if (!result.timedOut && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);

    std::ifstream text(outputPath, std::ios::binary);
    for (std::string line; std::getline(text, line);)
        result.lines.push_back(line);
    return result;
}

} // namespace TarvockE2E
