#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/TalkingPersons.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/enemies/EnemyTypesWorld.h"
#include "tests/support/SourcePaths.h"

// Names of its own: the test program compiles in batches that join files.
namespace talking_persons_test {

using namespace enemytest;
using gml::Global;

class TalkingPersons : public EnemyTypesWorld {
protected:
    // Person 327 at (x, y) resting at the frame, its animation going forward (mode 1).
    gml::GMLObjectInstance* MakeNpc(double x, double y, double frame)
    {
        gml::GMLObjectInstance* npc = Create(kObjNpc327, x, y)->instance;
        Slot(npc, gml::kSlot_mode) = 1;
        Slot(npc, gml::kSlot_image_index) = frame;
        return npc;
    }
    gml::GMLObjectInstance* Controller() { return Create(obj_level_controller, 0, 0)->instance; }
};

// A new person 320 frees the conversation state and the person that held it, after the walking start values.
TEST_F(TalkingPersons, A320FreesTheConversation)
{
    BuildTypesRoom({"........", "........"});
    Global(gml::kGlobal_interaction_state) = 1;
    Global(gml::kGlobal_enemy_instance_651) = 100005;
    ScriptRandom({0, 0, 0});
    gml::GMLObjectInstance* person = Create(kObjEnemy320, 40, 24)->instance;
    EXPECT_EQ(m_scripts.Of("scr_enemy_init_ai"), std::vector<std::string>{"scr_enemy_init_ai_walking"});
    EXPECT_EQ(Global(gml::kGlobal_interaction_state).ToReal(), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_enemy_instance_651).ToReal(), -1234.0);
    EXPECT_EQ(Real(person, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Int(person, gml::kSlot_delay_timer), 13);
    EXPECT_EQ(Real(person, gml::kSlot_target_y), 24.0);
}

// 320's step runs its behaviour between the window group's switches; without a player it calms down with its
// heading snapped to 10 degrees.
TEST_F(TalkingPersons, A320WithoutAPlayerCalmsDown)
{
    BuildTypesRoom({"........", "........"});
    ScriptRandom({0, 0, 0});
    gml::GMLObjectInstance* person = Create(kObjEnemy320, 40, 24)->instance;
    gml::GMLObjectInstance* glass = Create(obj_window_55, 100, 24)->instance;
    Slot(person, gml::kSlot_ai_state) = 1;
    Slot(person, gml::kSlot_direction) = 134.9;
    FakeStub("scr_enemy_ai_320", [this, glass](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        m_scripts.lines.push_back("scr_enemy_ai_320 solid " + Number(Real(glass, gml::kSlot_solid)));
        return gml::GMLVarHandle();
    });
    gml::obj_enemy_320_step(person, person);
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_320"), std::vector<std::string>{"scr_enemy_ai_320 solid 1"});
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(person, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(person, gml::kSlot_direction), 130.0);
}

// The resting animation: alarm 0 after 100 steps turns it forward for 100 steps, then back for 200; a quarter
// frame a step, frame 3 after 12 steps.
TEST_F(TalkingPersons, The327RestsInARhythm)
{
    BuildTypesRoom({"........", "........"});
    gml::GMLObjectInstance* npc = Create(kObjNpc327, 40, 24)->instance;
    EXPECT_EQ(Alarm0(npc), 100.0);
    EXPECT_EQ(Int(npc, gml::kSlot_mode), 0);
    gml::obj_npc_327_alarm0(npc, npc);
    EXPECT_EQ(Int(npc, gml::kSlot_mode), 1);
    EXPECT_EQ(Alarm0(npc), 100.0);
    Slot(npc, gml::kSlot_image_index) = 0;
    for (int32_t step = 0; step < 11; ++step)
        gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Real(npc, gml::kSlot_image_index), 2.75);
    gml::obj_npc_327_step(npc, npc);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Real(npc, gml::kSlot_image_index), 3.0) << "held at the alert frame";
    gml::obj_npc_327_alarm0(npc, npc);
    EXPECT_EQ(Int(npc, gml::kSlot_mode), 0);
    EXPECT_EQ(Alarm0(npc), 200.0);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Real(npc, gml::kSlot_image_index), 2.75);
}

struct SightCase {
    const char* name;
    std::vector<std::string> art; // the person at column 1, the player at column 10 (144 px apart), of row 1
    double frame;
    double playerX; // moved, when not 0
    bool talks;
};

class NpcSight : public TalkingPersons, public testing::WithParamInterface<SightCase> {};

