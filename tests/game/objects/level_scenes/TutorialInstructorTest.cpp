/*
 * Plays the tutorial instructor, object 580, through simulated frames of room 131 and checks what
 * it does to the player, colour markers, doors, level controllers and globals. TutorialWorld
 * builds the room and, unless told otherwise, swaps the dialogue start and the line filler for
 * fakes that record their arguments. A test then places the player and props, makes the instructor
 * last because its create event acts on what is already there, and steps with Frame. Conversations
 * move on by closing the box and running one more frame. Other tests skip the long walk by writing
 * the phase or wait slots directly, or by calling a handler or a player swap on its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/level_scenes/scenes/TutorialInstructor.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/support/GoldenLines.h"
#include "tests/game/objects/level_scenes/PeopleRoomWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;
using setpiece414test::SetPieceDrawCapture;

constexpr int32_t kTutorBox = spr_4;   // 16 x 16 around its centre
constexpr int32_t kTutorSmall = spr_5; // 8 x 8 around its centre

// The tutorial room 131 (640 x 480) with the instructor live and plain records of what it meets: the player family
// (0, 67), the enemy parent 6, the knocked-down enemy 22, the executions 53, 112, 169, 204, the debris 7, the colour
// markers 153, the doors 21 and 31 (a child of 21), the level controller and the dialogue box. The dialogue start's
// fake notes the number and makes a box (unless m_tutorNoBox); the refill's fake notes its box and arguments.
class TutorialWorld : public peopleroomtest::PeopleRoomWorld {
protected:
    // Set m_tutorRealStart and m_tutorRealLines before this call, since they are read here to
    // decide which scripts get a fake. m_tutorNoBox is read each time the fake start runs, so it
    // may be set later.
    void BuildTutorial()
    {
        kit::FixtureWorld world;
        world.AddSprite({kTutorBox, "spr_box", 16, 16, 8, 8, 8}).SolidMask(kTutorBox, 16, 16);
        for (int32_t sprite : {kTutorSmall, spr_64, spr_184, spr_94})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        // LastObject is the record that Object has just added, so the two flags must be written
        // before another object is registered. Only the doors ask for solid.
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid = false) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = 1;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_scene_controller_580, -1, kTutorBox);
        // Parents are registered ahead of their children. The shared parent is what lets a count
        // of obj_player_parent find both the normal player and the scene form.
        object(obj_player_parent, -1, kTutorSmall);
        object(obj_player, obj_player_parent, kTutorSmall);
        object(obj_player_variant_67, obj_player_parent, kTutorSmall);
        object(obj_door_parent, -1, kTutorBox, true);
        object(obj_door_31, obj_door_parent, kTutorBox, true);
        // The rest of the list gets a parentless record with the small sprite. The five skipped
        // here were registered above with their own parent or sprite and must not be replaced.
        for (int32_t plain : Plain())
            if (plain != obj_player_parent && plain != obj_player && plain != obj_player_variant_67 &&
                plain != obj_door_parent && plain != obj_door_31)
                object(plain, -1, kTutorSmall);
        if (m_tutorRealLines) {
            // Each text spells its own id, for instance id 713 reads "E713", so a test can tell
            // from a box exactly which text was put in it.
            for (int32_t id = 645; id <= 780; ++id) {
                const std::string text = "E" + std::to_string(id);
                world.Text(id, std::u16string(text.begin(), text.end()), u"");
            }
        }
        world.Room(rm_131, 640, 480);
        Build(world);
        // The instructor is not in this list and keeps its events. The others only hold slots, so
        // a changed slot on a door, marker or controller comes from the instructor or from the
        // test itself.
        WithoutEvents(Plain());
        Frame();
        if (!m_tutorRealStart)
            FakeStub("scr_start_dialogue",
                     [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
                         m_tutorConversations.push_back(arguments.begin()->ToInt());
                         // The phase after a conversation waits for its box to go, so the fake has
                         // to leave one behind for that wait to be tested.
                         if (!m_tutorNoBox)
                             Create(obj_dialogue_box, gml::Var(self, gml::kSlot_x).ToReal(), 40);
                         return gml::GMLVarHandle();
                     });
        if (!m_tutorRealLines)
            FakeStub("scr_fill_tutorial_dialogue",
                     [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other, auto arguments) {
                         // The box may arrive as an instance or as a plain id number. Both are
                         // brought to an id, so that tests can compare it with InstanceIdOf.
                         const gml::GMLVarHandle& box = arguments.begin()[1];
                         const int32_t boxId = box.ToInstance() ? gml::InstanceIdOf(box.ToInstance()) : box.ToInt();
                         m_tutorRefills.push_back({gml::InstanceObjectIndexOf(self), gml::InstanceObjectIndexOf(other),
                                                   arguments.begin()[0].ToInt(), boxId, gml::InstanceIdOf(self)});
                         return gml::GMLVarHandle();
                     });
        // Mask 3 differs from the 9 worn by Player() and from the 7 that tests give the scene
        // form, so a worn mask shows which source it was taken from.
        gml::Global(gml::kGlobal_mask_chosen) = 1;
        gml::Global(gml::kGlobal_mask_number) = 3;
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
    }

    // BuildTutorial uses the list twice, to register the objects and to switch their events off.
    // An object added here gets both unless the registering loop skips it.
    static std::vector<int32_t> Plain()
    {
        return {obj_player_parent,  obj_player,        obj_player_variant_67, obj_enemy_parent,
                obj_enemy_knocked_down, obj_execution_53, obj_execution_112,  obj_execution_169,
                obj_execution_204,  obj_debris_7,      obj_fade,              obj_door_parent,
                obj_door_31,        obj_level_controller, obj_dialogue_box};
    }

    // Returns null after a recorded failure when there is not exactly one instance. It cannot use
    // ASSERT because it returns a value, so a caller about to dereference the result should check
    // it first.
    gml::GMLObjectInstance* Only(int32_t object)
    {
        const std::vector<gml::InstanceRecord*> all = InstancesOf(object);
        EXPECT_EQ(all.size(), 1u) << "object " << object;
        return all.size() == 1 ? all[0]->instance : nullptr;
    }
    // The flush takes the instance out at once, so that a count made before the next frame no
    // longer includes it.
    void Destroy(gml::GMLObjectInstance* instance)
    {
        gml::instance_destroy(gml::GMLVarHandle(instance));
        gml::instance_destroy_flush();
    }

    // Gives the player values that differ from the object's defaults and from those of the scene
    // form. Sprite 94, for example, is not the object's own sprite 5, so a swap that copies the
    // sprite can be told from one that leaves the default.
    gml::GMLObjectInstance* Player(double x, double y)
    {
        gml::GMLObjectInstance* player = Make(obj_player, x, y);
        Slot(player, gml::kSlot_sprite_index) = spr_94;
        Slot(player, gml::kSlot_facing) = 45;
        Slot(player, gml::kSlot_player_flag_99) = 2;
        Slot(player, gml::kSlot_image_index) = 1;
        Slot(player, gml::kSlot_worn_mask) = 9;
        return player;
    }
    // A colour marker placed with its colour, as room 131's creation code gives it, lowered.
    gml::GMLObjectInstance* Marker(const gml::GMLVarHandle& colour, double x)
    {
        gml::GMLObjectInstance* marker = Make(obj_fade, x, 20);
        Slot(marker, gml::kSlot_current_colour) = colour;
        Slot(marker, gml::kSlot_dialogue_flag) = 0;
        return marker;
    }
    // The doors share row 300 and differ in x, which is what the instructor compares with its own
    // x. Solid is the slot that Closed() reads back.
    gml::GMLObjectInstance* Door(int32_t object, double x)
    {
        gml::GMLObjectInstance* door = Make(object, x, 300);
        Slot(door, gml::kSlot_solid) = 1;
        return door;
    }
    // Making the instructor runs its create event at once, without a frame. A test that looks at
    // the effect of that event on the player must make the player first.
    gml::GMLObjectInstance* Tutor(double x = 320, double y = 200) { return Make(obj_scene_controller_580, x, y); }

    // selfObject and otherObject are object indices, while box and selfId are instance ids. The
    // two kinds must not be compared with each other.
    struct TutorialRefill {
        int32_t selfObject, otherObject, conversation, box, selfId;
    };
    std::vector<int32_t> m_tutorConversations;
    std::vector<TutorialRefill> m_tutorRefills;
    bool m_tutorNoBox = false;
    bool m_tutorRealStart = false;
    bool m_tutorRealLines = false; // the tutorial's lines filled for real, from texts "E<id>"; set before building
};

std::string Flags(const std::vector<gml::GMLObjectInstance*>& markers)
{
    std::string text;
    for (gml::GMLObjectInstance* marker : markers) {
        char value[16];
        // %g prints 1 as "1" and 0.8 as "0.8", which keeps the expected strings short. Its longest
        // output for a double, such as "-1.23457e-308", has 13 characters and fits the buffer with
        // its terminator.
        std::snprintf(value, sizeof(value), "%g", gml::Var(marker, gml::kSlot_dialogue_flag).ToReal());
        text += (text.empty() ? "" : " ") + std::string(value);
    }
    return text;
}

// One character for each door in the order given: '#' for solid, '.' for open. ".#" means that the
// first door is open and the second still closed.
std::string Closed(const std::vector<gml::GMLObjectInstance*>& doors)
{
    std::string text;
    for (gml::GMLObjectInstance* door : doors)
        text += gml::Var(door, gml::kSlot_solid).ToInt() ? "#" : ".";
    return text;
}

TEST(TutorialInstructorTables, RowsCountsAndRoomEnd)
{
    constexpr int32_t kOther = gml::eGMLEvent_Other;
    // A null handler in a row states that the tables must hold no such event. Alarm 0 and Other 4
    // are listed for that reason.
    const struct {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    } rows[] = {
        {obj_scene_controller_580, gml::eGMLEvent_Create, 0, &gml::obj_scene_controller_580_create},
        {obj_scene_controller_580, gml::eGMLEvent_Step, 0, &gml::obj_scene_controller_580_step},
        {obj_scene_controller_580, gml::eGMLEvent_Draw, 0, &gml::obj_scene_controller_580_draw},
        {obj_scene_controller_580, gml::eGMLEvent_Alarm, 1, &gml::obj_scene_controller_580_alarm1},
        {obj_scene_controller_580, kOther, 5, &gml::obj_scene_controller_580_room_end},
        {obj_scene_controller_580, gml::eGMLEvent_KeyPress, 82, &gml::shared_keypress_r_request_restart},
        {obj_scene_controller_580, gml::eGMLEvent_Alarm, 0, nullptr},
        {obj_scene_controller_580, kOther, 4, nullptr},
    };
    for (const auto& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.kind << " " << row.subevent;

    using Objects = std::vector<const gml::GMLVarHandle*>;
    // The lists are compared by the addresses of the object handles and in order, so moving an
    // entry fails the test as much as dropping one.
    auto listed = [](std::span<const gml::GMLVarHandle* const> objects) { return Objects(objects.begin(), objects.end()); };
    const gml::GMLVarHandle *enemy = &gml::obj_enemy_parent, *down = &gml::obj_enemy_knocked_down;
    const gml::GMLVarHandle *e53 = &gml::obj_execution_53, *e112 = &gml::obj_execution_112;
    const gml::GMLVarHandle *e169 = &gml::obj_execution_169, *e204 = &gml::obj_execution_204;
    // List B is A with execution 204 added before 169, and C is B without execution 112. The last
    // difference is why a 112 does not hold up phase 6 in the full run below.
    EXPECT_EQ(listed(gml::TutorialCountA()), (Objects{enemy, down, e53, e112, e169}));
    EXPECT_EQ(listed(gml::TutorialCountB()), (Objects{enemy, down, e53, e112, e204, e169}));
    EXPECT_EQ(listed(gml::TutorialCountC()), (Objects{enemy, down, e53, e204, e169}));

    // 19 rows over 22 globals; 624 among the cleared, 642 and 587 untouched.
    std::set<int32_t> written, ones;
    // Each row covers the globals from first to last, both included, so the ranges are spread into
    // single numbers. As a set, a global covered twice would count once, and 19 rows reaching 22
    // globals means that some row spans more than one.
    for (const gml::TutorialRoomEndRow& row : gml::TutorialRoomEndRows())
        for (int32_t global = row.first; global <= row.last; ++global) {
            written.insert(global);
            if (row.value == 1)
                ones.insert(global);
        }
    EXPECT_EQ(gml::TutorialRoomEndRows().size(), 19u);
    EXPECT_EQ(written.size(), 22u);
    EXPECT_EQ(ones, (std::set<int32_t>{660, 670, 671, 672, 673, 616}));
    for (int32_t global : {58, 624, 608, 105, 76, 130, 304})
        EXPECT_EQ(written.count(global), 1u) << global;
    for (int32_t global : {642, 587})
        EXPECT_EQ(written.count(global), 0u) << global;
}

// The whole tutorial in room 131: the stages, markers, doors, conversations and the send-off.
TEST_F(TutorialWorld, TheTutorialRunsFromTheFirstPauseToTheSendOff)
{
    BuildTutorial();
    gml::GMLObjectInstance* player = Player(320, 400);
    // Raised before the instructor is made, so that the 0 read after Tutor() can only come from
    // its create event.
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    std::vector<gml::GMLObjectInstance*> enemies;
    // With the two executions below, count A starts at 5: three enemies, one 53 and one 112.
    for (double x : {100.0, 300.0, 500.0})
        enemies.push_back(Make(obj_enemy_parent, x, 120));
    gml::GMLObjectInstance* execution53 = Make(obj_execution_53, 50, 150);
    gml::GMLObjectInstance* execution112 = Make(obj_execution_112, 60, 150);
    const std::vector<gml::GMLObjectInstance*> markers = {Marker(gml::c_red, 10), Marker(gml::c_aqua, 30),
                                                          Marker(gml::c_yellow, 50)};
    // Plain doors at 400, 320 (the instructor's own x) and 240, then the two 31s at 400 and 100.
    const std::vector<gml::GMLObjectInstance*> doors = {Door(obj_door_parent, 400), Door(obj_door_parent, 320),
                                                        Door(obj_door_parent, 240), Door(obj_door_31, 400),
                                                        Door(obj_door_31, 100)};
    // Two controllers, so that the send-off is seen to write to each of them and not just to the
    // first one found.
    std::vector<gml::GMLObjectInstance*> controllers = {Make(obj_level_controller, 0, 0),
                                                        Make(obj_level_controller, 8, 0)};
    gml::GMLObjectInstance* tutor = Tutor();
    EXPECT_EQ(Slot(player, gml::kSlot_show_talk_indicator).ToInt(), 0) << "the create hides the indicator";
    EXPECT_EQ(Real(tutor, gml::kSlot_image_angle), 270);

    // The wait starts at 30 and loses one a step. Thirty steps bring it to 0 with the phase still
    // 0, and the step that finds it at 0 starts the conversation.
    Frames(30);
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 0);
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 0);
    EXPECT_TRUE(m_tutorConversations.empty());
    Frame();
    EXPECT_EQ(m_tutorConversations, std::vector<int32_t>{0}) << "the 31st step";
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = Only(obj_player_variant_67);
    EXPECT_EQ(Real(talking, gml::kSlot_worn_mask), 3);
    // Mask and sprite are changed on the scene form to see what the swap back takes from it. After
    // conversation 0 it takes neither: the new player wears mask 3 and shows sprite 5.
    Slot(talking, gml::kSlot_worn_mask) = 7;
    Slot(talking, gml::kSlot_sprite_index) = spr_64;
    Frames(3);
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1) << "the box is still open";

    CloseBox();
    // The closed box is noticed in the next step, which makes the normal player again, moves to
    // phase 2 and sets the wait back to 30.
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 30);
    player = Only(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 3) << "from the global";
    EXPECT_EQ(Slot(player, gml::kSlot_sprite_index).ToInt(), kTutorSmall) << "not copied after conversation 0";
    // Set by hand because the last swap did not copy it. The swap into conversation 2 must now
    // carry this 94 over.
    Slot(player, gml::kSlot_sprite_index) = spr_94;

    // Count A: two enemies and one execution keep the stage open, the wait untouched.
    Destroy(enemies[2]);
    Destroy(execution112);
    Frames(5);
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 30);
    // Count A is now 2, which lets the wait run. Thirty steps take it to 0 and the one after
    // starts conversation 2 and raises the red marker.
    Destroy(execution53);
    Frames(30);
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 2);
    Frame();
    EXPECT_EQ(m_tutorConversations, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(Flags(markers), "1 0 0");
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 3);
    talking = Only(obj_player_variant_67);
    ASSERT_NE(talking, nullptr);
    EXPECT_EQ(Slot(talking, gml::kSlot_sprite_index).ToInt(), spr_94) << "copied from phase 2 on";
    // The same change as after conversation 0, but this time mask 7 must survive the swap back.
    Slot(talking, gml::kSlot_worn_mask) = 7;

    CloseBox();
    Frame();
    EXPECT_EQ(Flags(markers), "0.8 0 0");
    // The door at 320 stands exactly at the instructor's x and stays closed. The 31 at 400 lies to
    // the right but stays closed too, although it is a child of the plain door.
    EXPECT_EQ(Closed(doors), ".####") << "only the plain door strictly to the right";
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 4);
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 30);
    EXPECT_EQ(Real(Only(obj_player), gml::kSlot_worn_mask), 7) << "the scene form's own from phase 3 on";

    // Count B below 2.
    Frames(5);
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 30);
    Destroy(enemies[1]);
    Frames(31);
    EXPECT_EQ(m_tutorConversations, (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(Flags(markers), "0.8 1 0");
    CloseBox();
    Frame();
    EXPECT_EQ(Flags(markers), "0.8 0.8 0");
    // This time the child doors are included: the plain door at 240 and the 31 at 100 open, while
    // the 31 at 400 and the door at 320 stay closed.
    EXPECT_EQ(Closed(doors), ".#.#.") << "every door strictly to the left";
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 6);

    // Phase 6: yellow only while the player shows sprite 64; every 31 is opened each step; 112 does not count.
    Slot(doors[3], gml::kSlot_solid) = 1;
    Frame();
    EXPECT_EQ(Flags(markers), "0.8 0.8 0");
    EXPECT_EQ(Closed(doors), ".#...");
    Slot(Only(obj_player), gml::kSlot_sprite_index) = spr_64;
    Frame();
    EXPECT_EQ(Flags(markers), "0.8 0.8 1");
    // With the last enemy gone, the only thing left from the counted kinds is a 112, which list C
    // lacks. Count C is therefore 0, and phase 6 ends in this very step without a wait of 30.
    Make(obj_execution_112, 70, 150);
    Destroy(enemies[0]);
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 7);
    EXPECT_EQ(Flags(markers), "0.8 0.8 1") << "the step ends with the change to 7";
    EXPECT_EQ(m_tutorConversations.size(), 3u);
    // Phase 7 lasts a single step: it lowers the yellow marker from 1 to 0.8, starts conversation
    // 7, swaps in the scene form and moves to phase 8.
    Frame();
    EXPECT_EQ(Flags(markers), "0.8 0.8 0.8");
    EXPECT_EQ(m_tutorConversations, (std::vector<int32_t>{0, 2, 4, 7}));
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 8);
    EXPECT_EQ(Count(obj_player_variant_67), 1u);

    Frames(2);
    EXPECT_EQ(Slot(controllers[0], gml::kSlot_menu_locked).ToInt(), 0) << "not while the box is open";
    CloseBox();
    Frame();
    for (gml::GMLObjectInstance* controller : controllers) {
        EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).ToInt(), 1);
        EXPECT_EQ(Slot(controller, gml::kSlot_target_room).ToInt(), rm_44);
        EXPECT_EQ(Slot(controller, gml::kSlot_menu_room_151).ToInt(), 1);
        EXPECT_EQ(Slot(controller, gml::kSlot_menu_flag_168).ToInt(), 0);
    }
    EXPECT_EQ(gml::Global(gml::kGlobal_next_room).ToInt(), rm_42);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_room).ToInt(), rm_12);
    // The phase does not move on from 8, which is why the writes to the controllers come again
    // with each step.
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 8);
    EXPECT_EQ(Count(obj_player), 0u) << "the player stays in the scene form";
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    // Kept: the writes repeat every step.
    Slot(controllers[0], gml::kSlot_menu_flag_168) = 5;
    Frame();
    EXPECT_EQ(Slot(controllers[0], gml::kSlot_menu_flag_168).ToInt(), 0);
}

// A block that changes the phase ends the step: a start that opens no box leaves phase 1 for the next step.
TEST_F(TutorialWorld, TheChangeOfPhaseEndsTheStep)
{
    BuildTutorial();
    // This works after BuildTutorial because the fake looks at the flag when it is called.
    m_tutorNoBox = true;
    Player(320, 400);
    gml::GMLObjectInstance* tutor = Tutor();
    // A wait of 0 makes the very next step start the conversation, in place of the 31 steps a
    // fresh instructor needs.
    Slot(tutor, gml::kSlot_wait_timer) = 0;
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    // Phase 1 finds no box and would be done at once, yet it only acts here, one step later. If
    // phases ran on within a step, the check for phase 1 above would already read 2.
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Count(obj_player), 1u);
}

// The real dialogue start in room 131 opens a box and hands its lines to the tutorial's filler (the instructor as
// self, conversation 0 and the box).
TEST_F(TutorialWorld, TheRealDialogueStartHandsTheBoxToTheTutorialLines)
{
    // Only the start is real here. The line filler is still the fake, so its arguments can be read
    // from m_tutorRefills.
    m_tutorRealStart = true;
    BuildTutorial();
    Player(320, 400);
    gml::GMLObjectInstance* tutor = Tutor();
    Slot(tutor, gml::kSlot_wait_timer) = 0;
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    gml::GMLObjectInstance* box = Only(obj_dialogue_box);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(m_tutorRefills.size(), 1u);
    EXPECT_EQ(m_tutorRefills[0].selfObject, obj_scene_controller_580);
    EXPECT_EQ(m_tutorRefills[0].conversation, 0);
    EXPECT_EQ(m_tutorRefills[0].box, gml::InstanceIdOf(box));
    // The box made by the real start must hold phase 1 just as the one made by the fake does.
    Frames(3);
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    CloseBox();
    Frame();
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 2);
    EXPECT_EQ(Count(obj_player), 1u);
}

// The swaps of each phase side by side: which form is made, what it keeps and which mask it wears.
struct TutorialSwapCase {
    const char* name;
    // The row handed to SceneSwapPlayers as it stands. These cases need no instructor, so a wrong
    // row shows up apart from the phase logic.
    const gml::ScenePlayerSwap* row;
    int32_t made;
    std::string form; // show sprite facing flag99 frame direction start has_mask worn
};

class TutorialSwaps : public TutorialWorld, public testing::WithParamInterface<TutorialSwapCase> {};

// Both forms are in the room with different values in each slot, so the result shows which one the
// row read from. A case then finds the newcomer and turns nine of its slots into one string.
TEST_P(TutorialSwaps, MakeTheFormOfThePhase)
{
    const TutorialSwapCase& c = GetParam();
    BuildTutorial();
    gml::GMLObjectInstance* player = Player(100, 100);
    gml::GMLObjectInstance* talking = Make(obj_player_variant_67, 200, 100);
    for (gml::GMLObjectInstance* old : {player, talking}) {
        // The indicator starts at 1 and the direction at 10, neither of which appears in the
        // expected strings, so a value copied from the old form would be caught.
        Slot(old, gml::kSlot_show_talk_indicator) = 1;
        Slot(old, gml::kSlot_direction) = 10;
    }
    Slot(talking, gml::kSlot_sprite_index) = spr_64;
    Slot(talking, gml::kSlot_facing) = 135;
    Slot(talking, gml::kSlot_player_flag_99) = 4;
    Slot(talking, gml::kSlot_image_index) = 3;
    Slot(talking, gml::kSlot_worn_mask) = 7;
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    gml::SceneSwapPlayers(*c.row);
    gml::instance_destroy_flush();
    // There were two members before the swap and there are two after it: one old form was replaced
    // by one new one, and the other form was left alone.
    EXPECT_EQ(Count(obj_player_parent), 2u);
    gml::GMLObjectInstance* made = nullptr;
    // The form that was not swapped can be of the same object as the new one, so both old
    // instances are passed over to find the newcomer.
    for (gml::InstanceRecord* record : InstancesOf(c.made))
        if (record->instance != player && record->instance != talking)
            made = record->instance;
    ASSERT_NE(made, nullptr);
    std::string form;
    // The order here is the order of the numbers in the expected strings. Phase3's "-1 64 135 4 3
    // 90 90 1 7" reads: indicator not written, then sprite 64, facing 135, flag 4 and frame 3 from
    // the scene form, direction and start angle 90, has_mask 1 and its own mask 7.
    const int32_t shown[] = {gml::kSlot_show_talk_indicator, gml::kSlot_sprite_index,  gml::kSlot_facing,
                             gml::kSlot_player_flag_99,      gml::kSlot_image_index,   gml::kSlot_direction,
                             gml::kSlot_start_angle,         gml::kSlot_has_mask,      gml::kSlot_worn_mask};
    for (int32_t slot : shown) {
        char value[16];
        const gml::GMLVarHandle& held = Slot(made, slot);
        // An undefined slot is shown as -1, which keeps "not written" apart from a written 0.
        const double number = held.GetType() == gml::eGMLVarType_Undefined ? -1.0
                              : slot == gml::kSlot_sprite_index             ? double(held.ToInt())
                                                                            : held.ToReal();
        std::snprintf(value, sizeof(value), "%g", number);
        form += (form.empty() ? "" : " ") + std::string(value);
    }
    EXPECT_EQ(form, c.form);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 0) << "the mask choice is left alone";
}

// The player (sprite 94, facing 45, flag 2, frame 1, mask 9) and the scene form (sprite 64, facing 135, flag 4,
// frame 3, mask 7); global.mask_number 3. -1: not written (the new player's create is off here).
INSTANTIATE_TEST_SUITE_P(
    Phases, TutorialSwaps,
    testing::Values(TutorialSwapCase{"Phase0", &gml::kScene580Phase0, obj_player_variant_67, "0 5 45 2 1 90 90 1 3"},
                    TutorialSwapCase{"Phase1", &gml::kScene580Phase1, obj_player, "-1 5 135 4 3 90 90 1 3"},
                    TutorialSwapCase{"Phase2", &gml::kScene580Phase2, obj_player_variant_67, "0 94 45 2 1 90 90 1 3"},
                    TutorialSwapCase{"Phase3", &gml::kScene580Phase3, obj_player, "-1 64 135 4 3 90 90 1 7"},
                    TutorialSwapCase{"Phase4", &gml::kScene580Phase4, obj_player_variant_67, "0 94 45 2 1 90 90 1 9"},
                    TutorialSwapCase{"Phase5", &gml::kScene580Phase5, obj_player, "-1 64 135 4 3 90 90 1 7"},
                    TutorialSwapCase{"Phase7", &gml::kScene580Phase7, obj_player_variant_67,
                                     "0 94 45 2 1 90 90 1 9"}),
    [](const testing::TestParamInfo<TutorialSwapCase>& info) { return std::string(info.param.name); });

// The checkpoint is written at the first alarm tick, before the first step; loaded, it starts the tutorial over.
TEST_F(TutorialWorld, TheCheckpointHoldsTheRoomAtItsStart)
{
    BuildTutorial();
    Player(320, 400);
    gml::GMLObjectInstance* tutor = Tutor();
    EXPECT_FALSE(Files().Get("tempsave.sav").has_value());
    // The save comes before the step within this one frame. The file must therefore hold a wait of
    // 30, while the live instructor already stands at 29.
    Frame();
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToInt(), 0) << "live";
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 29);
    // 41 steps in all, more than the 31 needed for conversation 0, so the live room has clearly
    // left its starting state before the load.
    Frames(40);
    EXPECT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    CloseBox();

    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    // The load takes effect during this frame. The wait still reads 30 afterwards, so the restored
    // instructor has not yet taken a step.
    Frame();
    // The same global read 0 in the live game after the save, so the 1 comes out of the saved
    // state and tells a restored room from a fresh one.
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToInt(), 1);
    gml::GMLObjectInstance* loaded = Only(obj_scene_controller_580);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Slot(loaded, gml::kSlot_phase).ToInt(), 0);
    EXPECT_EQ(Slot(loaded, gml::kSlot_wait_timer).ToInt(), 30);
    EXPECT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
}

// The lines of an open conversation are filled anew when the input device changes: conversation 2 during phase 3.
TEST_F(TutorialWorld, AChangeOfDeviceRefillsTheOpenConversation)
{
    BuildTutorial();
    // The fakes read this object whenever they are called, and tests change it between frames, so
    // it has to live until the end of the test.
    kit::PadScriptState pad;
    kit::InstallPadScriptFakes(*this, pad);
    Player(320, 400);
    gml::GMLObjectInstance* tutor = Tutor();
    Frame();
    // The phase is written directly to skip the walk to conversation 2. The slot below holds the
    // input mode the instructor last acted on, here 0 for the keyboard, so the first frame sees no
    // change.
    Slot(tutor, gml::kSlot_phase) = 3;
    Slot(tutor, gml::kSlot_scene_value_175) = 0;
    gml::GMLObjectInstance* box = Make(obj_dialogue_box, 100, 40);
    Frame();
    EXPECT_TRUE(m_tutorRefills.empty()) << "no change";
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    Frame();
    ASSERT_EQ(m_tutorRefills.size(), 1u);
    const TutorialRefill& refill = m_tutorRefills[0];
    EXPECT_EQ(refill.selfObject, obj_dialogue_box) << "the box as self";
    EXPECT_EQ(refill.otherObject, obj_scene_controller_580);
    EXPECT_EQ(refill.conversation, 2);
    EXPECT_EQ(refill.box, gml::InstanceIdOf(box));
    EXPECT_EQ(Slot(tutor, gml::kSlot_scene_value_175).ToInt(), 1);
    // The remembered mode is now 1 and matches the global, so another step must not fill the box
    // again.
    Frame();
    EXPECT_EQ(m_tutorRefills.size(), 1u) << "once";

    // Without a box: no call, the value kept. In a phase with no conversation of its own: no call, value updated.
    // (Phase 6 with an enemy left stays 6 and lets the step reach the refill.)
    Slot(tutor, gml::kSlot_phase) = 6;
    // Without this enemy count C would be 0, and the step would end with the change to phase 7
    // before it came to the refill.
    Make(obj_enemy_parent, 10, 10);
    CloseBox();
    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    // The mode went back to 0 while no box was open. The remembered 1 stays, so the change is
    // still waiting when a box appears.
    Frame();
    EXPECT_EQ(m_tutorRefills.size(), 1u);
    EXPECT_EQ(Slot(tutor, gml::kSlot_scene_value_175).ToInt(), 1);
    Make(obj_dialogue_box, 100, 40);
    // A box is open now but phase 6 has no conversation to refill, so the change is only noted:
    // the remembered mode becomes 0 and the count of calls stays at 1.
    Frame();
    EXPECT_EQ(m_tutorRefills.size(), 1u);
    EXPECT_EQ(Slot(tutor, gml::kSlot_scene_value_175).ToInt(), 0);
}

// The real start and the real lines: conversation 0 opens in the keyboard's wording; a change to the pad rewrites
// the open box in the pad's wording, and back again with the key labels on the box (the refill's self). During
// phase 3 the refill shows conversation 2, the one open, in the new wording.
TEST_F(TutorialWorld, ARefillShowsTheOpenConversationInTheNewWording)
{
    m_tutorRealStart = true;
    m_tutorRealLines = true;
    BuildTutorial();
    kit::PadScriptState pad;
    kit::InstallPadScriptFakes(*this, pad);
    // Set before the conversation opens, as the box gets its own copy of the key's name when the
    // keyboard lines are filled.
    gml::Global(gml::kGlobal_key_up) = std::u16string(u"W");
    Player(320, 400);
    gml::GMLObjectInstance* tutor = Tutor();
    Slot(tutor, gml::kSlot_wait_timer) = 0;
    Frame();
    ASSERT_EQ(Slot(tutor, gml::kSlot_phase).ToInt(), 1);
    gml::GMLObjectInstance* box = Only(obj_dialogue_box);
    ASSERT_NE(box, nullptr);
    // Holds box by reference, because the variable is pointed at a second box further down. An
    // entry that holds no text gives "?", so a missing line fails the comparison without a null
    // being read.
    auto line = [&box](int32_t slot, int32_t i) {
        const gml::GMLVarHandle element = Slot(box, slot).Index(i);
        const std::u16string* text = element.ToString();
        return text ? std::string(text->begin(), text->end()) : std::string("?");
    };
    EXPECT_EQ(line(gml::kSlot_dialogue_lines, 0), "E713");
    // Moves the box on from its first pair, so a refill that started the conversation over would
    // be noticed.
    Slot(box, gml::kSlot_line_index) = 2;

    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    Frame();
    EXPECT_EQ(line(gml::kSlot_dialogue_lines, 0), "E645");
    // The texts of a pair follow each other: entry 6 of the second list is 645 + 2 * 6 + 1 = 658.
    // The keyboard check below fits the same sum, 713 + 2 * 1 + 1 = 716.
    EXPECT_EQ(line(gml::kSlot_dialogue_lines_second, 6), "E658");
    EXPECT_EQ(Slot(box, gml::kSlot_line_index).ToInt(), 2) << "the pair on show stays";
    // The pad's wording leaves the key label unwritten. It appears on the box only with the
    // keyboard refill below.
    EXPECT_TRUE(Slot(box, gml::kSlot_key_up_label).GetType() == gml::eGMLVarType_Undefined);

    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    Frame();
    EXPECT_EQ(line(gml::kSlot_dialogue_lines, 0), "E713");
    EXPECT_EQ(line(gml::kSlot_dialogue_lines_second, 1), "E716");
    EXPECT_TRUE(Slot(box, gml::kSlot_key_up_label) == gml::GMLVarHandle(std::u16string(u"W")));

    CloseBox();
    // Phase 3 is the one that waits on conversation 2, so the phase and the conversation opened by
    // hand have to agree for the refill to choose the right lines.
    Slot(tutor, gml::kSlot_phase) = 3;
    gml::scr_start_dialogue(tutor, tutor, gml::GMLVarHandle(2));
    box = Only(obj_dialogue_box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(line(gml::kSlot_dialogue_lines, 0), "E727");
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    Frame();
    EXPECT_EQ(line(gml::kSlot_dialogue_lines, 0), "E659");
    EXPECT_EQ(Slot(box, gml::kSlot_dialogue_amount_73).ToInt(), 6);
}

// The pad's restart button: one R event per press; with nobody of the player family left, R locks every controller.
TEST_F(TutorialWorld, ThePadRestartButtonPressesROncePerPress)
{
    BuildTutorial();
    kit::PadScriptState pad;
    kit::InstallPadScriptFakes(*this, pad);
    gml::Global(gml::kGlobal_pad_button_restart) = 11;
    gml::GMLObjectInstance* player = Player(320, 400);
    gml::GMLObjectInstance* controller = Make(obj_level_controller, 0, 0);
    gml::GMLObjectInstance* second = Make(obj_level_controller, 8, 0);
    Tutor();
    Frame();
    int32_t presses = 0;
    // Puts a counter in front of the real handler and then calls it, so both the number of presses
    // and their effect on the controllers can be checked.
    On(obj_scene_controller_580, gml::eGMLEvent_KeyPress, 82, [&presses](gml::GMLObjectInstance* self,
                                                                        gml::GMLObjectInstance* other) {
        ++presses;
        gml::shared_keypress_r_request_restart(self, other);
    });
    pad.buttons = kit::PadButtonMask(11);
    // The button is held the whole time, but with the mode at 0 it must not raise an R event.
    Frames(10);
    EXPECT_EQ(presses, 0) << "outside gamepad mode";
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    // The button was already down when the mode changed. Ten more frames of holding it count as
    // one press.
    Frames(10);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).ToInt(), 0) << "a live player: nothing";
    pad.buttons = 0;
    // The release needs a frame of its own to be seen. Without it the next press would look like
    // the button still being held.
    Frame();
    pad.buttons = kit::PadButtonMask(11);
    Frame();
    EXPECT_EQ(presses, 2) << "again after a release";

    // With the last member of the player family gone, the same R event that did nothing before
    // must now lock both controllers.
    Destroy(player);
    pad.buttons = 0;
    Frame();
    pad.buttons = kit::PadButtonMask(11);
    Frame();
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).ToInt(), 1);
    EXPECT_EQ(Slot(second, gml::kSlot_menu_locked).ToInt(), 1);
}

// Without the player the facing and the phases pause; the talking animation goes on. The facing turns 5 a step.
TEST_F(TutorialWorld, WithoutThePlayerOnlyTheTalkingGoesOn)
{
    BuildTutorial();
    gml::GMLObjectInstance* tutor = Tutor(320, 200);
    Frame();
    Make(obj_dialogue_box, 100, 40);
    // A frame other than 0, so that the return to frame 0 after the box closes can be seen.
    Slot(tutor, gml::kSlot_image_index) = 2;
    Frames(5);
    // Five frames passed without a player, yet the wait has lost nothing and the angle is still
    // the 270 it was created with.
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 30);
    EXPECT_EQ(Real(tutor, gml::kSlot_image_angle), 270);
    EXPECT_EQ(Real(tutor, gml::kSlot_image_speed), 0.1);
    CloseBox();
    Frame();
    EXPECT_EQ(Real(tutor, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(tutor, gml::kSlot_image_index), 0) << "held at frame 0";

    // East is 0 degrees. From 270 the way up is 90 degrees and the way down 270, so the turn takes
    // the shorter way and adds 5 a step.
    Player(420, 200); // due east: 270 turns up through 275, 280
    Frame();
    EXPECT_EQ(Real(tutor, gml::kSlot_image_angle), 275);
    // Facing and wait resume in the same step, so the wait drops to 29 as the angle reaches 275.
    EXPECT_EQ(Slot(tutor, gml::kSlot_wait_timer).ToInt(), 29);
    Frame();
    EXPECT_EQ(Real(tutor, gml::kSlot_image_angle), 280);
}

// The arrows: phase 3 above the frame-4 debris at y - 6 + b, phase 5 above frame 1, phase 6 over each enemy at row
// 208 + b; b = lengthdir_x(3, global.temp_angle * 8).
TEST_F(TutorialWorld, TheArrowsMarkTheStagesThings)
{
    BuildTutorial();
    gml::GMLObjectInstance* tutor = Tutor(320, 200);
    Frame();
    Slot(tutor, gml::kSlot_image_angle) = 200;
    // Two debris with frame 4 and one with frame 1 between them, so phases 3 and 5 must each pick
    // out their own and pass over the rest.
    for (const auto& [x, frame] : std::vector<std::pair<double, int32_t>>{{100, 4}, {150, 1}, {200, 4}}) {
        gml::GMLObjectInstance* debris = Make(obj_debris_7, x, 300);
        Slot(debris, gml::kSlot_image_index) = frame;
    }
    // The enemies stand at very different heights, which shows that the phase 6 arrows keep to one
    // row and follow only the x of each enemy.
    Make(obj_enemy_parent, 400, 50);
    Make(obj_enemy_parent, 450, 420);
    // 5 * 8 = 40 degrees and 3 * cos 40 is about 2.3. An arrow over debris at y 300 therefore sits
    // near 296.3, and one over an enemy near 210.3.
    gml::Global(gml::kGlobal_temp_angle) = 5; // b = 3 cos 40
    std::vector<std::string> lines;
    for (int32_t phase : {3, 5, 6, 0}) {
        Slot(tutor, gml::kSlot_phase) = phase;
        // A new capture for each phase keeps its lines apart from those of the phase before. The
        // draw is called directly, so no step can change the phase that was just written.
        SetPieceDrawCapture capture;
        gml::obj_scene_controller_580_draw(tutor, tutor);
        lines.push_back("phase " + std::to_string(phase));
        lines.insert(lines.end(), capture.lines.begin(), capture.lines.end());
    }
    KIT_EXPECT_GOLDEN(lines, std::filesystem::path(SCENES_GOLDEN_DIR) / "tutorial_arrows.txt");
}

// At room end the level statistics and the tutorial's mask are cleared.
TEST_F(TutorialWorld, TheRoomEndClearsTheStatisticsAndTheMask)
{
    BuildTutorial();
    gml::GMLObjectInstance* tutor = Tutor();
    // Fills each global of the table with 5, a value the room end does not write, so one that was
    // skipped would keep it.
    for (const gml::TutorialRoomEndRow& row : gml::TutorialRoomEndRows())
        for (int32_t global = row.first; global <= row.last; ++global)
            gml::Global(global) = 5;
    // Global 642 is not in the table and must still hold its 5 afterwards, which would catch a
    // range reaching too far.
    gml::Global(642) = 5;
    gml::obj_scene_controller_580_room_end(tutor, tutor);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_number).ToInt(), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_score_total).ToInt(), 0);
    // Not everything is set to 0: this is one of the six globals whose row writes 1.
    EXPECT_EQ(gml::Global(gml::kGlobal_game_flag_672).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_counter_304).ToInt(), 0);
    EXPECT_EQ(gml::Global(642).ToInt(), 5);
}

} // namespace
