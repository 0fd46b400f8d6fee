/*
 * Joins a name to the per-user folder's path, or prints the error and gives an empty string when
 * that fails.
 */
#include "host/shell/files/UserFilePath.h"

#include "engine/core/base/PTTYCallback.h"
#include "platform/UserFolder.h"

std::string GetUserFilePath(const std::string& name)
{
    std::string folder;
    std::string error;
    if (!Platform::userFolder(folder, error)) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s\n", error.c_str());
        return {};
    }
    return folder + "/" + name;
}
