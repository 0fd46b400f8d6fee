#pragma once

#include "gml/runtime/values/GMLHostHooks.h"

namespace gml {

// While it lives, saved values are read only to be checked and let go: a surface record makes no surface (the
// value holds -1), so a check that reads a state before the real read leaves the surface manager as it was.
// Main thread only; nests.
class GMLScratchRead {
public:
    GMLScratchRead() : m_previous(HostHooks().createSurface) { HostHooks().createSurface = &noSurface; }
    ~GMLScratchRead() { HostHooks().createSurface = m_previous; }
    GMLScratchRead(const GMLScratchRead&) = delete;
    GMLScratchRead& operator=(const GMLScratchRead&) = delete;

private:
    static int32_t noSurface(int32_t, int32_t) { return -1; }

    int32_t (*m_previous)(int32_t width, int32_t height);
};

} // namespace gml
