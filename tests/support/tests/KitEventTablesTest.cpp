#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitUnbuiltEvents.h"
#include "tests/support/ThrownAndFloorWeapons.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;

constexpr int32_t kTablesCreate = gml::eGMLEvent_Create;
constexpr int32_t kAlarm = gml::eGMLEvent_Alarm;
constexpr int32_t kTablesStep = gml::eGMLEvent_Step;
constexpr int32_t kOther = gml::eGMLEvent_Other;

std::vector<std::string> g_ran;

void builtCreate(gml::GMLObjectInstance* self, gml::GMLObjectInstance*)
{
    g_ran.push_back("built create " + std::to_string(self->GetObjectIndex()));
}
void builtStep(gml::GMLObjectInstance* self, gml::GMLObjectInstance*)
{
    g_ran.push_back("built step " + std::to_string(self->GetObjectIndex()));
}
void builtAlarm(gml::GMLObjectInstance* self, gml::GMLObjectInstance*)
{
    g_ran.push_back("built alarm 0 " + std::to_string(self->GetObjectIndex()));
}
void builtUser(gml::GMLObjectInstance* self, gml::GMLObjectInstance*)
{
    g_ran.push_back("built user 10 " + std::to_string(self->GetObjectIndex()));
}

// Tables in the program's form, as they are once the enemy parent is built: its create and step handlers, held
// by its child too (inheritance is settled in these tables), and its dispatcher row with an alarm and a user
// event, which the child's row forwards to. The grandchild (obj_enemy_30) is not built: its entries are empty.
struct BuiltTables {
    BuiltTables()
    {
        for (int32_t object : {obj_enemy_parent, obj_enemy_28}) {
            create[object] = &builtCreate;
            step[object] = &builtStep;
        }
        dispatchers[obj_enemy_parent] = &parentRow;
        dispatchers[obj_enemy_28] = &childRow;
    }

    gml::GMLEventHandler create[gml::kObjectTypeCount] = {};
    gml::GMLEventHandler step[gml::kObjectTypeCount] = {};
    gml::GMLEventHandler draw[gml::kObjectTypeCount] = {};
    const gml::DispatchEntry parentEntries[2] = {{kAlarm, 0, &builtAlarm}, {kOther, 10, &builtUser}};
    const gml::EventDispatcher parentRow{"obj_enemy_parent_dispatch", parentEntries, 2, nullptr};
    const gml::EventDispatcher childRow{"obj_enemy_28_dispatch", nullptr, 0, &parentRow};
    const gml::EventDispatcher* dispatchers[gml::kObjectTypeCount] = {};
    const gml::EventTables tables{create, step, draw, dispatchers};
};

class KitEventTablesTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        g_ran.clear();
        FixtureWorld world;
        world.Object(obj_enemy_parent)
            .Object(obj_enemy_28, obj_enemy_parent)
            .Object(obj_enemy_30, obj_enemy_28)
            .Room(rm_1, 320, 180)
            .EventTables(&built.tables);
        Build(world);
        Frame();
    }
    static void Perform(gml::InstanceRecord* record, int32_t kind, int32_t subevent)
    {
        const gml::GMLVarHandle self(record->instance);
        gml::event_perform(self, self, kind, subevent);
    }

    BuiltTables built;
};

// Without a test's handlers the world dispatches as the game does: the settled tables for create and step, the
// dispatcher rows (with their parents) for the rest; an object that is not built inherits through the fixture's
// parents.
TEST_F(KitEventTablesTest, ABuiltObjectsHandlersRunAsInTheGame)
{
    gml::InstanceRecord* child = Create(obj_enemy_28);
    gml::InstanceRecord* placeholder = Create(obj_enemy_30);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(placeholder, nullptr);
    StepPass();
    Perform(child, kAlarm, 0);
    Perform(child, kOther, 10);
    Perform(child, kOther, 11);
    Perform(placeholder, kAlarm, 0);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"built create 28", "built create 30", "built step 28",
                                               "built step 30", "built alarm 0 28", "built user 10 28",
                                               "built alarm 0 30"}));
    EXPECT_TRUE(CallLines().empty()) << "no handler of the test's ran";
}

