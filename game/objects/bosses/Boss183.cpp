#include "game/objects/bosses/Boss183.h"

#include <array>

#include "engine/core/base/PNumbers.h"
#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/Boss183Fight.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_183 {

constexpr double kPlayerGone = 1000;
constexpr double kBleedChance = 120, kBleedDraw = 2, kBleedSpread = 20;
constexpr double kChargeReach = 6;
constexpr double kMusicFade = 0.0019, kWaitingFrames = 0.25;
constexpr double kSightStep = 4, kOpeningLift = 4, kOpeningFacing = 90;
constexpr double kWalkInEnd = 320, kWalkInStep = 2, kWalkInFacing = 270, kWalkInFrames = 0.17, kWalkInLegs = 0.25;
constexpr double kCircleStart = 270;
constexpr double kGlowRadius = 48, kGlowFlicker = 6;
constexpr int32_t kGlowValue = 30;
constexpr double kShadowAlpha = 0.5, kMarkerRise = 8, kMarkerBob = 4;

enum Phase183 : int32_t { kWaiting, kWalkIn, kConversation, kCircling, kThrowing };

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void DoorsKeepSolid()
{
    With(obj_door_parent, [](GMLObjectInstance* door) {
        Var(door, kSlot_saved_solid) = Var(door, kSlot_solid);
        Var(door, kSlot_solid) = 1;
    });
}

void DoorsRestoreSolid()
{
    With(obj_door_parent, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = Var(door, kSlot_saved_solid); });
}

// The player seen: the boss stands up, obj_player becomes the talking form, and the boss music starts once per
// player-family instance (every one met by the loop, swapped or not).
void Opening(GMLObjectInstance* self)
{
    Var(self, kSlot_phase) = kWalkIn;
    Var(self, kSlot_sprite_index) = spr_367;
    Var(self, kSlot_y) -= kOpeningLift;
    Var(self, kSlot_direction) = kOpeningFacing;
    Var(self, kSlot_image_index) = 0;
    // The loop meets the player family as it was before the swap; the swap neither adds nor removes members.
    const int32_t players = instance_number(obj_player_parent.ToObject());
    SceneSwapPlayers(*kEncounter183.handOff);
    for (int32_t i = 0; i < players; ++i)
        EncounterMusicSwitch(kEncounter183);
    DoorsRestoreSolid();
    EncounterCheckpointSave(self);
}

void Waiting(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& volume = Var(self, kSlot_setpiece_value_177);
    volume -= kMusicFade;
    music_set_volume(volume.ToReal());
    Var(self, kSlot_sprite_index) = spr_385;
    Var(self, kSlot_direction) = 0;
    Var(self, kSlot_image_index) += kWaitingFrames;
    DoorsKeepSolid();
    const GMLVarHandle blocked = scr_line_blocked_by_two(
        self, other, Var(self, kSlot_x), Var(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x),
        FirstOf(obj_player_parent, kSlot_y), GMLVarHandle(kSightStep), obj_wall, obj_door_parent);
    if (blocked == 0)
        Opening(self);
    DoorsRestoreSolid();
}

void WalkIn(GMLObjectInstance* /*self*/)
{
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_show_talk_indicator) = 0;
        if (Var(player, kSlot_y) < kWalkInEnd) {
            Var(player, kSlot_y) += kWalkInStep;
            Var(player, kSlot_start_angle) = kWalkInFacing;
            Var(player, kSlot_image_index) += kWalkInFrames;
            Var(player, kSlot_player_flag_99) += kWalkInLegs;
            return;
        }
        With(obj_boss_183, [player](GMLObjectInstance* boss) {
            scr_start_dialogue(boss, player, GMLVarHandle(0));
            Var(boss, kSlot_phase) = kConversation;
        });
    });
}

// The conversation over: the fight starts from the point below the player, who is given back.
void ConversationEnd(GMLObjectInstance* self)
{
    Var(self, kSlot_phase) = kCircling;
    Var(self, kSlot_death_direction) = kCircleStart;
    SceneSwapPlayers(*kEncounter183.handBack);
}

// The charge reaches the player 6 px ahead: true when the player was killed (the step ends).
bool ChargeContact(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_sprite_index) != spr_375)
        return false;
    const double direction = Real(self, kSlot_direction);
    if (!place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x) + lengthdir_x(kChargeReach, direction),
                       Real(self, kSlot_y) + lengthdir_y(kChargeReach, direction), obj_player_parent))
        return false;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    scr_kill_player(self, other);
    Var(self, kSlot_phase) = kPlayerGone;
    Var(self, kSlot_speed) = 0;
    return true;
}

// The boss that has got up once bleeds now and then (between the restart input's pad and keyboard tests).
void Bleed(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_hit_timer) != 1 || round(random_real(kBleedChance)) != kBleedDraw)
        return;
    // y is drawn before x.
    const double y = Real(self, kSlot_y) - kBleedSpread / 2 + random_real(kBleedSpread);
    const double x = Real(self, kSlot_x) - kBleedSpread / 2 + random_real(kBleedSpread);
    GMLVarHandle ignored;
    instance_create(ignored, x, y, obj_gore_14.ToObject());
}

