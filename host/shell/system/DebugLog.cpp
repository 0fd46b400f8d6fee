#include "host/shell/system/DebugLog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/UserFolder.h"

void ReplaceDebugLog(const char* text)
{
    std::string folder;
    std::string error;
    if (!Platform::userFolder(folder, error))
        return;
    if (FILE* file = std::fopen((folder + "/debug.log").c_str(), "w+")) {
        std::fwrite(text, 1, std::strlen(text), file);
        std::fclose(file);
    }
}
