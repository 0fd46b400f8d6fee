#pragma once

#include <cstdint>

namespace gml {

// A reference-counted sprite index. Values add a reference when they take one and release it when they let go.
class GMLSpriteRef {
public:
    explicit GMLSpriteRef(int32_t index) : m_index(index) {}
    void AddRef() { ++m_refCount; }
    // Deletes the record when the last reference goes.
    void Release();
    int32_t GetIndex() const { return m_index; }
    // sprite_delete leaves the value naming sprite 0.
    void SetIndex(int32_t index) { m_index = index; }
    int32_t GetRefCount() const { return m_refCount; }
    bool operator==(const GMLSpriteRef& other) const { return m_index == other.m_index; }

private:
    int32_t m_refCount = 0;
    int32_t m_index;
};

// Sprites 0 to 1507 come from the game's shared table; 1508 and up are made at run time.
constexpr int32_t kSharedSpriteCount = 1508;

// The reference of a sprite index: the shared one below kSharedSpriteCount (through the host hook), a
// runtime-held one at and above it, null for a negative index. The runtime holds a reference of its own to
// every record it hands out, so a caller that only reads the index leaks nothing.
GMLSpriteRef* SpriteRefForIndex(int32_t index);

} // namespace gml
