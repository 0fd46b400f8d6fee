#pragma once

namespace gml {

class GMLObjectInstance;

// obj_crawling_survivor_835: what is left of the opponent once the execution 834 has played out. It rises (sprite
// 1426), then crawls in short pushes that follow its frames, turning away from whatever lies ahead; once its wait
// has run down, the plain player character coming within 12 px finishes it: the player's weapon falls, debris
// flies, the execution 562 takes over wearing the player's mask, and the players and the survivor are removed. It
// has no draw of its own.

// friction 0.2 (the first push slides), still frames, a wait of 60 steps.
void obj_crawling_survivor_835_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_crawling_survivor_835_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
