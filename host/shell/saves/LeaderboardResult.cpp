/*
 * Allocates a page of count empty names and zeroed values.
 */
#include "host/shell/saves/LeaderboardResult.h"

LeaderboardResult::LeaderboardResult(uint32_t count)
    : m_count(count), m_names(new std::string[count]), m_values(new int64_t[count]())
{
}