// From frame 3 on, a player within 200 px in clear sight, or seen through a window only, starts conversation 1;
// below frame 3, beyond 200 px or behind a wall nothing happens.
TEST_P(NpcSight, TalkWhenSeenAtTheAlertFrames)
{
    const SightCase& c = GetParam();
    BuildTypesRoom(c.art);
    gml::GMLObjectInstance* player = First(obj_player_variant_160);
    ASSERT_NE(player, nullptr);
    if (c.playerX != 0)
        Slot(player, gml::kSlot_x) = c.playerX;
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    gml::GMLObjectInstance* npc = MakeNpc(Centre(1), Centre(1), c.frame);
    gml::obj_npc_327_step(npc, npc);
    if (!c.talks) {
        EXPECT_EQ(SpriteOf(npc), spr_578);
        EXPECT_TRUE(m_scripts.Of("scr_start_dialogue").empty());
        return;
    }
    EXPECT_EQ(SpriteOf(npc), spr_579);
    EXPECT_EQ(Real(npc, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Global(gml::kGlobal_interaction_state).ToReal(), 1.0);
    EXPECT_TRUE(Global(gml::kGlobal_enemy_instance_651) == Slot(npc, gml::kSlot_id));
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
}

const std::vector<std::string> kOpenRoom = {"..............", "..........P...", ".............."};

INSTANTIATE_TEST_SUITE_P(
    Cases, NpcSight,
    testing::Values(SightCase{"SeenAtFrame3", kOpenRoom, 3, 0, true},
                    SightCase{"BelowFrame3Ignores", kOpenRoom, 2.5, 0, false},
                    SightCase{"Beyond200Ignores", kOpenRoom, 3, Centre(1) + 200.5, false},
                    SightCase{"At200Talks", kOpenRoom, 3, Centre(1) + 200, true},
                    SightCase{"BehindAWallIgnores", {"..............", ".....#....P...", ".............."}, 3, 0,
                              false}),
    [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

// Seen only through a window (the sight test's 2), the player is seen as in clear sight. The sight test makes the
// window group solid; the step leaves it non-solid again, talking or not.
TEST_F(TalkingPersons, AWindowDoesNotHideThePlayer)
{
    BuildTypesRoom(kOpenRoom);
    gml::GMLObjectInstance* window = Create(obj_window_55, Centre(5), Centre(1))->instance;
    gml::GMLObjectInstance* npc = MakeNpc(Centre(1), Centre(1), 3);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Int(npc, gml::kSlot_saved_solid), 2);
    EXPECT_EQ(SpriteOf(npc), spr_579);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test's step";
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "a talking step";
}

struct TouchCase {
    const char* name;
    double distance;
    int32_t talkStage;
    bool talks;
};

class NpcTouch : public TalkingPersons, public testing::WithParamInterface<TouchCase> {};

// At any frame, a player within 56 px whose talk_stage is set starts the talk at once.
TEST_P(NpcTouch, TalkWhenTouchedAfterATalkElsewhere)
{
    const TouchCase& c = GetParam();
    BuildTypesRoom({"..............", "..............", ".............."});
    gml::GMLObjectInstance* player = Create(obj_player_variant_160, Centre(1) + c.distance, Centre(1))->instance;
    Slot(player, gml::kSlot_talk_stage) = c.talkStage;
    gml::GMLObjectInstance* npc = MakeNpc(Centre(1), Centre(1), 0);
    Slot(npc, gml::kSlot_mode) = 0;
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(SpriteOf(npc), c.talks ? spr_579 : spr_578);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue").size(), c.talks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NpcTouch,
                         testing::Values(TouchCase{"Within56", 55, 1, true}, TouchCase{"At56Ignored", 56, 1, false},
                                         TouchCase{"WithoutTalkStage", 20, 0, false}),
                         [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// While another conversation holds the state, the person only switches to its talking sprite; it locks the pause
// menu as soon as no dialogue box exists, not while one does.
TEST_F(TalkingPersons, WhileAConversationRunsOnlyTheSpriteChanges)
{
    BuildTypesRoom(kOpenRoom);
    gml::GMLObjectInstance* controller = Controller();
    Slot(controller, gml::kSlot_menu_locked) = 0;
    Global(gml::kGlobal_interaction_state) = 1;
    gml::GMLObjectInstance* box = Create(obj_dialogue_box, 0, 0)->instance;
    gml::GMLObjectInstance* npc = MakeNpc(Centre(1), Centre(1), 3);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(SpriteOf(npc), spr_579);
    EXPECT_TRUE(m_scripts.Of("scr_start_dialogue").empty());
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0) << "a dialogue box is open";
    gml::instance_destroy(box);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
}

// A person talks once: later sightings only turn it toward the player (at most 10 degrees) and play its talking
// animation; the pause menu is locked once the conversation's box is gone.
TEST_F(TalkingPersons, APersonTalksOnce)
{
    BuildTypesRoom({"..........P...", "..............", ".............."});
    gml::GMLObjectInstance* controller = Controller();
    gml::GMLObjectInstance* npc = MakeNpc(Centre(10), Centre(2) + 40, 3);
    Slot(npc, gml::kSlot_direction) = 0;
    gml::obj_npc_327_step(npc, npc);
    Global(gml::kGlobal_interaction_state) = 0;
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue").size(), 1u);
    EXPECT_EQ(Real(npc, gml::kSlot_direction), 10.0) << "toward the player straight above, 10 degrees a step";
    EXPECT_DOUBLE_EQ(Real(npc, gml::kSlot_image_index), 0.15);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
}

// Without any player the person looks for no one, however near the room's origin it stands.
TEST_F(TalkingPersons, WithoutAPlayerNobodyIsSeen)
{
    BuildTypesRoom({"........", "........"});
    gml::GMLObjectInstance* npc = MakeNpc(8, 8, 3);
    gml::obj_npc_327_step(npc, npc);
    EXPECT_EQ(SpriteOf(npc), spr_578);
    EXPECT_TRUE(m_scripts.Of("scr_start_dialogue").empty());
}

// The routines that 320's behaviour script uses: a player behind the person (hidden) is not seen, however close;
// the talk's start and end as for 327, with conversation 0.
TEST_F(TalkingPersons, The320sRoutines)
{
    BuildTypesRoom(kOpenRoom);
    Controller();
    ScriptRandom({0, 0, 0});
    gml::GMLObjectInstance* person = Create(kObjEnemy320, Centre(8), Centre(1))->instance;
    EXPECT_FALSE(gml::TalkingPersonSees(person, person, 120, true));
    EXPECT_EQ(Int(person, gml::kSlot_saved_solid), 1);
    EXPECT_TRUE(gml::TalkingPersonSees(person, person, 120, false));
    EXPECT_EQ(Int(person, gml::kSlot_saved_solid), 0);
    gml::TalkingPersonStartTalk(person, person, gml::spr_559, 0);
    EXPECT_EQ(SpriteOf(person), spr_559);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 0"});
    gml::TalkingPersonEndOfTalk(person);
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_menu_locked), 1);
}

// 320's draw: the faint halo, then the legs (frame twice the body's, still while talking) and the body, each over
// its drop shadow, turned by its heading.
TEST_F(TalkingPersons, The320sDraw)
{
    BuildTypesRoom({"......", "......", "......"});
    ScriptRandom({0, 0, 0});
    gml::GMLObjectInstance* person = Create(kObjEnemy320, 40, 24)->instance;
    Slot(person, gml::kSlot_direction) = 90;
    Slot(person, gml::kSlot_speed) = 0;
    Slot(person, gml::kSlot_image_index) = 2;
    Slot(person, gml::kSlot_attack_cooldown) = 3;
    On(kObjEnemy320, gml::eGMLEvent_Draw, 0, &gml::obj_enemy_320_draw);
    {
        SpriteItemLog walking;
        ScriptRandom({DrawOf(3, 6)});
        const size_t before = Draws().Lines().size();
        DrawPass();
        const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
        KIT_EXPECT_GOLDEN(lines, std::string(ENEMY_GOLDEN_DIR) + "/person_320.txt");
        ASSERT_EQ(walking.items.size(), 4u);
        EXPECT_EQ(walking.items[0].spriteIndex, spr_277);
        EXPECT_EQ(walking.items[0].subimage, 4) << "the legs at twice the body's frame";
        EXPECT_EQ(walking.items[3].spriteIndex, spr_560);
        EXPECT_EQ(walking.items[3].subimage, 2);
        for (const gml::GMLSpriteDraw& item : walking.items)
            EXPECT_EQ(item.rotation, 90.0f) << "turned by the heading";
        EXPECT_EQ(walking.items[2].alpha, 0.5f) << "the body's shadow";
        EXPECT_EQ(walking.items[2].x, 41.0f);
        EXPECT_EQ(Real(person, gml::kSlot_attack_cooldown), 2.0);
    }
    SetSprite(person, spr_559);
    SpriteItemLog talking;
    ScriptRandom({0});
    DrawPass();
    ASSERT_EQ(talking.items.size(), 4u);
    EXPECT_EQ(talking.items[1].subimage, 0) << "still legs while talking";
}

} // namespace talking_persons_test
