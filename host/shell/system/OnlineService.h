#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The platform's online service: its state (2 = signed in; here it stays 0), the listeners told of state changes
// and the friends sign-in. Nothing signs in on this platform.
class OnlineService {
public:
    static constexpr int32_t kSignedIn = 2;
    using Listener = void (*)(int32_t newState, int32_t oldState);
    using FriendsCallback = void (*)(int32_t result, int32_t count);

    int32_t GetState() const { return m_state; }
    bool IsAvailable(int32_t feature, int32_t option) const;
    void AddListener(Listener listener) { m_listeners.push_back(listener); }
    // Removes the first listener that is this function; nothing when there is none.
    void RemoveListener(Listener listener);
    // Keeps the callback and answers it at once with an empty friends list.
    void SignInFriends(FriendsCallback callback, void* context);
    // Tells every listener; tests use it to play a platform's sign-in.
    void SetState(int32_t state);
    size_t GetListenerCount() const { return m_listeners.size(); }

private:
    int32_t m_state = 0;
    std::vector<Listener> m_listeners;
    FriendsCallback m_friendsCallback = nullptr;
    void* m_friendsContext = nullptr;
};

// The one online service.
OnlineService& GetOnlineService();
