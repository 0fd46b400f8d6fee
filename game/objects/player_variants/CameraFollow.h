#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;

// One camera-follow step on `self`: view 0 closes a tenth of the way from its centre (moved `shift` px left) to the
// lead point, a fifth of the way from self toward the room centre (moved `shift` px left) and raised `lead` px; the
// roll follows self's place relative to that centre. Leaves the working values in self's view_offset_distance,
// view_offset_direction, target_distance and target_direction. The lead point's share of the way and the view's
// share per step can be other than a fifth and a tenth (a lead share of 0 aims at self itself).
void CameraFollowStep(GMLObjectInstance* self, double shift, double lead, double leadShare = 0.2,
                      double glideShare = 0.1);

// How a scene's follow differs from that step (no vertical lead, a tenth per step in every row).
struct CameraFollowRow {
    const char* user;
    double shift;      // the room centre and the view centre moved this far left
    double leadShare;  // the aim point's share of the way between self and the room centre (0: self itself)
    bool leadMirrored; // the direction runs from self toward the centre, so the aim point lies beyond self, away
                       // from it (the roll is the same: twice the direction turns a half turn into a whole one)
    bool stepX;        // the aim point moved self's step_x to the right
};
// The conversation scene 225 following a marker.
extern const CameraFollowRow kScene225Follow;
// The scene 746, its runner 747 and the second character 656 while 747 holds the camera.
extern const CameraFollowRow kScene746Follow;
std::span<const CameraFollowRow* const> CameraFollowRows();
void CameraFollowStep(GMLObjectInstance* self, const CameraFollowRow& row);

} // namespace gml
