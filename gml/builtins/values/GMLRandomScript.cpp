/*
 * Replays a fixed list of numbers as the game's random draws: the constructor checks the list and
 * installs the script, DrawRandom then reaches Next, and the destructor reinstalls the script that
 * was current before.
 */
#include "gml/builtins/values/GMLRandomScript.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/values/GMLRandom.h"

namespace gml {

GMLRandomScript::GMLRandomScript(std::vector<int32_t> numbers)
    : m_numbers(std::move(numbers))
    , m_previous(g_randomScript)
{
    for (int32_t number : m_numbers) {
        if (number < 0 || number >= GMLRandom::kRange) {
            Quelm::ttyPrintf(Quelm::PTTY_FATAL, "Random script holds %d, outside 0 to 32767\n", number);
            std::abort();
        }
    }
    g_randomScript = this;
}

GMLRandomScript::~GMLRandomScript()
{
    // Nested scripts must end in reverse order of construction, or a destroyed one could become
    // current again.
    g_randomScript = m_previous;
}

int32_t GMLRandomScript::Next()
{
    if (m_next >= m_numbers.size()) {
        Quelm::ttyPrintf(Quelm::PTTY_FATAL, "Random draw %d is past the script of %d numbers\n",
                         int32_t(m_next) + 1, int32_t(m_numbers.size()));
        std::abort();
    }
    return m_numbers[m_next++];
}

} // namespace gml
