#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/CrawlingSurvivor835.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitBosses.h"

namespace crawling_survivor_835_test {
namespace {

using namespace worldtest;

// The world pieces with the survivor live (16 x 16, starting in sprite 1426); the player family (obj_player,
// obj_player_debug, the variant 589, the execution 562), the debris 156 and the thrown weapon as records without
// events; the weapon of any sprite is 7 (a fake).
class SurvivorWorld : public WorldPiecesWorld {
protected:
    void ReadySurvivor(std::vector<std::string> art = {"........", "........", "........", "........"})
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t sprite : {spr_1426, spr_1427})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 20, kCell / 2, kCell / 2})
                    .SolidMask(sprite, kCell, kCell);
            for (int32_t sprite : {spr_364, spr_133, spr_94})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 2, kCell / 2, kCell / 2});
            world.Object(obj_crawling_survivor_835, -1, 0, spr_1426);
            world.LastObject().collides = 1;
            for (int32_t member : {obj_player, obj_player_debug, obj_player_variant_589, obj_execution_562}) {
                world.Object(member, obj_player_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            world.Object(obj_debris_156, -1, 0, kEffect);
        };
        kit::UseBosses();
        BuildRoom(art);
        for (int32_t plain : {obj_player, obj_player_debug, obj_player_variant_589, obj_execution_562, obj_debris_156,
                              obj_thrown_weapon})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
    }
    // A survivor crawling (sprite 1427) at the frame, its slide over (no friction), heading and turned to 0.
    gml::GMLObjectInstance* Crawler(double x, double y, double frame)
    {
        gml::GMLObjectInstance* survivor = Make(obj_crawling_survivor_835, x, y);
        Slot(survivor, gml::kSlot_sprite_index) = spr_1427;
        Slot(survivor, gml::kSlot_image_index) = frame;
        Slot(survivor, gml::kSlot_friction) = 0;
        return survivor;
    }
    gml::GMLObjectInstance* Member(int32_t object, double x, double y, int32_t sprite)
    {
        gml::GMLObjectInstance* member = Make(object, x, y);
        Slot(member, gml::kSlot_sprite_index) = sprite;
        return member;
    }
    static void Step(gml::GMLObjectInstance* survivor) { gml::obj_crawling_survivor_835_step(survivor, survivor); }
};

TEST_F(SurvivorWorld, RisesThenCrawls)
{
    ReadySurvivor();
    gml::GMLObjectInstance* survivor = Make(obj_crawling_survivor_835, Centre(1), Centre(1));
    EXPECT_EQ(Real(survivor, gml::kSlot_friction), 0.2);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Int(survivor, gml::kSlot_wait_timer), 60);
    Make(obj_player, Centre(6), Centre(1));
    int32_t steps = 0;
    while (Int(survivor, gml::kSlot_sprite_index) == spr_1426 && steps < 100) {
        Step(survivor);
        ++steps;
    }
    // 0.15 a step while below 4.25: 29 rises reach 4.35, and the 30th step changes the sprite.
    EXPECT_EQ(steps, 30);
    EXPECT_NEAR(Real(survivor, gml::kSlot_image_index), 29 * 0.15, 1e-9);
    EXPECT_EQ(Int(survivor, gml::kSlot_wait_timer), 60) << "no waiting while it rises";
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0);
}

// With the create's friction the first push slides: the crawl waits until the speed is down to 0.2, then friction
// and speed are cleared for good.
TEST_F(SurvivorWorld, TheFirstPushSlidesOnItsFriction)
{
    ReadySurvivor();
    gml::GMLObjectInstance* survivor = Crawler(Centre(1), Centre(1), 1);
    Slot(survivor, gml::kSlot_friction) = 0.2;
    Slot(survivor, gml::kSlot_speed) = 0.3;
    Step(survivor);
    EXPECT_EQ(Real(survivor, gml::kSlot_speed), 0.3);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0) << "no crawl while sliding";
    Slot(survivor, gml::kSlot_speed) = 0.2;
    Step(survivor);
    EXPECT_EQ(Real(survivor, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(survivor, gml::kSlot_friction), 0);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0);
    Step(survivor);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Real(survivor, gml::kSlot_speed), 0.5) << "pushes move it without friction from now on";
    EXPECT_EQ(Real(survivor, gml::kSlot_friction), 0);
}

