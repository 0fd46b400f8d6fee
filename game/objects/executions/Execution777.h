#pragma once

namespace gml {

class GMLObjectInstance;

// The sustained single-strike executions. obj_execution_777 strikes once at frame 4 (a tinted pool and four faint
// sparks), then every step sparks may appear, the newest turns, and the victim beneath runs through its frames;
// its corpse animates by itself and no pool is left. obj_execution_639 sounds at its creation and sprays gore while
// its frame lies between 3 and 17; its kill is worth 500 a combo level. Both end as the single strikes do.

void obj_execution_777_step(GMLObjectInstance* self, GMLObjectInstance* other); // created by obj_execution_205_create
void obj_execution_777_draw(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_execution_639_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_639_step(GMLObjectInstance* self, GMLObjectInstance* other); // drawn by shared_draw_person_with_mask

} // namespace gml
