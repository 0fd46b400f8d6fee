#pragma once

#include <initializer_list>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// A thrown object breaks the window it met (self the thrown object): 24 shards fly out of a window 55 along x
// (away from the throw's vertical travel) or of a window 57 along y, the broken window replaces it and the sounds
// play. Any other window or glass: nothing.
void BreakWindowByThrow(GMLObjectInstance* self, GMLObjectInstance* window,
                        std::initializer_list<const GMLVarHandle*> sounds55,
                        std::initializer_list<const GMLVarHandle*> sounds57);

} // namespace gml
