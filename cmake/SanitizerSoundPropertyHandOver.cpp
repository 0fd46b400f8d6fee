// Linked into every program of the ThreadSanitizer build (cmake/Tarvock.cmake). OpenAL Soft hands what a source's
// setters set (the music's volume) to its mixer thread in a block it allocates on the caller's thread and passes
// on through its own atomics, which ThreadSanitizer cannot see, the library being built without it: the mixer's
// copy of the block races with the block's allocation. No suppression can name that race alone: the mixer's side
// has no frame but the library's, which every copy the library makes of our memory has too (alBufferData of our
// samples), and the allocation's side is often lost from the history by the time the mixer reads. So the setters
// that hand a block over run with this thread's memory accesses ignored, allocations included. Their arguments are
// values: the library touches none of our memory in them. Synchronisation stays seen; alBufferData is not among
// them, so a race of ours with its copy is reported. ThreadSanitizer.PlantedRacesReported checks both.
#include <AL/al.h>
#include <dlfcn.h>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

template <typename... Args>
using Setter = void (*)(Args...);

template <typename... Args>
Setter<Args...> librarySetter(const char* name)
{
    return reinterpret_cast<Setter<Args...>>(dlsym(RTLD_NEXT, name));
}

template <typename... Args>
void handOverUnseen(Setter<Args...> next, Args... args)
{
    if (!next)
        return;
    __tsan_ignore_thread_begin();
    next(args...);
    __tsan_ignore_thread_end();
}

} // namespace

extern "C" void alSourcef(ALuint source, ALenum parameter, ALfloat value)
{
    static const auto next = librarySetter<ALuint, ALenum, ALfloat>("alSourcef");
    handOverUnseen(next, source, parameter, value);
}

extern "C" void alSourcei(ALuint source, ALenum parameter, ALint value)
{
    static const auto next = librarySetter<ALuint, ALenum, ALint>("alSourcei");
    handOverUnseen(next, source, parameter, value);
}

extern "C" void alSourcePlay(ALuint source)
{
    static const auto next = librarySetter<ALuint>("alSourcePlay");
    handOverUnseen(next, source);
}
