#include "host/shell/system/CrashHandler.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "engine/core/threads/PThread.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;
// Large enough for the unwinder and dladdr, and for the sanitizers' handlers that may run after ours.
constexpr size_t kSignalStackSize = 256 * 1024;
// A fault this close to the stack pointer is taken for the guard page below the stack.
constexpr uintptr_t kGuardDistance = 64 * 1024;

char g_logPath[512] = "Crash.log";
std::atomic<CrashCallback> g_callback{nullptr};
bool g_installed = false;
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_crashing{false};

// The trace line, overwritten by each frame: only one crash is reported per process.
char g_line[1024];
size_t g_lineLength = 0;
void* g_frames[kMaxFrames];

void lineClear() { g_lineLength = 0; }

void lineAppend(const char* text)
{
    while (*text && g_lineLength + 1 < sizeof(g_line))
        g_line[g_lineLength++] = *text++;
    g_line[g_lineLength] = 0;
}

void lineAppendHex(uint64_t value, int digits)
{
    char text[17];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    }
    text[digits] = 0;
    lineAppend(text);
}

// At least four digits, zero-padded, as the offsets always were.
void lineAppendDecimal(uint64_t value)
{
    char text[24];
    int length = 0;
    do {
        text[length++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 || length < 4);
    char ordered[24];
    for (int i = 0; i < length; ++i)
        ordered[i] = text[length - 1 - i];
    ordered[length] = 0;
    lineAppend(ordered);
}

void writeAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// Each piece reaches the disk before the next frame is looked at, so a fault while tracing loses nothing.
void appendToLog(const char* text, size_t length)
{
    int fd = open(g_logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    writeAll(fd, text, length);
    close(fd);
}

// The line for one address; false when no module holds it (the end of the trace).
bool formatFrame(uint16_t codeSegment, uintptr_t address)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fname)
        return false;
    lineClear();
    lineAppendHex(codeSegment, 4);
    lineAppend(":");
    lineAppendHex(address, 16);
    lineAppend(" ");
    const char* module = strrchr(info.dli_fname, '/');
    lineAppend(module ? module + 1 : info.dli_fname);
    if (!info.dli_sname)
        return true;
    lineAppend(", ");
    lineAppend(info.dli_sname);
    const uintptr_t offset = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
    if (offset != 0) {
        lineAppend("()+");
        lineAppendDecimal(offset);
        lineAppend(" byte(s)");
    }
    return true;
}

void emitLine()
{
    g_line[g_lineLength] = '\n';
    appendToLog(g_line, g_lineLength + 1);
    writeAll(STDOUT_FILENO, g_line, g_lineLength + 1);
    g_line[g_lineLength] = 0;
}

void onSignal(int signal, siginfo_t* info, void* context)
{
    if (!g_crashing.exchange(true)) {
        const auto* machine = context ? &static_cast<ucontext_t*>(context)->uc_mcontext : nullptr;
        if (signal == SIGSEGV && info && machine) {
            const uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
            const uintptr_t stack = uintptr_t(machine->gregs[REG_RSP]);
            if (fault + kGuardDistance >= stack && fault <= stack + kGuardDistance) {
                static const char kWarning[] = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n"
                                               "EXCEPTION_STACK_OVERFLOW occurred\n"
                                               "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
                writeAll(STDERR_FILENO, kWarning, sizeof(kWarning) - 1);
            }
        }
        if (CrashCallback callback = g_callback.load())
            callback(signal, info, context);
    }
    // The signal's previous course: the default action ends the process by the signal once this returns.
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        if (kSignals[i] == signal)
            sigaction(signal, &g_previous[i], nullptr);
    }
    raise(signal);
}

[[noreturn]] void onTerminate()
{
    // The previous handler names the exception, then aborts into the crash log.
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

struct SignalStack {
    void* memory = nullptr;
    ~SignalStack()
    {
        if (!memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, kSignalStackSize);
    }
};

thread_local SignalStack t_signalStack;

} // namespace

void PrepareThreadForCrashLog()
{
    if (t_signalStack.memory)
        return;
    void* memory = mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSignalStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, kSignalStackSize);
        return;
    }
    t_signalStack.memory = memory;
}

void WriteCrashLog(int signal, siginfo_t* info, void* context)
{
    (void)signal;
    (void)info;
    static const char kBanner[] = "\n<<<<<<<<<<<<<<< UNHANDLED EXCEPTION OCCURED >>>>>>>>>>>>>\n";
    appendToLog(kBanner, sizeof(kBanner) - 1);
    if (!context)
        return;
    const mcontext_t& machine = static_cast<ucontext_t*>(context)->uc_mcontext;
    const uintptr_t pc = uintptr_t(machine.gregs[REG_RIP]);
    const uint16_t codeSegment = uint16_t(machine.gregs[REG_CSGSFS] & 0xFFFF);

    // The unwinder passes through the signal frame: the faulting address is among the frames, and the trace
    // starts there, leaving out the handler's own frames.
    const int count = backtrace(g_frames, kMaxFrames);
    int first = 0;
    while (first < count && uintptr_t(g_frames[first]) != pc)
        ++first;
    if (first == count) {
        if (formatFrame(codeSegment, pc))
            emitLine();
        return;
    }
    for (int i = first; i < count; ++i) {
        if (!formatFrame(codeSegment, uintptr_t(g_frames[i])))
            break;
        emitLine();
    }
}

bool SetCrashCallback(CrashCallback callback)
{
    if (!callback) {
        if (g_installed) {
            for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
                sigaction(kSignals[i], &g_previous[i], nullptr);
            std::set_terminate(g_previousTerminate);
            Quelm::PThread::setStartHook(nullptr);
            g_installed = false;
        }
        g_callback.store(nullptr);
        return true;
    }
    g_callback.store(callback);
    if (g_installed)
        return true;
    // The unwinder loads its library and allocates on first use: done here, never in the handler.
    backtrace(g_frames, kMaxFrames);
    PrepareThreadForCrashLog();
    Quelm::PThread::setStartHook(&PrepareThreadForCrashLog);
    struct sigaction action{};
    action.sa_sigaction = &onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
    g_previousTerminate = std::set_terminate(&onTerminate);
    g_installed = true;
    return true;
}

void InstallCrashHandler()
{
    strncpy(g_logPath, "Crash.log", sizeof(g_logPath) - 1);
    SetCrashCallback(&WriteCrashLog);
}
