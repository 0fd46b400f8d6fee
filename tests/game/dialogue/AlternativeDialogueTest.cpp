/*
 * Checks the alternative conversations at three levels: the page data by itself, one start per
 * conversation against a hand-written table, and a whole run from dialogue start to closed box.
 * The first test proves the page runs join without gaps, and the later ones rely on this when they
 * read pages through a row's first page. The started tests build the room first, then the
 * controllers and other instances that the start is to change, and only then start the
 * conversation. They read the results back from instance slots and globals. Keys without a case
 * have their own table, because a room may still set part of the scene for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/dialogue/AlternativeDialogue.h"
#include "tests/game/dialogue/DialogueWorld.h"

// A named namespace: the file shares unity batches with the other dialogue tests.
namespace alternativetest {

using namespace dialoguetest;

// The handle of a sprite constant by its index (the expectations name sprites by index).
const GMLVarHandle& SpriteConstant(int32_t index)
{
    // The own constants are searched before the shared ones and the first match wins. The result
    // is a reference to the handle that the constant points at, so comparisons use the game's own
    // value.
    for (gml::ResourceConstantList list : {gml::OwnSpriteConstants(), gml::SharedSpriteConstants()}) {
        for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c) {
            if (c->index == index)
                return *c->handle;
        }
    }
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded and the search ends with an empty handle. That handle is static because the caller
    // receives a reference to it.
    ADD_FAILURE() << "no constant for sprite " << index;
    static const GMLVarHandle none;
    return none;
}

// The text must be a null-terminated string and not null, since the std::u16string is built from
// the bare pointer.
std::string Narrow16(const char16_t* text) { return Narrow(std::u16string(text)); }

// The counts the lines keep: 79 conversations in 43 rooms (90 and 91 share two), the pages of each, 362 pages in
// one run, 30 of them with an empty second line; every first line set and at most 32 characters, second lines at
// most 34, only characters from space to 'z' and no '#' (the text layout breaks a line there).
TEST(AlternativeLines, CountsAndTexts)
{
    const std::vector<int32_t> expectedPages = {6, 3, 8,  2, 6, 5, 7, 1, 1, 6, 6, 6, 5, 5, 10, 3, 1, 3, 3, 3,
                                                3, 5, 2,  3, 3, 4, 11, 3, 3, 3, 4, 7, 10, 6, 1, 3, 9, 5, 8, 6,
                                                7, 7, 11, 9, 4, 6, 9, 9, 6, 8, 1, 2, 2, 1, 1, 2, 3, 4, 1, 11,
                                                9, 3, 1,  3, 4, 2, 3, 4, 5, 1, 2, 7, 8, 5, 4, 1, 1, 4, 2};
    const auto rows = gml::AlternativeConversations();
    ASSERT_EQ(rows.size(), 79u);
    // A set, because many rooms hold several conversations: the five cases of room 42 count once.
    std::set<int32_t> rooms;
    std::vector<int32_t> pages;
    int32_t next = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        rooms.insert(RoomIndexOf(rows[i].room));
        // The second room is optional and null where a conversation belongs to one room. Without
        // this insert, room 91 would be missing from the 43.
        if (rows[i].alsoRoom)
            rooms.insert(RoomIndexOf(rows[i].alsoRoom));
        pages.push_back(rows[i].pages);
        // With 6, 3 and 8 pages in the first three cases, the expected starts are 0, 6 and 9. A
        // gap or an overlap shows up at the case where it begins.
        EXPECT_EQ(rows[i].firstPage, next) << "the cases' pages follow each other, case " << i + 1;
        // Continues from the row's own start and not from a separate sum, so one wrong start
        // doesn't make all later rows fail too.
        next = rows[i].firstPage + rows[i].pages;
    }
    EXPECT_EQ(rooms.size(), 43u);
    EXPECT_EQ(pages, expectedPages);

    const auto all = gml::AlternativePages();
    EXPECT_EQ(all.size(), 362u);
    // After the loop this is the end of the last run. Its equality with the table's size shows
    // that no page is left over behind the last conversation.
    EXPECT_EQ(next, 362);
    int32_t emptySeconds = 0;
    // Lengths are counted in UTF-16 units. The checks are non-fatal, so one run reports all the
    // bad pages. An empty second line passes, as it has no characters to test.
    auto check = [](const std::u16string& text, size_t most, size_t page) {
        EXPECT_LE(text.size(), most) << "page " << page << ": " << Narrow(text);
        for (char16_t c : text)
            EXPECT_TRUE(c >= 32 && c <= 122 && c != u'#') << "page " << page << ": " << Narrow(text);
    };
    for (size_t i = 0; i < all.size(); ++i) {
        const std::u16string first = all[i].first;
        const std::u16string second = all[i].second;
        EXPECT_FALSE(first.empty()) << "page " << i;
        check(first, 32, i);
        check(second, 34, i);
        emptySeconds += second.empty();
    }
    EXPECT_EQ(emptySeconds, 30);
}

// ---- the 79 cases, each started with its own key in its own room ----------------------------------------------

enum class Arg { Any, Int, Obj66, Obj84 };
// What a case changes besides the box, the portrait and the scale. A case holds one value, so the
// table can express one such change per conversation; the test also checks that the others did not
// happen.
enum class Also { None, Active69, Flag588, Flag597, Aqua, Yellow, Red, Pickups };

// The conversation as the game's table gives it.
struct AltCase {
    // Counts from 1: the data row is at number - 1, and the test's name is made from it as well.
    int32_t number;
    int32_t room;
    Arg arg;
    // Read only when arg is Int. The other kinds build their key without it and leave 0 here.
    int32_t key;
    int32_t pages;
    int32_t portrait;
    // Expected in the box's line_count slot, which holds the portrait's frame here and not a
    // number of lines.
    int32_t frame;
    // True when the portrait's frame speed must be 0 instead of the box's usual 0.15.
    bool frozen;
    // True when the controllers must end at scale 1.5, false for 1.0.
    bool scale;
    Also also;
};

constexpr bool F = false, T = true;
// Case 47 reads: in room 56 the integer key 2 gives 9 pages, portrait 665 at frame 1 with the
// frame speed left at 0.15, controllers at scale 1.5, and the pickup's mode set to 1. Keys need
// not be consecutive: room 131 has 0, 2, 4 and 7, and the keys between them are tested further
// down as keys without a case.
const AltCase kCases[] = {
    {1, rm_12, Arg::Obj66, 0, 6, 172, 0, F, F, Also::Flag588},
    {2, rm_12, Arg::Obj84, 0, 3, 200, 0, F, F, Also::Flag597},
    {3, rm_24, Arg::Obj66, 0, 8, 172, 0, F, F, Also::Active69},
    {4, rm_65, Arg::Any, 0, 2, 1176, 0, F, T, Also::None},
    {5, rm_25, Arg::Obj66, 0, 6, 172, 0, F, F, Also::Active69},
    {6, rm_26, Arg::Obj66, 0, 5, 172, 0, F, F, Also::Active69},
    {7, rm_37, Arg::Obj66, 0, 7, 172, 0, F, F, Also::Active69},
    {8, rm_70, Arg::Any, 0, 1, 741, 0, T, T, Also::None},
    {9, rm_119, Arg::Any, 0, 1, 823, 0, T, T, Also::None},
    {10, rm_38, Arg::Obj66, 0, 6, 172, 0, F, F, Also::Active69},
    {11, rm_69, Arg::Obj66, 0, 6, 172, 0, F, F, Also::Active69},
    {12, rm_71, Arg::Obj66, 0, 6, 172, 0, F, F, Also::Active69},
    {13, rm_104, Arg::Obj66, 0, 5, 172, 0, F, F, Also::Active69},
    {14, rm_103, Arg::Obj66, 0, 5, 172, 0, F, F, Also::Active69},
    {15, rm_75, Arg::Obj66, 0, 10, 172, 0, F, F, Also::Active69},
    {16, rm_110, Arg::Int, 0, 3, 732, 0, F, T, Also::None},
    {17, rm_45, Arg::Int, 0, 1, 850, 0, F, T, Also::None},
    {18, rm_42, Arg::Int, 0, 3, 300, 1, T, T, Also::Aqua},
    {19, rm_42, Arg::Int, 1, 3, 300, 0, T, T, Also::Yellow},
    {20, rm_42, Arg::Int, 2, 3, 300, 2, T, T, Also::Red},
    {21, rm_42, Arg::Int, 3, 3, 300, 1, T, T, Also::Aqua},
    {22, rm_42, Arg::Int, 4, 5, 300, 0, T, T, Also::Yellow},
    {23, rm_43, Arg::Int, 0, 2, 300, 1, T, T, Also::Aqua},
    {24, rm_43, Arg::Int, 1, 3, 300, 0, T, T, Also::Yellow},
    {25, rm_43, Arg::Int, 2, 3, 300, 2, T, T, Also::Red},
    {26, rm_43, Arg::Int, 3, 4, 300, 1, T, T, Also::Aqua},
    {27, rm_43, Arg::Int, 4, 11, 300, 0, T, T, Also::Yellow},
    {28, rm_96, Arg::Int, 0, 3, 300, 1, T, T, Also::Aqua},
    {29, rm_96, Arg::Int, 1, 3, 300, 2, T, T, Also::Red},
    {30, rm_96, Arg::Int, 2, 3, 300, 0, T, T, Also::Yellow},
    {31, rm_96, Arg::Int, 3, 4, 300, 1, T, T, Also::Aqua},
    {32, rm_96, Arg::Int, 4, 7, 300, 0, T, T, Also::Yellow},
    {33, rm_112, Arg::Int, 0, 10, 300, 3, T, T, Also::None},
    {34, rm_63, Arg::Int, 0, 6, 172, 0, F, F, Also::None},
    {35, rm_78, Arg::Int, 0, 1, 374, 0, F, T, Also::None},
    {36, rm_78, Arg::Int, 1, 3, 463, 0, F, T, Also::None},
    {37, rm_81, Arg::Int, 0, 9, 1265, 0, F, T, Also::None},
    {38, rm_82, Arg::Int, 0, 5, 1266, 1, F, T, Also::None},
    {39, rm_83, Arg::Int, 0, 8, 1267, 2, F, T, Also::None},
    {40, rm_89, Arg::Int, 0, 6, 1268, 3, F, T, Also::None},
    {41, rm_131, Arg::Int, 0, 7, 548, 0, F, T, Also::None},
    {42, rm_131, Arg::Int, 2, 7, 548, 0, F, T, Also::None},
    {43, rm_131, Arg::Int, 4, 11, 548, 0, F, T, Also::None},
    {44, rm_131, Arg::Int, 7, 9, 548, 0, F, T, Also::None},
    {45, rm_56, Arg::Int, 0, 4, 656, 0, F, T, Also::None},
    {46, rm_56, Arg::Int, 1, 6, 665, 0, F, T, Also::None},
    {47, rm_56, Arg::Int, 2, 9, 665, 1, F, T, Also::Pickups},
    {48, rm_56, Arg::Int, 3, 9, 665, 2, F, T, Also::Pickups},
    {49, rm_86, Arg::Int, 0, 6, 1265, 0, F, T, Also::None},
    {50, rm_87, Arg::Int, 0, 8, 1266, 1, F, T, Also::None},
    {51, rm_23, Arg::Int, 0, 1, 548, 0, F, T, Also::None},
    {52, rm_90, Arg::Int, 0, 2, 558, 0, F, T, Also::None},
    {53, rm_90, Arg::Int, 1, 2, 557, 0, F, T, Also::None},
    {54, rm_92, Arg::Int, 0, 1, 557, 0, F, T, Also::None},
    {55, rm_92, Arg::Int, 1, 1, 558, 0, F, T, Also::None},
    {56, rm_92, Arg::Int, 2, 2, 557, 0, F, T, Also::None},
    {57, rm_92, Arg::Int, 3, 3, 558, 0, F, T, Also::None},
    {58, rm_92, Arg::Int, 4, 4, 557, 0, F, T, Also::None},
    {59, rm_92, Arg::Int, 5, 1, 558, 0, F, T, Also::None},
    {60, rm_88, Arg::Int, 0, 11, 1267, 0, F, T, Also::None},
    {61, rm_84, Arg::Int, 0, 9, 1268, 0, F, T, Also::None},
    {62, rm_98, Arg::Int, 0, 3, 1265, 0, F, T, Also::None},
    {63, rm_98, Arg::Int, 1, 1, 698, 0, F, T, Also::None},
    {64, rm_98, Arg::Int, 2, 3, 1265, 0, F, T, Also::None},
    {65, rm_98, Arg::Int, 3, 4, 1265, 0, F, T, Also::None},
    {66, rm_99, Arg::Int, 0, 2, 695, 0, F, T, Also::None},
    {67, rm_127, Arg::Int, 0, 3, 695, 0, F, T, Also::None},
    {68, rm_124, Arg::Int, 0, 4, 979, 0, F, T, Also::None},
    {69, rm_124, Arg::Int, 1, 5, 979, 0, F, T, Also::None},
    {70, rm_124, Arg::Int, 2, 1, 970, 0, F, T, Also::None},
    {71, rm_124, Arg::Int, 3, 2, 980, 0, F, T, Also::None},
    {72, rm_124, Arg::Int, 4, 7, 172, 0, F, F, Also::Active69},
    {73, rm_128, Arg::Int, 0, 8, 982, 0, F, T, Also::None},
    {74, rm_61, Arg::Int, 0, 5, 1139, 0, F, T, Also::None},
    {75, rm_61, Arg::Int, 1, 4, 1270, 0, F, T, Also::None},
    {76, rm_21, Arg::Int, 0, 1, 391, 0, F, T, Also::None},
    {77, rm_21, Arg::Int, 1, 1, 435, 0, F, T, Also::None},
    {78, rm_21, Arg::Int, 2, 4, 1269, 0, F, T, Also::None},
    {79, rm_21, Arg::Int, 3, 2, 1269, 0, F, T, Also::None},
};

// The order must match flagsAlso in FillTheBoxAndTheScene, which pairs the two arrays by index.
constexpr int32_t kFlags[] = {gml::kGlobal_level_active, gml::kGlobal_room_flag_588, gml::kGlobal_room_flag_597};

class AlternativeWorld : public DialogueWorld {
protected:
    // A second room index is handed on to BuildDialogue, with -1 when a test needs none. Room 91
    // is built together with room 90, whose conversations it shares.
    void BuildAlternative(int32_t room, int32_t alsoRoom = -1)
    {
        m_fakeAlternative = false;
        BuildDialogue(room, alsoRoom);
    }
    // The conversation of that key, started as the dialogue start hands it over; the box it made.
    GMLObjectInstance* StartAlternative(const GMLVarHandle& key)
    {
        // The caller is passed for both instance arguments. The new box is later found through its
        // new_instance slot.
        gml::scr_start_alternative_dialogue(m_caller, m_caller, key);
        std::vector<gml::InstanceRecord*> boxes = InstancesOf(obj_dialogue_box);
        // The last box in the list is taken as the new one, which matters when an earlier start
        // has left its box in the room. Null means that no box was made, so the table tests assert
        // on the result before reading slots.
        return boxes.empty() ? nullptr : boxes.back()->instance;
    }
    // Tests the stored type and not the number, so a real of the same value does not pass.
    static bool IsInt(const GMLVarHandle& value) { return value.GetType() == gml::eGMLVarType_Int; }
};

class AlternativeCases : public AlternativeWorld, public testing::WithParamInterface<AltCase> {};

// The pages of the case's own run, the last page's index (an integer), the box's portrait, frame and frame hold,
// the controllers' portrait and scale (the runtime keeps built-in scales as reals), the speaker's fade marked by
// its colour, the pickups, the flags and the caller's box.
TEST_P(AlternativeCases, FillTheBoxAndTheScene)
{
    const AltCase& c = GetParam();
    const gml::AlternativeConversation& row = gml::AlternativeConversations()[size_t(c.number - 1)];
    // Fatal, because the page loop below trusts this count: a larger one would run on into the
    // next conversation's pages.
    ASSERT_EQ(row.pages, c.pages) << "the data's case " << c.number;
    BuildAlternative(c.room);
    // Both controllers must exist before the start, which writes the portrait and scale into them.
    // The second is of another object, so the test shows that the change reaches it too.
    GMLObjectInstance* controller = Make(obj_level_controller);
    GMLObjectInstance* child = Make(obj_level_controller_69);
    std::vector<GMLObjectInstance*> fades;
    for (const GMLVarHandle* colour : {&gml::c_aqua, &gml::c_yellow, &gml::c_red}) {
        GMLObjectInstance* fade = Make(obj_fade);
        Slot(fade, gml::kSlot_current_colour) = *colour;
        // 7 is neither of the values a speaking case writes (1 and 0), so a fade that was left
        // alone can be told from one that was set to 0.
        Slot(fade, gml::kSlot_dialogue_flag) = 7;
        fades.push_back(fade);
    }
    GMLObjectInstance* pickup = Make(obj_pickup_260);
    // Taken before the start, so that flags the case doesn't concern are compared with their real
    // earlier value and not with an assumed one.
    std::vector<int32_t> flagsBefore;
    for (int32_t flag : kFlags)
        flagsBefore.push_back(gml::Global(flag).ToInt());

    GMLVarHandle key;
    // Any uses 9, which no Int row in the table has as its key, so a match can't come from the
    // number. The two object kinds pass the object constant itself; instances as keys are covered
    // by OtherKeys.
    switch (c.arg) {
    case Arg::Any: key = 9; break;
    case Arg::Int: key = c.key; break;
    case Arg::Obj66: key = gml::obj_npc_66; break;
    case Arg::Obj84: key = gml::obj_scene_84; break;
    }
    GMLObjectInstance* box = StartAlternative(key);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Slot(m_caller, gml::kSlot_new_instance) == Slot(box, gml::kSlot_id));
    EXPECT_EQ(Real(box, gml::kSlot_x), 40.0);
    EXPECT_EQ(Real(box, gml::kSlot_y), 24.0);

    for (int32_t i = 0; i < c.pages; ++i) {
        const gml::AlternativePage& page = gml::AlternativePages()[size_t(row.firstPage + i)];
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, i), Narrow16(page.first)) << "page " << i;
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines_second, i), Narrow16(page.second)) << "page " << i;
    }
    EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, c.pages), "?") << "nothing past the last page";
    EXPECT_TRUE(IsInt(Slot(box, gml::kSlot_dialogue_amount_73)));
    // The slot holds the last page's index, not the count: 6 pages give 5.
    EXPECT_EQ(Int(box, gml::kSlot_dialogue_amount_73), c.pages - 1);

    const GMLVarHandle& portrait = SpriteConstant(c.portrait);
    EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == portrait);
    EXPECT_EQ(Real(box, gml::kSlot_line_count), c.frame);
    // The integer 0 written over the box's 0.15 stays a real: the runtime keeps a real under an int.
    EXPECT_EQ(Real(box, gml::kSlot_portrait_frame_speed), c.frozen ? 0.0 : 0.15);
    for (GMLObjectInstance* drawer : {controller, child}) {
        EXPECT_TRUE(Slot(drawer, gml::kSlot_portrait_sprite) == portrait);
        for (int32_t slot : {gml::kSlot_image_xscale, gml::kSlot_image_yscale})
            EXPECT_EQ(Real(drawer, slot), c.scale ? 1.5 : 1.0);
    }

    const Also speakers[] = {Also::Aqua, Also::Yellow, Also::Red};
    // A speaking case writes all three fades: case 18 (aqua) expects 1, 0, 0. Any other case must
    // leave them at 7, 7, 7. The speakers array follows the order in which the fades were made.
    const bool speaking = c.also == Also::Aqua || c.also == Also::Yellow || c.also == Also::Red;
    for (size_t i = 0; i < fades.size(); ++i)
        EXPECT_EQ(Int(fades[i], gml::kSlot_dialogue_flag), speaking ? (speakers[i] == c.also ? 1 : 0) : 7)
            << "fade " << i;
    EXPECT_EQ(Int(pickup, gml::kSlot_mode), c.also == Also::Pickups ? 1 : 0);
    // Parallel to kFlags. For case 1 the second global must be 1, while the first and third keep
    // the values they had before the start.
    const Also flagsAlso[] = {Also::Active69, Also::Flag588, Also::Flag597};
    for (size_t i = 0; i < std::size(kFlags); ++i)
        EXPECT_EQ(gml::Global(kFlags[i]).ToInt(), flagsAlso[i] == c.also ? 1 : flagsBefore[i])
            << "global " << kFlags[i];
}

INSTANTIATE_TEST_SUITE_P(Table, AlternativeCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AltCase>& info) {
                             // Test names must be unique and free of punctuation. The number makes
                             // them unique, since rooms repeat.
                             return "Case" + std::to_string(info.param.number) + "Room" +
                                    std::to_string(info.param.room);
                         });

// ---- keys without a case of their own ----------------------------------------------------------------------------

// What a key gives: the room, the argument, then the box's portrait (-1: none), frame hold, pages and the
// controllers' scale.
struct OtherKey {
    const char* name;
    int32_t room;
    // An instance kind makes a live instance for the key, and value is then ignored.
    enum Kind { Int, InstanceOf66, InstanceOfChild } kind;
    int32_t value;
    int32_t portrait;
    bool frozen;
    // 0 means that the key brings no conversation: the box exists but has no lines.
    int32_t pages;
    double scale;
};

class OtherKeys : public AlternativeWorld, public testing::WithParamInterface<OtherKey> {};

TEST_P(OtherKeys, TakeWhatTheRoomGives)
{
    const OtherKey& c = GetParam();
    BuildAlternative(c.room, c.room == rm_91 ? rm_90 : -1);
    GMLObjectInstance* controller = Make(obj_level_controller);
    // An instance is passed as a value (a variable would hold its id).
    auto makeKey = [&]() -> GMLVarHandle {
        // Called once, after the room is built, so that just the instance this key needs is
        // created in it.
        switch (c.kind) {
        case OtherKey::Int: return GMLVarHandle(c.value);
        case OtherKey::InstanceOf66: return GMLVarHandle(Make(obj_npc_66));
        case OtherKey::InstanceOfChild: return GMLVarHandle(Make(kNpcChild));
        }
        // Reached by no listed kind; it gives the lambda a result on every path.
        return GMLVarHandle();
    };
    const GMLVarHandle key = makeKey();
    GMLObjectInstance* box = StartAlternative(key);
    ASSERT_NE(box, nullptr);
    if (c.portrait < 0)
        EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_portrait_sprite)));
    else
        EXPECT_TRUE(Slot(box, gml::kSlot_portrait_sprite) == SpriteConstant(c.portrait));
    EXPECT_EQ(Real(box, gml::kSlot_line_count), 0.0);
    EXPECT_EQ(Real(box, gml::kSlot_portrait_frame_speed), c.frozen ? 0.0 : 0.15);
    // Checked apart from the pages because the room can set it alone: key 1 in room 99 gives
    // portrait 695 and scale 1.5 but no pages.
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), c.scale);
    if (c.pages == 0) {
        EXPECT_EQ(Line(box, gml::kSlot_dialogue_lines, 0), "none");
        // Must stay unset and not become 0, since 0 as a last page index would mean one page.
        EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_dialogue_amount_73)));
    } else {
        EXPECT_EQ(Int(box, gml::kSlot_dialogue_amount_73), c.pages - 1);
    }
}

// In room 12 the integer 66 matches nothing, while an instance of obj_npc_66 or of its child gets
// the 6 pages and portrait 172 of case 1. A change that compared keys by bare number would break
// the first of these.
INSTANTIATE_TEST_SUITE_P(
    Keys, OtherKeys,
    testing::Values(OtherKey{"Room42KeyFiveHoldsTheFrameOnly", rm_42, OtherKey::Int, 5, -1, true, 0, 1},
                    OtherKey{"Room43KeyFiveHoldsTheFrameOnly", rm_43, OtherKey::Int, 5, -1, true, 0, 1},
                    OtherKey{"Room96KeyFiveHoldsTheFrameOnly", rm_96, OtherKey::Int, 5, -1, true, 0, 1},
                    OtherKey{"Room99KeyOneShowsThePortraitOnly", rm_99, OtherKey::Int, 1, 695, false, 0, 1.5},
                    OtherKey{"Room127KeyOneShowsThePortraitOnly", rm_127, OtherKey::Int, 1, 695, false, 0, 1.5},
                    OtherKey{"Room131KeyOne", rm_131, OtherKey::Int, 1, -1, false, 0, 1},
                    OtherKey{"Room131KeyThree", rm_131, OtherKey::Int, 3, -1, false, 0, 1},
                    OtherKey{"Room131KeyFive", rm_131, OtherKey::Int, 5, -1, false, 0, 1},
                    OtherKey{"Room131KeySix", rm_131, OtherKey::Int, 6, -1, false, 0, 1},
                    OtherKey{"Room12KeyZero", rm_12, OtherKey::Int, 0, -1, false, 0, 1},
                    OtherKey{"Room12TheObjectSixtySixAsAnInteger", rm_12, OtherKey::Int, 66, -1, false, 0, 1},
                    OtherKey{"Room91KeyZeroAsRoom90", rm_91, OtherKey::Int, 0, 558, false, 2, 1.5},
                    OtherKey{"Room91KeyOneAsRoom90", rm_91, OtherKey::Int, 1, 557, false, 2, 1.5},
                    OtherKey{"Room65AnyKey", rm_65, OtherKey::Int, 3, 1176, false, 2, 1.5},
                    OtherKey{"Room12AnInstanceOfSixtySix", rm_12, OtherKey::InstanceOf66, 0, 172, false, 6, 1},
                    OtherKey{"Room12AnInstanceOfItsChild", rm_12, OtherKey::InstanceOfChild, 0, 172, false, 6, 1}),
    [](const testing::TestParamInfo<OtherKey>& info) { return std::string(info.param.name); });

using AlternativeDialogue = AlternativeWorld;

// A start without a case after a conversation at 1.5 leaves the controllers at scale 1 and with the
// portrait of the conversation before; every start makes a box of its own.
TEST_F(AlternativeDialogue, AStartWithoutACaseLeavesScaleOne)
{
    BuildAlternative(rm_131);
    GMLObjectInstance* controller = Make(obj_level_controller);
    // Key 0 in room 131 is case 41 with scale 1.5; key 1, used next, has no case there.
    StartAlternative(GMLVarHandle(0));
    // Fatal, because the later check for 1 proves a reset only if the scale was really raised
    // before.
    ASSERT_EQ(Real(controller, gml::kSlot_image_xscale), 1.5);
    GMLObjectInstance* box = StartAlternative(GMLVarHandle(1));
    EXPECT_EQ(Int(controller, gml::kSlot_image_xscale), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_image_yscale), 1);
    EXPECT_TRUE(Slot(controller, gml::kSlot_portrait_sprite) == gml::spr_548);
    // The old portrait stays on the controller only; the new box does not inherit it.
    EXPECT_TRUE(Undefined(Slot(box, gml::kSlot_portrait_sprite)));
    EXPECT_EQ(InstancesOf(obj_dialogue_box).size(), 2u);
}

// The whole road with mask 19 chosen: the dialogue start hands over, the box shows the literal pages (the same in
// every language: the fixture's other language is not consulted) and closes after the last one.
TEST_F(AlternativeDialogue, TheDialogueStartHandsOverAndTheBoxClosesAfterTheLastPage)
{
    BuildAlternative(rm_78);
    // Both globals are set before the start, because this test goes through Start, the ordinary
    // dialogue start, and not through StartAlternative.
    gml::Global(gml::kGlobal_mask_number) = 19;
    gml::Global(gml::kGlobal_mask_chosen) = 1;
    Devices().mouse.inside = true;
    InputPass();
    GMLObjectInstance* box = Start(GMLVarHandle(1));
    ASSERT_NE(box, nullptr);
    // Key 1 in room 78 is case 36, hence index 35.
    const gml::AlternativeConversation& row = gml::AlternativeConversations()[35];
    ASSERT_EQ(row.pages, 3);
    std::vector<std::string> shown;
    for (int32_t press = 0; press < 3; ++press) {
        // Fatal, because the next line reads through the box pointer, which must not be used once
        // the box is gone.
        ASSERT_EQ(InstancesOf(obj_dialogue_box).size(), 1u) << "press " << press;
        // The line is read before the click that leaves it, so three presses collect pages 0, 1
        // and 2 and the third one closes the box.
        shown.push_back(Line(box, gml::kSlot_dialogue_lines, Int(box, gml::kSlot_line_index)));
        Frames(10);
        Devices().mouse.left = true;
        Frame();
        // Released after a single frame, so that the next round's click is a new press and not a
        // held button.
        Devices().mouse.left = false;
    }
    Frame();
    EXPECT_TRUE(InstancesOf(obj_dialogue_box).empty());
    std::vector<std::string> literal;
    for (int32_t i = 0; i < 3; ++i)
        literal.push_back(Narrow16(gml::AlternativePages()[size_t(row.firstPage + i)].first));
    // Comparing whole vectors checks the order of the pages as well as their text; only first
    // lines are collected here.
    EXPECT_EQ(shown, literal);
}

} // namespace alternativetest
