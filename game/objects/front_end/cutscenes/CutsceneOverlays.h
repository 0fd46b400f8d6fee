#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The scene rooms' darkness overlays obj_cutscene_152 (object 152), obj_cutscene_590 (590) and obj_cutscene_496
// (496): each step repaints global.view_surface (a near-white fill with pools of light cut around the lights 153
// and the player family, plus drifting motes added), and shared_cutscene_draw subtracts it from the screen, the
// surface 16 pixels up and left of the view. 152 also runs its room's conversations and then asks the level
// controller to leave; 152 and 590 let a held right button (or the pad's skip button) skip the scene after 30
// steps. How the three differ is one row each (CutsceneOverlayOf). obj_cutscene_part_793 (793), made by 590, only
// fills arrays nothing reads.

enum class CutsceneSurface : uint8_t {
  Fixed,          // freed, 432 x 272, cleared white
  ViewWhite,      // freed only if it exists, the view + 33, cleared white
  ViewTransparent // freed, the view + 32, cleared black at alpha 0
};
enum class CutsceneMoteStore : uint8_t { Globals, Own };
enum class CutscenePools : uint8_t {
  PlayersInLightColour,          // lights 153, then the player family in light_colour
  PlayersEnemiesAndScenes,       // ... then every 6 and every 580, also in light_colour
  PlayersInGray                  // lights 153, then the player family in c_gray
};
enum class CutscenePadSkip : uint8_t { None, Scene152, ToRoom42 };
enum class CutsceneHeldSkip : uint8_t { None, Scene152, Through44 };

struct CutsceneOverlayRow {
  int32_t object;
  CutsceneSurface surface;
  bool makesPart793;
  int32_t motesMade;
  int32_t motesDrawn;
  CutsceneMoteStore store;
  bool motesOverView;     // start positions over the view's size (else over the room's)
  double moteRadius;      // random(moteRadius)
  bool speedIsRadius;     // else random(2)
  bool wrapsOverView;     // wrap span the view + 32 (else a fixed 432 x 288)
  bool wrapsFromViewOrigin; // the left and top limits measured from the view's origin
  bool remakesLostSurface;
  int32_t clearValue;     // the clear colour's value, plus random(5)
  CutscenePools pools;
  CutscenePadSkip padSkip;
  CutsceneHeldSkip heldSkip;
  bool conversations;
};

const CutsceneOverlayRow &CutsceneOverlayOf(int32_t object);

void obj_cutscene_152_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_590_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_496_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_part_793_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad skip, the mask repainted (a step without the surface paints nothing, unless the row remakes it), then
// 152's conversations.
void obj_cutscene_152_step(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_590_step(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_496_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The skip counter rises to 30; from the 31st held step on, the skip runs every step.
void obj_cutscene_152_global_right_held(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_cutscene_590_global_right_held(GMLObjectInstance *self, GMLObjectInstance *other);
// The skip counter back to 0.
void shared_cutscene_global_right_release(GMLObjectInstance *self, GMLObjectInstance *other);
// The mask subtracted from the screen.
void shared_cutscene_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
