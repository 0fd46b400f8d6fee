/*
 * Carries a boss encounter from its opening through a conversation to the fight, and builds the
 * burst of pieces around a dying body. The encounter's state is self's phase, which goes from 0 to
 * 1 to 2; the routines test it, so they can be called every step and act once. Rows supply what
 * differs between encounters, such as the player swaps and the conversation. The burst routines
 * read a row of counts and distances and make their pieces one after another through self's
 * new_instance slot.
 */
#include "game/objects/bosses/EncounterFrame.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace encounter_frame {

constexpr double kFadeDone = 180;
// 1000 matches neither the opening's nor the closing's test, so a halted encounter does not go on
// by itself.
constexpr int32_t kPhaseOpening = 0, kPhaseTalking = 1, kPhaseFighting = 2, kPhaseHalted = 1000;

// The pair gives an offset of -3 + r(6), from 3 px before the point to 3 px after it.
constexpr double kScatter = 3, kScatterSpan = 6;
constexpr double kSpraySpeed = 2, kSpraySpeedSpan = 4;
constexpr double kSprayScale = 1, kSprayScaleSpan = 0.2;
constexpr double kSpatterSpeed = 1, kSpatterSpeedSpan = 5;
constexpr double kChunkScale = 1.2, kChunkScaleSpan = 0.2;
constexpr double kChunkTurn = 20, kChunkTurnSpan = 40;
constexpr double kChunkSpeed = 2, kChunkSpeedSpan = 1;
constexpr double kChunkFriction = 0.15;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// One piece of the spray or spatter around the point (dx, dy) from self: placed (y drawn first), scaled, pointing
// away from that point; `sprite` null keeps the piece's own.
void SprayPiece(GMLObjectInstance* self, double dx, double dy, const GMLVarHandle* sprite, double speed,
                double speedSpan)
{
    // The piece handle is self's new_instance slot, so each new piece replaces the last one there
    // and whatever the caller kept in it.
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double py = y - kScatter + random_real(kScatterSpan) + dy;
    const double px = x - kScatter + random_real(kScatterSpan) + dx;
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    instance_create(piece, px, py, obj_gore_15.ToObject());
    piece.Member(kSlot_image_xscale) = kSprayScale - random_real(kSprayScaleSpan);
    // Copied from xscale instead of drawn again, so one random number keeps the piece in
    // proportion.
    piece.Member(kSlot_image_yscale) = piece.Member(kSlot_image_xscale);
    // The angle runs from the burst point to where the scatter put the piece: one that landed
    // straight above the point gets 90, one to its right 0. The direction set below copies it, so
    // the spray flies outward.
    piece.Member(kSlot_image_angle) =
        point_direction(x + dx, y + dy, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
    if (sprite)
        piece.Member(kSlot_sprite_index) = *sprite;
    piece.Member(kSlot_direction) = piece.Member(kSlot_image_angle);
    piece.Member(kSlot_speed) = random_real(speedSpan) + speed;
}

} // namespace encounter_frame

const EncounterFrame kEncounter298{"boss 298", &kRestartInputBoss298, &kScene354HandOff, &kScene298HandBack,
                                   false, 0, EncounterPlayerGone::StandStill, &spr_544};

void EncounterRestartInput(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row)
{
    RunRestartInput(self, other, *row.restart);
}

void EncounterMusicSwitch(const EncounterFrame& row)
{
    if (row.stopsMusic)
        music_stop();
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Caddomer.mp3"));
}

// Writes the save with values that differ from those of the running game, then puts the running
// game back. A loaded save therefore finds checkpoint_saved at 1, while play that simply goes on
// sees 0.
void EncounterCheckpointSave(GMLObjectInstance* self)
{
    // One value, read from the first player, stands for the whole family and is given to all of
    // its members after the save.
    Var(self, kSlot_saved_solid) = FirstOf(obj_player_parent, kSlot_persistent);
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
    Global(kGlobal_checkpoint_saved) = 1;
    game_save(string(working_directory) + u"\\tempsave.sav");
    Global(kGlobal_checkpoint_saved) = 0;
    SetOnAll(obj_player_parent, kSlot_persistent, Var(self, kSlot_saved_solid));
}

// Starts the conversation once the fade is done. Leaving phase 0 is what keeps it from running
// again in the next step.
bool EncounterOpening(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row)
{
    using namespace encounter_frame;
    if (!(Var(self, kSlot_phase) == kPhaseOpening && FirstOf(obj_level_controller, kSlot_slide_progress) >= kFadeDone))
        return false;
    // The swap is made only when there is an obj_player to hand over; the rest of the opening runs
    // either way.
    if (instance_exists(obj_player))
        SceneSwapPlayers(*row.handOff);
    EncounterMusicSwitch(row);
    scr_start_dialogue(self, other, GMLVarHandle(row.conversation));
    // The phase changes before the checkpoint is written, so the save holds phase 1 and loading it
    // does not start the opening again.
    Var(self, kSlot_phase) = kPhaseTalking;
    EncounterCheckpointSave(self);
    return true;
}

