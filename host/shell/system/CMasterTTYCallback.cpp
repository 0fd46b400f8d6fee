/*
 * Rewrites the debug log under the lock, then forwards the message after releasing it; null text
 * is ignored.
 */
#include "host/shell/system/CMasterTTYCallback.h"

#include "host/shell/system/DebugLog.h"

void CMasterTTYCallback::print(int32_t level, const char* text)
{
    if (!text)
        return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ReplaceDebugLog(text);
    }
    if (m_previous)
        m_previous->print(level, text);
}
