#pragma once

#include <csignal>

// The crash log: a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT; an uncaught exception ends in SIGABRT)
// on any thread writes a banner and one line per stack frame, from the faulting one outwards, to "Crash.log" in
// the working folder and to the standard output; then the signal takes its previous course and ends the process.
// Each line: code segment and address, module, and the exported symbol with its byte offset when there is one.
//
// Handlers run on a signal stack of their own, set on the installing thread and on every thread PThread starts,
// so a stack overflow is reported too.

using CrashCallback = void (*)(int signal, siginfo_t* info, void* context);

// Names the log "Crash.log" and installs WriteCrashLog as the callback.
void InstallCrashHandler();

// With a callback: remembers it and, the first time, installs the signal handlers (saving the actions they
// replace), the terminate handler and the per-thread signal stacks. With null: puts the saved actions back and
// forgets the callback. False when the callback cannot be installed.
bool SetCrashCallback(CrashCallback callback);

// The default callback: the banner, then the trace of the faulting thread. Allocates nothing.
void WriteCrashLog(int signal, siginfo_t* info, void* context);

// Gives the calling thread its signal stack (done by the installation for its thread and by PThread for the
// threads it starts); the stack is released when the thread ends.
void PrepareThreadForCrashLog();
