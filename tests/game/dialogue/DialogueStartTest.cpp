#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/game/dialogue/DialogueWorld.h"

namespace {

using namespace dialoguetest;

// The table's shape: 111 rows (110 conversations and room 131's hand-off) in 53 room blocks, the ids ascending and
// disjoint and covering exactly 1-644 and 781-1052, the last index one below the pairs on every row.
TEST(ConversationTable, RowsBlocksAndIds)
{
    const auto rows = gml::ConversationRows();
    EXPECT_EQ(rows.size(), 111u);
    int32_t blocks = 0;
    std::set<const GMLVarHandle*> seenRooms;
    std::vector<int32_t> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const gml::ConversationRow& row = rows[i];
        if (i == 0 || rows[i - 1].room != row.room) {
            ++blocks;
            EXPECT_TRUE(seenRooms.insert(row.room).second) << "a room has one block only, row " << i;
        }
        EXPECT_EQ(row.last, row.pairs - 1) << "row " << i;
        for (int32_t id = row.firstId; id < row.firstId + 2 * row.pairs; ++id) {
            EXPECT_TRUE(ids.empty() || id > ids.back()) << "ids ascend and are disjoint, row " << i;
            ids.push_back(id);
        }
    }
    EXPECT_EQ(blocks, 53);
    EXPECT_EQ(ids.size(), 916u);
    std::vector<int32_t> expected;
    for (int32_t id = 1; id <= 644; ++id)
        expected.push_back(id);
    for (int32_t id = 781; id <= 1052; ++id)
        expected.push_back(id);
    EXPECT_EQ(ids, expected);
}

constexpr int32_t kFlags[] = {gml::kGlobal_level_active, gml::kGlobal_room_flag_588, gml::kGlobal_room_flag_597};

// Each conversation of the table, started with its own key in its own room.
class Conversations : public DialogueWorld, public testing::WithParamInterface<size_t> {
protected:
    const gml::ConversationRow& Row() const { return gml::ConversationRows()[GetParam()]; }
    // The room-wide statements of the row's block, if any.
    const gml::RoomWideStatements* Before() const
    {
        for (const gml::RoomWideStatements& before : gml::RoomWideRows()) {
            if (before.room == Row().room)
                return &before;
        }
        return nullptr;
    }
};

std::vector<size_t> ConversationIndices()
{
    std::vector<size_t> indices;
    const auto rows = gml::ConversationRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].tutorial)
            indices.push_back(i);
    }
    return indices;
}

std::string ConversationName(const testing::TestParamInfo<size_t>& info)
{
    const gml::ConversationRow& row = gml::ConversationRows()[info.param];
    std::string name = "Room" + std::to_string(RoomIndexOf(row.room));
    switch (row.keyKind) {
    case gml::ConversationKey::None: return name + "AnyKey";
    case gml::ConversationKey::Integer: return name + "Key" + std::to_string(row.key);
    case gml::ConversationKey::Object: return name + (row.keyObject == &gml::obj_npc_66 ? "Obj66" : "Obj84");
    }
    return name;
}