// The pushes: frames strictly between 0 and 3, between 5 and 9, and above 12.
TEST_F(SurvivorWorld, PushesFollowTheFrames)
{
    ReadySurvivor();
    const struct {
        double frame, speed;
    } frames[] = {{0, 0}, {0.15, 0.5}, {2.9, 0.5}, {3, 0}, {4, 0}, {5, 0}, {5.1, 0.5}, {9, 0}, {12, 0}, {12.1, 0.5}};
    for (const auto& row : frames) {
        gml::GMLObjectInstance* survivor = Crawler(Centre(1), Centre(1), row.frame);
        Step(survivor);
        EXPECT_EQ(Real(survivor, gml::kSlot_speed), row.speed) << "frame " << row.frame;
        gml::instance_destroy(gml::GMLVarHandle(survivor));
        gml::instance_destroy_flush();
    }
}

struct SurvivorTurnCase {
    const char* name;
    char ahead;        // the piece in the cell 16 px ahead
    double frame;      // a push or not
    int32_t ownSolid;  // the piece's solid before the step (doors and windows)
    double angle;      // image_angle and direction after
};

class SurvivorTurn : public SurvivorWorld, public testing::WithParamInterface<SurvivorTurnCase> {};

// Only during a push, and only while the point 16 px ahead is blocked, counting doors and windows as solid; every
// door and window has its own solid back afterwards.
TEST_P(SurvivorTurn, TurnsAwayFromWhatLiesAhead)
{
    const SurvivorTurnCase& c = GetParam();
    std::string row = "........";
    row[2] = c.ahead;
    ReadySurvivor({"........", row, "........"});
    gml::GMLObjectInstance* piece = nullptr;
    for (int32_t object : {obj_door_parent, obj_window_parent})
        if (!InstancesOf(object).empty())
            piece = First(object);
    if (piece)
        Slot(piece, gml::kSlot_solid) = c.ownSolid;
    gml::GMLObjectInstance* survivor = Crawler(Centre(1), Centre(1), c.frame);
    Step(survivor);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_angle), c.angle);
    if (c.frame > 0) {
        EXPECT_EQ(Real(survivor, gml::kSlot_direction), c.angle) << "a push heads where it is turned";
    }
    if (piece) {
        EXPECT_EQ(Int(piece, gml::kSlot_solid), c.ownSolid);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurvivorTurn,
                         testing::Values(SurvivorTurnCase{"AWallTurnsAPush", '#', 1, 1, 4},
                                         SurvivorTurnCase{"AnOpenDoorCountsAsSolid", 'D', 1, 0, 4},
                                         SurvivorTurnCase{"AWindowSwitchedOffCountsToo", 'w', 1, 0, 4},
                                         SurvivorTurnCase{"ASolidDoorStaysSolid", 'D', 1, 1, 4},
                                         SurvivorTurnCase{"NoTurnBetweenPushes", '#', 4, 1, 0},
                                         SurvivorTurnCase{"NothingAheadNoTurn", '.', 1, 0, 0}),
                         CaseName<SurvivorTurnCase>);

// The wait counts only in steps that get past the crawl with a player-family instance about.
TEST_F(SurvivorWorld, TheWaitCountsOnlyWithAPlayer)
{
    ReadySurvivor();
    gml::GMLObjectInstance* survivor = Crawler(Centre(1), Centre(1), 4);
    Slot(survivor, gml::kSlot_wait_timer) = 60;
    Step(survivor);
    EXPECT_EQ(Int(survivor, gml::kSlot_wait_timer), 60);
    EXPECT_EQ(Real(survivor, gml::kSlot_image_speed), 0.15) << "crawls on without a player";
    Make(obj_player, Centre(1) + 5, Centre(1));
    for (int32_t i = 0; i < 60; ++i)
        Step(survivor);
    EXPECT_EQ(Int(survivor, gml::kSlot_wait_timer), 0);
    EXPECT_EQ(Count(obj_crawling_survivor_835), 1u) << "the step that ends the wait does not reach";
}

struct SurvivorReachCase {
    const char* name;
    double distance;
    bool variantFirst;
    bool finished;
};

class SurvivorReach : public SurvivorWorld, public testing::WithParamInterface<SurvivorReachCase> {};

