/*
 * Checks the scoring scripts against the row tables behind them. The first test needs no world and
 * pins the sizes and key ranges of the tables. Lookups with one argument run as parameterised
 * cases: each case pairs a function that makes the argument with a wrapper around the script, and
 * the shared test calls both in a built world, then compares type and value. Par score and level
 * number read a global instead of an argument, so their fixtures set that global before each call
 * and go through every row as well as values that have none.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"

namespace {

using flowtest::FixtureText;
using gml::GMLVarHandle;

// The counts the tables are stated with.
TEST(ScoringTableRows, HoldTheStatedCounts)
{
    EXPECT_EQ(gml::GradeScale().size(), 15u);
    // Row i must hold number i + 1. Grades thus run from 1 to 15 without a gap, and 0 is left over
    // to mean no grade.
    for (size_t i = 0; i < gml::GradeScale().size(); ++i)
        EXPECT_EQ(gml::GradeScale()[i].number, int32_t(i) + 1) << "grades by number";
    EXPECT_EQ(gml::ParScoreRows().size(), 16u);
    // 22 rows with 22 different levels, the least 1 and the greatest 22, leave no room for a gap
    // or a repeat.
    std::set<int32_t> levels;
    for (const gml::LevelRoomRow& row : gml::LevelRoomRows())
        levels.insert(row.level);
    EXPECT_EQ(gml::LevelRoomRows().size(), 22u);
    EXPECT_EQ(levels.size(), 22u) << "every level once";
    EXPECT_EQ(*levels.begin(), 1);
    EXPECT_EQ(*levels.rbegin(), 22);
    EXPECT_EQ(gml::ChapterMasks().size(), 20u);
    const std::set<int32_t> letters(gml::ChapterLetterIndices().begin(), gml::ChapterLetterIndices().end());
    EXPECT_EQ(gml::ChapterLetterIndices().size(), 16u);
    EXPECT_EQ(letters.size(), 16u) << "a permutation of 0 to 15";
    EXPECT_EQ(*letters.rbegin(), 15);
}

// Arguments and scripts as plain functions: no value is made before the world runs.
using Argument = GMLVarHandle (*)();
using Lookup = GMLVarHandle (*)(gml::GMLObjectInstance*, const GMLVarHandle&);

// Turns a number into a function without parameters, so that Int<15> fits the Argument type
// without a function written out for each number.
template <int32_t N>
GMLVarHandle Int() { return GMLVarHandle(N); }
// A fraction lies between two rows and must find neither, while the whole reals below must find
// the same row as the int of equal value.
GMLVarHandle Real2Point5() { return GMLVarHandle(2.5); }
GMLVarHandle Real10() { return GMLVarHandle(10.0); }
GMLVarHandle Real12() { return GMLVarHandle(12.0); }
GMLVarHandle Real14() { return GMLVarHandle(14.0); }
// A handle made without a value is undefined, which stands for a missing argument.
GMLVarHandle Undefined() { return GMLVarHandle(); }

// The kind decides which of the two results counts: number for an int, text for a string, neither
// for undefined. Argument and script are kept as function pointers and called only inside the
// test.
struct LookupCase {
    const char* name;
    Argument argument;
    Lookup script;
    gml::GMLVarType kind;
    int32_t number = 0; // an int result
    std::u16string text = {}; // a text result
};

LookupCase IntCase(const char* name, Argument argument, Lookup script, int32_t number)
{
    return {name, argument, script, gml::eGMLVarType_Int, number};
}
// The 0 only fills the place of the number, which is not compared for a text result.
LookupCase TextCase(const char* name, Argument argument, Lookup script, std::u16string text)
{
    return {name, argument, script, gml::eGMLVarType_String, 0, std::move(text)};
}
// Sets no expected value, since the type alone is the result.
LookupCase UndefinedCase(const char* name, Argument argument, Lookup script)
{
    return {name, argument, script, gml::eGMLVarType_Undefined};
}

// Gives each case its own name in the test list instead of an index.
std::string LookupName(const testing::TestParamInfo<LookupCase>& info) { return info.param.name; }

class ScoringLookup : public flowtest::FlowWorld, public testing::WithParamInterface<LookupCase> {};

// The type is asserted before the value, so a result of the wrong kind stops the test instead of
// being converted and compared. For an undefined result the check ends there.
TEST_P(ScoringLookup, GivesTheRowsValue)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
    const LookupCase& c = GetParam();
    // The argument is made here, after BuildWorld, and not when the case was registered.
    const GMLVarHandle result = c.script(self, c.argument());
    ASSERT_EQ(result.GetType(), c.kind);
    if (c.kind == gml::eGMLVarType_Int) {
        EXPECT_EQ(result.ToInt(), c.number);
    } else if (c.kind == gml::eGMLVarType_String) {
        EXPECT_TRUE(*result.ToString() == c.text);
    }
}

GMLVarHandle GradeAPlus() { return GMLVarHandle(u"A+"); }
// Differs from the A+ row only in case; the lookup gives 0 for it, so grade texts are compared
// exactly.
GMLVarHandle GradeLowerAPlus() { return GMLVarHandle(u"a+"); }
GMLVarHandle GradeFMinus() { return GMLVarHandle(u"F-"); }
GMLVarHandle GradeC() { return GMLVarHandle(u"C"); }
// Text that looks like a number. The mask and letter lookups do not turn it into 7 but answer with
// entry 0.
GMLVarHandle TextSeven() { return GMLVarHandle(u"7"); }

// The wrappers bring scripts with self, other and one argument into the common Lookup form; the
// same instance serves as self and other.
GMLVarHandle ToNumber(gml::GMLObjectInstance* self, const GMLVarHandle& a) { return gml::scr_grade_to_number(self, self, a); }
GMLVarHandle ToGrade(gml::GMLObjectInstance* self, const GMLVarHandle& a) { return gml::scr_number_to_grade(self, self, a); }
GMLVarHandle MaskName(gml::GMLObjectInstance* self, const GMLVarHandle& a) { return gml::scr_mask_name(self, self, a); }
GMLVarHandle ChapterMask(gml::GMLObjectInstance* self, const GMLVarHandle& a) { return gml::scr_chapter_mask(self, self, a); }
GMLVarHandle LetterIndex(gml::GMLObjectInstance* self, const GMLVarHandle& a)
{
    return gml::scr_chapter_letter_index(self, self, a);
}

// The two directions mark a miss differently: text to number gives 0, number to text gives an
// empty text. A real finds its row when it is whole, so 12.0 gives B+ and 2.5 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Grades, ScoringLookup,
    testing::Values(IntCase("FMinusIs1", GradeFMinus, ToNumber, 1), IntCase("CIs8", GradeC, ToNumber, 8),
                    IntCase("APlusIs15", GradeAPlus, ToNumber, 15),
                    IntCase("LowerCaseIs0", GradeLowerAPlus, ToNumber, 0),
                    IntCase("NumberIs0", Int<15>, ToNumber, 0), IntCase("UndefinedIs0", Undefined, ToNumber, 0),
                    TextCase("0IsEmpty", Int<0>, ToGrade, u""), TextCase("1IsFMinus", Int<1>, ToGrade, u"F-"),
                    TextCase("Real12IsBPlus", Real12, ToGrade, u"B+"),
                    TextCase("15IsAPlus", Int<15>, ToGrade, u"A+"), TextCase("16IsEmpty", Int<16>, ToGrade, u""),
                    TextCase("Real2Point5IsEmpty", Real2Point5, ToGrade, u""),
                    TextCase("UndefinedIsEmpty", Undefined, ToGrade, u"")),
    LookupName);

// Mask names 0 to 25 lie in one run of strings, 1217 + 25 = 1242, but mask 26 breaks it and uses
// 1883. Chapters without a mask give -1, and this shifts the later ones: chapter 11 has mask 12,
// chapter 13 has 13, and chapter 16, after the gap at 15, has 15. A mask number outside the names
// gives undefined, whereas an undefined chapter counts as chapter 0.
INSTANTIATE_TEST_SUITE_P(
    Masks, ScoringLookup,
    testing::Values(TextCase("Mask0", Int<0>, MaskName, FixtureText(1217)),
                    TextCase("Mask25", Int<25>, MaskName, FixtureText(1242)),
                    TextCase("Mask26IsNot1243", Int<26>, MaskName, FixtureText(1883)),
                    UndefinedCase("Mask27", Int<27>, MaskName),
                    UndefinedCase("Mask2Point5", Real2Point5, MaskName),
                    TextCase("TextIsMask0", TextSeven, MaskName, FixtureText(1217)),
                    IntCase("Chapter0", Int<0>, ChapterMask, 1), IntCase("Chapter11", Int<11>, ChapterMask, 12),
                    IntCase("Chapter12None", Int<12>, ChapterMask, -1),
                    IntCase("Chapter13", Int<13>, ChapterMask, 13), IntCase("Chapter14", Real14, ChapterMask, 14),
                    IntCase("Chapter15None", Int<15>, ChapterMask, -1),
                    IntCase("Chapter16", Int<16>, ChapterMask, 15), IntCase("Chapter17", Int<17>, ChapterMask, 16),
                    IntCase("Chapter19None", Int<19>, ChapterMask, -1),
                    IntCase("Chapter20None", Int<20>, ChapterMask, -1),
                    IntCase("UndefinedIsChapter0", Undefined, ChapterMask, 1)),
    LookupName);

// Only 0 to 15 have an entry; the neighbours on both sides, -1 and 16, give undefined and not the
// nearest entry. Text falls back to entry 0, which holds 13.
INSTANTIATE_TEST_SUITE_P(
    Letters, ScoringLookup,
    testing::Values(IntCase("Chapter0", Int<0>, LetterIndex, 13), IntCase("Chapter4", Int<4>, LetterIndex, 15),
                    IntCase("Chapter10", Real10, LetterIndex, 0), IntCase("Chapter15", Int<15>, LetterIndex, 11),
                    UndefinedCase("Chapter16", Int<16>, LetterIndex),
                    UndefinedCase("ChapterMinus1", Int<-1>, LetterIndex),
                    IntCase("TextIsChapter0", TextSeven, LetterIndex, 13)),
    LookupName);

class ParScore : public flowtest::FlowWorld {
protected:
    // The script takes the level's name from the global, so that has to be set before the call.
    // The type is checked here once for every caller, the default included.
    int32_t ParOf(const GMLVarHandle& name)
    {
        gml::Global(gml::kGlobal_level_name) = name;
        gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
        const GMLVarHandle par = gml::scr_level_par_score(self, self);
        EXPECT_EQ(par.GetType(), gml::eGMLVarType_Int);
        return par.ToInt();
    }
};

TEST_F(ParScore, EveryRowMatchesItsLevelNameAndOthersGetTheDefault)
{
    BuildWorld();
    for (const gml::ParScoreRow& row : gml::ParScoreRows())
        EXPECT_EQ(ParOf(GMLVarHandle(FixtureText(row.nameText))), row.par) << "string " << row.nameText;
    // These two strings have no row of their own, so they must get the default and not a
    // neighbour's par.
    EXPECT_EQ(ParOf(GMLVarHandle(FixtureText(1282))), 40000) << "1282 has no row";
    EXPECT_EQ(ParOf(GMLVarHandle(FixtureText(1285))), 40000) << "1285 has no row";
    EXPECT_EQ(ParOf(GMLVarHandle(u"NOWHERE")), 40000);
    EXPECT_EQ(ParOf(GMLVarHandle()), 40000) << "no name";
    // Lower-case t1280 becomes T1280, which has a row with 138000.
    EXPECT_EQ(ParOf(GMLVarHandle(u"t1280")), 138000) << "the name is upper-cased before the comparison";
    // The same digits as a number are not used as a string index, so the default applies.
    EXPECT_EQ(ParOf(GMLVarHandle(1280)), 40000) << "a number is no name";
}

class LevelNumber : public flowtest::FlowWorld {};

// The fallback equals a real answer, level 1, so a caller cannot tell an unknown room from the
// first level by the result.
TEST_F(LevelNumber, EveryLevelRoomGivesItsLevelAndAnyOtherRoomLevel1)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
    for (const gml::LevelRoomRow& row : gml::LevelRoomRows()) {
        gml::Global(gml::kGlobal_level_room) = *row.room;
        EXPECT_EQ(gml::scr_level_number(self, self).ToInt(), row.level);
    }
    // Entered so that gml::room, the last value in the list below, is a current room without a
    // row.
    Enter(flowtest::kRoomWithoutConstant);
    for (const GMLVarHandle* other : {&gml::rm_44, &gml::rm_158, &gml::rm_1, &gml::room}) {
        gml::Global(gml::kGlobal_level_room) = *other;
        const GMLVarHandle level = gml::scr_level_number(self, self);
        EXPECT_EQ(level.GetType(), gml::eGMLVarType_Int);
        EXPECT_EQ(level.ToInt(), 1) << "room " << other->ToInt();
    }
}

} // namespace
