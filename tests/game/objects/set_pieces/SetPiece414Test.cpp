#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/FlyingDoors.h"
#include "game/objects/set_pieces/SetPiece414.h"
#include "game/objects/set_pieces/SetPiece414Parts.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace setpiece414test;

// The charge's random phase drawn at half: facing 500.
class SetPiece414 : public SetPiece414World {
protected:
    gml::GMLObjectInstance* Charge(double x = 32, double y = 32) { return Make(obj_set_piece_414, x, y, {kHalf}); }
    // A door of the object showing the sprite, swung to the angle.
    gml::GMLObjectInstance* Door(int32_t object, int32_t sprite, double angle, double x = 200, double y = 40)
    {
        gml::GMLObjectInstance* door = Make(object, x, y);
        Slot(door, gml::kSlot_sprite_index) = sprite;
        Slot(door, gml::kSlot_image_angle) = angle;
        return door;
    }
    void Step(gml::GMLObjectInstance* charge) { gml::obj_set_piece_414_step(charge, charge); }
    void Draw(gml::GMLObjectInstance* charge) { gml::obj_set_piece_414_draw(charge, charge); }
    std::vector<std::string> MusicLines()
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLines())
            if (line.rfind("music", 0) == 0)
                music.push_back(line);
        return music;
    }
    static constexpr const char* kRoom16[] = {"................", "................", "................",
                                              "................", "................", "................",
                                              "................", "................", "................",
                                              "................", "................", "................",
                                              "................", "................", "................",
                                              "................"};
    void BuildOpenRoom() { BuildTrapRoom(std::vector<std::string>(std::begin(kRoom16), std::end(kRoom16))); }
};

// The handlers of the trap and its parts are the program's entries for their objects.
TEST_F(SetPiece414, TheTrapsHandlersAreInTheTables)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_set_piece_414, kCreate, 0, &gml::obj_set_piece_414_create},
        {obj_set_piece_414, kStep, 0, &gml::obj_set_piece_414_step},
        {obj_set_piece_414, kDraw, 0, &gml::obj_set_piece_414_draw},
        {obj_set_piece_414, gml::eGMLEvent_KeyPress, 82, &gml::obj_set_piece_414_keypress_r},
        {obj_set_piece_part_417, kCreate, 0, &gml::obj_set_piece_part_417_create},
        {obj_set_piece_part_417, kStep, 0, &gml::obj_set_piece_part_417_step},
        {obj_set_piece_part_418, kCreate, 0, nullptr},
        {obj_set_piece_part_418, kStep, 0, &gml::obj_set_piece_part_417_step},
        {obj_set_piece_part_419, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_set_piece_part_419, kStep, 0, &gml::obj_set_piece_part_419_step},
        {obj_floor_decal_422, kCreate, 0, &gml::obj_floor_decal_422_create},
        {obj_floor_decal_422, kStep, 0, &gml::obj_floor_decal_422_step},
        {obj_set_piece_part_423, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_set_piece_part_423, kStep, 0, &gml::obj_set_piece_part_423_step},
        {obj_set_piece_part_423, kDraw, 0, &gml::shared_draw_self},
        {obj_player_dead_424, kCreate, 0, &gml::obj_player_dead_424_create},
        {obj_player_dead_424, kStep, 0, &gml::obj_player_dead_424_step},
        {obj_player_dead_424, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {kDecor429, kCreate, 0, &gml::shared_create_stop_animation},
        {kDecor429, kDraw, 0, &gml::obj_decor_429_draw},
        {obj_set_piece_part_421, kCreate, 0, &gml::obj_set_piece_part_421_create},
        {obj_set_piece_part_421, kStep, 0, &gml::obj_set_piece_part_421_step},
        {obj_set_piece_part_484, kCreate, 0, &gml::obj_set_piece_part_421_create},
        {obj_set_piece_part_484, kStep, 0, &gml::obj_set_piece_part_484_step},
        {obj_set_piece_part_484, gml::eGMLEvent_Collision, obj_window_57,
         &gml::obj_set_piece_part_484_collision_obj_window_57},
        {obj_set_piece_part_484, gml::eGMLEvent_Collision, obj_window_55,
         &gml::obj_set_piece_part_484_collision_obj_window_55},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// Four pulse layers a quarter turn apart at their own rates, and three fireball frames one apart, each merging
// from a hotter colour to a darker one as the layers strengthen.
TEST_F(SetPiece414, TheLayerAndFireballTables)
{
    const auto layers = gml::SetPiece414Layers();
    ASSERT_EQ(layers.size(), 4u);
    const double rates[] = {1, 0.6, 1.2, 0.8};
    for (size_t k = 0; k < layers.size(); ++k) {
        EXPECT_EQ(layers[k].frame, int32_t(k));
        EXPECT_EQ(layers[k].pulseRate, rates[k]);
        EXPECT_EQ(layers[k].pulsePhase, 90.0 * double(k));
    }
    const auto fireball = gml::SetPiece414FireballRows();
    ASSERT_EQ(fireball.size(), 3u);
    const gml::GMLVarHandle* colours[] = {&gml::c_maroon, &gml::c_orange, &gml::c_yellow, &gml::c_white};
    for (size_t row = 0; row < fireball.size(); ++row) {
        EXPECT_EQ(fireball[row].lag, 2.0 - double(row));
        EXPECT_EQ(fireball[row].most, 20.0 - double(row));
        EXPECT_EQ(fireball[row].to, colours[row]);
        EXPECT_EQ(fireball[row].from, colours[row + 1]);
    }
    EXPECT_EQ(fireball[0].least, 2.0);
    EXPECT_EQ(fireball[1].least, 1.0);
    EXPECT_LT(fireball[2].least, -1e300) << "the newest frame has no lower bound";
}

// The create: still, phase at random, the view tilted by 2 degrees, armed with 300 draws of burning to come.
TEST_F(SetPiece414, CreateArmsTheCharge)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    EXPECT_EQ(Real(charge, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(charge, gml::kSlot_line_count), 2.0);
    EXPECT_EQ(Real(charge, gml::kSlot_facing), 500.0);
    EXPECT_EQ(Real(charge, gml::kSlot_slide_progress), 0.0);
    EXPECT_EQ(gml::view_angle.Index(0).ToReal(), 2.0);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 0);
    EXPECT_EQ(Int(charge, gml::kSlot_wait_timer), 300);
    SetPieceDrawCapture capture;
    Draw(charge);
    EXPECT_TRUE(capture.lines.empty()) << "armed, it draws nothing";
}