// Within 12 px, and only while the first player-family instance is the plain player.
TEST_P(SurvivorReach, OnlyThePlainPlayerWithin12)
{
    const SurvivorReachCase& c = GetParam();
    ReadySurvivor();
    if (c.variantFirst)
        Member(obj_player_variant_589, Centre(3) + 3, Centre(1), spr_1);
    Member(obj_player, Centre(3) + c.distance, Centre(1), spr_1);
    gml::GMLObjectInstance* survivor = Crawler(Centre(3), Centre(1), 4);
    Slot(survivor, gml::kSlot_wait_timer) = 0;
    if (c.finished)
        ScriptRandom(std::vector<int32_t>(6, 0));
    Step(survivor);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_crawling_survivor_835), c.finished ? 0u : 1u);
    EXPECT_EQ(Count(obj_execution_562), c.finished ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SurvivorReach,
                         testing::Values(SurvivorReachCase{"JustWithin12", 11.9, false, true},
                                         SurvivorReachCase{"At12NotYet", 12, false, false},
                                         SurvivorReachCase{"AVariantFirstCannotReach", 5, true, false}),
                         CaseName<SurvivorReachCase>);

struct SurvivorFinishCase {
    const char* name;
    int32_t sprite;
    bool weaponFalls;
};

class SurvivorFinish : public SurvivorWorld, public testing::WithParamInterface<SurvivorFinishCase> {};

// Empty hands (sprites 1, 364, 133) keep their sprite and wake; a weapon falls 8 px to the first player's side
// (facing - 90), flying off between facing - 110 and facing - 70 at speed 1 to 3 with its ammo. Three debris
// (frame 34, y drawn first), the execution 562 wearing the player's mask at the survivor's angle; obj_player and
// obj_player_debug instances gone, other family members stay; the survivor gone.
TEST_P(SurvivorFinish, ThePlayerFinishesIt)
{
    const SurvivorFinishCase& c = GetParam();
    ReadySurvivor();
    gml::GMLObjectInstance* player = Member(obj_player, 50, 24, c.sprite);
    Slot(player, gml::kSlot_facing) = 90;
    Slot(player, gml::kSlot_ammo) = 5;
    Slot(player, gml::kSlot_worn_mask) = 3;
    gml::GMLObjectInstance* debug = Member(obj_player_debug, 90, 40, spr_1);
    gml::GMLObjectInstance* variant = Member(obj_player_variant_589, 100, 40, spr_133);
    gml::GMLObjectInstance* survivor = Crawler(56, 24, 4);
    Slot(survivor, gml::kSlot_wait_timer) = 0;
    Slot(survivor, gml::kSlot_image_angle) = 30;
    std::vector<int32_t> draws;
    if (c.weaponFalls)
        draws = {kHalf, kHalf};                       // direction 90 - 70 - 20, speed 1 + 1
    draws.insert(draws.end(), {DrawOf(0.25), 0, 0, 0, 0, 0}); // the first debris 16 px up and 32 px left
    ScriptRandom(draws);
    Step(survivor);
    // Destroyed instances are unlinked at once (the counts below) and freed at the next flush.

    if (c.weaponFalls) {
        ASSERT_EQ(Count(obj_thrown_weapon), 1u);
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        EXPECT_EQ(Position(weapon), "(58, 24)") << "8 px along facing - 90";
        EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 7);
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 0);
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 2);
        EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 5);
    } else {
        EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    }
    ASSERT_EQ(Count(obj_debris_156), 3u);
    EXPECT_EQ(Position(First(obj_debris_156)), "(24, 8)");
    for (gml::GMLObjectInstance* debris : All(obj_debris_156))
        EXPECT_EQ(Real(debris, gml::kSlot_image_index), 34);
    ASSERT_EQ(Count(obj_execution_562), 1u);
    gml::GMLObjectInstance* execution = First(obj_execution_562);
    EXPECT_EQ(Position(execution), "(56, 24)");
    EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 3);
    EXPECT_EQ(Int(execution, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 30);
    EXPECT_EQ(Count(obj_player), 0u);
    EXPECT_EQ(Count(obj_player_debug), 0u);
    ASSERT_EQ(Count(obj_player_variant_589), 1u);
    EXPECT_EQ(Int(variant, gml::kSlot_active), 1) << "every empty-handed member wakes";
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_133);
    EXPECT_EQ(Int(debug, gml::kSlot_active), 1);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.weaponFalls ? spr_1 : c.sprite);
    EXPECT_EQ(Slot(player, gml::kSlot_active).ToInt(), c.weaponFalls ? 0 : 1);
    EXPECT_EQ(Count(obj_crawling_survivor_835), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SurvivorFinish,
                         testing::Values(SurvivorFinishCase{"Sprite1", spr_1, false},
                                         SurvivorFinishCase{"Sprite364", spr_364, false},
                                         SurvivorFinishCase{"Sprite133", spr_133, false},
                                         SurvivorFinishCase{"AWeaponFalls", spr_94, true}),
                         CaseName<SurvivorFinishCase>);

} // namespace
} // namespace crawling_survivor_835_test