// The lines from the fixture's texts, the last index, the box's and the controllers' portraits, the scale, the
// portrait frame or its freezing, the fades marked by colour, the pickups' mode and the flags.
TEST_P(Conversations, FillTheBoxAndTheControllers)
{
    const gml::ConversationRow& row = Row();
    BuildDialogue(RoomIndexOf(row.room));
    GMLObjectInstance* controller = Make(obj_level_controller);
    GMLObjectInstance* child = Make(obj_level_controller_69);
    GMLObjectInstance* aqua = Make(obj_fade);
    GMLObjectInstance* red = Make(obj_fade);
    Slot(aqua, gml::kSlot_current_colour) = gml::c_aqua;
    Slot(red, gml::kSlot_current_colour) = gml::c_red;
    for (GMLObjectInstance* fade : {aqua, red})
        Slot(fade, gml::kSlot_dialogue_flag) = 7;
    GMLObjectInstance* pickup = Make(obj_pickup_260);
    Slot(pickup, gml::kSlot_mode) = 0;
    for (GMLObjectInstance* c : {controller, child}) {
        Slot(c, gml::kSlot_image_xscale) = 3;
        Slot(c, gml::kSlot_image_yscale) = 3;
    }

    std::vector<int32_t> flagsBefore;
    for (int32_t flag : kFlags)
        flagsBefore.push_back(gml::Global(flag).ToInt());
    GMLVarHandle key;
    if (row.keyKind == gml::ConversationKey::Integer)
        key = row.key;
    else if (row.keyKind == gml::ConversationKey::Object)
        key = *row.keyObject;
    else
        key = 9;
    GMLObjectInstance* box = Start(key);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Slot(m_caller, gml::kSlot_new_instance) == Slot(box, gml::kSlot_id));
    EXPECT_EQ(Real(box, gml::kSlot_x), 40.0);

    for (int32_t i = 0; i < row.pairs; ++i) {
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, i), English(row.firstId + 2 * i)) << "pair " << i;
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines_second, i), English(row.firstId + 2 * i + 1)) << "pair " << i;
    }
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, row.pairs), "?") << "nothing past the last pair";
    EXPECT_EQ(Int(box, gml::kSlot_dialogue_amount_73), row.pairs - 1);

    const gml::RoomWideStatements* before = Before();
    const GMLVarHandle& portrait = row.roomWide ? *before->portrait : *row.portrait;
    EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == portrait);
    const GMLVarHandle& drawn = row.controllerPortrait ? *row.controllerPortrait : portrait;
    const double scale = row.scale || (row.roomWide && before->scale) ? 1.5 : 1.0;
    for (GMLObjectInstance* c : {controller, child}) {
        EXPECT_TRUE(Slot(c, gml::kSlot_portrait_sprite) == drawn);
        EXPECT_EQ(Real(c, gml::kSlot_image_xscale), scale);
        EXPECT_EQ(Real(c, gml::kSlot_image_yscale), scale);
    }
    const int32_t frame = row.roomWide ? before->frame : row.frame;
    EXPECT_EQ(Real(box, gml::kSlot_line_count), frame >= 0 ? frame : 0);
    const bool frozen = row.frozen || (before && before->frozen);
    EXPECT_EQ(Real(box, gml::kSlot_portrait_frame_speed), frozen ? 0.0 : 0.15);

    if (row.fadeColour) {
        EXPECT_EQ(Int(aqua, gml::kSlot_dialogue_flag), row.fadeColour == &gml::c_aqua ? 1 : 0);
        EXPECT_EQ(Int(red, gml::kSlot_dialogue_flag), row.fadeColour == &gml::c_red ? 1 : 0);
    } else {
        EXPECT_EQ(Int(aqua, gml::kSlot_dialogue_flag), 7) << "the fades are left alone";
        EXPECT_EQ(Int(red, gml::kSlot_dialogue_flag), 7);
    }
    EXPECT_EQ(Int(pickup, gml::kSlot_mode), row.pickupMode ? 1 : 0);
    for (size_t i = 0; i < std::size(kFlags); ++i) {
        EXPECT_EQ(gml::Global(kFlags[i]).ToInt(), kFlags[i] == row.global ? 1 : flagsBefore[i])
            << "global " << kFlags[i] << " (the room's creation code may have set it)";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Conversations, testing::ValuesIn(ConversationIndices()), ConversationName);

// How a key is taken: the room, the argument and the first id of the lines that it fills (0: none).
struct KeyCase {
    const char* name;
    int32_t room;
    enum Kind { Int, Real, Undefined, Object, InstanceOf } kind;
    double value; // the int or real; the object for Object and InstanceOf
    int32_t firstId;
};

class KeyCases : public DialogueWorld, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, SelectTheConversation)
{
    const KeyCase& c = GetParam();
    BuildDialogue(c.room);
    // An instance is passed as a value (a variable would hold its id).
    auto makeKey = [&]() -> GMLVarHandle {
        switch (c.kind) {
        case KeyCase::Int: return GMLVarHandle(int32_t(c.value));
        case KeyCase::Real: return GMLVarHandle(c.value);
        case KeyCase::Undefined: return GMLVarHandle();
        case KeyCase::Object: return GMLVarHandle(gml::GetGMLObject(int32_t(c.value)));
        case KeyCase::InstanceOf: return GMLVarHandle(Make(int32_t(c.value)));
        }
        return GMLVarHandle();
    };
    const GMLVarHandle key = makeKey();
    GMLObjectInstance* box = Start(key);
    ASSERT_NE(box, nullptr);
    if (c.firstId == 0) {
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), "none");
        EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_dialogue_amount_73)));
        return;
    }
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), English(c.firstId));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCases,
    testing::Values(KeyCase{"RealOnePointZeroIsKeyOne", rm_24, KeyCase::Real, 1.0, 35},
                    KeyCase{"RealOnePointFiveIsNoKey", rm_24, KeyCase::Real, 1.5, 0},
                    KeyCase{"UndefinedIsKeyZero", rm_137, KeyCase::Undefined, 0, 43},
                    KeyCase{"IntSixtySixIsNotTheObject", rm_12, KeyCase::Int, 66, 0},
                    KeyCase{"TheObjectSixtySix", rm_12, KeyCase::Object, obj_npc_66, 1},
                    KeyCase{"AnInstanceOfAChildOfSixtySix", rm_12, KeyCase::InstanceOf, kNpcChild, 1},
                    KeyCase{"AnInstanceOfEightyFour", rm_12, KeyCase::InstanceOf, obj_scene_84, 13},
                    KeyCase{"IntZeroInRoom12IsNoKey", rm_12, KeyCase::Int, 0, 0},
                    KeyCase{"AnyKeyInRoom138", rm_138, KeyCase::Int, 4, 65},
                    KeyCase{"Room90KeyZero", rm_90, KeyCase::Int, 0, 867},
                    KeyCase{"Room90KeyOne", rm_90, KeyCase::Int, 1, 871},
                    KeyCase{"Room91KeyOne", rm_91, KeyCase::Int, 1, 871},
                    KeyCase{"Room42KeyFiveIsNoKey", rm_42, KeyCase::Int, 5, 0},
                    KeyCase{"ARoomWithoutABlock", rm_1, KeyCase::Int, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

using DialogueStart = DialogueWorld;

// Room 12: obj 66 fills ids 1-12 with last 5 and flag 588.
TEST_F(DialogueStart, Room12ObjectSixtySix)
{
    BuildDialogue(rm_12);
    GMLObjectInstance* box = Start(gml::obj_npc_66);
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 5), English(11));
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines_second, 5), English(12));
    EXPECT_EQ(Int(box, gml::kSlot_dialogue_amount_73), 5);
    EXPECT_EQ(gml::Global(gml::kGlobal_room_flag_588).ToInt(), 1);
}

