#pragma once

namespace gml {

class GMLObjectInstance;

// Character 67's hand-to-hand strikes, resolved anew in every step while the body shows one: the body reaches
// forward along facing (24 px for the lethal strikes, sprites 4, 87, 5, 18 and 167; 12 px for the knock-down,
// sprite 133), breaks the row windows it touches, then kills or knocks down every enemy it touches, and is put
// back. False when a wall, door or glass between an enemy and the character's place ended the step (every
// player-family instance then stands at the first one's saved place).
bool PlayerVariant67Strikes(GMLObjectInstance* self);

} // namespace gml
