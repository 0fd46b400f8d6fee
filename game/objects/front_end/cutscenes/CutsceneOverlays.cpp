/*
 * Paints a view-sized darkness mask for three scene objects and handles leaving their scenes. A
 * row of kRows picks the variant, so the event routines are thin calls into OverlayCreate and
 * OverlayStep. The create makes global.view_surface and the mote arrays; the step tries the pad
 * skip, repaints the mask and, where the row asks for it, runs the conversations; the draw
 * subtracts the mask from the screen. Leaving is a request: the code writes the target room and
 * flags into the level controllers and does not change the room itself.
 */
#include "game/objects/front_end/cutscenes/CutsceneOverlays.h"

#include <cmath>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace cutscene_overlays {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kMaskHue = 155;
constexpr double kMargin = 16; // the surface reaches this far past each side of the view
constexpr double kFixedSurfaceWidth = 432, kFixedSurfaceHeight = 272; // 152's
constexpr double kFixedWidth = 400, kFixedHeight = 256; // 152's motes wrap as over a view of this size
constexpr int32_t kSkipSteps = 30;
constexpr double kSceneTop = 148; // the conversations run while the player is above this
constexpr int32_t kConversationGap = 20;
constexpr double kTalkScale = 1.5;
constexpr int32_t kPart793Motes = 99;

// The values follow the field order of CutsceneOverlayRow, and several bools stand side by side,
// so a swapped pair still compiles. motesDrawn must not exceed motesMade, because DriftMotes reads
// the arrays MakeMotes filled. 152 comes first as the fallback of CutsceneOverlayOf.
const CutsceneOverlayRow kRows[] = {
    {152, CutsceneSurface::Fixed, false, 100, 29, CutsceneMoteStore::Globals, false, 2, false, false, false, false,
     250, CutscenePools::PlayersInLightColour, CutscenePadSkip::Scene152, CutsceneHeldSkip::Scene152, true},
    {590, CutsceneSurface::ViewWhite, true, 29, 29, CutsceneMoteStore::Own, true, 3, true, true, false, true, 250,
     CutscenePools::PlayersEnemiesAndScenes, CutscenePadSkip::ToRoom42, CutsceneHeldSkip::Through44, false},
    {496, CutsceneSurface::ViewTransparent, false, 30, 30, CutsceneMoteStore::Globals, false, 2, false, true, true,
     false, 200, CutscenePools::PlayersInGray, CutscenePadSkip::None, CutsceneHeldSkip::None, false},
};

double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }

// MoteX and MoteY must choose the same store. With Globals the positions are shared: two overlays
// using that store would move the same motes. Radius, speed, angle and turn stay in the instance
// either way.
GMLVarHandle &MoteX(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  return row.store == CutsceneMoteStore::Globals ? Global(kGlobal_temp_x) : Var(self, kSlot_screen_array_224);
}
GMLVarHandle &MoteY(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  return row.store == CutsceneMoteStore::Globals ? Global(kGlobal_temp_y) : Var(self, kSlot_screen_flag_134);
}

// Every level controller, as object.variable writes do.
template <typename F> void Controllers(F body) { With(obj_level_controller, body); }

// Overwrites the handle with a new surface, so a caller holding a live one frees it first. The
// target is reset before returning; otherwise later drawing would land in the mask.
void SurfaceCleared(GMLVarHandle &mask, double width, double height, const GMLVarHandle &colour, double alpha) {
  surface_create(mask, width, height);
  surface_set_target(mask.ToSurface());
  draw_clear_alpha(colour.ToColour(), alpha);
  surface_reset_target();
}

void MakeSurface(const CutsceneOverlayRow &row) {
  GMLVarHandle &mask = Global(kGlobal_view_surface);
  // For a view 400 wide, ViewWhite makes a surface of 433 and ViewTransparent one of 432. A white
  // mask blacks out the screen until the first paint, while a black one subtracts nothing.
  const double w = View(view_wview), h = View(view_hview);
  switch (row.surface) {
  case CutsceneSurface::Fixed:
    surface_free(mask.ToSurface());
    SurfaceCleared(mask, kFixedSurfaceWidth, kFixedSurfaceHeight, c_white, 1);
    break;
  case CutsceneSurface::ViewWhite:
    if (surface_exists(mask.ToSurface()))
      surface_free(mask.ToSurface());
    SurfaceCleared(mask, w + 33, h + 33, c_white, 1);
    break;
  case CutsceneSurface::ViewTransparent:
    surface_free(mask.ToSurface());
    SurfaceCleared(mask, w + 2 * kMargin, h + 2 * kMargin, c_black, 0);
    break;
  }
}

