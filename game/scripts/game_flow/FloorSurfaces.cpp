/*
 * Maintains three global surfaces, for the view, the decals and the floor, and the sprites made
 * from the floor. Instances can be stamped onto a surface and then removed, so their picture stays
 * without them. A snapshot merges the decals into the floor and stores the result as a sprite in a
 * counted list, which a reset later empties while it recreates the surfaces. Each function that
 * redirects drawing to a surface also resets the target before it ends.
 */
#include "game/scripts/game_flow/FloorSurfaces.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kStampShadowOffset = 3;
constexpr double kStampShadowAlpha = 0.5;
// This size serves the decal surface and the floor surface alike; only the view surface takes its
// size from the view.
constexpr double kDecalSurfaceWidth = 640;
constexpr double kDecalSurfaceHeight = 480;
constexpr int32_t kClearValue = 2; // the near-black of a transparent clear

// Dereferences the colour behind the handle, so the value passed has to hold one.
const GMLColour& SurfaceColour(const GMLVarHandle& value) { return *value.ToColour(); }

// Transparent below: a near-black with alpha 0.
void ClearTransparent()
{
    const GMLColour nearBlack = make_color_hsv(0, 0, kClearValue);
    draw_clear_alpha(&nearBlack, 0);
}

void ClearSurfaceTransparent(const GMLVarHandle& surface)
{
    surface_set_target(surface.ToSurface());
    ClearTransparent();
    surface_reset_target();
}

// Draws self with its own frame, scale and angle, while colour and alpha come from the caller.
// That lets the shadow ignore self's image_blend and image_alpha.
void DrawStamp(GMLObjectInstance* self, double offset, const GMLColour& colour, double alpha)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    Var(self, kSlot_x).ToReal() + offset, Var(self, kSlot_y).ToReal() + offset,
                    Var(self, kSlot_image_xscale).ToReal(), Var(self, kSlot_image_yscale).ToReal(),
                    Var(self, kSlot_image_angle).ToReal(), &colour, alpha);
}

} // namespace

void scr_stamp_on_surface(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& surface,
                          const GMLVarHandle& shadow)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_stamp_on_surface")) {
        (*fake)(self, other, {surface, shadow});
        return;
    }
    surface_set_target(surface.ToSurface());
    // Drawn first so that the sprite covers it. An instance at (100, 50) gets its shadow at (103,
    // 53), in black at half alpha.
    if (shadow.ToBool())
        DrawStamp(self, kStampShadowOffset, SurfaceColour(c_black), kStampShadowAlpha);
    DrawStamp(self, 0, SurfaceColour(Var(self, kSlot_image_blend)), Var(self, kSlot_image_alpha).ToReal());
    surface_reset_target();
    // Follows both draws, as they read self's sprite and position; from here on the surface
    // carries the picture.
    instance_destroy(GMLVarHandle(self));
    // Reaches each controller instance; without one, nothing is flagged.
    With(obj_floor_surface_controller,
         [](GMLObjectInstance* controller) { Var(controller, kSlot_surface_refresh) = 1; });
}

void scr_clear_surfaces(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_clear_surfaces")) {
        (*fake)(self, other, {});
        return;
    }
    for (int32_t surface : {kGlobal_view_surface, kGlobal_decal_surface, kGlobal_floor_surface})
        ClearSurfaceTransparent(Global(surface));
}

GMLVarHandle scr_snapshot_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_snapshot_floor_surface"))
        return (*fake)(self, other, {});
    GMLResourceRef* floor = Global(kGlobal_floor_surface).ToSurface();
    surface_set_target(floor);
    // The decals are drawn into the floor surface itself, so they stay part of the floor after the
    // snapshot, not just of the new sprite.
    draw_surface(Global(kGlobal_decal_surface).ToSurface(), 0, 0);
    surface_reset_target();
    GMLVarHandle& sprites = Global(kGlobal_floor_sprites);
    GMLVarHandle& count = Global(kGlobal_floor_sprite_count);
    // The count doubles as the next free index. With a count of 4 the sprite goes to index 4, the
    // count becomes 5, and the return below reads index 4 again.
    sprites.Index(count.ToInt())
        .SetSprite(sprite_create_from_surface(floor, 0, 0, surface_get_width(floor), surface_get_height(floor), 0, 0));
    count += 1;
    return sprites.ReadIndex((count - 1).ToInt());
}

