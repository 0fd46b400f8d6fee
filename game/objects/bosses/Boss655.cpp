#include "game/objects/bosses/Boss655.h"

#include "game/objects/bosses/BossBodyDraws.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {
namespace boss_655 {

constexpr int32_t kClearValue = 2; // the floor's near-black, cleared transparent

GMLResourceRef* Surface(int32_t global) { return Global(global).ToSurface(); }

// The floor decals still lying as objects are stamped into the floor surface (each destroys itself), then the floor
// with the decal surface drawn over it is kept as a sprite in floor_snapshot. Without both surfaces: neither.
void KeepTheFloor(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!surface_exists(Surface(kGlobal_floor_surface)) || !surface_exists(Surface(kGlobal_decal_surface)))
        return;
    With(obj_gore_16, [self](GMLObjectInstance* decal) {
        scr_stamp_on_surface(decal, self, Global(kGlobal_floor_surface), GMLVarHandle(0));
    });
    Var(self, kSlot_floor_snapshot) = scr_snapshot_floor_surface(self, other);
}

// The checkpoint save of the encounter frame, with the floor kept between its third and fourth steps: the file
// holds restore_floor_pending 1, the live game goes on with 0.
void SaveCheckpointWithTheFloor(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& saved = Var(self, kSlot_saved_solid);
    saved = FirstOf(obj_player_parent, kSlot_persistent);
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
    Global(kGlobal_checkpoint_saved) = 1;
    Var(self, kSlot_restore_floor_pending) = 1;
    KeepTheFloor(self, other);
    game_save(string(working_directory) + u"\\tempsave.sav");
    Var(self, kSlot_restore_floor_pending) = 0;
    Global(kGlobal_checkpoint_saved) = 0;
    SetOnAll(obj_player_parent, kSlot_persistent, saved);
}

} // namespace boss_655
} // namespace

// Its frame row: the music stopped before the boss music, conversation 1 (started by the fight's own phases). Its
// restart input, opening, closing and player-gone handling are its own.
const EncounterFrame kEncounter655{"boss 655", nullptr, nullptr, nullptr, true, 1, EncounterPlayerGone::Halt, nullptr};

void obj_boss_655_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_655;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_phase) = 0;
    scr_clear_mask_offsets(self, other);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    scr_set_mask_offsets(self, other, sprite);
    Var(self, kSlot_enemy_value_312) = sprite;
    Var(self, kSlot_worn_mask) = 0;
    // The worn mask of the whole game becomes mask 0.
    Global(kGlobal_mask_number) = 0;
    Var(self, kSlot_has_mask) = 1;
    Global(kGlobal_mask_chosen) = 1;
    Var(self, kSlot_player_flag_99) = 0;
    EncounterMusicSwitch(kEncounter655);
    SaveCheckpointWithTheFloor(self, other);
}

void Boss655RestoreFloor(GMLObjectInstance* self)
{
    using namespace boss_655;
    GMLVarHandle& pending = Var(self, kSlot_restore_floor_pending);
    if (!pending.ToBool())
        return;
    pending = 0;
    GMLResourceRef* floor = Surface(kGlobal_floor_surface);
    if (!surface_exists(floor))
        return;
    surface_set_target(floor);
    const GMLColour nearBlack = make_color_hsv(0, 0, kClearValue);
    draw_clear_alpha(&nearBlack, 0);
    draw_sprite(Var(self, kSlot_floor_snapshot).ToSprite(), 0, 0, 0);
    surface_reset_target();
}

void obj_boss_655_keypress_r(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (instance_exists(obj_player_dead))
        SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
}

void obj_boss_655_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (!(sprite == spr_18))
        return;
    sprite = spr_22;
    GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
    yscale = -yscale;
    Var(self, kSlot_image_speed) = 0;
}

void obj_boss_655_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The offsets are filled again only when the sprite changed since the last draw.
    if (sprite == Var(self, kSlot_enemy_value_312))
        Var(self, kSlot_active) = 1;
    else
        scr_set_mask_offsets(self, other, sprite);
    DrawBossGlow(self);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (sprite == spr_1224 || sprite == spr_1223) {
        facing = Var(self, kSlot_image_angle);
        Var(self, kSlot_active) = 1;
    } else {
        facing = Var(self, kSlot_direction);
        DrawBossShadowed(self, spr_75, Var(self, kSlot_player_flag_99).ToInt(), facing.ToReal());
    }
    DrawBossShadowed(self, sprite, Var(self, kSlot_image_index).ToInt(), facing.ToReal());
    draw_set_color(c_white.ToColour());
    if (Var(self, kSlot_has_mask).ToBool()) {
        // The mask at the frame's offset turned by facing, not mirrored: the player's mask drawing with the swing
        // side at 1 (frame global.mask_number, shadow at a quarter alpha).
        Var(self, kSlot_player_flag_84) = 1;
        scr_draw_mask(self, other, GMLVarHandle(0));
    }
    Var(self, kSlot_enemy_value_312) = sprite;
}

} // namespace gml
