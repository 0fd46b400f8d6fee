#pragma once

namespace gml {

class GMLObjectInstance;

// obj_results_part_546 (object 546): one particle of the results screen's
// field, its sprite animated from a random frame at a random slow speed; the
// draw pass draws it (it has no draw of its own).
void obj_results_part_546_create(GMLObjectInstance *self,
                                 GMLObjectInstance *other);

} // namespace gml
