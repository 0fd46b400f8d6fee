#pragma once

namespace gml {

class GMLObjectInstance;

// One camera-follow step on `self`: view 0 closes a tenth of the way from its centre (moved `shift` px left) to the
// lead point, a fifth of the way from self toward the room centre (moved `shift` px left) and raised `lead` px; the
// roll follows self's place relative to that centre. Leaves the working values in self's view_offset_distance,
// view_offset_direction, target_distance and target_direction. The lead point's share of the way and the view's
// share per step can be other than a fifth and a tenth (a lead share of 0 aims at self itself).
void CameraFollowStep(GMLObjectInstance* self, double shift, double lead, double leadShare = 0.2,
                      double glideShare = 0.1);

} // namespace gml
