#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace kit {

// Bounds a wait that can fail only by never ending (a join, a flush of the render thread, a release that waits for
// a use): armed for its scope, it writes "<suite>.<test>: <what> within <n> s" to stderr once the scope has lasted
// its bound and ends the program at once with a failing exit code, since the waiting thread cannot be unwound.
// CTest would otherwise wait half an hour for the program and print no failure. `what` says what did not happen
// ("the render thread did not stop"). In a death test's child it ends the child, and the death test fails with the
// line as the child's message; the parent's own watchdog, if any, needs the longer bound. Header only: the engine's
// test programs, which do not link the kit, use it too.
class Watchdog {
public:
    static constexpr std::chrono::seconds kBound{30};

    explicit Watchdog(std::string_view what, std::chrono::seconds bound = kBound)
        : m_line(lineFor(what, bound)), m_thread([this, bound] { watch(bound); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_end.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // call() under a watchdog of the default bound; gives what it returns.
    template <typename Call> static decltype(auto) Within(std::string_view what, Call&& call)
    {
        const Watchdog watchdog(what);
        return std::forward<Call>(call)();
    }

private:
    // Made on the arming thread: the watching thread reads nothing of GoogleTest's.
    static std::string lineFor(std::string_view what, std::chrono::seconds bound)
    {
        std::string line;
        if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
            line.append(test->test_suite_name()).append(".").append(test->name()).append(": ");
        return line.append(what).append(" within ").append(std::to_string(bound.count())).append(" s\n");
    }

    void watch(std::chrono::seconds bound)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_end.wait_for(lock, bound, [this] { return m_ended; }))
            return;
        // What the test printed before, unless the stuck thread holds the stream.
        if (ftrylockfile(stdout) == 0) {
            std::fflush(stdout);
            funlockfile(stdout);
        }
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, m_line.data(), m_line.size());
        std::_Exit(EXIT_FAILURE);
    }

    const std::string m_line;
    std::mutex m_mutex;
    std::condition_variable m_end;
    bool m_ended = false;
    std::thread m_thread; // last: it starts watching once the rest is made
};

} // namespace kit
