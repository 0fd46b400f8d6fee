/*
 * Keeps two room-sized surfaces in globals, one for decals and one for the floor, and carries the
 * floor picture from one room to the next. The step remakes a surface that has gone missing, and
 * the draw skips one until then. At room end the moving gore is stamped into the floor, a snapshot
 * goes into a marker and the surfaces are cleared. Room start builds a floor of the new room's
 * size, draws the waiting snapshots into it and disposes of them.
 */
#include "game/objects/level_control/FloorSurfaceController.h"

#include <vector>

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/LevelHud.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace floor_surfaces {

constexpr int32_t kVirtualKeyShift = 16;

// GameMaker surfaces are volatile and can vanish between events, so existence is asked anew before
// each use and never remembered.
bool Exists(const GMLVarHandle &surface) {
  return surface_exists(surface.ToSurface());
}

// Fully transparent, almost black: what the floor's surfaces are cleared to.
void ClearFloorColour(const GMLVarHandle &surface) {
  // The surface must exist, which the callers check first. Every set of the target needs its
  // reset, or later drawing would land in the surface instead of on the screen.
  surface_set_target(surface.ToSurface());
  const GMLColour colour = make_color_hsv(0, 0, 2);
  draw_clear_alpha(&colour, 0);
  surface_reset_target();
}

// Stores the new surface over the handle without freeing the old one, so a caller must free an
// existing surface first. Creation can fail, which is why callers test Exists again before they
// draw.
void MakeRoomSized(GMLVarHandle &surface) {
  surface_create(surface, room_width.ToReal(), room_height.ToReal());
}

// Collects handles before any work is done, so a caller can destroy instances while it walks the
// list. An entry may be gone by the time it is reached, hence the null check after ToInstance.
std::vector<GMLVarHandle> InstancesOf(const GMLObjectConstant &object) {
  std::vector<GMLVarHandle> instances;
  With(object, [&instances](GMLObjectInstance *instance) {
    instances.push_back(GMLVarHandle(instance));
  });
  return instances;
}

} // namespace floor_surfaces

void obj_floor_surface_controller_create(GMLObjectInstance *self,
                                         GMLObjectInstance *) {
  using namespace floor_surfaces;
  // Only surfaces that already exist are replaced, since they may have another room's size. A
  // missing one is left for the step event to create.
  for (int32_t global : {kGlobal_decal_surface, kGlobal_floor_surface}) {
    GMLVarHandle &surface = Global(global);
    if (Exists(surface)) {
      surface_free(surface.ToSurface());
      MakeRoomSized(surface);
    }
  }
  for (int32_t global : {kGlobal_decal_surface, kGlobal_floor_surface}) {
    if (Exists(Global(global)))
      ClearFloorColour(Global(global));
  }
  Var(self, kSlot_surface_refresh) = 0;
  Var(self, kSlot_show_decal_surface) = 1;
  Var(self, kSlot_show_floor_surface) = 1;
}

void obj_floor_surface_controller_step(GMLObjectInstance *self,
                                       GMLObjectInstance *other) {
  using namespace floor_surfaces;
  Global(kGlobal_combo_multiplier) = 1;
  GMLVarHandle &decals = Global(kGlobal_decal_surface);
  // The lost marks cannot be recovered, so the new decal surface starts out empty.
  if (!Exists(decals)) {
    MakeRoomSized(decals);
    if (Exists(decals))
      ClearFloorColour(decals);
  }
  GMLVarHandle &floor = Global(kGlobal_floor_surface);
  if (!Exists(floor)) {
    MakeRoomSized(floor);
    scr_clear_floor_surface(self, other);
  }
}

