/*
 * Drives set piece 481 from its trigger to its hand-over and checks the game state after each
 * stage. Each test builds the room first and then makes its instances. After that it either runs
 * whole frames, where motion and events take part, or calls the step or draw handler directly,
 * which allows exact step counts. Tests of a later stage start with Standing481, whose last
 * argument is the phase, and set by hand the slots that earlier stages would have filled. Step and
 * draw share state through those slots: the draw writes the aim offset and the step's throw reads
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/set_pieces/SetPiece481.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/support/KitFiles.h"
#include "tests/game/objects/set_pieces/SetPiece481World.h"

namespace {

using namespace setpiece481test;

// Adds nothing to the world. It gives the tests without parameters a suite of their own, apart
// from the trigger and restart suites that take rows.
class SetPiece481Arrival : public SetPiece481World {};

// One row for the trigger: the state before its step and whether it should fire. playerY is read
// only when player is true, so the row without a player may hold any number there.
struct TriggerCase {
    const char* name;
    double levelActive;
    bool player;
    double playerY;
    bool fires;
};

class SetPiece481Trigger : public SetPiece481World, public testing::WithParamInterface<TriggerCase> {};

// The trigger fires once the player family is above y 288 with the level active; without a player it waits
// (mended: a player-less checkpoint would reload a dead player).
TEST_P(SetPiece481Trigger, MakesTheSetPieceAtItsEntry)
{
    // The trigger's step is called once by hand, so a row tests a single decision and not whether
    // the trigger fires some frames later.
    const TriggerCase& c = GetParam();
    BuildSetPieceRoom();
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    if (c.player)
        Player(100, c.playerY);
    gml::GMLObjectInstance* trigger = Create(kTrigger495, 0, 0)->instance;
    gml::obj_set_piece_part_495_step(trigger, trigger);
    // The trigger destroys itself during its step. The flush completes that destruction, so it has
    // to come before the counts.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(kTrigger495), c.fires ? 0u : 1u);
    // Objects writes the places of an object's instances as text, so this one comparison checks
    // both how many set pieces there are and where. The empty text means that none was made.
    EXPECT_EQ(Objects(obj_set_piece_481), c.fires ? "(352, -160)" : "");
}

// 287.9 fires and 288 does not, so the line itself counts as not yet crossed. The inactive row
// puts the player at 100, far above the line, so that the level flag alone holds the trigger back.
INSTANTIATE_TEST_SUITE_P(Cases, SetPiece481Trigger,
                         testing::Values(TriggerCase{"AbovetheLine", 1, true, 287.9, true},
                                         TriggerCase{"OnTheLine", 1, true, 288, false},
                                         TriggerCase{"LevelInactive", 0, true, 100, false},
                                         TriggerCase{"NoPlayer", 1, false, 0, false}),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// The create: the level stopped, the doors closed, the sound and music, the controllers swapped with the view kept,
// and the checkpoint written with the flag and the fade at 0 and the player not persistent, all restored after;
// loading it brings the set piece back at its entry.
TEST_F(SetPiece481Arrival, CreateTakesOverAndSavesTheCheckpoint)
{
    BuildSetPieceRoom();
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::GMLObjectInstance* player = Player(100, 200);
    // The controller's place (10, 10) is a marker: the replacement must turn up at the same place,
    // which shows that the swap carries the position over.
    Create(obj_level_controller, 10, 10);
    gml::GMLObjectInstance* door = Create(obj_door_31, 50, 50)->instance;
    // Both doors start open, one at a positive and one at a negative angle, so that the 0 expected
    // later must come from the create.
    Slot(door, gml::kSlot_image_angle) = 80;
    gml::GMLObjectInstance* other = Create(obj_door_173, 80, 50)->instance;
    Slot(other, gml::kSlot_image_angle) = -40;
    // Two different view values, neither of them 0, show a reset as well as a mix-up of x and y
    // when the controllers are swapped.
    gml::view_xview.Index(0) = 33;
    gml::view_yview.Index(0) = 44;
    // The set piece's whole takeover, including the writing of the checkpoint, happens inside this
    // Create. The expectations up to the save file read its effects on the live game.
    gml::GMLObjectInstance* self = Create(obj_set_piece_481, 352, -160)->instance;
    gml::instance_destroy_flush();
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToReal(), 0);
    EXPECT_EQ(Real(door, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(other, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Played(), "54");
    EXPECT_EQ(Music(), std::vector<std::string>{"Music/Caddomer.ogg"});
    EXPECT_EQ(Count(obj_level_controller), 1u);
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Position(First(obj_level_controller_69)), "(10, 10)");
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 33);
    EXPECT_EQ(gml::view_yview.Index(0).ToReal(), 44);
    // The live values here differ on purpose from those in the checkpoint. The fade is 180 live
    // and 0 after loading, the saved flag 0 and then 1, the player's persistence 1 and then 0. The
    // create changes them just for the write and puts them back.
    EXPECT_EQ(Real(First(obj_level_controller_69), gml::kSlot_slide_progress), 180);
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToReal(), 0);
    EXPECT_EQ(Real(player, gml::kSlot_persistent), 1);
    EXPECT_EQ(Real(self, gml::kSlot_vspeed), 12);
    EXPECT_EQ(Real(self, gml::kSlot_image_angle), 270);
    EXPECT_EQ(Real(self, gml::kSlot_image_yscale), 2);
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());

    // The game moves on; the reload puts everything back as saved.
    Slot(self, gml::kSlot_y) = 300;
    // Moved away from the saved 0, so that the 0 found after loading can only have come from the
    // checkpoint.
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    // The load is followed by one full frame before anything is read. The set piece moves in it
    // too: from -160 at speed 12 it is still well above 0.
    Frame();
    ASSERT_EQ(Count(obj_set_piece_481), 1u);
    // Looked up afresh, because self was taken before the load. The same goes for the controller
    // and the player below.
    gml::GMLObjectInstance* loaded = First(obj_set_piece_481);
    EXPECT_EQ(Real(loaded, gml::kSlot_x), 352);
    EXPECT_LT(Real(loaded, gml::kSlot_y), 0) << "at its entry (one frame of motion after the load)";
    EXPECT_EQ(Real(loaded, gml::kSlot_spawns_left), 5);
    EXPECT_EQ(Real(loaded, gml::kSlot_aim_angle), 90);
    EXPECT_EQ(Count(kTrigger495), 0u);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToReal(), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToReal(), 1);
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Real(First(obj_level_controller_69), gml::kSlot_slide_progress), 0);
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Real(First(obj_player), gml::kSlot_persistent), 0);
}

// Driving in: the first step below y 216 is at 224 after 32 moves; from then it brakes and turns, sound 55 once
// and 54 stopped, and once at rest it turns solid and marks the grid once.
TEST_F(SetPiece481Arrival, DrivesInBrakesAndStands)
{
    BuildSetPieceRoom();
    // The player stands at x 100, well to the side of the drive down x 352, so that the arrival
    // runs without a collision.
    Player(100, 470);
    gml::GMLObjectInstance* self = Create(obj_set_piece_481, 352, -160)->instance;
    int32_t frames = 0;
    double yAtBraking = 0;
    while (Real(self, gml::kSlot_braking) == 0 && frames < 100) {
        // Stored before the frame runs, so after the loop it holds the y that the braking step
        // saw, not the one after that frame's motion. The limit of 100 frames ends the loop if
        // braking never starts.
        yAtBraking = Real(self, gml::kSlot_y);
        Frame();
        ++frames;
    }
    // From -160 at 12 a frame, 31 moves give 212, which is not yet past 216, and 32 give 224. The
    // step sees the result of the move before it, hence 33 frames.
    EXPECT_EQ(yAtBraking, 224);
    EXPECT_EQ(frames, 33) << "32 moves, then the step that brakes";
    EXPECT_EQ(Real(self, gml::kSlot_friction), 0.38);
    EXPECT_EQ(Real(self, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(Played(), "54 55");
    // Played lists the sounds that were started, so the stop of 54 has to be searched for in the
    // raw sound lines.
    EXPECT_NE(std::find(SoundLines().begin(), SoundLines().end(), "sound stop 54 snd_54"), SoundLines().end());
    // Friction takes 0.38 from the speed of 12 in each frame, so rest comes after about 32 more
    // frames. The limit of 200 leaves ample room.
    while (Real(self, gml::kSlot_speed) > 0 && frames < 200) {
        Frame();
        ++frames;
    }
    // The speed reaches 0 in the motion after the step, so the step of that frame still saw a
    // moving set piece. Only the next frame's step can make it solid.
    EXPECT_EQ(Real(self, gml::kSlot_solid), 0) << "the standing step comes after the stop";
    Frame();
    EXPECT_EQ(Real(self, gml::kSlot_solid), 1);
    EXPECT_EQ(Played(), "54 55") << "sound 55 only once";
}

// Touching obj_player kills every player-family member: each a dead body (sprite 841, speed 3) thrown away.
TEST_F(SetPiece481Arrival, RunningOverKillsTheWholeFamily)
{
    BuildSetPieceRoom();
    // The first player is 10 px from the set piece's origin and the variant 200 px to the side.
    // The variant can therefore die only as a member of the family, not by being touched.
    gml::GMLObjectInstance* self = Standing481(100, 80, 6);
    Player(100, 90);
    Player(300, 100, obj_player_variant_67);
    gml::obj_set_piece_481_step(self, self);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_parent), 0u);
    ASSERT_EQ(Count(obj_player_dead), 2u);
    for (gml::InstanceRecord* record : InstancesOf(obj_player_dead)) {
        EXPECT_EQ(Int(record->instance, gml::kSlot_sprite_index), spr_841);
        EXPECT_EQ(Real(record->instance, gml::kSlot_speed), 3);
        // Both bodies fly toward 270, although the variant stood almost straight to the right. The
        // direction is thus not worked out from each member's own place.
        EXPECT_EQ(Real(record->instance, gml::kSlot_direction), 270);
    }
}

// Phase 0 opens in 24 steps and leaves the marker 485; phase 1 in the band is shot every third step and stands;
// below the band nothing happens.
TEST_F(SetPiece481Arrival, OpeningThenTheBandShootsAndHolds)
{
    BuildSetPieceRoom();
    // y 400 lies inside the band, where the set piece shoots and holds its wave. Further down 448
    // is used as a place below the band, and other tests use 300 for above it.
    gml::GMLObjectInstance* player = Player(120, 400);
    gml::GMLObjectInstance* self = Standing481(100, 100, 0);
    Steps(self, gml::obj_set_piece_481_step, 24);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 0);
    Steps(self, gml::obj_set_piece_481_step, 1);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 1);
    EXPECT_EQ(Count(obj_marker_485), 1u);
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), spr_839);
    // The 25th step both changes the phase and runs the new one, so the first bullet is already
    // there. The next nine steps add three more, which makes 4.
    EXPECT_EQ(Count(obj_enemy_bullet), 1u) << "phase 1 runs in the same step";
    Steps(self, gml::obj_set_piece_481_step, 9);
    EXPECT_EQ(Count(obj_enemy_bullet), 4u) << "then every third step";
    EXPECT_EQ(Real(self, gml::kSlot_image_index), 12) << "the wave stands";
    EXPECT_EQ(Count(obj_enemy_28), 0u);
    Slot(player, gml::kSlot_y) = 448;
    // Nine steps would bring three more bullets if the player were still in the band, so an
    // unchanged count shows that the shooting has stopped.
    Steps(self, gml::obj_set_piece_481_step, 9);
    EXPECT_EQ(Count(obj_enemy_bullet), 4u);
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), spr_839);
}

// Above the band the wave runs: a throw after frame 43, an obj_enemy_28 (sprite 114, 6 rounds) then 60 steps
// later an obj_enemy_162; the phase moves on only after a cycle ends with the field clear.
TEST_F(SetPiece481Arrival, TheWavesSpawnInOrderAndWaitForAClearField)
{
    BuildSetPieceRoom();
    Player(120, 300);
    gml::GMLObjectInstance* self = Standing481(100, 100, 1);
    // Starting in phase 1 skips the opening, so the wave's state is set by hand: five spawns to
    // go, nothing thrown yet in this cycle, and an aim offset of (10, 0) that moves the throw's
    // origin to (110, 100).
    Slot(self, gml::kSlot_spawns_left) = 5;
    Slot(self, gml::kSlot_thrown_this_cycle) = 0;
    Slot(self, gml::kSlot_aim_dx) = 10;
    Slot(self, gml::kSlot_aim_dy) = 0;
    std::vector<int32_t> order;
    // Records new enemies in order of appearance. An enemy counts as new while its active slot is
    // 0 and is then set to 1, so later calls pass over it. Without that mark the same enemy would
    // be added again at each call.
    auto spawned = [&] {
        for (gml::InstanceRecord* record : InstancesOf(obj_enemy_parent))
            if (Slot(record->instance, gml::kSlot_active) == 0) {
                Slot(record->instance, gml::kSlot_active) = 1;
                order.push_back(record->instance->GetObjectIndex());
            }
    };
    Steps(self, gml::obj_set_piece_481_step, 1);
    spawned();
    ASSERT_EQ(Count(obj_enemy_28), 1u);
    gml::GMLObjectInstance* first = First(obj_enemy_28);
    EXPECT_EQ(Int(first, gml::kSlot_sprite_index), spr_114);
    EXPECT_EQ(Real(first, gml::kSlot_ammo), 6);
    EXPECT_EQ(Real(first, gml::kSlot_direction), 90);
    EXPECT_EQ(Position(first), "(100, 76)");
    // Sixty steps after the first spawn there is still no second enemy. The step after them brings
    // it, which pins the delay to the exact step.
    Steps(self, gml::obj_set_piece_481_step, 60);
    spawned();
    EXPECT_EQ(Count(obj_enemy_162), 0u);
    Steps(self, gml::obj_set_piece_481_step, 1);
    spawned();
    EXPECT_EQ(Count(obj_enemy_162), 1u);
    // A long run with both enemies alive: cycles go on and things are thrown, but the phase must
    // not move.
    Steps(self, gml::obj_set_piece_481_step, 400);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 1) << "enemies alive";
    EXPECT_GE(Count(obj_set_piece_part_489), 1u);
    gml::GMLObjectInstance* thrown = First(obj_set_piece_part_489);
    // The distance runs from the set piece plus its aim offset, (110, 100), to the player at (120,
    // 300), about 200.25. Measured from the set piece's own origin it would be about 201.
    EXPECT_NEAR(Real(thrown, gml::kSlot_throw_distance),
                gml::point_distance(110, 100, 120, 300), 1e-9);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 8);
    // Clears the field by hand. The phase still waits for the running cycle to end, which the 253
    // steps below allow for.
    for (gml::InstanceRecord* record : InstancesOf(obj_enemy_parent))
        gml::instance_destroy(record->instance);
    gml::instance_destroy_flush();
    Steps(self, gml::obj_set_piece_481_step, 253);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 3);
    // One step at a time, with a look for new enemies after each, so that the list keeps the order
    // in which they came.
    for (int32_t i = 0; i < 200; ++i) {
        Steps(self, gml::obj_set_piece_481_step, 1);
        spawned();
    }
    // The first two belong to the first wave and the other three to the second. Together they use
    // up the five spawns set at the start, which is why spawns_left ends at 0.
    EXPECT_EQ((std::vector<int32_t>{obj_enemy_28, obj_enemy_162, obj_enemy_162, obj_enemy_28, obj_enemy_28}), order);
    EXPECT_EQ(Real(self, gml::kSlot_spawns_left), 0);
}

// With mask 10 chosen the spawned obj_enemy_28 carries ceil(6 x 1.33) = 8 rounds.
TEST_F(SetPiece481Arrival, MaskTenGivesEightRounds)
{
    BuildSetPieceRoom();
    Player(120, 300);
    gml::Global(gml::kGlobal_mask_number) = 10;
    gml::GMLObjectInstance* self = Standing481(100, 100, 1);
    // With all five spawns to go, the first step makes an obj_enemy_28, the one that carries
    // rounds. 6 x 1.33 is 7.98, so rounding down would give 7.
    Slot(self, gml::kSlot_spawns_left) = 5;
    Steps(self, gml::obj_set_piece_481_step, 1);
    ASSERT_EQ(Count(obj_enemy_28), 1u);
    EXPECT_EQ(Real(First(obj_enemy_28), gml::kSlot_ammo), 8);
}

// Without a player, phase 3 throws toward 90 with distance 88 and stands after its next spawn.
TEST_F(SetPiece481Arrival, WithoutAPlayerPhaseThreeThrowsBlindAndStands)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* self = Standing481(100, 100, 3);
    // Three of five spawns left is the state after the first wave, so the next enemy is the second
    // wave's first, an obj_enemy_162.
    Slot(self, gml::kSlot_spawns_left) = 3;
    // The frame is just past 43, nothing has been thrown in this cycle and the delay has run out,
    // so one step both throws and spawns.
    Slot(self, gml::kSlot_image_index) = 43.25;
    Slot(self, gml::kSlot_thrown_this_cycle) = 0;
    Slot(self, gml::kSlot_delay_timer) = 0;
    Slot(self, gml::kSlot_aim_dx) = 0;
    Slot(self, gml::kSlot_aim_dy) = 0;
    Steps(self, gml::obj_set_piece_481_step, 1);
    ASSERT_EQ(Count(obj_set_piece_part_489), 1u);
    gml::GMLObjectInstance* thrown = First(obj_set_piece_part_489);
    EXPECT_EQ(Real(thrown, gml::kSlot_throw_distance), 88);
    EXPECT_EQ(Real(thrown, gml::kSlot_direction), 90);
    EXPECT_EQ(Position(thrown), "(100, 90)");
    EXPECT_EQ(Count(obj_enemy_162), 1u) << "the first of the second wave";
    const double frame = Real(self, gml::kSlot_image_index);
    Steps(self, gml::obj_set_piece_481_step, 30);
    // Compared exactly, since a standing wave must not move its frame at all, not even by a
    // fraction.
    EXPECT_EQ(Real(self, gml::kSlot_image_index), frame) << "stands while the countdown is up";
}

// The hand-over waits for an obj_player and no enemy, knocked-down enemy or burning figure; then the fires become
// decals, the debris goes, the walking person and the variant (facing kept, mask on) come, the view stays.
TEST_F(SetPiece481Arrival, HandOverWaitsForAClearFieldAndAPlayer)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* self = Standing481(100, 100, 5);
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    // The variant belongs to the player family but is not an obj_player, so it must not start the
    // hand-over.
    gml::GMLObjectInstance* stand = Player(300, 300, obj_player_variant_67);
    Steps(self, gml::obj_set_piece_481_step, 1);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 5) << "only the variant";
    gml::instance_destroy(stand);
    Player(300, 300);
    gml::GMLObjectInstance* figure = Create(obj_set_piece_part_490, 200, 200)->instance;
    Steps(self, gml::obj_set_piece_481_step, 1);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 5) << "a burning figure";
    gml::instance_destroy(figure);
    // Two fires at different places, so that the decals can be matched to them by position and not
    // just by number.
    Create(obj_set_piece_part_486, 20, 30);
    Create(obj_set_piece_part_486, 40, 50);
    Create(obj_debris_7, 5, 5);
    gml::view_xview.Index(0) = 12;
    gml::view_yview.Index(0) = 34;
    ScriptRandom({0, 0});
    Steps(self, gml::obj_set_piece_481_step, 1);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 6);
    EXPECT_EQ(Real(controller, gml::kSlot_controller_signal), 10);
    EXPECT_EQ(Objects(obj_floor_decal_425), "(20, 30) (40, 50)");
    EXPECT_EQ(Count(obj_set_piece_part_486), 0u);
    EXPECT_EQ(Count(obj_debris_7), 0u);
    EXPECT_EQ(Objects(obj_set_piece_part_491), "(100, 76)");
    EXPECT_EQ(Real(First(obj_set_piece_part_491), gml::kSlot_direction), 90);
    EXPECT_EQ(Count(obj_player), 0u);
    // The obj_player is replaced, not joined, by the variant. The earlier variant was destroyed
    // above, so the one counted here was made by the hand-over.
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* form = First(obj_player_variant_67);
    EXPECT_EQ(Real(form, gml::kSlot_facing), 30);
    EXPECT_EQ(Real(form, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 12);
    EXPECT_EQ(gml::view_yview.Index(0).ToReal(), 34);
    // Checked before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(Music().empty());
    EXPECT_EQ(Music().back(), "Music/Crevane.ogg");
}

// The swing layer opens 3 degrees a draw to exactly 90; the aim turns at most 6 degrees a draw, only while
// 20 < frame < 48.
TEST_F(SetPiece481Arrival, DrawOpensTheSwingAndTurnsTheAim)
{
    BuildSetPieceRoom();
    Player(100, 300);
    gml::GMLObjectInstance* self = Standing481(100, 100, 1);
    Slot(self, gml::kSlot_sprite_index) = spr_833;
    Slot(self, gml::kSlot_swing_angle) = 0;
    Slot(self, gml::kSlot_aim_angle) = 0;
    Slot(self, gml::kSlot_image_index) = 10;
    // At 3 degrees a draw, 90 is reached after 30 draws. The other ten show that the angle stops
    // there instead of running on to 120.
    for (int32_t i = 0; i < 40; ++i)
        gml::obj_set_piece_481_draw(self, self);
    EXPECT_EQ(Real(self, gml::kSlot_swing_angle), 90);
    EXPECT_EQ(Real(self, gml::kSlot_aim_angle), 0) << "frame 10: no aim";
    Slot(self, gml::kSlot_image_index) = 21;
    gml::obj_set_piece_481_draw(self, self);
    // Brings the angle into 0 to 360, so that -6 and 354 count as the same. The player is straight
    // below, at 270, and the shorter way there from 0 is backwards.
    const double turned = std::fmod(Real(self, gml::kSlot_aim_angle) + 360, 360);
    EXPECT_NEAR(turned, 354, 1e-9) << "6 degrees the shorter way toward 270";
    // 48 is the first frame outside the window, so the angle must stay where the draw at frame 21
    // left it.
    Slot(self, gml::kSlot_image_index) = 48;
    gml::obj_set_piece_481_draw(self, self);
    EXPECT_NEAR(std::fmod(Real(self, gml::kSlot_aim_angle) + 360, 360), 354, 1e-9);
}

// The layers of one draw in the aiming window: the body at its angle and scale 1, the swing layer 45.65 px out at
// 331.2 degrees turned by swing_angle, the aim layer 30.2 px out at 325.8 degrees turned by aim_angle.
TEST_F(SetPiece481Arrival, DrawLogOfTheLayers)
{
    BuildSetPieceRoom();
    Player(100, 300);
    gml::GMLObjectInstance* self = Standing481(100, 100, 1);
    Slot(self, gml::kSlot_sprite_index) = spr_833;
    Slot(self, gml::kSlot_image_index) = 30;
    Slot(self, gml::kSlot_image_angle) = 10;
    // Set to 2 so that the scale of 1 in the log shows that the body is not drawn with the
    // instance's own scale.
    Slot(self, gml::kSlot_image_yscale) = 2;
    Slot(self, gml::kSlot_swing_angle) = 45;
    Slot(self, gml::kSlot_aim_angle) = 270;
    // The log has to exist before the draw to catch its sprites. Their order in the list is the
    // order of drawing, with the body at the bottom.
    SpriteItemLog log;
    gml::obj_set_piece_481_draw(self, self);
    std::vector<std::string> lines;
    for (const gml::GMLSpriteDraw& item : log.items) {
        char line[128];
        std::snprintf(line, sizeof(line), "%d/%d at %.2f %.2f scale %g %g angle %.1f", item.spriteIndex,
                      item.subimage, item.x, item.y, item.xscale, item.yscale, item.rotation);
        lines.push_back(line);
    }
    // The places of both layers turn with the body's angle of 10 alone. swing_angle and aim_angle
    // turn just the sprites: 10 + 45 = 55 and 10 + 270 = 280.
    const double swing = 10 + 331.2, aim = 10 + 325.8;
    // Formats the expected place with the same two decimals as the log, so that tiny
    // floating-point differences do not break the text comparison. The 100s are the set piece's
    // origin.
    auto at = [](double length, double angle) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.2f %.2f", 100 + gml::lengthdir_x(length, angle),
                      100 + gml::lengthdir_y(length, angle));
        return std::string(text);
    };
    EXPECT_EQ(lines, (std::vector<std::string>{
                         std::to_string(spr_833) + "/30 at 100.00 100.00 scale 1 1 angle 10.0",
                         std::to_string(spr_838) + "/0 at " + at(45.65, swing) + " scale 1 1 angle 55.0",
                         std::to_string(spr_834) + "/0 at " + at(30.2, aim) + " scale 1 1 angle 280.0",
                     }));
    // The layer was drawn at 45 and the slot now holds 48, so the opening moves on after the
    // drawing.
    EXPECT_EQ(Real(self, gml::kSlot_swing_angle), 48);
    // The draw leaves the aim layer's offset, here about 27.5 px in x, for the step to throw from.
    // Tests that run steps without draws therefore have to set it themselves.
    EXPECT_NEAR(Real(self, gml::kSlot_aim_dx), gml::lengthdir_x(30.2, aim), 1e-9);
}

// One way of asking for a restart and the menu_locked value expected after it. byPad is looked at
// first, then byBoundKey; with both false the R handler is called directly. byPad defaults to
// false, so rows may leave it out.
struct RestartCase {
    const char* name;
    bool player;
    bool byBoundKey;
    double menuLocked;
    bool byPad = false;
};

class SetPiece481Restart : public SetPiece481World, public testing::WithParamInterface<RestartCase> {};

// R (or the key bound in global.key_restart, performed as R) asks for the reload only with the player dead.
TEST_P(SetPiece481Restart, RestartsOnlyWithThePlayerDead)
{
    const RestartCase& c = GetParam();
    BuildSetPieceRoom();
    gml::GMLObjectInstance* self = Standing481(100, 100, 6);
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    // Starts at 0 so that a 1 at the end can only come from the restart request, which shows
    // itself by locking the controller's menu.
    Slot(controller, gml::kSlot_menu_locked) = 0;
    if (c.player)
        Player(300, 300);
    // 82 is the key code of R. The pad's script performs this event on the set piece, so the table
    // entry is checked before the ways of asking are tried.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_set_piece_481, gml::eGMLEvent_KeyPress, 82),
              &gml::shared_keypress_r_request_restart);
    if (c.byPad) {
        // The pad's script performs R on self (its button reading has tests of its own).
        gml::Global(gml::kGlobal_gamepad_mode) = 1;
        FakeStub("scr_pad_restart_as_key_r", [](gml::GMLObjectInstance* me, gml::GMLObjectInstance* them, auto) {
            gml::event_perform(gml::GMLVarHandle(me), gml::GMLVarHandle(them), gml::eGMLEvent_KeyPress, 82);
            return gml::GMLVarHandle();
        });
        gml::obj_set_piece_481_step(self, self);
    } else if (c.byBoundKey) {
        SetKey(Platform::Scancode::T, true);
        // The key is set down first and the input pass then takes it in. Without the pass the step
        // would have no key press to turn into R.
        InputPass();
        gml::obj_set_piece_481_step(self, self);
    } else {
        gml::shared_keypress_r_request_restart(self, self);
    }
    EXPECT_EQ(Real(controller, gml::kSlot_menu_locked), c.menuLocked);
}

// Direct R and the pad are both tried with the player dead and alive, since the check on the
// player has to hold whichever way the request comes.
INSTANTIATE_TEST_SUITE_P(Cases, SetPiece481Restart,
                         testing::Values(RestartCase{"DeadPlayer", false, false, 1},
                                         RestartCase{"LivingPlayer", true, false, 0},
                                         RestartCase{"BoundKeyActsAsR", false, true, 1},
                                         RestartCase{"PadActsAsR", false, false, 1, true},
                                         RestartCase{"PadWithALivingPlayer", true, false, 0, true}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

} // namespace