void scr_reset_surfaces(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_reset_surfaces")) {
        (*fake)(self, other, {});
        return;
    }
    // The old surfaces are freed while the globals still refer to them, since surface_create below
    // puts new ones into the same variables.
    for (int32_t surface : {kGlobal_view_surface, kGlobal_decal_surface, kGlobal_floor_surface})
        surface_free(Global(surface).ToSurface());
    surface_create(Global(kGlobal_view_surface), view_wview.ReadIndex(0).ToReal(), view_hview.ReadIndex(0).ToReal());
    // A new surface has no defined content, so each one is cleared right after it is created.
    ClearSurfaceTransparent(Global(kGlobal_view_surface));
    surface_create(Global(kGlobal_decal_surface), kDecalSurfaceWidth, kDecalSurfaceHeight);
    ClearSurfaceTransparent(Global(kGlobal_decal_surface));
    surface_create(Global(kGlobal_floor_surface), kDecalSurfaceWidth, kDecalSurfaceHeight);
    ClearSurfaceTransparent(Global(kGlobal_floor_surface));
    GMLVarHandle& loopIndex = Var(self, kSlot_loop_index);
    loopIndex = 0;
    GMLVarHandle& count = Global(kGlobal_floor_sprite_count);
    // The number of passes is fixed before the loop, and self's loop_index is the actual index,
    // left equal to the old count.
    for (int32_t pass = 0, passes = count.ToInt(); pass < passes; ++pass) {
        const GMLVarHandle sprite = Global(kGlobal_floor_sprites).ReadIndex(loopIndex.ToInt());
        // Entries whose sprite is already gone are passed over.
        if (sprite_exists(sprite.ToSprite()))
            sprite_delete(sprite.ToSprite());
        loopIndex += 1;
    }
    // The array keeps its deleted entries.
    count = 0;
}

void scr_clear_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_clear_floor_surface")) {
        (*fake)(self, other, {});
        return;
    }
    // No target has been set yet, so this clears whatever surface or screen is being drawn to when
    // the script is called.
    ClearTransparent();
    // A temporary surface of the room's size, held in self's variable and freed at the end.
    GMLVarHandle& scratch = Var(self, kSlot_scene_surface_75);
    surface_create(scratch, room_width.ToReal(), room_height.ToReal());
    ClearSurfaceTransparent(scratch);
    GMLVarHandle& floor = Global(kGlobal_floor_surface);
    ClearSurfaceTransparent(floor);
    ClearSurfaceTransparent(scratch);
    surface_set_target(floor.ToSurface());
    ClearTransparent();
    const GMLColour nearBlack = make_color_hsv(0, 0, kClearValue);
    draw_set_color(&nearBlack);
    draw_set_alpha(0);
    draw_rectangle(0, 0, room_width.ToReal(), room_height.ToReal());
    // The draw alpha outlasts this function, so it goes back to 1 before anything else is drawn.
    draw_set_alpha(1);
    draw_surface_ext(scratch.ToSurface(), 0, 0, 1, 1, 0, c_white.ToColour(), 1);
    surface_reset_target();
    // Comes last, once the scratch surface has been drawn onto the floor and the target is reset.
    surface_free(scratch.ToSurface());
}

void scr_rebuild_floor_surface(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_rebuild_floor_surface")) {
        (*fake)(self, other, {});
        return;
    }
    // Draws nothing itself: it only raises self's active flag.
    Var(self, kSlot_active) = 1;
}

} // namespace gml
