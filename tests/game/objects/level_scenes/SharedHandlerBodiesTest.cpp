/*
 * Runs handler bodies against a built title screen, two by direct call with one instance as both
 * arguments and one through a real mouse click. The outcome is read from the menu_locked slot or
 * from the recorded script calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "tests/game/objects/front_end/TitleWorld.h"

namespace {

using namespace titletest;

class SharedBodies : public TitleWorld {};

TEST_F(SharedBodies, SetVar67LocksTheMenuAndLeavesALockedOneLocked)
{
    BuildTitle();
    gml::GMLObjectInstance* title = Controller();
    // Starting from 1 as well as 0 tells setting from toggling, which would turn 1 back into 0.
    for (int32_t before : {0, 1}) {
        gml::Var(title, gml::kSlot_menu_locked) = before;
        gml::event_set_var67_true(title, title);
        EXPECT_EQ(Real(title, gml::kSlot_menu_locked), 1) << "from " << before;
    }
}

TEST_F(SharedBodies, ALeftClickRunsTheTitlesOwnEnterOnce)
{
    BuildTitle();
    // The pointer over the window first: a button counts only once the pointer is known to be inside.
    Devices().mouse.inside = true;
    InputPass();
    Devices().mouse.left = true;
    Frame();
    Devices().mouse.left = false;
    Frames(2);
    EXPECT_EQ(CallsStartingWith("scr_title_menu_select"), std::vector<std::string>{"scr_title_menu_select"});
}

TEST_F(SharedBodies, AnObjectWithoutAnEnterHandlerIgnoresTheClick)
{
    BuildTitle();
    gml::InstanceRecord* ray = Create(obj_menu_part_61, 8, 8);
    ASSERT_NE(ray, nullptr);
    // Compared with a snapshot, so calls recorded while the title was built do not matter.
    const std::vector<std::string> before = m_calls;
    gml::shared_left_press_to_enter(ray->instance, ray->instance);
    EXPECT_EQ(m_calls, before);
}

} // namespace
