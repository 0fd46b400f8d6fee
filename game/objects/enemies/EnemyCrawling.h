#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_crawling: a wounded enemy crawling over the floor in pushes timed by its animation, turning away from
// walls, doors and windows, until an obj_player standing on it holds the execution input: then the player drops
// its weapon and obj_execution_203 finishes the crawler. It has no parent, no draw and no attack.

void obj_enemy_crawling_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_crawling_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
