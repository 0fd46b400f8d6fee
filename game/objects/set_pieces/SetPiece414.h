#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// obj_set_piece_414, the trap: an invisible charge that watches the trapped doors of its room. In the step in
// which one has swung open it goes off once: the decor 416 bursts, the placed parts are flung, the markers
// animate, one obstacle is replaced, the trapped doors fly off, every player-family instance inside its mask is
// killed and flung, a sound plays and the music ducks. Then it draws four pulsing layers and a fireball with screen
// shake, fades, and brings the music back up.

// Still, phase at random, the view tilted by 2 degrees, armed, 300 draws of burning to come.
void obj_set_piece_414_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The door test, the blast (once), the hold in mode 1 while a trapped door stays open, the music's recovery.
void obj_set_piece_414_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The burning and fading layers in blend mode 2, the fireball, the screen shake; once per drawn view.
void obj_set_piece_414_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// With the player dead, the music back at full volume.
void obj_set_piece_414_keypress_r(GMLObjectInstance* self, GMLObjectInstance* other);

// One pulsing layer: sub-image `frame` of sprite 745, its colour pulsing with the angle facing x rate + phase.
struct SetPiece414Layer {
    int32_t frame;
    double pulseRate;
    double pulsePhase;
};
std::span<const SetPiece414Layer> SetPiece414Layers();

// One frame of the fireball (sprite 744): sub-image line_count - lag while least <= line_count <= most, in the
// colour merged from `from` toward `to` by the layer strength.
struct SetPiece414FireballRow {
    double lag;
    double least;
    double most;
    const GMLVarHandle* from;
    const GMLVarHandle* to;
};
std::span<const SetPiece414FireballRow> SetPiece414FireballRows();

} // namespace gml
