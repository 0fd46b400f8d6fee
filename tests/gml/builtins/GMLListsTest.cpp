/*
 * Runs the ds_list built-ins on lists built from expected values, then compares both the result
 * and the list left behind. Tables cover finding, deleting, clearing, sorting and shuffling, while
 * single tests cover null lists, shared elements and wide random draws. Shuffles run under a
 * GMLRandomScript that supplies the numbers, so the final order can be worked out by hand and the
 * draws counted. The fixtures build on GMLValueTest, so lists and elements have to be given back
 * by the end of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLRandomScript.h"
#include "tests/gml/builtins/GMLBuiltinsTestSupport.h"

namespace {

using namespace gml;
using namespace gmltest;

// A list value holding a list made by ds_list_create, filled from expected values.
GMLVarHandle MakeList(const std::vector<Expected>& elements)
{
    GMLVarHandle value;
    value.SetList(ds_list_create());
    for (const Expected& e : elements) {
        // An Expected keeps its number as a double, so the kind decides whether an int or a real
        // goes in; the sort rows depend on that difference. A kind without a case of its own goes
        // in as undefined.
        switch (e.kind) {
        case eGMLVarType_Int: ds_list_add(value.ToList(), GMLVarHandle(int32_t(e.number))); break;
        case eGMLVarType_Real: ds_list_add(value.ToList(), GMLVarHandle(e.number)); break;
        case eGMLVarType_String: ds_list_add(value.ToList(), GMLVarHandle(e.text)); break;
        default: ds_list_add(value.ToList(), GMLVarHandle()); break;
        }
    }
    return value;
}

void ExpectList(GMLList& list, const std::vector<Expected>& elements)
{
    // The size is checked first because the loop indexes elements by the list's own length. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(list.size(), elements.size());
    size_t i = 0;
    for (GMLVarHandle& element : list)
        ExpectValue(*element, elements[i++]);
}

// A built-in applied to a list: its result (an int, or the value it gives) and the list afterwards.
struct ListRow {
    const char* name;
    std::vector<Expected> before;
    // A std::function and not a plain pointer, since findAt, deleteAt and sortUp return lambdas
    // that capture their argument.
    std::function<GMLVarHandle(GMLList*)> call;
    Expected result;
    std::vector<Expected> after;
};
std::ostream& operator<<(std::ostream& out, const ListRow& row) { return out << row.name; }

class GMLListsTable : public GMLValueTest, public testing::WithParamInterface<ListRow> {};

TEST_P(GMLListsTable, GivesTheGameResult)
{
    const ListRow& row = GetParam();
    GMLVarHandle list = MakeList(row.before);
    GMLVarHandle result = row.call(list.ToList());
    ExpectValue(*result, row.result);
    ExpectList(*list.ToList(), row.after);
}

// Stands in for the result of built-ins that return nothing; their rows expect Undefined().
GMLVarHandle None() { return GMLVarHandle(); }
// The position is passed as a real, which is what lets a row ask for 1.7 and see it cut to index
// 1.
auto findAt(double position)
{
    return [position](GMLList* l) { return ds_list_find_value(l, GMLVarHandle(position)); };
}
auto deleteAt(int32_t position) { return [position](GMLList* l) { return GMLVarHandle(ds_list_delete(l, position)); }; }
auto sortUp(bool ascending) { return [ascending](GMLList* l) { ds_list_sort(l, ascending); return None(); }; }

const std::vector<Expected> k102030 = {Int(10), Int(20), Int(30)};

// Delete gives 0 when it removed something and the element count when the position is outside the
// list: position 5 of three elements gives 3. For an empty list that count is 0 as well, so the
// result alone does not tell the two apart, and the list afterwards is compared too.
INSTANTIATE_TEST_SUITE_P(Rows, GMLListsTable, testing::Values(
    ListRow{"find_truncates_1_7", k102030, findAt(1.7), Int(20), k102030},
    ListRow{"find_negative", k102030, findAt(-1), Undefined(), k102030},
    ListRow{"find_past_the_end", k102030, findAt(3), Undefined(), k102030},
    ListRow{"find_in_empty", {}, findAt(0), Undefined(), {}},
    ListRow{"delete_only_element", {Int(1)}, deleteAt(0), Int(0), {}},
    ListRow{"delete_middle", k102030, deleteAt(1), Int(0), {Int(10), Int(30)}},
    ListRow{"delete_past_end_gives_count", k102030, deleteAt(5), Int(3), k102030},
    ListRow{"delete_negative_gives_count", k102030, deleteAt(-1), Int(3), k102030},
    ListRow{"delete_in_empty", {}, deleteAt(0), Int(0), {}},
    ListRow{"size", k102030, [](GMLList* l) { return GMLVarHandle(ds_list_size(l)); }, Int(3), k102030},
    ListRow{"clear", k102030, [](GMLList* l) { ds_list_clear(l); return None(); }, Undefined(), {}},
    ListRow{"destroy_keeps_the_list", k102030, [](GMLList* l) { ds_list_destroy(l); return None(); }, Undefined(),
            k102030},
    ListRow{"sort_ascending", {Int(3), Int(1), Int(2)}, sortUp(true), Undefined(), {Int(1), Int(2), Int(3)}},
    ListRow{"sort_descending", {Int(3), Int(1), Int(2)}, sortUp(false), Undefined(), {Int(3), Int(2), Int(1)}},
    // An int 1 and a real 1.0 are equal keys: each keeps its place relative to the other.
    ListRow{"sort_stable_ascending", {Int(2), Int(1), Real(0.5), Real(1)}, sortUp(true), Undefined(),
            {Real(0.5), Int(1), Real(1), Int(2)}},
    ListRow{"sort_stable_ascending_other_order", {Real(1), Int(2), Int(1)}, sortUp(true), Undefined(),
            {Real(1), Int(1), Int(2)}},
    ListRow{"sort_stable_descending", {Int(1), Int(0), Real(1)}, sortUp(false), Undefined(),
            {Int(1), Real(1), Int(0)}},
    ListRow{"sort_mixed_reals", {Real(2.5), Int(2), Real(-1)}, sortUp(true), Undefined(),
            {Real(-1), Int(2), Real(2.5)}}
), [](const testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });

class GMLLists : public GMLValueTest {};

TEST_F(GMLLists, NullListDoesNothing)
{
    EXPECT_EQ(ds_list_size(nullptr), 0);
    EXPECT_EQ(ds_list_delete(nullptr, 0), 0);
    EXPECT_EQ(ds_list_find_value(nullptr, GMLVarHandle(0)).GetType(), eGMLVarType_Undefined);
    ds_list_clear(nullptr);
    ds_list_sort(nullptr, true);
    ds_list_add(nullptr, GMLVarHandle(1));
    // The script holds no numbers, as shuffling a null list has nothing to draw for.
    GMLRandomScript noDraws({});
    ds_list_shuffle(nullptr);
}

// Follows one value's share count through add, find, sort and delete. The test's own handle is one
// share and the list's element is the other, hence 2.
TEST_F(GMLLists, ElementsAreSharedNotCopied)
{
    GMLVarHandle list = MakeList({});
    GMLVarHandle value(u"kept");
    ds_list_add(list.ToList(), value);
    EXPECT_EQ(value.GetShareCount(), 2) << "the list holds a share of the value";
    GMLVarHandle found = ds_list_find_value(list.ToList(), GMLVarHandle(0));
    EXPECT_TRUE(found.SharesWith(value)) << "find_value gives a share, not a copy";
    // Without this release the count below would be 3, as found holds a share of its own.
    found.Release();
    // Sorting may move the element but must neither add nor drop a share.
    ds_list_sort(list.ToList(), true);
    EXPECT_EQ(value.GetShareCount(), 2);
    EXPECT_EQ(ds_list_delete(list.ToList(), 0), 0);
    EXPECT_EQ(value.GetShareCount(), 1) << "delete releases the list's share";
}

// A shuffle under a script: the order it leaves and the draws it takes.
struct ShuffleRow {
    const char* name;
    int32_t size;
    // The numbers are handed out in order, and the row must use up exactly this many.
    std::vector<int32_t> script;
    std::vector<int32_t> after; // the elements were 0 to size - 1; empty: not checked
};
std::ostream& operator<<(std::ostream& out, const ShuffleRow& row) { return out << row.name; }

class GMLListShuffle : public GMLValueTest, public testing::WithParamInterface<ShuffleRow> {};

TEST_P(GMLListShuffle, DrawsAndOrder)
{
    const ShuffleRow& row = GetParam();
    GMLVarHandle list = MakeList({});
    // The handle to element 0 is kept so its share count can be read after the shuffle: one share
    // here, one in the list. An exchange that copied or lost the element would change that.
    GMLVarHandle first(0);
    if (row.size > 0)
        ds_list_add(list.ToList(), first);
    for (int32_t i = 1; i < row.size; ++i)
        ds_list_add(list.ToList(), GMLVarHandle(i));
    // Made after the list is filled and just before the shuffle, so the draws it counts are the
    // shuffle's.
    GMLRandomScript script(row.script);
    ds_list_shuffle(list.ToList());
    EXPECT_EQ(script.GetDrawCount(), int32_t(row.script.size())) << "every scripted number is drawn";
    ASSERT_EQ(ds_list_size(list.ToList()), row.size);
    if (row.size > 0) {
        EXPECT_EQ(first.GetShareCount(), 2) << "the elements keep their shares";
    }
    if (!row.after.empty()) {
        std::vector<Expected> after;
        for (int32_t v : row.after)
            after.push_back(Int(v));
        ExpectList(*list.ToList(), after);
    }
}

// Step k runs from 1 to size - 1 and exchanges index k with the draw mod (k + 1). With two
// elements, 4 mod 2 = 0 exchanges them and 5 mod 2 = 1 leaves them. So 32768 elements take 32767
// draws, and 32769 take 32768 plus one extra. The long scripts use round brackets to mean that
// many ones; braces would make a list of two numbers.
INSTANTIATE_TEST_SUITE_P(Rows, GMLListShuffle, testing::Values(
    ShuffleRow{"empty_draws_nothing", 0, {}, {}},
    ShuffleRow{"one_draws_nothing", 1, {}, {0}},
    ShuffleRow{"two_swap_on_even", 2, {4}, {1, 0}},
    ShuffleRow{"two_stay_on_odd", 2, {5}, {0, 1}},
    // k = 1: 7 mod 2 = 1 (stays); k = 2: 9 mod 3 = 0 (index 2 and 0 exchange)
    ShuffleRow{"three", 3, {7, 9}, {2, 1, 0}},
    ShuffleRow{"32768_takes_n_minus_1", 32768, std::vector<int32_t>(32767, 1), {}},
    // The last step (k = 32768) needs more than 15 bits: a second draw widens it.
    ShuffleRow{"32769_widens_the_last", 32769, std::vector<int32_t>(32769, 1), {}}
), [](const testing::TestParamInfo<ShuffleRow>& info) { return std::string(info.param.name); });

// Checks the value built from the two draws, which the table above covers only by their count. One
// 15-bit draw ends at 32767, so index 32768 can only be picked through the widened number.
TEST_F(GMLLists, WidenedDrawReachesTheHighIndices)
{
    // Steps k = 1 to 32767 draw k: k mod (k + 1) = k, no exchange. The last step, k = 32768, draws twice and
    // takes r = (first << 15) + second.
    struct Case {
        int32_t first, second;
        int32_t last, fifth; // the elements at 32768 and at 5 afterwards
    } cases[] = {
        {0, 5, 5, 32768},     // r = 5: index 32768 and 5 exchange
        {1, 0, 32768, 5},     // r = 32768: the last stays where it is
        {1, 1, 0, 5},         // r = 32769, mod 32769 = 0: index 32768 and 0 exchange
    };
    for (const Case& c : cases) {
        GMLVarHandle list = MakeList({});
        for (int32_t i = 0; i < 32769; ++i)
            ds_list_add(list.ToList(), GMLVarHandle(i));
        std::vector<int32_t> script;
        // These 32767 numbers leave the list in its starting order, so any change seen afterwards
        // comes from the last step alone. With the two pushed below, the script holds 32769.
        for (int32_t k = 1; k <= 32767; ++k)
            script.push_back(k);
        script.push_back(c.first);
        script.push_back(c.second);
        GMLRandomScript scripted(script);
        ds_list_shuffle(list.ToList());
        EXPECT_EQ(scripted.GetDrawCount(), 32769);
        // Position 5 is read as well as the last one, to show that the exchange went both ways in
        // the first case and left 5 alone in the others. The two draws are printed to tell which
        // case failed.
        EXPECT_EQ(ds_list_find_value(list.ToList(), GMLVarHandle(32768)).ToInt(), c.last) << c.first << " " << c.second;
        EXPECT_EQ(ds_list_find_value(list.ToList(), GMLVarHandle(5)).ToInt(), c.fifth) << c.first << " " << c.second;
    }
}

} // namespace
