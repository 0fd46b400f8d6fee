#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A little-endian byte builder for the data files our writers make; records go in field by field.
class DataBytes {
public:
    void Int(int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(uint8_t(uint32_t(value) >> shift));
    }
    void Raw(std::string_view bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Raw(const std::vector<uint8_t>& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // Overwrites four bytes already written (offsets known only later).
    void PatchInt(size_t at, int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes[at + size_t(shift / 8)] = uint8_t(uint32_t(value) >> shift);
    }

    // The visitor of the records' field lists.
    void operator()(const int32_t& value) { Int(value); }
    template <size_t N> void operator()(const char (&text)[N]) { Raw(std::string_view(text, N)); }

    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};
