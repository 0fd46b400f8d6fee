#pragma once

#include <cstdint>
#include <mutex>

#include "engine/core/base/PTTYCallback.h"

// The program's output of engine messages: each message replaces the content of "debug.log" in the per-user folder,
// which so holds the latest message only, and also goes on to the output that was installed before (the console).
class CMasterTTYCallback : public Quelm::PTTYCallback {
public:
    // previous: where messages also go (null: nowhere else).
    explicit CMasterTTYCallback(Quelm::PTTYCallback* previous = nullptr) : m_previous(previous) {}

    // Every level is written. A message is dropped from the file while the per-user folder cannot be had.
    void print(int32_t level, const char* text) override;

private:
    Quelm::PTTYCallback* m_previous;
    // Messages come from any thread: one rewrite at a time, so two messages never mix in the file.
    std::mutex m_lock;
};