void MakeMotes(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  // Positions spread over the room may start far outside the wrap limits; DriftMotes brings them
  // in by one span a step.
  const double spreadX = row.motesOverView ? View(view_wview) : room_width.ToReal();
  const double spreadY = row.motesOverView ? View(view_hview) : room_height.ToReal();
  GMLVarHandle &xs = MoteX(self, row);
  GMLVarHandle &ys = MoteY(self, row);
  for (int32_t i = 0; i < row.motesMade; ++i) {
    Var(self, kSlot_loop_index) = i;
    // The order of the random calls decides which number each value gets. With speedIsRadius no
    // number is drawn for the speed, and larger motes move faster.
    const double radius = random_real(row.moteRadius);
    Var(self, kSlot_particle_radius).Index(i) = radius;
    xs.Index(i) = random_real(spreadX);
    ys.Index(i) = random_real(spreadY);
    Var(self, kSlot_screen_angle_150).Index(i) = random_real(360);
    Var(self, kSlot_max_speed).Index(i) = row.speedIsRadius ? radius : random_real(2);
    // The turn added to the angle each step, from -4 to 4 degrees.
    Var(self, kSlot_enemy_array_126).Index(i) = random_real(8) - 4;
  }
  Var(self, kSlot_loop_index) = row.motesMade;
}

void OverlayCreate(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  // The part comes first, and its create takes random numbers too, so moving this call would
  // change the motes made below.
  if (row.makesPart793) {
    GMLVarHandle part;
    instance_create(part, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                    obj_cutscene_part_793.ToObject());
  }
  MakeSurface(row);
  // The index of the next conversation. With the delay also at 0, the first one starts as soon as
  // the player is high enough.
  Var(self, kSlot_screen_counter_298) = 0;
  Var(self, kSlot_delay_timer) = 0;
  if (row.makesPart793) {
    // 590 readies its skip before the motes.
    Var(self, kSlot_screen_counter_218) = 0;
    Var(self, kSlot_mode) = 1;
  }
  MakeMotes(self, row);
  Var(self, kSlot_screen_counter_218) = 0;
  Var(self, kSlot_mode) = 1;
}

// A pool at a room position, drawn on the surface (view coordinates plus the margin).
void Pool(GMLObjectInstance *lit, double radius, const GMLColour &centre) {
  // With the view at 100, a light at 150 lands at 66 on the surface. shared_cutscene_draw puts the
  // surface at 84, and 84 + 66 is 150 again. Both places must use the same margin.
  draw_circle_color(Var(lit, kSlot_x).ToReal() - View(view_xview) + kMargin,
                    Var(lit, kSlot_y).ToReal() - View(view_yview) + kMargin, radius, &centre, c_black.ToColour());
}

// Serves the enemies and scene controllers as well as the players. Each instance gets its own
// radius of 32 to 36, drawn again every step, so neighbouring pools flicker apart.
void PlayerPools(const GMLObjectConstant &object, const GMLColour &colour) {
  With(object, [&colour](GMLObjectInstance *lit) { Pool(lit, 32 + random_real(4), colour); });
}

// Expects the mask as the target and the subtractive mode, both set by Paint. The fade amount
// scales the centre colour here, so a light at 0 cuts nothing, whatever its radius.
void Pools(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  With(obj_fade, [](GMLObjectInstance *light) {
    // The centre colour's random term is drawn before the radius's.
    const GMLColour centre = merge_color(Colour(c_black), Colour(Var(light, kSlot_current_colour)),
                                         Var(light, kSlot_fade_amount).ToReal() * (0.9 + random_real(0.1)));
    Pool(light, Var(light, kSlot_room_amount_252).ToReal() * (1 + random_real(0.1)), centre);
  });
  // This case returns before light_colour is read, because Paint does not set it for such a row.
  if (row.pools == CutscenePools::PlayersInGray) {
    PlayerPools(obj_player_parent, Colour(c_gray));
    return;
  }
  const GMLColour light = Colour(Var(self, kSlot_light_colour));
  PlayerPools(obj_player_parent, light);
  if (row.pools == CutscenePools::PlayersEnemiesAndScenes) {
    PlayerPools(obj_enemy_parent, light);
    PlayerPools(obj_scene_controller_580, light);
  }
}