// One row of the body's draw: the lower layer (sprite 1257 at twice the frame) or the body, shadow or not.
struct BodyLayerRow {
    bool lower;
    bool shadow;
};
constexpr std::array<BodyLayerRow, 4> kBodyLayers{{{true, true}, {true, false}, {false, true}, {false, false}}};

void DrawBodyLayer(GMLObjectInstance* self, const BodyLayerRow& row)
{
    const double frame = Real(self, kSlot_image_index) * (row.lower ? 2 : 1);
    GMLSpriteRef* sprite = row.lower ? spr_1257.ToSprite() : Var(self, kSlot_sprite_index).ToSprite();
    const double offset = row.shadow ? 1 : 0;
    draw_sprite_ext(sprite, Quelm::truncateToInt32(frame), Real(self, kSlot_x) + offset, Real(self, kSlot_y) + offset,
                    Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale), Real(self, kSlot_direction),
                    row.shadow ? c_black.ToColour() : Var(self, kSlot_image_blend).ToColour(),
                    row.shadow ? kShadowAlpha : Real(self, kSlot_image_alpha));
}

} // namespace boss_183

// The restart input tests the pad first and bleeds between the two tests; the opening takes only obj_player to the
// scene form and the closing only the scene forms back; the boss music follows a music_stop; with the player gone
// the boss halts (phase 1000).
const RestartInputRow kRestartInputBoss183{"boss 183", true, &boss_183::Bleed};
const EncounterFrame kEncounter183{"boss 183", &kRestartInputBoss183, &kScene183Opening, &kScene183Closing,
                                   true, 0, EncounterPlayerGone::Halt, nullptr};

void obj_boss_183_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_183;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_speed) = 0;
    Var(self, kSlot_hit_timer) = 2;
    Var(self, kSlot_attack_cooldown) = 0;
    Var(self, kSlot_phase) = kWaiting;
    Var(self, kSlot_direction) = 90;
    Var(self, kSlot_sprite_index) = spr_367;
    Var(self, kSlot_charging) = 0;
    Var(self, kSlot_death_direction) = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                                       FirstOf(obj_player_parent, kSlot_y).ToReal(),
                                                       Real(self, kSlot_x), Real(self, kSlot_y));
    Var(self, kSlot_enemy_array_126) = 1;
    Var(self, kSlot_orbit_flip_cooldown) = 0;
    Var(self, kSlot_wait_timer) = 700;
    Var(self, kSlot_setpiece_value_177) = 1;
}

void obj_boss_183_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_183;
    // Without a player the boss halts, and the step goes on: only the head matches phase 1000.
    EncounterPlayerIsGone(self, kEncounter183);
    EncounterRestartInput(self, other, kEncounter183);
    if (ChargeContact(self, other))
        return;
    GMLVarHandle& cooldown = Var(self, kSlot_orbit_flip_cooldown);
    if (cooldown > 0)
        cooldown -= 1;

    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kWaiting)
        Waiting(self, other);
    if (phase == kWalkIn)
        WalkIn(self);
    if (phase == kConversation && !instance_exists(obj_dialogue_box))
        ConversationEnd(self);
    // The throw of phase 3 ends the step before phase 4 is tested, so the two never run in one step.
    if (phase == kCircling && Boss183Phase3(self, other))
        return;
    if (phase == kThrowing)
        Boss183Phase4(self, other);
}

void obj_boss_183_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_183;
    GMLVarHandle& flare = Var(self, kSlot_attack_cooldown);
    if (flare > 0)
        flare -= 1;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    draw_set_blend_mode(1);
    const GMLColour inner = make_color_hsv(0, 0, kGlowValue);
    draw_circle_color(x, y, kGlowRadius + random_real(kGlowFlicker) + flare.ToReal(), &inner, c_black.ToColour());
    draw_set_blend_mode(0);
    const bool waiting = Var(self, kSlot_sprite_index) == spr_385;
    if (waiting)
        Var(self, kSlot_active) = 1;
    for (const BodyLayerRow& row : kBodyLayers)
        if (!(waiting && row.lower))
            DrawBodyLayer(self, row);
    draw_set_color(c_white.ToColour());
    // A marker bobbing above every debris 7 with that debris's facing.
    With(obj_debris_7, [](GMLObjectInstance* debris) {
        draw_sprite_ext(spr_184.ToSprite(), 0, Real(debris, kSlot_x),
                        Real(debris, kSlot_y) - kMarkerRise + lengthdir_x(kMarkerBob, Real(debris, kSlot_facing) * 2),
                        1, 1, 0, c_white.ToColour(), 1);
    });
}

void obj_boss_183_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using boss_183::Real;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    Var(self, kSlot_enemy_flag_148) = 0;
    if (sprite == spr_375) {
        sprite = spr_367;
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_charging) = 0;
    }
    if (sprite == spr_376 || sprite == spr_368) {
        sprite = spr_367;
        Var(self, kSlot_image_speed) = 0;
    }
    // Kept as the boss has it: no sprite change above sets the flag, so the mirroring never runs.
    if (Var(self, kSlot_enemy_flag_148) == 1) {
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_image_yscale) = -Real(self, kSlot_image_yscale);
    }
}

} // namespace gml
