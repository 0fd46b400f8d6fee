#include "host/shell/system/CMasterTTYCallback.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/UserFolder.h"

void CMasterTTYCallback::print(int32_t level, const char* text)
{
    if (!text)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Not GetUserFilePath: its failure message would come back here.
        std::string folder;
        std::string error;
        if (Platform::userFolder(folder, error)) {
            if (FILE* file = std::fopen((folder + "/debug.log").c_str(), "w+")) {
                std::fwrite(text, 1, std::strlen(text), file);
                std::fclose(file);
            }
        }
    }
    if (m_previous)
        m_previous->print(level, text);
}
