/*
 * Calls the pad scripts of the dialogue, list, credits and results screens directly, passing one
 * instance as both self and other, and reads back the slots they change. ConfirmWorld supplies a
 * room of instances whose events do nothing, so between two calls a slot changes only when the
 * test writes it. Each test therefore builds the world first, makes its screen, sets the slots the
 * script reads, and clears delays by hand where a script waits for them. The text set script is
 * replaced by a recorder, so filling a set shows up only as a title in the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/scripts/interface/PadConfirms.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

namespace confirmtest {

using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// Screens that have no constant: the credits, the end credits, screen 138 and the results screen.
constexpr int32_t kCredits = 572;
constexpr int32_t kEndCredits = 755;
constexpr int32_t kScreen138 = 138;
constexpr int32_t kResults = 545;

// The dialogue box, the two list screens, the credits, end credits, screen 138, the results screen and the person
// 66, all without events; scr_fill_text_set records its titles.
class ConfirmWorld : public kit::HeadlessWorld {
protected:
    // BuildWorld walks this list twice, once to register the objects and once to set their events,
    // so a screen added here gets both.
    static constexpr int32_t kObjects[] = {
        gml::res::obj_dialogue_box,   gml::res::obj_reply_choice_screen, gml::res::obj_talk_screen,
        kCredits, kEndCredits, kScreen138, kResults, gml::res::obj_npc_66,
    };

    // Has to run before the first Make: objects, sprites and the room are described before Build
    // takes them, and the events are replaced before an instance exists to run them.
    void BuildWorld()
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        for (int32_t object : kObjects)
            world.Object(object);
        world.AddSprite({spr_172, "spr_172", 4, 4}).AddSprite({spr_1246, "spr_1246", 4, 4});
        // Two distinct sprites serve as the portraits, so a test can set up both a change of
        // portrait and a line that keeps the same one.
        world.AddSprite({spr_1343, "spr_a", 4, 4}).AddSprite({spr_1344, "spr_b", 4, 4});
        world.Room(rm_1, 320, 180);
        Build(world);
        for (int32_t object : kObjects) {
            // Destroy is covered as well, because closing a dialogue box removes its instance.
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw,
                                 gml::eGMLEvent_Destroy})
                On(object, kind, 0);
        }
        // Reads only the first argument, which must be a string. It changes no slot of the screen,
        // so lines_filled stays as it was and the test has to clear it.
        FakeStub("scr_fill_text_set", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            const std::u16string title = *arguments.begin()[0].ToString();
            std::string narrow;
            // Keeps the low byte of each character, which is enough for the ASCII titles used
            // here.
            for (char16_t c : title)
                narrow += char(c);
            m_titles.push_back(narrow);
            return GMLVarHandle();
        });
        Frame();
    }

    GMLObjectInstance* Make(int32_t object)
    {
        // A failed create is reported with EXPECT because ASSERT needs a function that returns
        // void; the caller then gets null.
        gml::InstanceRecord* record = Create(object);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }

    static GMLVarHandle& V(GMLObjectInstance* self, int32_t slot) { return gml::Var(self, slot); }
    static int32_t I(GMLObjectInstance* self, int32_t slot) { return gml::Var(self, slot).ToInt(); }

    std::vector<std::string> m_titles;
};

// Lines advance with the delay; the last line closes the box, and with portrait 172 every person 66's indicator
// goes out first.
TEST_F(ConfirmWorld, DialogueAdvancesThenCloses)
{
    using namespace gml;
    BuildWorld();
    GMLObjectInstance* person = Make(res::obj_npc_66);
    GMLObjectInstance* other = Make(res::obj_npc_66);
    for (GMLObjectInstance* p : {person, other})
        V(p, kSlot_show_talk_indicator) = 1;
    GMLObjectInstance* box = Make(res::obj_dialogue_box);
    V(box, kSlot_line_index) = 0;
    V(box, kSlot_dialogue_amount_73) = 1;
    V(box, kSlot_portrait_sprite) = gml::spr_1343;
    scr_pad_dialogue_advance(box, box);
    EXPECT_EQ(I(box, kSlot_line_index), 1);
    EXPECT_EQ(I(box, kSlot_delay_timer), 10);
    // The delay of 10 from the first call is still set, yet this call closes the box: unlike the
    // list confirms, this script does not wait for the timer.
    scr_pad_dialogue_advance(box, box);
    EXPECT_TRUE(InstancesOf(res::obj_dialogue_box).empty());
    EXPECT_EQ(I(person, kSlot_show_talk_indicator), 1) << "another portrait: the person keeps the indicator";

    GMLObjectInstance* talk = Make(res::obj_dialogue_box);
    V(talk, kSlot_line_index) = 3;
    V(talk, kSlot_dialogue_amount_73) = 3;
    V(talk, kSlot_portrait_sprite) = gml::spr_172;
    scr_pad_dialogue_advance(talk, talk);
    EXPECT_TRUE(InstancesOf(res::obj_dialogue_box).empty());
    EXPECT_EQ(I(person, kSlot_show_talk_indicator), 0);
    EXPECT_EQ(I(other, kSlot_show_talk_indicator), 0);
}

// From no choice the first toggle highlights choice 1, then it alternates.
TEST_F(ConfirmWorld, ListToggleFromNoChoice)
{
    BuildWorld();
    GMLObjectInstance* list = Make(gml::res::obj_reply_choice_screen);
    // No choice is -1, where a plain flip of 1 - x would give 2; the first press has to land on 1.
    V(list, gml::kSlot_menu_selection) = -1;
    std::vector<int32_t> seen;
    for (int32_t press = 0; press < 3; ++press) {
        gml::scr_pad_list_toggle_750(list, list);
        seen.push_back(I(list, gml::kSlot_menu_selection));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 1}));
}

// Screen 750 through its pages: lines with the portrait transition, the choice offered after the last line of a
// page, a confirm with nothing highlighted only arming the delay, the chosen entry's title filled, and after
// page 4 the end.
TEST_F(ConfirmWorld, List750WalksItsPages)
{
    using namespace gml;
    BuildWorld();
    GMLObjectInstance* list = Make(res::obj_reply_choice_screen);
    V(list, kSlot_portrait_sprites).Index(0) = gml::spr_1343;
    V(list, kSlot_portrait_sprites).Index(1) = gml::spr_1343;
    V(list, kSlot_portrait_sprites).Index(2) = gml::spr_1344;
    for (int32_t page = 0; page <= 4; ++page) {
        // The two choices of a page sit in separate arrays at the page's index, giving "first 0"
        // to "first 4" and "second 0" to "second 4".
        V(list, kSlot_scene_array_323).Index(page) = GMLVarHandle(u"first " + std::u16string(1, char16_t(u'0' + page)));
        V(list, kSlot_scene_array_324).Index(page) = GMLVarHandle(u"second " + std::u16string(1, char16_t(u'0' + page)));
    }
    V(list, kSlot_line_index) = 0;
    V(list, kSlot_dialogue_amount_73) = 2;
    V(list, kSlot_lines_filled) = 0;
    V(list, kSlot_scene_counter_277) = 0;
    V(list, kSlot_menu_selection) = -1;
    V(list, kSlot_scene_flag_223) = 0;
    V(list, kSlot_delay_timer) = 0;
    auto press = [&] { scr_pad_list_confirm_750(list, list); };
    // Stands in for the frames that would pass between presses, as no event here counts the delay
    // down or ends the transition.
    auto waitOut = [&] { V(list, kSlot_delay_timer) = 0; V(list, kSlot_scene_flag_223) = 0; };

    press();
    EXPECT_EQ(I(list, kSlot_line_index), 1);
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 0) << "the same portrait";
    EXPECT_EQ(I(list, kSlot_delay_timer), 2);
    press();
    EXPECT_EQ(I(list, kSlot_line_index), 1) << "within the delay";
    waitOut();
    press();
    EXPECT_EQ(I(list, kSlot_line_index), 2);
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 1) << "the next portrait differs";
    waitOut();
    press();
    EXPECT_EQ(I(list, kSlot_lines_filled), 1) << "the choice is offered";
    EXPECT_EQ(I(list, kSlot_scene_counter_277), 1);
    EXPECT_EQ(I(list, kSlot_line_index), 0);
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 1);
    waitOut();
    press();
    EXPECT_TRUE(m_titles.empty()) << "nothing highlighted";
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 0);
    EXPECT_EQ(I(list, kSlot_delay_timer), 2);
    waitOut();
    // Choice 1 reads the second array at the page already advanced to, 1, hence "second 1".
    V(list, kSlot_menu_selection) = 1;
    press();
    EXPECT_EQ(m_titles, std::vector<std::string>{"second 1"});
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 1);

    // The filled set clears lines_filled (the text set's work); the pages go on to the last.
    for (int32_t page = 2; page <= 4; ++page) {
        waitOut();
        V(list, kSlot_lines_filled) = 0;
        // Starting on the last line makes each press a page turn, so the counter goes from 1 to 2,
        // 3 and 4.
        V(list, kSlot_line_index) = 2;
        press();
        EXPECT_EQ(I(list, kSlot_scene_counter_277), page);
    }
    waitOut();
    V(list, kSlot_lines_filled) = 0;
    V(list, kSlot_line_index) = 2;
    press();
    // The counter stays at 4 instead of moving to 5; only the closing flag tells this press from
    // the earlier page turns.
    EXPECT_EQ(I(list, kSlot_scene_counter_277), 4);
    EXPECT_EQ(I(list, kSlot_scene_flag_271), 1) << "after page 4 the screen closes";
}

// Screen 814: lines with the delay, then the end.
TEST_F(ConfirmWorld, List814LinesThenEnd)
{
    using namespace gml;
    BuildWorld();
    GMLObjectInstance* list = Make(res::obj_talk_screen);
    V(list, kSlot_portrait_sprites).Index(0) = gml::spr_1343;
    V(list, kSlot_portrait_sprites).Index(1) = gml::spr_1344;
    V(list, kSlot_line_index) = 0;
    V(list, kSlot_dialogue_amount_73) = 1;
    V(list, kSlot_delay_timer) = 1;
    scr_pad_list_confirm_814(list, list);
    EXPECT_EQ(I(list, kSlot_line_index), 0) << "within the delay";
    V(list, kSlot_delay_timer) = 0;
    scr_pad_list_confirm_814(list, list);
    EXPECT_EQ(I(list, kSlot_line_index), 1);
    EXPECT_EQ(I(list, kSlot_scene_flag_223), 1);
    // Only the delay is cleared. scene_flag_223 is still 1 from the line before, and the next
    // confirm ends the screen all the same.
    V(list, kSlot_delay_timer) = 0;
    scr_pad_list_confirm_814(list, list);
    EXPECT_EQ(I(list, kSlot_scene_flag_271), 1);
}

// The exits: credits at once, end credits with their closing frame, screen 138 once its progress is full, the
// results once they accept leaving.
TEST_F(ConfirmWorld, ExitsAndTheirConditions)
{
    using namespace gml;
    BuildWorld();
    GMLObjectInstance* credits = Make(kCredits);
    scr_pad_credits_exit(credits, credits);
    EXPECT_EQ(I(credits, kSlot_screen_flag_380), 1);

    GMLObjectInstance* end = Make(kEndCredits);
    // Starts on a frame other than 0, so the reset to 0 can be seen.
    V(end, kSlot_image_index) = 3;
    scr_pad_end_credits_exit(end, end);
    EXPECT_EQ(I(end, kSlot_image_index), 0);
    EXPECT_TRUE(V(end, kSlot_sprite_index) == gml::spr_1246);
    EXPECT_EQ(I(end, kSlot_menu_locked), 1);

    GMLObjectInstance* screen = Make(kScreen138);
    V(screen, kSlot_menu_locked) = 0;
    // Just under full: a check on the rounded value would already let 0.99 through. The refused
    // press is not remembered, so a second one is needed at 1.
    V(screen, kSlot_speed_factor) = 0.99;
    scr_pad_confirm_screen_138(screen, screen);
    EXPECT_EQ(I(screen, kSlot_menu_locked), 0) << "too early: lost";
    V(screen, kSlot_speed_factor) = 1;
    scr_pad_confirm_screen_138(screen, screen);
    EXPECT_EQ(I(screen, kSlot_menu_locked), 1);

    GMLObjectInstance* results = Make(kResults);
    V(results, kSlot_menu_locked) = 0;
    // This flag alone decides here: the same call is ignored at 0 and locks the menu at 1.
    V(results, kSlot_screen_flag_358) = 0;
    scr_results_confirm(results, results);
    EXPECT_EQ(I(results, kSlot_menu_locked), 0) << "before the grade";
    V(results, kSlot_screen_flag_358) = 1;
    scr_results_confirm(results, results);
    EXPECT_EQ(I(results, kSlot_menu_locked), 1);
}

} // namespace confirmtest

} // namespace
