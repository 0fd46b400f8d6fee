/*
 * Checks how the resource constants are bound, shared and released, and how the reference tables
 * behind them are filled and emptied. A fixture replaces the data queries and host hooks with
 * fixed answers, so the tests know which indices exist without loading game data. The constants
 * and tables are globals, so a test has to leave them as it found them; the fixture's teardown
 * turns emptied handles back into undefined ones. The tests at the end work without the fixture:
 * one on the tables alone, the others in child processes, where a real process exit can be
 * observed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "game/tables/ProgramTableHooks.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceRefTables.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace {

using namespace gml;

// Fixture data tables: every object with a constant exists, and object 2 without one; sprites 2 and 880 exist
// (880's constant holds its own reference, 2 has no constant).
std::set<int32_t> g_missingObjects;

// The order of the checks matters: object 2 is answered first and so cannot be made missing, while
// an entry of g_missingObjects overrides the constant list. With {498} set, 498 is reported absent
// although its constant is listed.
bool FixtureObjectExists(int32_t index)
{
    if (index == 2)
        return true;
    if (g_missingObjects.count(index))
        return false;
    for (const ResourceConstant* c = ObjectConstants().begin; c != ObjectConstants().end; ++c) {
        if (c->index == index)
            return true;
    }
    return false;
}

const ObjectRecord* FixtureObjectRecord(int32_t index)
{
    // One empty record stands for every existing object, so the pointer tells present from absent
    // but not one object from another.
    static const ObjectRecord record{};
    return FixtureObjectExists(index) ? &record : nullptr;
}

void InstallFixtureTables()
{
    // This has to run before the assignments below; installed afterwards, it would put the data
    // manager's queries back over the fixture's answers.
    InstallProgramTableHooks(nullptr); // the data manager's queries are replaced below
    DataPresence().spriteExists = [](int32_t index) { return index == 2 || index == 880; };
    DataPresence().objectExists = &FixtureObjectExists;
    GMLHostHooks& hooks = HostHooks();
    hooks.getObjectRecord = &FixtureObjectRecord;
    hooks.getRoomInOrder = [](int32_t) { return 3; };
    hooks.getRenderScale = [] { return 1.0f; };
    hooks.getWindowWidth = [] { return 1280; };
    hooks.getWindowHeight = [] { return 720; };
    hooks.getInternalWidth = [] { return 1280; };
    hooks.getInternalHeight = [] { return 720; };
    hooks.getTriggerSwap = [] { return uint8_t(0); };
    hooks.clearStatisticMap = [] {};
}

const std::vector<ResourceConstantList>& AllLists()
{
    // Each entry is a begin/end pair over constants, so a loop over these lists reaches the
    // handles themselves. The unbound objects are included although BindAll leaves them undefined,
    // because the checks before binding and after release cover them too.
    static const std::vector<ResourceConstantList> lists = {
        FontConstants(),     UnboundObjectConstants(), ObjectConstants(),      RoomConstants(),
        SoundConstants(),    OwnSpriteConstants(),     SharedSpriteConstants()};
    return lists;
}

void BindAll()
{
    BindSpriteConstants();
    BindObjectConstants();
    BindRoomConstants();
    BindSoundConstants();
    BindFontConstants();
}

// Only objects, sprites and rooms take the flag. With true the tests expect null entries in their
// tables afterwards; with false an entry made earlier must survive.
void ReleaseAll(bool clearTables)
{
    ReleaseObjectConstants(clearTables);
    ReleaseSpriteConstants(clearTables);
    ReleaseRoomConstants(clearTables);
    ReleaseSoundConstants();
    ReleaseFontConstants();
}

// The fixture is itself the print callback, so whatever the binding reports ends up in messages,
// as a copy that outlives the caller's buffer.
class ResourceConstantsTest : public testing::Test, public Quelm::PTTYCallback {
public:
    std::vector<std::string> messages;
    void print(int32_t, const char* text) override { messages.emplace_back(text); }

protected:
    void SetUp() override
    {
        CreatePools();
        InstallFixtureTables();
        g_missingObjects.clear();
        // The earlier callback is kept and put back in TearDown, because this fixture object is
        // destroyed after each test and must not stay registered.
        m_previous = Quelm::setTTYCallback(this);
    }
    void TearDown() override
    {
        Quelm::setTTYCallback(m_previous);
        // Released constants are empty; make them undefined again, as before the entry point, for the next test.
        for (const ResourceConstantList& list : AllLists()) {
            for (const ResourceConstant* c = list.begin; c != list.end; ++c) {
                // Only handles without a body are rebuilt. Placement new runs no destructor on the
                // old value, so doing this to a handle that still holds one would lose its share.
                if (!c->handle->GetBody())
                    new (c->handle) GMLVarHandle(eGMLVarType_Undefined);
            }
        }
        HostHooks() = GMLHostHooks();
    }

private:
    Quelm::PTTYCallback* m_previous = nullptr;
};

TEST_F(ResourceConstantsTest, ListsHoldEveryConstantOnceInItsOrder)
{
    size_t total = 0;
    for (const ResourceConstantList& list : AllLists())
        total += size_t(list.end - list.begin);
    // The total is pinned so that a constant dropped or added by accident shows. Objects, own
    // sprites and shared sprites make 327 + 11 + 693 = 1031, which leaves 246 for fonts, unbound
    // objects, rooms and sounds.
    EXPECT_EQ(total, 1277u);
    EXPECT_EQ(ObjectConstants().end - ObjectConstants().begin, 327);
    EXPECT_EQ(ObjectConstants().begin->index, 498) << "object 498 comes first";
    EXPECT_EQ(OwnSpriteConstants().end - OwnSpriteConstants().begin, 11);
    EXPECT_EQ(OwnSpriteConstants().begin->handle, &spr_880);
    EXPECT_EQ(SharedSpriteConstants().end - SharedSpriteConstants().begin, 693);
    EXPECT_STREQ(UnboundObjectConstants().begin->name, "obj_unbound_1");
}

// After another fixture test this holds only because TearDown made the released handles undefined
// again. Conversions of an undefined constant must give null.
TEST_F(ResourceConstantsTest, UndefinedBeforeTheStart)
{
    for (const ResourceConstantList& list : AllLists()) {
        for (const ResourceConstant* c = list.begin; c != list.end; ++c)
            ASSERT_EQ(c->handle->GetType(), eGMLVarType_Undefined) << c->name;
    }
    EXPECT_EQ(spr_1.ToSprite(), nullptr);
    EXPECT_EQ(obj_player.ToObject(), nullptr);
    EXPECT_EQ(rm_1.ToRoom(), nullptr);
    EXPECT_EQ(snd_20.ToSound(), nullptr);
    EXPECT_EQ(fnt_3.ToFont(), nullptr);
}

TEST_F(ResourceConstantsTest, BindingFillsTheConstantsAndTheirTables)
{
    BindAll();

    ASSERT_EQ(spr_1.GetType(), eGMLVarType_Sprite);
    EXPECT_EQ(spr_1.ToSprite(), GetSpriteRef(1));
    EXPECT_EQ(spr_1.ToSprite()->GetRefCount(), 2) << "the table's count and the value's";
    GMLSpriteRef* own = spr_880.ToSprite();
    ASSERT_NE(own, nullptr);
    // The two kinds of sprite constant differ in ownership: spr_1 shares the table's record, hence
    // its count of 2, while spr_880 has a separate record that compares equal to the table's but
    // lies at another address.
    EXPECT_NE(own, GetSpriteRef(880));
    EXPECT_TRUE(*own == *GetSpriteRef(880));
    EXPECT_EQ(own->GetRefCount(), 1) << "only the value holds its own record";
    EXPECT_NE(g_spriteRefs[2], nullptr) << "a sprite of the table without a constant";
    EXPECT_EQ(g_spriteRefs[3], nullptr) << "no such sprite";

    // Walking every index catches both errors: an existing object left out of the table and an
    // entry made for an object that does not exist.
    for (int32_t i = 0; i < kObjectTypeCount; ++i)
        ASSERT_EQ(g_objects[i] != nullptr, FixtureObjectExists(i)) << "object " << i;
    EXPECT_EQ(obj_player.ToObject(), g_objects[0]);
    EXPECT_EQ(obj_set_piece_part_498.ToObject(), g_objects[498]);
    EXPECT_EQ(obj_unbound_1.GetType(), eGMLVarType_Undefined);
    EXPECT_EQ(obj_unbound_4.ToObject(), nullptr);

    EXPECT_EQ(rm_1.ToRoom(), GetRoomRef(1));
    // The array is read directly, since asking through GetRoomRef(2) would make the record this
    // line expects to be absent.
    EXPECT_EQ(g_roomRefs[2], nullptr) << "rooms without a constant wait for their first use";

    ASSERT_EQ(snd_20.GetType(), eGMLVarType_Sound);
    EXPECT_EQ(snd_20.ToSound()->GetIndex(), 20);
    EXPECT_EQ(snd_20.GetShareCount(), 1);
    {
        // The inner scope ends the variable's share before the release below, so the constant is
        // again the sole holder by then.
        GMLVarHandle variable;
        variable = snd_20;
        EXPECT_EQ(variable.ToSound(), snd_20.ToSound()) << "assigning shares the constant's record";
    }
    ASSERT_EQ(fnt_3.GetType(), eGMLVarType_Font);
    EXPECT_EQ(fnt_3.ToFont()->GetIndex(), 3);

    ReleaseAll(true);
    for (const ResourceConstantList& list : AllLists()) {
        for (const ResourceConstant* c = list.begin; c != list.end; ++c)
            ASSERT_EQ(c->handle->GetShareCount(), 0) << c->name << " is left empty";
    }
    for (int32_t i = 0; i < kObjectTypeCount; ++i)
        ASSERT_EQ(g_objects[i], nullptr);
    for (GMLSpriteRef* sprite : g_spriteRefs)
        ASSERT_EQ(sprite, nullptr);
    for (GMLResourceRef* roomRef : g_roomRefs)
        ASSERT_EQ(roomRef, nullptr);
}

TEST_F(ResourceConstantsTest, ObjectMissingFromTheTableStaysUndefinedAndIsNamed)
{
    // The set is filled after SetUp, which clears it, and before the binding, which asks for each
    // object. One absent object must cost one message and leave the others bound.
    g_missingObjects = {498};
    BindObjectConstants();
    EXPECT_EQ(obj_set_piece_part_498.GetType(), eGMLVarType_Undefined);
    EXPECT_EQ(g_objects[498], nullptr);
    EXPECT_EQ(obj_player.ToObject(), g_objects[0]);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("obj_set_piece_part_498"), std::string::npos) << messages[0];
    ReleaseObjectConstants(true);
}

TEST_F(ResourceConstantsTest, ReleaseBeforeTheStartLeavesTablesAlone)
{
    // This lookup makes the record before anything is bound. A release with false must not delete
    // it, so the test still owns it and has to delete it and null the slot; otherwise a later
    // lookup would return a dangling pointer.
    GMLResourceRef* asked = GetRoomRef(5);
    ReleaseAll(false);
    EXPECT_EQ(g_roomRefs[5], asked) << "a quit before the start leaves the tables as they are";
    EXPECT_EQ(spr_1.GetShareCount(), 0);
    delete asked;
    g_roomRefs[5] = nullptr;
}

TEST(ResourceRefTables, RecordsAreMadeOnceAndIndicesOutsideTheTablesGiveNone)
{
    GMLResourceRef* room = GetRoomRef(2);
    EXPECT_EQ(GetRoomRef(2), room);
    EXPECT_EQ(room->GetIndex(), 2);
    GMLSpriteRef* sprite = GetSpriteRef(7);
    EXPECT_EQ(sprite->GetRefCount(), 1);
    EXPECT_EQ(GetSpriteRef(7), sprite);
    EXPECT_EQ(sprite->GetRefCount(), 1) << "a lookup adds no count";
    // Bad indices are tried on both sides, with the extremes of the type, so a check of one bound
    // alone would not pass.
    for (int32_t index : {-1, 176, INT32_MIN, INT32_MAX})
        EXPECT_EQ(GetRoomRef(index), nullptr) << index;
    for (int32_t index : {-1, 1508, INT32_MIN, INT32_MAX})
        EXPECT_EQ(GetSpriteRef(index), nullptr) << index;
    // Room records are deleted directly, while sprite records are counted and given up with
    // Release. Either way the slot is nulled, because the table would otherwise hand out the dead
    // record.
    delete room;
    g_roomRefs[2] = nullptr;
    sprite->Release();
    g_spriteRefs[7] = nullptr;

    // A record made this way is not tied to the table: 1600 lies beyond the 1508 that GetSpriteRef
    // refuses, yet it gets a record, whose single count belongs to the caller.
    GMLSpriteRef* made = NewSpriteRef(1600);
    EXPECT_EQ(made->GetRefCount(), 1);
    made->Release();
    GMLResourceRef* font = NewFontRef(3);
    EXPECT_EQ(font->GetIndex(), 3);
    delete font;
    // No fixture ran for this test, so the pools are made here before the first pooled value.
    CreatePools();
    GMLVarHandle sound = MakeSoundConstant(20);
    EXPECT_EQ(sound.GetShareCount(), 1);
    ASSERT_EQ(sound.GetType(), eGMLVarType_Sound);
    EXPECT_EQ(sound.ToSound()->GetIndex(), 20);
    delete sound.ToSound();
}

// A handle that still shares a constant's value when the teardown runs; kept reachable on purpose.
GMLVarHandle* g_sharedAtTeardown = nullptr;

TEST(ResourceConstantsExit, TeardownThenProcessExitTouchesNoFreedPool)
{
    // The statement runs in a child process, so the parent's constants and pools stay untouched.
    // std::exit runs the static destructors, and a crash in one of them changes the exit status
    // and fails the test. The extra handle keeps obj_player's value shared across the teardown.
    EXPECT_EXIT(
        {
            InstallFixtureTables();
            StartSimulation();
            g_sharedAtTeardown = new GMLVarHandle(obj_player);
            StopSimulation();
            // The constant's own handle is empty now; its release at exit must not give a cell to a freed pool.
            std::exit(obj_player.GetShareCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ResourceConstantsExit, QuitBeforeTheStartReleasesCleanly)
{
    // StopSimulation runs here without StartSimulation before it, so nothing has been bound. It
    // must still leave the constants empty and let the static destructors finish with status 0.
    EXPECT_EXIT(
        {
            InstallFixtureTables();
            StopSimulation();
            std::exit(fnt_3.GetShareCount() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
