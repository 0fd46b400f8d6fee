// Linked into every program of the sanitizer builds (cmake/Tarvock.cmake). A library that is unloaded takes its
// globals with it: LeakSanitizer, which looks for leaks when the program ends, would count every block that only
// those globals held (the GL driver's, the window system's, loaded and unloaded with each window) as leaked, and
// could not even name the library that allocated it; ThreadSanitizer, too, names the library of a report's frame
// only while it is loaded. So a library from the system's folders is never unloaded here; our own plug-ins unload
// as in every other build.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// dlfcn.h declares the handle non-null, but a caller may still pass none: the check stays, the warning goes.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpointer-bool-conversion"
#else
#pragma GCC diagnostic ignored "-Wnonnull-compare"
#endif

extern "C" int dlclose(void* handle)
{
    using Close = int (*)(void*);
    static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    link_map* map = nullptr;
    if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
        (std::strncmp(map->l_name, "/usr/", 5) == 0 || std::strncmp(map->l_name, "/lib", 4) == 0))
        return 0;
    return next(handle);
}
