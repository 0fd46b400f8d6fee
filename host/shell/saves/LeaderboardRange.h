#pragma once

#include <cstdint>
#include <memory>

// The page of a download of a range of positions: count values.
class LeaderboardRange {
public:
    explicit LeaderboardRange(uint32_t count) : m_count(count), m_values(new int64_t[count]()) {}

    uint32_t GetCount() const { return m_count; }
    int64_t* GetValue(uint32_t i) { return &m_values[i]; }

private:
    uint32_t m_count;
    std::unique_ptr<int64_t[]> m_values;
};
