#pragma once

#include <cstdint>

namespace gml {

class GMLRandomScript;

// The game's one random source: a 15-bit linear congruential generator that starts at state 1 and is never
// seeded, not on restart either, so every run draws the same sequence from start-up and the order of the draws
// is part of the game's behaviour.
class GMLRandom {
public:
    // Draws are 0 to kRange - 1; r / kRange x n is a draw in [0, n).
    static constexpr int32_t kRange = 32768;

    int32_t Step()
    {
        m_state = m_state * 214013u + 2531011u; // wraps in 32 bits
        return int32_t((m_state >> 16) & 0x7FFFu);
    }
    uint32_t GetState() const { return m_state; }

private:
    uint32_t m_state = 1;
};

// The program's generator, and the test script that stands in for it while one is installed (null in the game).
extern GMLRandom g_random;
extern GMLRandomScript* g_randomScript;

// Fatal unless the main thread draws, or the thread that holds the value pools for the game start (which runs
// the first room's creation code while the main thread runs no GML code).
void CheckRandomThread();
// The installed script's next number.
int32_t DrawScriptedRandom();

// Every random draw of the game logic: 0 to 32767.
inline int32_t DrawRandom()
{
#ifndef NDEBUG
    CheckRandomThread();
#endif
    if (g_randomScript) [[unlikely]]
        return DrawScriptedRandom();
    return g_random.Step();
}

} // namespace gml