struct TrapTriggerCase {
    const char* name;
    int32_t door;
    int32_t sprite;
    double angle;
    bool fires;
    size_t flyingDoors;
};

class SetPiece414Trigger : public SetPiece414, public testing::WithParamInterface<TrapTriggerCase> {};

// Sprite 758 on any door and 747 on a 173 are trapped; only a non-zero angle fires, and only 173 with 747 and 420
// with 758 fly off.
TEST_P(SetPiece414Trigger, ASwungTrappedDoorFiresTheCharge)
{
    const TrapTriggerCase& c = GetParam();
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    Door(c.door, c.sprite, c.angle);
    if (c.flyingDoors)
        ScriptRandom({0});
    Step(charge);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.fires ? 1 : 0);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), c.fires ? 1 : 0);
    EXPECT_EQ(SoundsPlayed(), c.fires ? "52" : "");
    EXPECT_EQ(Count(obj_set_piece_part_421), c.flyingDoors);
    EXPECT_EQ(Count(c.door), 1u - c.flyingDoors);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, SetPiece414Trigger,
    testing::Values(TrapTriggerCase{"ClosedDoorNeverFires", obj_door_420, spr_758, 0, false, 0},
                    TrapTriggerCase{"Door420At1", obj_door_420, spr_758, 1, true, 1},
                    TrapTriggerCase{"Door420AtMinus1", obj_door_420, spr_758, -1, true, 1},
                    TrapTriggerCase{"AnyDoorWith758Fires", obj_door_31, spr_758, -1, true, 0},
                    TrapTriggerCase{"Door173With758FiresButStays", obj_door_173, spr_758, 1, true, 0},
                    TrapTriggerCase{"Door173With747", obj_door_173, spr_747, 1, true, 1},
                    TrapTriggerCase{"Sprite747OnlyOn173", obj_door_420, spr_747, 1, false, 0},
                    TrapTriggerCase{"ClosedDoor173", obj_door_173, spr_747, 0, false, 0}),
    CaseName<TrapTriggerCase>);

