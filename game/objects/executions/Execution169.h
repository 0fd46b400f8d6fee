#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The standing takedowns: obj_execution_169 (made by the takedown of a standing enemy) and obj_execution_679 (placed
// by rooms only). Each plays its animation by itself, sprays blood part-way through, and at the end pays the kill,
// leaves the corpse and gives the player back where it stands. Both keep view 0 following them.

// What 679 does otherwise than 169.
struct StandingTakedownRow {
    bool maskOffsets;                 // create: the mask offsets of its sprite
    double sprayFrame;                // the blood sprays once image_index reaches it
    const GMLVarHandle* corpse;       // the corpse's sprite
    bool corpseAnimates;              // the corpse's image_speed := 0.15
    const GMLVarHandle* playerSprite; // the new player's sprite after the mask-11 weapon (null: kept)
    bool pushOut;                     // the new player steps out of solids, 6 px at most
    bool facesPointerAndMask;         // the draw turns facing toward the pointer and shows the chosen mask
};
const StandingTakedownRow& Execution169Row();
const StandingTakedownRow& Execution679Row();

void obj_execution_169_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_169_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_169_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_679_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_679_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_679_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
