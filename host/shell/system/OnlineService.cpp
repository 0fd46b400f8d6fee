/*
 * Holds a state number and reports each SetState to the listeners, new value first, even when it
 * is unchanged. Friend sign-in completes at once, inside the call.
 */
#include "host/shell/system/OnlineService.h"

#include <algorithm>

#include "engine/core/base/PTTYCallback.h"

bool OnlineService::IsAvailable(int32_t, int32_t) const { return true; }

void OnlineService::RemoveListener(Listener listener)
{
    // Removes the first match only; an unknown listener is ignored.
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

void OnlineService::SignInFriends(FriendsCallback callback, void* context)
{
    m_friendsCallback = callback;
    m_friendsContext = context;
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "PSN Friends sign in callback %i \n", 1);
    if (callback)
        callback(0, 0);
}

void OnlineService::SetState(int32_t state)
{
    const int32_t old = m_state;
    m_state = state;
    const std::vector<Listener> listeners = m_listeners; // a listener may remove itself
    // A listener removed during this loop is still called from the copy.
    for (Listener listener : listeners)
        listener(state, old);
}

OnlineService& GetOnlineService()
{
    static OnlineService s_service;
    return s_service;
}
