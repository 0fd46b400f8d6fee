/*
 * Checks the pad scripts by which player variants pick up masks, throw, talk to people and work
 * scene objects. Each test builds a small room from rows of letters, swaps in the fakes, sets a
 * character's slots, and then calls one script directly. The outcome is read from instance counts,
 * slots, globals, the sound log and the list of calls the fakes recorded. No frames pass between
 * calls, so a test that needs a timer to run down must do it by hand. Taking the sound log or the
 * call list empties it, so each check covers only what happened since the previous take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/MaskPickUpAhead.h"
#include "game/scripts/interface/PadVariantInteractions.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "tests/game/scripts/interface/PadPlayWorld.h"

namespace {

using namespace padplaytest;
using gml::Global;

// Narrows each UTF-16 unit to one char, which is right for the ASCII texts used here but not for
// others. A value that is no string gives a readable placeholder, so a comparison fails with a
// message instead of reading through null.
std::string Utf8(const GMLVarHandle& text)
{
    const std::u16string* chars = text.ToString();
    return chars ? std::string(chars->begin(), chars->end()) : "(not a string)";
}

class PadPickUps : public PadPlayWorld {
protected:
    // Must run before the script under test, since the expected popup texts and recorded calls
    // come from these fakes.
    void Fakes()
    {
        // Turns the mask number into a letter counted from A, so a popup shows which mask it came
        // from: 3 gives MaskD and 22 gives MaskW.
        FakeStub("scr_mask_name", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(u"Mask" + std::u16string(1, char16_t(u'A' + arguments.begin()[0].ToInt())));
        });
        // Counts on from the character '0', so numbers above 9 run into punctuation: 4 gives L4,
        // and 15 gives L? because '0' + 15 is the question mark.
        FakeStub("scr_hidden_letter", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(u"L" + std::u16string(1, char16_t(u'0' + arguments.begin()[0].ToInt())));
        });
        FakeStub("scr_unlock_achievement", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("achievement " + Utf8(arguments.begin()[0]));
            return GMLVarHandle();
        });
        // Records both the object passed as the partner and the object that runs the script,
        // because the two differ between talking to a person and talking through a scene object.
        FakeStub("scr_start_dialogue", [this](GMLObjectInstance* self, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("dialogue of " + std::to_string(arguments.begin()[0].ToInt()) + " by " +
                              std::to_string(Slot(self, gml::kSlot_object_index).ToInt()));
            return GMLVarHandle();
        });
        // The counter is also the next free index of hud_array_607, so it has to start at 0 for
        // the tests to find the first mask collected at entry 0.
        Global(gml::kGlobal_hud_counter_587) = 0;
    }
    // The popups' texts and places, in their order.
    std::vector<std::string> Popups()
    {
        std::vector<std::string> lines;
        for (gml::InstanceRecord* popup : InstancesOf(obj_text_popup_802))
            lines.push_back(Utf8(Slot(popup->instance, gml::kSlot_title_text)) + " at " + Position(popup->instance));
        return lines;
    }
    // The frame of the effect is the mask's number, so image_index decides what is collected.
    GMLObjectInstance* Mask(double x, double y, int32_t number)
    {
        GMLObjectInstance* mask = Make(obj_effect_813, x, y);
        Slot(mask, gml::kSlot_image_index) = number;
        return mask;
    }
};

// One mask 10 px ahead collects every mask of the room, each with its own entry, sound and popup; beside or
// behind the character nothing is taken, and a second call finds nothing.
TEST_F(PadPickUps, MaskAheadCollectsEveryMask)
{
    // Each letter is a cell of 16 px with its instance at the centre, so P stands at (8, 8) and a
    // mask at (24, 8) lies in the next cell to the right.
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_589);
    Mask(24, 8, 3);
    Mask(120, 24, 22);
    // Angles run counterclockwise from the right: 90 is up, 180 left and 270 down. The near mask
    // lies to the right, so none of these three looks at it.
    for (double facing : {90.0, 180.0, 270.0}) {
        Slot(self, gml::kSlot_facing) = facing;
        gml::scr_pick_up_mask_ahead(self, self);
        EXPECT_EQ(Count(obj_effect_813), 2u) << "facing " << facing;
    }
    Slot(self, gml::kSlot_facing) = 0;
    gml::scr_pick_up_mask_ahead(self, self);
    EXPECT_EQ(Count(obj_effect_813), 0u);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"\"MaskD\" at (24, 8)", "\"MaskW\" at (120, 24)"}));
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 2);
    // hud_array_607 is filled in the order of collection, with the mask number as the value,
    // whereas masks_unlocked below is indexed by the mask number itself.
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).ReadIndex(0).ToInt(), 3);
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).ReadIndex(1).ToInt(), 22);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).ReadIndex(3).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).ReadIndex(22).ToInt(), 1);
    EXPECT_EQ(SoundLog().Take(), (std::vector<std::string>(2, "sound play 58 snd_58 gain 1")));
    // Mask 22 was among those taken, the one that earns variant 67 an achievement, so an empty
    // list shows that this variant gives none for it.
    EXPECT_TRUE(TakeCalls().empty()) << "no achievement for 589";
    gml::scr_pick_up_mask_ahead(self, self);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 2);
}

// Held with ammunition, 589 throws every 30 frames (its draw counts the timer down); out of ammunition it only
// sets active.
TEST_F(PadPickUps, Variant589ThrowsEveryThirtyFrames)
{
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_589);
    Slot(self, gml::kSlot_delay_timer) = 0;
    Slot(self, gml::kSlot_ammo) = 2;
    Slot(self, gml::kSlot_facing) = 30;
    std::vector<int32_t> throwFrames;
    // Seventy frames reach past frame 60, where a third throw would be due if the two rounds of
    // ammunition were not used up.
    for (int32_t frame = 0; frame < 70; ++frame) {
        const size_t before = Count(obj_thrown_object_594);
        // Cleared on each pass, so the value checked after the loop was set by the last call and
        // not left over from an earlier one.
        Slot(self, gml::kSlot_active) = 0;
        gml::scr_pad_throw_variant_589(self, self);
        if (Count(obj_thrown_object_594) > before)
            throwFrames.push_back(frame);
        // Stands in for the countdown in draw. The throw on frame 0 sets 30, which is 29 at the
        // end of that frame and 0 at the end of frame 29, so frame 30 is the next that can throw.
        GMLVarHandle& delay = Slot(self, gml::kSlot_delay_timer);
        if (delay > 0)
            delay -= 1;
    }
    EXPECT_EQ(throwFrames, (std::vector<int32_t>{0, 30}));
    EXPECT_EQ(Slot(self, gml::kSlot_ammo).ToInt(), 0);
    EXPECT_EQ(Slot(self, gml::kSlot_active).ToInt(), 1) << "nothing thrown at ammo 0";
    GMLObjectInstance* thrown = First(obj_thrown_object_594);
    // The thrown object has a speed of 12 but no frame has run, so it is still at the thrower's
    // position.
    EXPECT_EQ(Position(thrown), "(8, 8)");
    EXPECT_EQ(Real(thrown, gml::kSlot_direction), 30);
    EXPECT_EQ(Real(thrown, gml::kSlot_image_angle), 30);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 12);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToInt(), 30);
    EXPECT_EQ(Slot(self, gml::kSlot_sprite_index).ToInt(), spr_372);
    EXPECT_EQ(SoundLog().Take(), (std::vector<std::string>(2, "sound play 14 snd_14 gain 1")));
}

// A mask ahead is picked up instead: the timer it sets blocks the throw of the same step.
TEST_F(PadPickUps, Variant589MaskBlocksTheThrow)
{
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_589);
    // With the timer at 0 and ammunition left, only the mask can be what stops the throw.
    Slot(self, gml::kSlot_delay_timer) = 0;
    Slot(self, gml::kSlot_ammo) = 5;
    Slot(self, gml::kSlot_facing) = 0;
    Mask(24, 8, 22);
    gml::scr_pad_throw_variant_589(self, self);
    EXPECT_EQ(Count(obj_thrown_object_594), 0u);
    EXPECT_EQ(Slot(self, gml::kSlot_hud_flag_285).ToInt(), 1);
    EXPECT_EQ(Slot(self, gml::kSlot_delay_timer).ToInt(), 30);
    EXPECT_EQ(Slot(self, gml::kSlot_active).ToInt(), 1);
    EXPECT_EQ(Slot(self, gml::kSlot_ammo).ToInt(), 5);
    EXPECT_TRUE(TakeCalls().empty()) << "no achievement for 589";
}

// 656 takes the masks ahead, else performs its own held global left button.
TEST_F(PadPickUps, Variant656MaskOrLeftButton)
{
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_656);
    // Puts a recording handler on the event, so that performing it adds a line to CallLines that
    // names the object, the event number and the instance.
    On(obj_player_variant_656, gml::eGMLEvent_Mouse, 50);
    Slot(self, gml::kSlot_facing) = 0;
    gml::scr_pad_pick_up_variant_656(self, self);
    EXPECT_EQ(CallLines().back(), "mouse 656/50 self " + std::to_string(Slot(self, gml::kSlot_id).ToInt()));
    // Remembered before the second call, since the list keeps growing and only an unchanged length
    // shows that no further event was performed.
    const size_t calls = CallLines().size();
    Mask(24, 8, 22);
    gml::scr_pad_pick_up_variant_656(self, self);
    EXPECT_EQ(Count(obj_effect_813), 0u);
    EXPECT_EQ(CallLines().size(), calls) << "no mouse event when a mask was taken";
    EXPECT_TRUE(TakeCalls().empty()) << "no achievement for 656";
}

// 67: nothing while a dialogue box is open; masks ahead or underfoot, with the sewer achievement for mask 22;
// then the person and the scene object are tested, neither after a mask.
TEST_F(PadPickUps, Variant67MasksAndTheAchievement)
{
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_67);
    // Looks out of the room from its first cell, so the mask at (8, 8) can only be found at the
    // character's own position.
    Slot(self, gml::kSlot_facing) = 180;
    Mask(8, 8, 22);
    GMLObjectInstance* box = Make(obj_dialogue_box);
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_EQ(Count(obj_effect_813), 1u) << "not even the mask while a dialogue box exists";
    // No flush follows, so the next call also shows that a dialogue box already marked destroyed
    // no longer holds the script back.
    gml::instance_destroy(GMLVarHandle(box));
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_EQ(Count(obj_effect_813), 0u) << "underfoot";
    EXPECT_EQ(Slot(self, gml::kSlot_hud_flag_285).ToInt(), 1);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"achievement ACH_SEWER_ALLIGATOR"});
    Mask(8, 8, 21);
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_TRUE(TakeCalls().empty()) << "another mask: no achievement";
}

// A mask effect whose frame is no mask (outside 0 to 26) is left lying, with a message; the others in the room are
// taken as usual.
TEST_F(PadPickUps, AMaskEffectOfNoMaskIsLeftAloneWithAMessage)
{
    BuildRoom({"P.........", ".........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_67);
    Slot(self, gml::kSlot_facing) = 0;
    // Frames 27 and -1 lie just outside the two ends of the range. The one at 27 is the effect
    // ahead, so this also shows that an effect that is no mask still sets off the collection of
    // the room.
    Mask(24, 8, 27);
    Mask(120, 24, -1);
    Mask(120, 8, 4);
    gml::scr_pad_interact_variant_67(self, self);
    // Carries out the pending destructions, so the 2 effects counted next are the ones left lying.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_effect_813), 2u);
    EXPECT_EQ(Popups(), std::vector<std::string>{"\"MaskE\" at (120, 8)"});
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 1);
    // Mask 4 sits at entry 0, so the two refused effects used up no place in the array.
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).ReadIndex(0).ToInt(), 4);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).ReadIndex(4).ToInt(), 1);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 58 snd_58 gain 1"});
    // The comma is part of the search text, so the whole number must match and not just its first
    // digits.
    for (const char* frame : {"frame 27,", "frame -1,"}) {
        bool told = false;
        for (const std::string& message : Messages())
            told = told || message.find(frame) != std::string::npos;
        EXPECT_TRUE(told) << frame;
    }
}

// The person ahead talks only with its indicator on; the scene object ahead is tested either way.
TEST_F(PadPickUps, Variant67PersonAndScene)
{
    // The person stands to the right of the character and the scene object below it, so facing 0
    // reaches the one and facing 270 the other.
    BuildRoom({"Pn........", "s........."});
    Fakes();
    GMLObjectInstance* self = Character(obj_player_variant_67);
    GMLObjectInstance* person = First(obj_npc_66);
    GMLObjectInstance* scene = First(obj_scene_83);
    // The scene object goes through two steps: from sprite 201 the first use turns it to 202, and
    // a use at 202 replaces it with object 84.
    Slot(scene, gml::kSlot_sprite_index) = spr_201;
    Slot(person, gml::kSlot_show_talk_indicator) = 0;
    Slot(self, gml::kSlot_facing) = 0;
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToInt(), spr_201) << "not ahead";

    Slot(person, gml::kSlot_show_talk_indicator) = 1;
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"dialogue of 66 by 67"});
    EXPECT_EQ(Slot(self, gml::kSlot_sprite_index).ToInt(), spr_439);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 30 snd_30 gain 1"});

    Slot(person, gml::kSlot_show_talk_indicator) = 0;
    Slot(self, gml::kSlot_facing) = 270;
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToInt(), spr_202);
    EXPECT_EQ(Slot(scene, gml::kSlot_image_index).ToInt(), 1);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 49 snd_49 gain 1"});
    EXPECT_TRUE(TakeCalls().empty());

    // An angle other than 0 makes it visible that the replacement takes over the angle of the old
    // scene object.
    Slot(scene, gml::kSlot_image_angle) = 90;
    Global(gml::kGlobal_room_flag_597) = 0;
    Global(gml::kGlobal_level_active) = 0;
    gml::scr_pad_interact_variant_67(self, self);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 9 snd_9 gain 1"});
    // The dialogue is started with scene object 83 as self and not the character, though 83 is
    // gone by the end of the call.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"dialogue of 84 by 83"});
    EXPECT_EQ(Count(obj_scene_83), 0u);
    ASSERT_EQ(Count(obj_scene_84), 1u);
    EXPECT_EQ(Position(First(obj_scene_84)), "(8, 24)");
    EXPECT_EQ(Real(First(obj_scene_84), gml::kSlot_image_angle), 90);
    EXPECT_EQ(Global(gml::kGlobal_room_flag_597).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
}

// 310 opens the passage at (32, 352) once for a player 16 px right of it (every player goes), then collects the
// hidden letters under itself.
TEST_F(PadPickUps, Variant310PassageAndLetters)
{
    // Makes the room 24 rows or 384 px high, because the passage at y 352 lies in the last rows
    // but one.
    std::vector<std::string> art(24, "....");
    BuildRoom(art);
    Fakes();
    GMLObjectInstance* obstacle = Make(obj_obstacle_11, 32, 352);
    // The character that runs the script stands far from the passage. The plain player at x 48,
    // which is 32 + 16, is the one that opens it, so the script must look at every player and not
    // only at self.
    GMLObjectInstance* self = CharacterAt(obj_player_variant_310, 100, 100);
    CharacterAt(obj_player, 48, 352);
    gml::scr_pad_interact_variant_310(self, self);
    // Counting by the parent takes in its descendants, so a single match proves that both
    // characters were removed.
    EXPECT_EQ(Count(obj_player_parent), 1u) << "only the new scene 324 of the family is left";
    ASSERT_EQ(Count(obj_scene_324), 1u);
    EXPECT_EQ(Position(First(obj_scene_324)), "(48, 368)");
    ASSERT_EQ(Count(obj_scene_323), 1u);
    EXPECT_EQ(Position(First(obj_scene_323)), "(32, 352)");
    EXPECT_EQ(Slot(obstacle, gml::kSlot_sprite_index).ToInt(), spr_575);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_image_index).ToInt(), 0);

    // Opened: only active, nothing made.
    GMLObjectInstance* next = CharacterAt(obj_player_variant_310, 48, 352);
    gml::scr_pad_interact_variant_310(next, next);
    // This lands on the obstacle and not on the character that ran the script.
    EXPECT_EQ(Slot(obstacle, gml::kSlot_active).ToInt(), 1);
    EXPECT_EQ(Count(obj_scene_324), 1u);
    EXPECT_EQ(Count(obj_scene_323), 1u);

    for (int32_t letter : {4, 15}) {
        // Letter 4 lands at x 72 and letter 15 at x 248. The reader at x 70 touches only the
        // first, yet both are collected: one letter underfoot brings in all of them.
        GMLObjectInstance* made = Make(obj_scene_638, 8 + 16 * letter, 200);
        Slot(made, gml::kSlot_screen_text_123) = letter;
    }
    GMLObjectInstance* reader = CharacterAt(obj_player_variant_310, 70, 200);
    Global(gml::kGlobal_screen_flag_642) = 0;
    gml::scr_pad_interact_variant_310(reader, reader);
    EXPECT_EQ(Count(obj_scene_638), 0u);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"\"L4\" at (72, 200)", "\"L?\" at (248, 200)"}));
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_642).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_ach_eye_for_details_progress).ReadIndex(4).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_ach_eye_for_details_progress).ReadIndex(15).ToInt(), 1);
    // The log has not been taken earlier in this test, so exactly two lines also mean that opening
    // the passage played no sound.
    EXPECT_EQ(SoundLog().Take(), (std::vector<std::string>(2, "sound play 58 snd_58 gain 1")));
}

} // namespace
