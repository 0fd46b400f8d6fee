/*
 * Loads the lighting library by full path from a given folder, and works out such a folder from an
 * address inside a loaded module.
 */
#include "plugins/lighting/LightFxLibrary.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

namespace Lighting {

bool LightFxLibrary::open()
{
    if (m_folder.empty())
        return false;
    std::string error;
    return m_library.open(m_folder + "/libLightFX.so", error);
}

void* LightFxLibrary::symbol(const char* name) { return m_library.symbol(name); }

void LightFxLibrary::close() { m_library.close(); }

std::string LightFxLibrary::folderOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fname[0])
        return {};
    // realpath needs PATH_MAX bytes; it makes the loader's name absolute and follows symbolic
    // links.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    const std::string path = resolved;
    const size_t slash = path.rfind('/');
    // A module directly under the root yields an empty folder, which open refuses.
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

} // namespace Lighting
