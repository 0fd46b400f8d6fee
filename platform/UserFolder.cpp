/*
 * Picks the per-user folder from three settings in order of preference and creates it on request.
 * The choice depends on nothing but its arguments, so it can be tried without changing the
 * environment; disk access is confined to userFolder.
 */
#include "platform/UserFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {

bool isSet(const char* value) { return value && *value; }

} // namespace

std::string resolveUserFolder(const char* tarvockUserDir, const char* xdgDataHome, const char* home)
{
    if (isSet(tarvockUserDir))
        return tarvockUserDir;
    if (isSet(xdgDataHome))
        return std::string(xdgDataHome) + "/TarvockZelbo";
    if (isSet(home))
        return std::string(home) + "/.local/share/TarvockZelbo";
    return {};
}

std::string userFolderPath()
{
    return resolveUserFolder(std::getenv("TARVOCK_USER_DIR"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool userFolder(std::string& path, std::string& error)
{
    path = userFolderPath();
    if (path.empty()) {
        error = "no per-user folder: neither TARVOCK_USER_DIR, XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code code;
    std::filesystem::create_directories(path, code);
    // create_directories reports no error for a folder that already exists. The second test
    // confirms that the path really is a folder, and the message carries a reason only when the
    // system gave one.
    if (code || !std::filesystem::is_directory(path, code)) {
        error = "cannot create the per-user folder " + path + (code ? ": " + code.message() : "");
        return false;
    }
    return true;
}

} // namespace Platform
