/*
 * Steers view 0 for both CameraFollowStep overloads, which differ only in the settings they hand
 * to Follow. Follow measures self against the shifted room centre, derives an aim point, glides
 * the view toward it and sets the roll. Each measurement is stored on self before it is used, so a
 * caller can reuse it after the step.
 */
#include "game/objects/player_variants/CameraFollow.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kRollDistance = 160;

double FollowedViewAt(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

} // namespace

namespace {

void Follow(GMLObjectInstance* self, double shift, double lead, double leadShare, double glideShare, bool mirrored,
            double aimX)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double cx = room_width.ToReal() / 2 - shift, cy = room_height.ToReal() / 2;
    GMLVarHandle& offsetDistance = Var(self, kSlot_view_offset_distance);
    GMLVarHandle& offsetDirection = Var(self, kSlot_view_offset_direction);
    offsetDistance = point_distance(x, y, cx, cy);
    offsetDirection = mirrored ? point_direction(x, y, cx, cy) : point_direction(cx, cy, x, y);

    // The half turn points the lead from self toward the centre, or outward when mirrored. With
    // self 100 px right of the centre and a 0.2 share, the aim point lies 20 px left of self, or
    // 20 px right when mirrored.
    const double toward = offsetDistance.ToReal() * leadShare, back = offsetDirection.ToReal() - 180;
    const double tx = x + lengthdir_x(toward, back) + aimX;
    const double ty = y + lengthdir_y(toward, back) - lead;
    // Taking the shift off here too makes the aim point settle that far left of the view's middle.
    const double vx = FollowedViewAt(view_xview) + FollowedViewAt(view_wview) / 2 - shift;
    const double vy = FollowedViewAt(view_yview) + FollowedViewAt(view_hview) / 2;
    GMLVarHandle& distance = Var(self, kSlot_target_distance);
    GMLVarHandle& direction = Var(self, kSlot_target_direction);
    // Holds this step's move, not the whole gap: 200 px at a 0.1 share stores 20.
    distance = point_distance(vx, vy, tx, ty) * glideShare;
    direction = point_direction(vx, vy, tx, ty);

    view_xview.Index(0) = FollowedViewAt(view_xview) + lengthdir_x(distance.ToReal(), direction.ToReal());
    view_yview.Index(0) = FollowedViewAt(view_yview) + lengthdir_y(distance.ToReal(), direction.ToReal());
    // The doubled angle gives no roll straight beside, above or below the centre and the most on
    // diagonals: 160 px away at direction 45 gives -1.
    view_angle.Index(0) = lengthdir_y(offsetDistance.ToReal() / kRollDistance, offsetDirection.ToReal() * 2);
}

const CameraFollowRow* const kCameraFollowRows[] = {&kScene225Follow, &kScene746Follow};

} // namespace

const CameraFollowRow kScene225Follow{"225", 88, 0.2, true, false};
const CameraFollowRow kScene746Follow{"746", 0, 0, false, true};

std::span<const CameraFollowRow* const> CameraFollowRows() { return kCameraFollowRows; }

void CameraFollowStep(GMLObjectInstance* self, double shift, double lead, double leadShare, double glideShare)
{
    Follow(self, shift, lead, leadShare, glideShare, false, 0);
}

void CameraFollowStep(GMLObjectInstance* self, const CameraFollowRow& row)
{
    // step_x is read only for rows that ask for it.
    Follow(self, row.shift, 0, row.leadShare, 0.1, row.leadMirrored,
           row.stepX ? Var(self, kSlot_step_x).ToReal() : 0);
}

} // namespace gml
