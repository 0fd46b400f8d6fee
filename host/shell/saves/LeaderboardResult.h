#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// The page of a download around a named player: names and values of count rows.
class LeaderboardResult {
public:
    explicit LeaderboardResult(uint32_t count);

    uint32_t GetCount() const { return m_count; }
    // No service fills a page here: every name is empty and every score 0.
    std::string GetName(uint32_t) const { return {}; }
    int64_t GetScore(uint32_t) const { return 0; }
    int64_t* GetValue(uint32_t i) { return &m_values[i]; }
    // The friends board's pages carry the friends' names to ask for.
    void SetName(uint32_t i, std::string name) { m_names[i] = std::move(name); }
    const std::string& GetStoredName(uint32_t i) const { return m_names[i]; }

private:
    uint32_t m_count;
    std::unique_ptr<std::string[]> m_names;
    std::unique_ptr<int64_t[]> m_values;
};