// Room 81 shows 506 on the box and 1265 on the controllers.
TEST_F(DialogueStart, Room81ControllersDrawTheirOwnPortrait)
{
    BuildDialogue(rm_81);
    GMLObjectInstance* controller = Make(obj_level_controller);
    GMLObjectInstance* box = Start(GMLVarHandle(0));
    EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == gml::spr_506);
    EXPECT_TRUE(Slot(controller, gml::kSlot_portrait_sprite) == gml::spr_1265);
}

// Room 56 key 2 shows 665 and 1276, frame 1, and puts the pickups in mode 1.
TEST_F(DialogueStart, Room56KeyTwo)
{
    BuildDialogue(rm_56);
    GMLObjectInstance* controller = Make(obj_level_controller);
    GMLObjectInstance* pickup = Make(obj_pickup_260);
    GMLObjectInstance* box = Start(GMLVarHandle(2));
    EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == gml::spr_665);
    EXPECT_TRUE(Slot(controller, gml::kSlot_portrait_sprite) == gml::spr_1276);
    EXPECT_EQ(Int(pickup, gml::kSlot_mode), 1);
    EXPECT_EQ(Real(box, gml::kSlot_line_count), 1.0);
}

// With mask 19 worn and chosen only the alternative lines run, given a copy of the key: no box, no reset; with the
// mask not chosen the ordinary conversation runs.
TEST_F(DialogueStart, MaskNineteenChosenHandsOverToTheAlternativeLines)
{
    BuildDialogue(rm_24);
    GMLObjectInstance* controller = Make(obj_level_controller);
    Slot(controller, gml::kSlot_image_xscale) = 1.5;
    gml::Global(gml::kGlobal_mask_number) = 19;
    gml::Global(gml::kGlobal_mask_chosen) = 1;
    GMLVarHandle key(1);
    EXPECT_EQ(Start(key), nullptr);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_start_alternative_dialogue 1"});
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), 1.5) << "nothing after the hand-over runs";
    EXPECT_EQ(key.ToInt(), 1);

    m_calls.clear();
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    GMLObjectInstance* box = Start(key);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), English(35));
}

// Room 131: the box is made and the scale reset, then the tutorial's filler gets the key and the new box; the
// table fills nothing there.
TEST_F(DialogueStart, Room131HandsTheBoxToTheTutorial)
{
    BuildDialogue(rm_131);
    GMLObjectInstance* controller = Make(obj_level_controller);
    Slot(controller, gml::kSlot_image_xscale) = 1.5;
    GMLObjectInstance* box = Start(GMLVarHandle(3));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_fill_tutorial_dialogue 3 instance of 68"});
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), "none");
    EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_portrait_sprite)));
}

// Room 127 sets its portrait, frame 0 and the controllers' 1.5 for any key, but only key 0 fills lines.
TEST_F(DialogueStart, Room127KeyThreeSetsThePortraitButNoLines)
{
    BuildDialogue(rm_127);
    GMLObjectInstance* controller = Make(obj_level_controller);
    GMLObjectInstance* box = Start(GMLVarHandle(3));
    EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == gml::spr_695);
    EXPECT_TRUE(Slot(controller, gml::kSlot_portrait_sprite) == gml::spr_695);
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), 1.5);
    EXPECT_EQ(Real(box, gml::kSlot_line_count), 0.0);
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), "none");
    EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_dialogue_amount_73)));
}

// A conversation at 1.5 leaves the controllers so; the next call puts them back to the integer 1 first, and
// room 124's key 4 sets no scale of its own.
TEST_F(DialogueStart, TheScaleIsResetBeforeTheNextConversation)
{
    BuildDialogue(rm_24);
    GMLObjectInstance* controller = Make(obj_level_controller);
    Start(GMLVarHandle(1));
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), 1.5);
    Start(gml::obj_npc_66);
    EXPECT_EQ(Int(controller, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(InstancesOf(obj_dialogue_box).size(), 2u) << "the script does not test for a box itself";
}

} // namespace