// Once the charge has gone off it never goes off again: a door still swung holds it in mode 1 (also from mode 2),
// a closed one leaves its mode.
TEST_F(SetPiece414, NoSecondBlastAndASwungDoorHoldsModeOne)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    gml::GMLObjectInstance* door = Door(obj_door_31, spr_758, 10);
    Step(charge);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 1);
    Slot(charge, gml::kSlot_mode) = 2;
    Step(charge);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 1) << "held burning";
    Slot(door, gml::kSlot_image_angle) = 0;
    Slot(charge, gml::kSlot_mode) = 2;
    Step(charge);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 2);
    EXPECT_EQ(SoundsPlayed(), "52") << "one blast";
}

// The blast, in one step: each decor bursts into 12 debris, 24 gore pieces, a decal and remains; the parts are
// flung, the markers animate, the obstacle at exactly (64, 224) is replaced, the trapped doors fly off, and every
// player-family instance overlapping the charge is replaced by a body flung away from (C.x + 85, C.y + 85) with 24
// gore pieces in a half circle along its flight. Sound 52 once; the music ducked to 0.1.
TEST_F(SetPiece414, TheBlastTurnsTheRoomIntoItsAftermath)
{
    BuildOpenRoom();
    FrameHost().SetTickCount(1000);
    Frame();
    gml::GMLObjectInstance* charge = Charge(32, 32);
    gml::GMLObjectInstance* decor = Make(obj_decor_416, 48, 160);
    gml::GMLObjectInstance* flungFirst = Make(obj_set_piece_part_417, 200, 200);
    gml::GMLObjectInstance* flungSecond = Make(obj_set_piece_part_418, 216, 200);
    gml::GMLObjectInstance* marker = Make(obj_marker_415, 232, 200);
    Make(obj_obstacle_11, 64, 224);
    gml::GMLObjectInstance* keptObstacle = Make(obj_obstacle_11, 80, 224);
    gml::GMLObjectInstance* upright = Door(obj_door_173, spr_747, 5, 200, 40);
    gml::GMLObjectInstance* sideways = Door(obj_door_420, spr_758, 0, 200, 72);
    gml::GMLObjectInstance* victim = Make(obj_player_parent, 96, 96);
    gml::GMLObjectInstance* player = Make(obj_player, 64, 140);
    gml::GMLObjectInstance* survivor = Make(obj_player_parent, 200, 150);

    // Decor: 12 debris (their create's 3 draws, direction, speed), 24 gore (y, x, scale, speed); a door speed
    // each; per victim 24 gore (y, x, scale, direction, speed).
    std::vector<int32_t> draws = Zeros(12 * 5 + 24 * 4);
    draws.insert(draws.end(), {kHalf, 0});
    for (int32_t body = 0; body < 2; ++body) {
        for (int32_t gore = 0; gore < 24; ++gore)
            draws.insert(draws.end(), {0, 0, 0, gore == 0 ? 0 : 32767, 0});
    }
    ScriptRandom(draws);
    Step(charge);

    EXPECT_EQ(Counts({obj_decor_416, obj_floor_decal_422, obj_floor_decal_425, obj_set_piece_part_419}),
              "416:0 422:12 425:1 419:1");
    gml::GMLObjectInstance* debris = First(obj_floor_decal_422);
    EXPECT_EQ(Position(debris), "(48, 160)");
    EXPECT_EQ(Real(debris, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(debris, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Position(First(obj_set_piece_part_419)), "(48, 160)");
    ASSERT_EQ(Count(obj_gore_15), 24u + 48u);
    gml::GMLObjectInstance* gore = First(obj_gore_15);
    EXPECT_EQ(Position(gore), "(45, 157)") << "3 px up and left with draws at 0";
    EXPECT_EQ(Int(gore, gml::kSlot_sprite_index), spr_90);
    EXPECT_EQ(Real(gore, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(Real(gore, gml::kSlot_image_angle), 135.0) << "turned away from the decor";
    EXPECT_EQ(Real(gore, gml::kSlot_direction), 135.0);
    EXPECT_EQ(Real(gore, gml::kSlot_speed), 2.0);
    (void)decor;

    EXPECT_EQ(Int(flungFirst, gml::kSlot_sprite_index), spr_752);
    EXPECT_EQ(Real(flungFirst, gml::kSlot_image_angle), 45.0);
    EXPECT_EQ(Real(flungFirst, gml::kSlot_speed), 2.5);
    EXPECT_EQ(Real(flungFirst, gml::kSlot_direction), 45.0);
    EXPECT_EQ(Int(flungSecond, gml::kSlot_sprite_index), spr_751);
    EXPECT_EQ(Degrees(Real(flungSecond, gml::kSlot_image_angle)), 270.0);
    EXPECT_EQ(Real(flungSecond, gml::kSlot_speed), 3.0);
    EXPECT_EQ(Real(flungSecond, gml::kSlot_direction), 270.0);
    EXPECT_EQ(Int(marker, gml::kSlot_sprite_index), spr_762);
    EXPECT_EQ(Real(marker, gml::kSlot_image_speed), 0.12);

    EXPECT_EQ(All(obj_obstacle_11), (std::vector<gml::GMLObjectInstance*>{keptObstacle}));
    ASSERT_EQ(Count(obj_set_piece_part_423), 1u);
    EXPECT_EQ(Position(First(obj_set_piece_part_423)), "(64, 224)");

    EXPECT_EQ(Count(obj_door_parent), 0u);
    const std::vector<gml::GMLObjectInstance*> flying = All(obj_set_piece_part_421);
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_EQ(Position(flying[0]), Position(upright));
    EXPECT_EQ(Real(flying[0], gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(flying[0], gml::kSlot_speed), 3.5);
    EXPECT_EQ(Real(flying[0], gml::kSlot_image_angle), 0.0);
    EXPECT_EQ(Position(flying[1]), Position(sideways));
    EXPECT_EQ(Real(flying[1], gml::kSlot_direction), 0.0);
    EXPECT_EQ(Real(flying[1], gml::kSlot_speed), 3.0);
    EXPECT_EQ(Degrees(Real(flying[1], gml::kSlot_image_angle)), 270.0);

    const std::vector<gml::GMLObjectInstance*> bodies = All(obj_player_dead_424);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(Position(bodies[0]), "(96, 96)");
    EXPECT_DOUBLE_EQ(Real(bodies[0], gml::kSlot_direction), gml::point_direction(117, 117, 96, 96));
    EXPECT_EQ(Real(bodies[0], gml::kSlot_image_angle), Real(bodies[0], gml::kSlot_direction));
    EXPECT_EQ(Real(bodies[0], gml::kSlot_speed), 5.0);
    EXPECT_DOUBLE_EQ(Real(bodies[1], gml::kSlot_direction), gml::point_direction(117, 117, 64, 140));
    const std::vector<gml::GMLObjectInstance*> pieces = All(obj_gore_15);
    const double flight = Real(bodies[0], gml::kSlot_direction);
    EXPECT_DOUBLE_EQ(Real(pieces[24], gml::kSlot_direction), flight - 90) << "the half circle's one edge";
    EXPECT_NEAR(Real(pieces[25], gml::kSlot_direction), flight + 90, 0.01) << "and its other";
    EXPECT_EQ(All(obj_player_parent), (std::vector<gml::GMLObjectInstance*>{survivor}));
    (void)victim;
    (void)player;

    EXPECT_EQ(Real(charge, gml::kSlot_image_index), 2.0);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 1);
    EXPECT_EQ(Real(charge, 177), 0.1);
    EXPECT_EQ(Int(charge, gml::kSlot_scene_value_369), 1000);
    EXPECT_EQ(SoundsPlayed(), "52");
    EXPECT_EQ(MusicLines(), (std::vector<std::string>{"music gain 0.100000001"}));
}

// The music recovers by 0.01 a step once current_time is more than 4000 ms past the blast, only while burning
// (mode 1), and not past 1. R with the player dead sets the gain to 1; with a player alive it does nothing.
TEST_F(SetPiece414, TheMusicRecoversInModeOneAndRRestoresItWithThePlayerDead)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    gml::GMLObjectInstance* door = Door(obj_door_31, spr_758, 10);
    gml::GMLObjectInstance* player = Make(obj_player_parent, 250, 250);
    FrameHost().SetTickCount(1000);
    Frame();
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 1);
    Slot(door, gml::kSlot_image_angle) = 0;
    FrameHost().SetTickCount(1000 + 4000);
    Frame();
    EXPECT_EQ(Real(charge, 177), 0.1) << "4000 ms is not past";
    FrameHost().SetTickCount(1000 + 4001);
    Frame();
    EXPECT_DOUBLE_EQ(Real(charge, 177), 0.11);
    Slot(charge, gml::kSlot_mode) = 2;
    Frame();
    EXPECT_DOUBLE_EQ(Real(charge, 177), 0.11) << "fading: no recovery";
    Slot(charge, gml::kSlot_mode) = 1;
    Slot(charge, 177) = 0.995;
    Frames(3);
    EXPECT_DOUBLE_EQ(Real(charge, 177), 1.005) << "the last step passes 1, then none";
    gml::obj_set_piece_414_keypress_r(charge, charge);
    EXPECT_EQ(MusicLines(), (std::vector<std::string>{"music gain 0.100000001", "music gain 0.109999999", "music gain 1"}));
    gml::instance_destroy(player);
    gml::obj_set_piece_414_keypress_r(charge, charge);
    EXPECT_EQ(MusicLines().back(), "music gain 1");
    EXPECT_EQ(MusicLines().size(), 4u);
}

// Played at 60 frames a second, the recovery starts 4 s after the blast and runs until the 301st draw turns the
// charge to fading, about 60 steps: the music stays near 0.7, as the game has it.
TEST_F(SetPiece414, AtSixtyFramesASecondTheMusicEndsNearSevenTenths)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    gml::GMLObjectInstance* door = Door(obj_door_31, spr_758, 10);
    FrameHost().SetTickCount(1000);
    Frame();
    ASSERT_EQ(Int(charge, gml::kSlot_mode), 1);
    Slot(door, gml::kSlot_image_angle) = 0;
    for (int32_t frame = 1; frame <= 400 && Int(charge, gml::kSlot_mode) == 1; ++frame) {
        FrameHost().SetTickCount(uint32_t(1000 + frame * 1000 / 60));
        Frame();
    }
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 2);
    const double level = Real(charge, 177);
    Frames(30);
    EXPECT_EQ(Real(charge, 177), level) << "no recovery while fading";
    EXPECT_NEAR(level, 0.7, 0.02);
}