void obj_floor_surface_controller_room_end(GMLObjectInstance *self,
                                           GMLObjectInstance *other) {
  using namespace floor_surfaces;
  const GMLVarHandle &floor = Global(kGlobal_floor_surface);
  const GMLVarHandle &decals = Global(kGlobal_decal_surface);
  // surface_refresh starts at 0 in the create event, so a room where nothing set it to 1 leaves no
  // marker behind.
  if (Exists(decals) && Exists(floor) &&
      Var(self, kSlot_surface_refresh) == 1) {
    GMLVarHandle &marker = Var(self, kSlot_new_instance);
    // The marker sits at (0, 0) because room start draws the snapshot at the marker's own
    // position, which puts the picture back where it was.
    instance_create(marker, 0, 0, obj_marker_99.ToObject());
    // Gore still moving is baked in first, so it does not outlive the room as instances.
    for (const GMLVarHandle &gore : InstancesOf(obj_gore_16)) {
      if (GMLObjectInstance *piece = gore.ToInstance())
        scr_stamp_on_surface(piece, self, floor, GMLVarHandle(0));
    }
    if (GMLObjectInstance *held = marker.ToInstance()) {
      // The snapshot must be taken after the gore is stamped and before the floor is cleared
      // below; otherwise it would miss the gore or hold an empty picture.
      Var(held, kSlot_sprite_index) = scr_snapshot_floor_surface(self, other);
      Var(held, kSlot_image_xscale) = 1;
      Var(held, kSlot_image_yscale) = 1;
    }
  }
  if (Exists(floor))
    ClearFloorColour(floor);
  if (Exists(decals))
    ClearFloorColour(decals);
}

void obj_floor_surface_controller_room_start(GMLObjectInstance *self,
                                             GMLObjectInstance *other) {
  using namespace floor_surfaces;
  GMLVarHandle &floor = Global(kGlobal_floor_surface);
  // The old floor is freed even when it is intact, because its size belongs to the previous room.
  if (Exists(floor))
    surface_free(floor.ToSurface());
  MakeRoomSized(floor);
  scr_clear_floor_surface(self, other);
  // Markers wait for a room start that has a floor surface to draw into.
  if (!instance_exists(obj_marker_99) || !Exists(floor))
    return;
  // The early return lies before this line, so the target is never left set. Inside the loop a
  // vanished marker is skipped with continue, which still leads to the reset at the end.
  surface_set_target(floor.ToSurface());
  const GMLColour clear = make_color_hsv(0, 0, 2);
  draw_clear_alpha(&clear, 0);
  for (const GMLVarHandle &held : InstancesOf(obj_marker_99)) {
    GMLObjectInstance *marker = held.ToInstance();
    if (!marker)
      continue;
    GMLSpriteRef *snapshot = Var(marker, kSlot_sprite_index).ToSprite();
    draw_sprite(snapshot, Var(marker, kSlot_image_index).ToInt(),
                Var(marker, kSlot_x).ToReal(), Var(marker, kSlot_y).ToReal());
    // The sprite is deleted only after it has been drawn. The marker is destroyed as well, so a
    // later room start does not meet a marker whose sprite is gone.
    sprite_delete(snapshot);
    instance_destroy(held);
  }
  surface_reset_target();
}

void obj_floor_surface_controller_draw(GMLObjectInstance *self,
                                       GMLObjectInstance *) {
  using namespace floor_surfaces;
  const GMLVarHandle &floor = Global(kGlobal_floor_surface);
  // The existence test comes first: a surface lost since the last step is left out of this frame
  // and not drawn from a dead handle.
  if (Exists(floor) && Var(self, kSlot_show_floor_surface).ToBool())
    draw_surface_ext(floor.ToSurface(), 0, 0, 1, 1, 0, c_white.ToColour(), 1);
  const GMLVarHandle &decals = Global(kGlobal_decal_surface);
  if (Exists(decals) && Var(self, kSlot_show_decal_surface).ToBool())
    draw_surface_ext(decals.ToSurface(), 0, 0, 1, 1, 0, c_white.ToColour(), 1);
}

void obj_floor_surface_controller_key_press_t(GMLObjectInstance *,
                                              GMLObjectInstance *) {}

void shared_key_press_e(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (keyboard_check_direct(floor_surfaces::kVirtualKeyShift))
    scr_level_map_export(self, other);
}

} // namespace gml
