/*
 * Wraps one dlopen handle, null while nothing is loaded, and finds the running program's folder
 * through /proc/self/exe.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace Platform {

DynamicLibrary::~DynamicLibrary() { close(); }

bool DynamicLibrary::open(const std::string& absolutePath, std::string& error)
{
    // Closed before the path is checked, so a failed open leaves nothing loaded and symbol()
    // returns null.
    close();
    if (absolutePath.empty() || absolutePath[0] != '/') {
        error = "not an absolute path: '" + absolutePath + "'";
        return false;
    }
    m_handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + absolutePath;
        return false;
    }
    return true;
}

void DynamicLibrary::close()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

void* DynamicLibrary::symbol(const char* name) const
{
    return m_handle && name ? dlsym(m_handle, name) : nullptr;
}

std::string programFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the string;
    // "/opt/app/game" then gives "/opt/app".
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, size_t(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace Platform
