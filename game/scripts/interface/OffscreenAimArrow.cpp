/*
 * Draws the arrow by intersecting the line from view 0's centre to the target with the view's
 * edges, then placing the sprite on that crossing. The rectangle read at the start serves the
 * intersection and both projection changes. An installed fake replaces all of it.
 */
#include "game/scripts/interface/OffscreenAimArrow.h"

#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLGeometry.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void scr_draw_offscreen_aim_arrow(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& targetX,
                                  const GMLVarHandle& targetY)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_offscreen_aim_arrow")) {
        (*fake)(self, other, {targetX, targetY});
        return;
    }
    const double left = view_xview.ReadIndex(0).ToReal();
    const double top = view_yview.ReadIndex(0).ToReal();
    const double width = view_wview.ReadIndex(0).ToReal();
    const double height = view_hview.ReadIndex(0).ToReal();
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    GMLVarHandle crossing;
    GMLVarHandle ix(-1);
    GMLVarHandle iy(-1);
    GMLVarHandle found;
    view_edge_intersection(found, cx, cy, targetX.ToReal(), targetY.ToReal(), crossing);
    if (found != 0) {
        ix = crossing.Index(0);
        iy = crossing.Index(1);
    }
    // The start value -1 in either coordinate stands for no crossing, so this returns before the
    // projection is touched.
    if (ix == -1 || iy == -1)
        return;
    // Angle 0 makes the drawing space match the unrotated rectangle in which the crossing was
    // computed.
    d3d_set_projection_ortho(left, top, width, height, 0);
    // This direction points inward: a crossing on the right border level with the centre gives
    // 180, and the sprite is drawn at 270.
    const double dir = point_direction(ix.ToReal(), iy.ToReal(), cx, cy);
    draw_sprite_ext(spr_1481.ToSprite(), 0, ix.ToReal(), iy.ToReal(), 1, 1, dir + 90, c_white.ToColour(), 1);
    d3d_set_projection_ortho(left, top, width, height, view_angle.ReadIndex(0).ToReal());
}

} // namespace gml