// Draws each mote where it stands, then moves, turns and wraps it. The added white makes the mask
// brighter and so the screen darker: motes show as dark specks, mainly inside the pools, since the
// fill is already near white.
void DriftMotes(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  const double w = row.wrapsOverView ? View(view_wview) : kFixedWidth;
  const double h = row.wrapsOverView ? View(view_hview) : kFixedHeight;
  const double left = row.wrapsFromViewOrigin ? View(view_xview) - kMargin : -kMargin;
  const double top = row.wrapsFromViewOrigin ? View(view_yview) - kMargin : -kMargin;
  // The span is the distance between the two limits, so a wrapped mote enters at the opposite
  // side. With 152's width of 400 the limits are -16 and 416 and the span 432: a mote at -17 moves
  // to 415.
  const double spanX = w + 2 * kMargin, spanY = h + 2 * kMargin;
  GMLVarHandle &xs = MoteX(self, row);
  GMLVarHandle &ys = MoteY(self, row);
  for (int32_t i = 0; i < row.motesDrawn; ++i) {
    Var(self, kSlot_loop_index) = i;
    GMLVarHandle x = xs.Index(i); // element handles: writes land in the arrays
    GMLVarHandle y = ys.Index(i);
    const double radius = Var(self, kSlot_particle_radius).Index(i).ToReal() + random_real(0.5);
    draw_circle_color(x.ToReal(), y.ToReal(), radius, c_white.ToColour(), c_black.ToColour());
    const double speed = Var(self, kSlot_max_speed).Index(i).ToReal();
    GMLVarHandle angle = Var(self, kSlot_screen_angle_150).Index(i);
    x += lengthdir_x(speed, angle.ToReal());
    y += lengthdir_y(speed, angle.ToReal());
    angle += Var(self, kSlot_enemy_array_126).Index(i);
    // Rounding gives 2 for numbers from 1.5 to 2.5 out of 30, so a mote takes a new turn about
    // once in 30 steps.
    if (round(random_real(30)) == 2)
      Var(self, kSlot_enemy_array_126).Index(i) = random_real(8) - 4;
    if (x < left)
      x += spanX;
    if (y < top)
      y += spanY;
    if (y > h + kMargin)
      y -= spanY;
    // One span at most is taken off per step. For 152 a mote starting at 1000 goes to about 568,
    // then to about 136 on the next step, apart from its drift.
    if (x > w + kMargin)
      x -= spanX;
  }
  Var(self, kSlot_loop_index) = row.motesDrawn;
}

void Paint(GMLObjectInstance *self, const CutsceneOverlayRow &row) {
  GMLVarHandle &mask = Global(kGlobal_view_surface);
  if (!surface_exists(mask.ToSurface())) {
    // Without the surface the paint would fall on the screen: only 590 makes it again.
    if (!row.remakesLostSurface)
      return;
    // The size must match the ViewWhite case of MakeSurface. Nothing is freed first, as the
    // surface is already gone.
    SurfaceCleared(mask, View(view_wview) + 33, View(view_hview) + 33, c_white, 1);
  }
  surface_set_target(mask.ToSurface());
  // Set before Pools reads it, and again each step, so a change of the global shows at once. The
  // 204 grey is brighter than c_gray, so its pools cut deeper and light more.
  if (row.pools != CutscenePools::PlayersInGray) {
    if (Global(kGlobal_pad_shoulder_layout).ToBool())
      Var(self, kSlot_light_colour).SetColour(make_color_rgb(204, 204, 204));
    else
      Var(self, kSlot_light_colour) = c_gray;
  }
  // The value's random term comes before the saturation's.
  const int32_t value = int32_t(std::trunc(row.clearValue + random_real(5)));
  const int32_t saturation = int32_t(std::trunc(5 - random_real(5)));
  const GMLColour fill = make_color_hsv(kMaskHue, saturation, value);
  // The clear wipes the last step's paint. Pools must follow it and motes must follow the pools,
  // or the pools would cut the motes away.
  draw_clear_alpha(&fill, 1);
  draw_set_blend_mode(kBlendSubtractive);
  Pools(self, row);
  draw_set_blend_mode(kBlendAdditive);
  DriftMotes(self, row);
  draw_set_blend_mode(kBlendNormal);
  surface_reset_target();
}

// The room the scene's controller leaves for: none outside the three scene rooms (the target stays).
const GMLVarHandle *SceneTarget() {
  if (room == rm_42)
    return &rm_12;
  if (room == rm_43)
    return &rm_37;
  if (room == rm_96)
    return &rm_103;
  return nullptr;
}

void LeaveWithMusic(const GMLVarHandle *target) {
  // A null target leaves target_room as it stands, while the flags and the music are still set.
  // The pointer is used inside this call and is not kept.
  Controllers([target](GMLObjectInstance *controller) {
    if (target)
      Var(controller, kSlot_target_room) = *target;
    Var(controller, kSlot_menu_room_151) = 1;
    Var(controller, kSlot_menu_locked) = 1;
    Var(controller, kSlot_menu_flag_168) = 1;
    Var(controller, kSlot_music_file) = string(working_directory) + u"\\Vandrow.mp3";
  });
}

