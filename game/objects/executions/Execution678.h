#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// obj_execution_678: the long execution of a level scene. It plays 82 frames at 0.15 a step by itself, with light
// and strong blows on fixed frames (tested on the rounded frame, kept from repeating by wait_timer); the last blow
// starts the level proper. At the end: the pool, the corpse, the unarmed player (not pushed out) and the kill.
// Drawn by obj_execution_195_draw; it takes no bullets and no input.

// A blow on frame F = round(image_index): a light one (one of sounds 12 and 17; `piece`: the piece of sprite 1448
// flies off) or a strong one (shake 5, sounds 6 and 17, `spurts` + `shards` of blood; `startsLevel`: the level
// proper starts, with its text popup the first time).
struct Blow678 {
    int32_t frame;
    bool strong;
    bool piece;
    int32_t spurts;
    int32_t shards;
    bool startsLevel;
};
const Blow678* Execution678Blows(int32_t& count);

void obj_execution_678_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_678_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