// The first draw after the blast: the four layers in blend mode 2 at strength 0.02, blend mode 0, the fireball's
// frames 0, 1 and 2, and the screen shake raised to (20 - 2.33) x 2.
TEST_F(SetPiece414, TheFirstDrawAfterTheBlast)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge(40, 48);
    Slot(charge, gml::kSlot_image_xscale) = 2;
    Slot(charge, gml::kSlot_image_angle) = 10;
    Door(obj_door_31, spr_758, 10);
    Step(charge);
    SetPieceDrawCapture capture;
    Draw(charge);
    KIT_EXPECT_GOLDEN(capture.lines, std::string(SET_PIECES_GOLDEN_DIR) + "/set_piece_414_first_draw.txt");
    EXPECT_DOUBLE_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), (20 - 2.33) * 2);
    EXPECT_EQ(Real(charge, gml::kSlot_facing), 502.0);
    EXPECT_EQ(Int(charge, gml::kSlot_wait_timer), 299);
}

// Burning: 300 draws count down, the 301st turns to fading; the fireball's last draw is the 55th; the shake is only
// ever raised. Fading at strength 0, every layer is black whatever its pulse.
TEST_F(SetPiece414, BurningThenFading)
{
    BuildOpenRoom();
    gml::GMLObjectInstance* charge = Charge();
    Door(obj_door_31, spr_758, 10);
    Step(charge);
    int32_t lastFireball = 0;
    for (int32_t draw = 1; draw <= 300; ++draw) {
        SetPieceDrawCapture capture;
        Draw(charge);
        for (const gml::GMLSpriteDraw& item : capture.items)
            if (item.spriteIndex == spr_744)
                lastFireball = draw;
    }
    EXPECT_EQ(lastFireball, 55);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 1);
    EXPECT_EQ(Real(charge, gml::kSlot_slide_progress), 1.0);
    gml::Global(gml::kGlobal_screen_shake) = 30;
    Draw(charge);
    EXPECT_EQ(Int(charge, gml::kSlot_mode), 2) << "in draw 301";
    EXPECT_DOUBLE_EQ(Real(charge, gml::kSlot_slide_progress), 0.999);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 30.0) << "never lowered";

    Slot(charge, gml::kSlot_slide_progress) = 0.0005;
    SetPieceDrawCapture capture;
    Draw(charge);
    EXPECT_EQ(Real(charge, gml::kSlot_slide_progress), 0.0) << "clamped at 0";
    ASSERT_EQ(capture.items.size(), 4u);
    for (const gml::GMLSpriteDraw& layer : capture.items) {
        EXPECT_EQ(layer.spriteIndex, spr_745);
        EXPECT_EQ(layer.red + layer.green + layer.blue, 0.0f) << "black at strength 0";
    }
}

} // namespace