void Skip152(GMLObjectInstance *self) {
  const GMLVarHandle *target = SceneTarget();
  // Room 131 has its own exit, which leaves the music and menu_flag_168 alone. In rooms unknown to
  // SceneTarget the controller keeps the target it had.
  if (room == rm_131) {
    Controllers([](GMLObjectInstance *controller) {
      Var(controller, kSlot_target_room) = rm_42;
      Var(controller, kSlot_menu_room_151) = 1;
      Var(controller, kSlot_menu_locked) = 1;
    });
  } else {
    LeaveWithMusic(target);
  }
  // Mode 0 stops Conversations, so no further dialogue starts while the exit is pending.
  Var(self, kSlot_mode) = 0;
}

// One held step of a skip control: true once the counter has stood at 30 (the skip's step).
bool HeldStep(GMLObjectInstance *self) {
  // Shared by the pad and the held right button. At 29 the call stores 30 and returns false; the
  // next finds 30 and returns true. The counter then stays at 30, so callers repeat their writes
  // until it is reset, and those writes must bear repeating.
  GMLVarHandle &held = Var(self, kSlot_screen_counter_218);
  if (held < kSkipSteps) {
    held += 1;
    return false;
  }
  return true;
}

bool PadSkipHeld(GMLObjectInstance *self, GMLObjectInstance *other) {
  // Only pad 0 is asked, with the button mask worked out from the global on each call.
  const GMLVarHandle pad(0);
  return scr_pad_check_button(self, other, pad, scr_pad_button_mask(self, other, Global(kGlobal_screen_value_665)))
      .ToBool();
}

// The pad skip: true when it ran (the step ends there).
bool PadSkip(GMLObjectInstance *self, GMLObjectInstance *other, const CutsceneOverlayRow &row) {
  // Leaves the counter untouched when pads are off or the row has no pad skip.
  if (row.padSkip == CutscenePadSkip::None || !(Global(kGlobal_gamepad_mode) == 1))
    return false;
  if (!PadSkipHeld(self, other)) {
    // In gamepad mode this also throws away the steps counted by the held right button.
    Var(self, kSlot_screen_counter_218) = 0;
    return false;
  }
  if (!HeldStep(self))
    return false;
  if (row.padSkip == CutscenePadSkip::Scene152) {
    Skip152(self);
  } else {
    Controllers([](GMLObjectInstance *controller) {
      Var(controller, kSlot_target_room) = rm_42;
      Var(controller, kSlot_menu_room_151) = 1;
      Var(controller, kSlot_menu_locked) = 1;
    });
  }
  // OverlayStep returns on true, so the mask keeps its last paint and no conversation advances in
  // that step.
  return true;
}

void Conversations(GMLObjectInstance *self, GMLObjectInstance *other) {
  // The tests run from the widest to the narrowest, and one that fails leaves the counters as they
  // are. The talk indicator is cleared before the dialogue test, so it stays off while a box is
  // open.
  if (Var(self, kSlot_mode) == 0)
    return;
  const GMLVarHandle current = room;
  if (!(current == rm_42 || current == rm_43 || current == rm_96))
    return;
  if (!(FirstOf(obj_player_parent, kSlot_y) < kSceneTop))
    return;
  With(obj_player_parent, [](GMLObjectInstance *player) { Var(player, kSlot_show_talk_indicator) = 0; });
  if (instance_exists(obj_dialogue_box))
    return;
  GMLVarHandle &delay = Var(self, kSlot_delay_timer);
  if (delay > 0) {
    delay -= 1;
    return;
  }
  // Set as a dialogue starts, but counted down only while no box exists, so the 20 steps run from
  // its closing. The next conversation starts on the step after them.
  delay = kConversationGap;
  GMLVarHandle &next = Var(self, kSlot_screen_counter_298);
  // setpiece_amount_394 is the number of conversations: with 3, indices 0, 1 and 2 are started,
  // and the fourth pass falls through to the exit.
  if (next < Var(self, kSlot_setpiece_amount_394)) {
    scr_start_dialogue(self, other, next);
    Controllers([](GMLObjectInstance *controller) {
      Var(controller, kSlot_image_xscale) = kTalkScale;
      Var(controller, kSlot_image_yscale) = kTalkScale;
    });
    // Raised after the start, which needs the current index.
    next += 1;
    return;
  }
  // Kept: mode stays 1, so the exit is asked again every 20 steps until the controller changes the room.
  LeaveWithMusic(SceneTarget());
}