// Ends the conversation by the absence of a dialogue box, not by a signal from it. As
// RunEncounterFrame calls this right after the opening, a box must already exist by then, or the
// phase goes from 0 to 2 in one step.
bool EncounterClosing(GMLObjectInstance* self, const EncounterFrame& row)
{
    using namespace encounter_frame;
    if (!(Var(self, kSlot_phase) == kPhaseTalking && !instance_exists(obj_dialogue_box)))
        return false;
    Var(self, kSlot_phase) = kPhaseFighting;
    SceneSwapPlayers(*row.handBack);
    return true;
}

void RunEncounterFrame(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row)
{
    EncounterRestartInput(self, other, row);
    EncounterOpening(self, other, row);
    EncounterClosing(self, row);
}

// Reports whether the fight has to be skipped, and stops the boss each time it is called without a
// player. StandStill leaves the phase alone, while Halt overwrites it, so the old phase is lost.
bool EncounterPlayerIsGone(GMLObjectInstance* self, const EncounterFrame& row)
{
    using namespace encounter_frame;
    if (instance_exists(obj_player_parent))
        return false;
    Var(self, kSlot_speed) = 0;
    switch (row.playerGone) {
    case EncounterPlayerGone::StandStill:
        // The pointer is tested first because a row may have no such sprite; the animation then
        // runs on.
        if (row.unarmedSprite && Var(self, kSlot_sprite_index) == *row.unarmedSprite)
            Var(self, kSlot_image_speed) = 0;
        break;
    case EncounterPlayerGone::Halt:
        Var(self, kSlot_phase) = kPhaseHalted;
        break;
    }
    return true;
}

const DeathBurstRow kDeathBurst298{"boss 298", 8, 8, 2, 3, 4, 16};
const DeathBurstRow kDeathBurst92{"enemy 92", 8, 8, 2, 3, 4, 16};
const DeathBurstRow kDeathBurst655{"boss 655", 8, 8, 2, 3, 4, 16};

void DeathBurst(GMLObjectInstance* self, const DeathBurstRow& row)
{
    DeathBurstAlong(self, row, Var(self, kSlot_death_direction).ToReal());
}

void DeathBurstAlong(GMLObjectInstance* self, const DeathBurstRow& row, double direction)
{
    using namespace encounter_frame;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // The burst's centre lies ahead of the body: with direction 90 and reach 8 it is 8 px above it
    // on screen.
    const double sprayDx = lengthdir_x(row.sprayReach, direction);
    const double sprayDy = lengthdir_y(row.sprayReach, direction);
    for (int32_t i = 0; i < row.sprayPieces; ++i)
        SprayPiece(self, sprayDx, sprayDy, &spr_90, kSpraySpeed, kSpraySpeedSpan);
    // The bound is drawn before every test, so the count is 2 to 5 for a bound of 2 + r(3).
    for (int32_t i = 0;; ++i) {
        // With 2 + r(3), pieces 1 and 2 are certain and the third all but certain. The fourth
        // needs a draw above 1 (two in three) and the fifth one above 2 (one in three), so five
        // pieces come in about 2 of 9 bursts.
        const double bound =
            row.spatterSpread > 0 ? random_real(row.spatterSpread) + row.spatterLeast : double(row.spatterLeast);
        if (!(i < bound))
            break;
        SprayPiece(self, sprayDx, sprayDy, nullptr, kSpatterSpeed, kSpatterSpeedSpan);
    }
    const double chunkDx = lengthdir_x(row.chunkReach, direction);
    const double chunkDy = lengthdir_y(row.chunkReach, direction);
    for (int32_t i = 0; i < row.chunkPieces; ++i) {
        const double py = y - kScatter + random_real(kScatterSpan) + chunkDy;
        const double px = x - kScatter + random_real(kScatterSpan) + chunkDx;
        GMLVarHandle& piece = Var(self, kSlot_new_instance);
        instance_create(piece, px, py, obj_gore_13.ToObject());
        piece.Member(kSlot_image_xscale) = kChunkScale - random_real(kChunkScaleSpan);
        piece.Member(kSlot_image_yscale) = piece.Member(kSlot_image_xscale);
        // Unlike the spray, chunks take their angle from the burst and not from where they landed:
        // direction 90 gives 70 to 110.
        piece.Member(kSlot_image_angle) = direction - kChunkTurn + random_real(kChunkTurnSpan);
        piece.Member(kSlot_direction) = piece.Member(kSlot_image_angle);
        piece.Member(kSlot_speed) = random_real(kChunkSpeedSpan) + kChunkSpeed;
        // At speeds of 2 to 3, friction brings a chunk to rest after about 14 to 20 steps.
        piece.Member(kSlot_friction) = kChunkFriction;
    }
}

} // namespace gml