// A test's handler replaces one (object, kind, subevent) entry: the entry's own object and its descendants get
// it, also where the tables settled the parent's handler into the child; every other entry stays the program's.
TEST_F(KitEventTablesTest, ATestsHandlerOverridesOneEntryAndServesObjectsNotBuilt)
{
    On(obj_enemy_parent, kAlarm, 0);
    On(obj_enemy_28, kTablesStep, 0);
    On(obj_enemy_30, kOther, 11);
    gml::InstanceRecord* parent = Create(obj_enemy_parent);
    gml::InstanceRecord* child = Create(obj_enemy_28);
    gml::InstanceRecord* placeholder = Create(obj_enemy_30);
    StepPass();
    for (gml::InstanceRecord* record : {parent, child, placeholder}) {
        Perform(record, kAlarm, 0);
        Perform(record, kOther, 10);
        Perform(record, kOther, 11);
    }
    EXPECT_EQ(g_ran, (std::vector<std::string>{"built create 6", "built create 28", "built create 30",
                                               "built step 6", "built user 10 6", "built user 10 28",
                                               "built user 10 30"}));
    EXPECT_EQ(CallLines(), (std::vector<std::string>{
                               "step 28 self " + std::to_string(child->id),
                               "step 28 self " + std::to_string(placeholder->id),
                               "alarm 6 self " + std::to_string(parent->id),
                               "alarm 6 self " + std::to_string(child->id),
                               "alarm 6 self " + std::to_string(placeholder->id),
                               "other 30/11 self " + std::to_string(placeholder->id),
                           }));
}

// Without hides the program's entry of the object and of the descendants that settled it, and records nothing: the
// event has no handler, as before the object was built. A test's handler installed later takes the entry back.
TEST_F(KitEventTablesTest, WithoutHidesTheProgramsEntryAndRecordsNothing)
{
    Without(obj_enemy_parent, kCreate);
    Without(obj_enemy_parent, kStep);
    gml::InstanceRecord* child = Create(obj_enemy_28);
    StepPass();
    Perform(child, kAlarm, 0);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"built alarm 0 28"})) << "only the entries left alone ran";
    EXPECT_TRUE(CallLines().empty());
    On(obj_enemy_parent, kStep, 0);
    StepPass();
    EXPECT_EQ(CallLines(), (std::vector<std::string>{"step 6 self " + std::to_string(child->id)}));
}

// An unbuilt event is hidden as Without hides it, and the program answers nothing for it, so that a world asking
// what is built passes it over; the object's other events stay the program's.
TEST_F(KitEventTablesTest, AnUnbuiltEventIsHiddenAndTheProgramAnswersNothing)
{
    kit::SetUnbuilt(Handlers(), obj_enemy_parent, kTablesStep, 0);
    EXPECT_EQ(Handlers().LookUpProgram(obj_enemy_parent, kTablesStep, 0), nullptr);
    EXPECT_EQ(Handlers().LookUpProgram(obj_enemy_parent, kTablesCreate, 0), &builtCreate);
    Create(obj_enemy_28);
    StepPass();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"built create 28"})) << "the child that settled the step is still";
    EXPECT_TRUE(CallLines().empty());
}

// A world holding a floor weapon over the program's tables: a placeholder record unless the test asks for the
// thrown and floor weapons before Build.
class KitThrownAndFloorWeaponsTest : public kit::HeadlessWorld {
protected:
    void BuildWithFloorWeapon()
    {
        FixtureWorld world;
        world.Object(obj_debris_7).Room(rm_1, 320, 180);
        Build(world);
        Frame();
    }
};

TEST_F(KitThrownAndFloorWeaponsTest, PlaceholdersUnlessAskedFor)
{
    BuildWithFloorWeapon();
    EXPECT_EQ(Handlers().LookUpProgram(obj_debris_7, kTablesCreate, 0), nullptr);
    gml::InstanceRecord* floor = Create(obj_debris_7);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(Var(floor, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined) << "its create did not run";
    EXPECT_TRUE(CallLines().empty());
}

TEST_F(KitThrownAndFloorWeaponsTest, LiveWhenAskedForBeforeBuild)
{
    kit::UseThrownAndFloorWeapons();
    BuildWithFloorWeapon();
    ScriptRandom({0, 0, 0}); // angle, weapon frame 0, glint phase
    gml::InstanceRecord* floor = Create(obj_debris_7);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(Var(floor, gml::kSlot_ammo).ToInt(), 24);
}

} // namespace