void OverlayStep(GMLObjectInstance *self, GMLObjectInstance *other, const CutsceneOverlayRow &row) {
  // The pad skip comes first so that a skipping step does no painting.
  if (PadSkip(self, other, row))
    return;
  Paint(self, row);
  if (row.conversations)
    Conversations(self, other);
}

} // namespace cutscene_overlays

const CutsceneOverlayRow &CutsceneOverlayOf(int32_t object) {
  for (const CutsceneOverlayRow &row : cutscene_overlays::kRows) {
    if (row.object == object)
      return row;
  }
  // An unknown object gets 152's row instead of an error, so a new object needs its own row. The
  // reference points into the static table and stays valid.
  return cutscene_overlays::kRows[0];
}

void obj_cutscene_152_create(GMLObjectInstance *self, GMLObjectInstance *) {
  cutscene_overlays::OverlayCreate(self, CutsceneOverlayOf(152));
}

void obj_cutscene_590_create(GMLObjectInstance *self, GMLObjectInstance *) {
  cutscene_overlays::OverlayCreate(self, CutsceneOverlayOf(590));
}

void obj_cutscene_496_create(GMLObjectInstance *self, GMLObjectInstance *) {
  cutscene_overlays::OverlayCreate(self, CutsceneOverlayOf(496));
}

void obj_cutscene_part_793_create(GMLObjectInstance *self, GMLObjectInstance *) {
  // Five random numbers are drawn per mote, 495 in all, from the sequence 590's own motes draw on
  // next. Without them 590's motes would start elsewhere.
  for (int32_t i = 0; i < cutscene_overlays::kPart793Motes; ++i) {
    Var(self, kSlot_loop_index) = i;
    Var(self, kSlot_screen_array_224).Index(i) = random_real(400);
    Var(self, kSlot_screen_flag_134).Index(i) = random_real(256);
    Var(self, kSlot_screen_angle_150).Index(i) = random_real(360);
    Var(self, kSlot_enemy_array_126).Index(i) = random_real(8) - 4;
    // One number serves as both radius and speed, as in 590's row.
    const double radius = random_real(3);
    Var(self, kSlot_particle_radius).Index(i) = radius;
    Var(self, kSlot_max_speed).Index(i) = radius;
  }
  Var(self, kSlot_loop_index) = cutscene_overlays::kPart793Motes;
}

void obj_cutscene_152_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  cutscene_overlays::OverlayStep(self, other, CutsceneOverlayOf(152));
}

void obj_cutscene_590_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  cutscene_overlays::OverlayStep(self, other, CutsceneOverlayOf(590));
}

void obj_cutscene_496_step(GMLObjectInstance *self, GMLObjectInstance *other) {
  cutscene_overlays::OverlayStep(self, other, CutsceneOverlayOf(496));
}

void obj_cutscene_152_global_right_held(GMLObjectInstance *self, GMLObjectInstance *) {
  if (cutscene_overlays::HeldStep(self))
    cutscene_overlays::Skip152(self);
}

void obj_cutscene_590_global_right_held(GMLObjectInstance *self, GMLObjectInstance *) {
  if (!cutscene_overlays::HeldStep(self))
    return;
  // A different exit from 590's pad skip, which targets room 42 directly: this one goes to room 44
  // and leaves 42 in global.next_room.
  cutscene_overlays::Controllers([](GMLObjectInstance *controller) {
    Var(controller, kSlot_menu_locked) = 1;
    Var(controller, kSlot_target_room) = rm_44;
    Var(controller, kSlot_menu_room_151) = 1;
    Var(controller, kSlot_menu_flag_168) = 0;
  });
  Global(kGlobal_next_room) = rm_42;
  Global(kGlobal_level_room) = rm_12;
}

void shared_cutscene_global_right_release(GMLObjectInstance *self, GMLObjectInstance *) {
  // The held steps must be consecutive: 20 steps, a release and 20 more do not skip.
  Var(self, kSlot_screen_counter_218) = 0;
}

void shared_cutscene_draw(GMLObjectInstance *, GMLObjectInstance *) {
  using namespace cutscene_overlays;
  draw_set_blend_mode(kBlendSubtractive);
  // Undoes the margin added in Pool. 152's fixed 432 by 272 surface therefore covers a view of 400
  // by 240 with 16 pixels to spare on each side.
  draw_surface(Global(kGlobal_view_surface).ToSurface(), View(view_xview) - kMargin, View(view_yview) - kMargin);
  // The blend mode outlives this routine, so it is put back for whatever draws next.
  draw_set_blend_mode(kBlendNormal);
}

} // namespace gml
