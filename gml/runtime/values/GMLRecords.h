#pragma once

#include <cstdint>

namespace gml {

// Small payload records of values.

// A room, sound, font, text-file slot or surface id.
class GMLResourceRef {
public:
    explicit GMLResourceRef(int32_t index) : m_index(index) {}
    int32_t GetIndex() const { return m_index; }
    void SetIndex(int32_t index) { m_index = index; }
    bool operator==(const GMLResourceRef& other) const { return m_index == other.m_index; }

private:
    int32_t m_index;
};

struct GMLIntPair {
    int32_t first = -1;
    int32_t second = -1;
};

// Base of the records that opaque values own (none are made by the game today).
class GMLOpaque {
public:
    virtual ~GMLOpaque() = default;
};

} // namespace gml
