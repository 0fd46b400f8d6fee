/*
 * Checks event bodies that several objects share, first by comparing handler addresses in the
 * event tables and then by running the bodies in a small headless room. The room tests share one
 * fixture: BuildShared registers the objects and builds the room, so it has to run before Make
 * places an instance. The tests then run frames or call a handler directly, and read the outcome
 * from instance variables, a faked script, captured draw lines or a count of Enter events.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/objects/level_scenes/SharedDrawWithSmallShadowByDirection.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/objects/level_scenes/SharedSceneBodies.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"
#include "tests/support/KitPauseMenus.h"

namespace {

using namespace gml::res;
using setpiece414test::SetPieceDrawCapture;

// Objects only rooms place: no code names them, so the program holds no constant for them.
constexpr int32_t kSharedDecor109 = 109, kSharedDecor686 = 686, kSharedDecor688 = 688;
constexpr int32_t kSharedDecor718 = 718, kSharedDecor719 = 719, kSharedDecor720 = 720;
constexpr int32_t kSharedDecor608 = 608, kSharedDecor179 = 179;
constexpr int32_t kSharedStartup20 = 20, kSharedSteamSwitch837 = 837, kSharedPerson728 = 728;

TEST(SharedSceneBodiesRows, TheTablesNameTheBodies)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create;
    const struct {
        int32_t object, kind;
        gml::GMLEventHandler handler;
    } rows[] = {
        {kSharedDecor109, kCreate, &gml::shared_create_random_frame},
        {kSharedDecor109, gml::eGMLEvent_Draw, &gml::shared_draw_with_shadow},
        {kSharedDecor686, kCreate, &gml::shared_create_random_frame},
        {kSharedDecor688, kCreate, &gml::shared_create_random_frame},
        {kSharedDecor718, kCreate, &gml::shared_create_translucent_animated},
        {kSharedDecor719, kCreate, &gml::shared_create_translucent_animated},
        {kSharedDecor720, kCreate, &gml::shared_create_translucent_animated},
        {kSharedDecor686, gml::eGMLEvent_Draw, nullptr},
    };
    // A null handler in a row is a claim too: 686 shares its Create with 109 but must have no Draw
    // entry of its own, while 109 has one.
    for (const auto& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, 0), row.handler) << row.object;
    // 608 stands in this list and 842 too, which is why the creation test below expects the same
    // speed, 0.15, from both.
    for (int32_t object : {192, 381, 385, 597, 599, 600, 604, 608, 631, 722, 842})
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kCreate, 0), &gml::obj_scene_192_create) << object;
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kSharedDecor179, kCreate, 0), &gml::shared_create_slow_animation);
}

// A room of the decor, the slowly animated props and the three screens that turn a left click into Enter.
class SharedScenesWorld : public kit::HeadlessWorld {
protected:
    void BuildShared()
    {
        kit::FixtureWorld world;
        // A box of 16 x 16 with its origin at the centre (8, 8) and 8 frames, so the random frames
        // 0 to 2 all exist in it.
        world.AddSprite({spr_4, "spr_box", 16, 16, 8, 8, 8}).SolidMask(spr_4, 16, 16);
        for (int32_t object : Objects()) {
            // The -1 means no parent, so none of these objects is tied to another by inheritance.
            world.Object(object, -1, 0, spr_4);
            world.LastObject().collides = 1;
        }
        world.Room(rm_1, 320, 240);
        kit::UseDecor();
        kit::UsePauseMenus();
        Build(world);
        // The screens lose their own Create, Step and Draw here, so the click test depends only on
        // their input events. The cast gives the braced list a single element type, which the loop
        // needs to deduce it.
        for (int32_t screen : {kSharedStartup20, int32_t(obj_menu_controller_137), kSharedSteamSwitch837})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(screen, kind);
        Frame();
    }
    // BuildShared registers just these objects, so one that a new test wants to make has to be
    // added here as well.
    static std::vector<int32_t> Objects()
    {
        return {kSharedDecor109,  kSharedDecor686,       kSharedDecor688,        kSharedDecor718,
                kSharedDecor719,  kSharedDecor720,       kSharedDecor608,        kSharedDecor179,
                obj_scene_part_842, kSharedPerson728,          kSharedStartup20,       obj_menu_controller_137,
                kSharedSteamSwitch837};
    }
    gml::GMLObjectInstance* Make(int32_t object, double x = 100, double y = 100)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
};

// Each random-frame decor draws its frame once (0, 1, 2 from the draws) and keeps it; the translucent ones are
// at 0.6 and animate at 0.25; the two slow-animation bodies stay apart (0.15 for 608 and 842, 0.2 for 179).
TEST_F(SharedScenesWorld, TheDecorGetsItsLookAtCreation)
{
    BuildShared();
    // Scripted before the instances are made, because the create events take the draws. As
    // fractions of 32768 they are 0, 0.5 and just under 1: the bottom, middle and top of the
    // range.
    ScriptRandom({0, 16384, 32767});
    // A braced list is evaluated from left to right, so 109 takes the first draw, 686 the second
    // and 688 the third. The loop below relies on this when it expects frame i from entry i.
    const std::vector<gml::GMLObjectInstance*> framed = {Make(kSharedDecor109), Make(kSharedDecor686),
                                                        Make(kSharedDecor688)};
    // Frames pass before the check, so a body that left the animation running would show a changed
    // image_index.
    Frames(3);
    for (size_t i = 0; i < framed.size(); ++i) {
        EXPECT_EQ(Real(framed[i], gml::kSlot_image_index), double(i));
        EXPECT_EQ(Real(framed[i], gml::kSlot_image_speed), 0.0);
    }
    for (int32_t object : {kSharedDecor718, kSharedDecor719, kSharedDecor720}) {
        gml::GMLObjectInstance* decor = Make(object);
        EXPECT_EQ(Real(decor, gml::kSlot_image_alpha), 0.6) << object;
        EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0.25) << object;
    }
    const std::map<int32_t, double> slow = {{kSharedDecor608, 0.15}, {obj_scene_part_842, 0.15},
                                            {kSharedDecor179, 0.2}};
    // No frame runs between creation and reading, so the speed can only come from the creation
    // itself.
    for (const auto& [object, speed] : slow)
        EXPECT_EQ(Real(Make(object), gml::kSlot_image_speed), speed) << object;
}

// Alarm 0 of a scripted person starts conversation 0 for that person.
TEST_F(SharedScenesWorld, TheAlarmStartsConversationZero)
{
    BuildShared();
    std::vector<std::string> started;
    // The fake notes the caller's object index and the first argument, which shows both who starts
    // the conversation and which one it is.
    FakeStub("scr_start_dialogue", [&started](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
        started.push_back(std::to_string(gml::InstanceObjectIndexOf(self)) + " " +
                          std::to_string(arguments.begin()->ToInt()));
        return gml::GMLVarHandle();
    });
    gml::GMLObjectInstance* person = Make(kSharedPerson728);
    // The handler is called directly, with the person as self and other, so no alarm has to be set
    // or waited for.
    gml::shared_alarm0_start_dialogue(person, person);
    EXPECT_EQ(started, std::vector<std::string>{"728 0"});
}

// The shadow is black at half alpha whatever the instance's blend and alpha; both turn by direction only.
TEST_F(SharedScenesWorld, TheSmallShadowIgnoresTheBlendAndTheImageAngle)
{
    BuildShared();
    gml::GMLObjectInstance* figure = Make(kSharedPerson728, 40, 50);
    *figure->GetVariable(gml::kSlot_direction) = 30;
    *figure->GetVariable(gml::kSlot_image_angle) = 90;
    *figure->GetVariable(gml::kSlot_image_blend) = gml::c_red;
    *figure->GetVariable(gml::kSlot_image_alpha) = 0.4;
    SetPieceDrawCapture capture;
    gml::shared_draw_with_small_shadow_by_direction(figure, figure);
    // The order counts: the shadow is drawn first, one pixel right and down (40, 50 becomes 41,
    // 51), so the figure covers it. Both lines show angle 30, the direction, and not the 90 set as
    // image_angle; red and 0.4 appear only on the figure.
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "sprite 4 frame 0 at 41 51 scale 1 1 angle 30 rgb 0 0 0 alpha 0.5",
                                 "sprite 4 frame 0 at 40 50 scale 1 1 angle 30 rgb 255 0 0 alpha 0.4"}));
}

// One left click runs each screen instance's own Enter once: the test's handlers for 20 and 137, the real
// event_set_var67_true for 837.
TEST_F(SharedScenesWorld, ALeftClickRunsEachInstancesOwnEnterOnce)
{
    BuildShared();
    // Counted by instance id and not by object, so the two instances of 20 cannot hide a miss on
    // one behind a double run on the other.
    std::map<int32_t, int32_t> enters;
    for (int32_t screen : {kSharedStartup20, int32_t(obj_menu_controller_137)})
        On(screen, gml::eGMLEvent_KeyPress, 13, [&enters](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
            ++enters[gml::InstanceIdOf(self)];
        });
    const std::vector<gml::GMLObjectInstance*> counted = {Make(kSharedStartup20), Make(kSharedStartup20),
                                                         Make(obj_menu_controller_137)};
    // These keep their real Enter handler, so its effect is checked instead of a count:
    // menu_locked starts at 0 and has to end at 1.
    const std::vector<gml::GMLObjectInstance*> switches = {Make(kSharedSteamSwitch837), Make(kSharedSteamSwitch837)};
    for (gml::GMLObjectInstance* screen : switches)
        *screen->GetVariable(gml::kSlot_menu_locked) = 0;
    Devices().mouse.inside = true;
    // An input pass with the button still up comes first, so the next frame sees the button go
    // down as a new press.
    InputPass();
    Devices().mouse.left = true;
    Frame();
    // The frames after the release would reveal a second Enter, since the counts are checked only
    // after them.
    Devices().mouse.left = false;
    Frames(2);
    // Checked before the loop, because operator[] on the map adds a zero entry for an id it lacks.
    // Three entries are expected: two instances of 20 and one of 137.
    ASSERT_EQ(enters.size(), counted.size());
    for (gml::GMLObjectInstance* screen : counted)
        EXPECT_EQ(enters[gml::InstanceIdOf(screen)], 1);
    for (gml::GMLObjectInstance* screen : switches)
        EXPECT_EQ(Real(screen, gml::kSlot_menu_locked), 1.0);
}

} // namespace
