#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_execution_232, the player finishing the crawling boss 183 (a player-family object while it plays): its frame
// runs up 0.2 a step; the blow lands in the first step that reaches frame 11 (sounds, shake, three gore bursts,
// the body layer turned to 3); from frame 17 it leaves the corpse and a decal, gives the player back unarmed with
// sprite 22 and the mask, opens the arena's doors and sets the level running.

void obj_execution_232_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_232_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_232_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// One gore burst of the blow: `least` + random(`spread`) rounds (the bound drawn afresh before each), each piece of
// `object` 18 px ahead with a pixel of jitter, then set up by `kind`.
enum class Execution232Piece : uint8_t { Scattered, Fanned, Turned };
struct Execution232BurstRow {
    double least, spread;
    const GMLVarHandle* object;
    Execution232Piece kind;
};
std::span<const Execution232BurstRow> Execution232Bursts();

} // namespace gml
