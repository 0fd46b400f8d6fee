/*
 * Tests saving and loading of the whole game state: script globals, built-in globals, the current
 * room and the rooms kept behind it. The fixture builds a small headless world. A test changes
 * globals and instance variables, saves through game_save or State(), disturbs the world, then
 * loads through game_load plus a frame or straight through Read(). Results are judged by the
 * values that come back, by comparing State() byte for byte before and after, and by the pool and
 * surface counts, which reveal leaked cells. The last part damages a good state in one place per
 * case and expects a refusal that leaves the running game as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/rooms/GameStateFile.h"
#include "host/world/rooms/LoadedRoom.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tools/data/FieldBytes.h"

namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using gml::InstanceRecord;
using kit::FixtureWorld;

constexpr int32_t kGlobalA = 300;
constexpr int32_t kGlobalB = 301;
constexpr int32_t kGlobalC = 302;
constexpr int32_t kGlobalD = 303;
constexpr int32_t kSlotA = 200;
constexpr int32_t kSlotB = 201;
// Closes both the list of globals and the list of rooms. It stands where the next index would, so
// a reader meets it instead of an index.
constexpr uint32_t kEnd = 0xDEADBEEF;

// Room 12 (plain, first in the order) with an enemy, room 3 persistent with a wall, room 13 plain and empty.
// (Room 1 would drop the kept rooms when entered.)
FixtureWorld StateWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_kit_actor", 8, 8})
        .SolidMask(spr_1, 8, 8)
        .Object(obj_enemy_parent, -1, 0, spr_1)
        .Object(obj_enemy_28, obj_enemy_parent, 0, spr_1)
        .Object(obj_wall, -1, 0, spr_1, spr_1);
    // The ids given here are what the state records: 100001 appears again in the expected bytes of
    // the layout test.
    world.Room(rm_12, 320, 180, {{100001, obj_enemy_28, 16, 16, 0}});
    // The final true makes the room persistent, so leaving it keeps its wall, while rooms 12 and
    // 13 are dropped when left.
    world.Room(rm_3, 320, 180, {{100002, obj_wall, 64, 64, 0}}, true);
    world.Room(rm_13, 320, 180);
    return world;
}

// The bytes a test expects, field by field, with the value records a state holds.
struct StateBytes : FieldBytes<StateBytes> {
    using FieldBytes<StateBytes>::raw;
    // A raw declared here hides the base's overloads, hence the using line above. This one copies
    // the block into a vector and passes it to the base.
    StateBytes& raw(const uint8_t* data, int32_t size) { return raw(std::vector<uint8_t>(data, data + size)); }
    // An integer value takes 8 bytes: tag 1, then the number. Tags 2, 3 and 4 below mark a real, a
    // text and an array.
    StateBytes& intValue(int32_t v) { return i32(1).i32(v); }
    // A view array as the room leaves it: eight ints, the first as the test set it.
    StateBytes& viewArray(int32_t first) { return i32(4).i32(8).intValue(first).zeros(7); }
    StateBytes& zeros(int32_t ints)
    {
        for (int32_t i = 0; i < ints; ++i)
            intValue(0);
        return *this;
    }
    // A text is tag 3, the length in UTF-16 units, the units with the low byte first, then two
    // zero bytes. "abc" takes 4 + 4 + 6 + 2 = 16 bytes; an empty text stops after the length and
    // has no terminator, so it takes 8.
    StateBytes& text(const std::u16string& t)
    {
        i32(3).i32(int64_t(t.size()));
        if (t.empty())
            return *this;
        for (char16_t unit : t)
            u8(uint8_t(unit)).u8(uint8_t(unit >> 8));
        return u8(0).u8(0);
    }
};

// Overwrites four bytes in place, lowest byte first, and leaves the size alone, so the offsets
// behind it stay valid. 785 is 0x311 and is stored as 11 03 00 00 in hex. An offset past the end
// throws from at().
void Patch(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + size_t(i)) = uint8_t(value >> (8 * i));
}

// Where two byte strings part, with the bytes that follow in each ("" when equal).
std::string FirstDifference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected)
{
    // The scan stops at the first mismatch or at the end of the shorter string, so a string that
    // is a mere prefix of the other still counts as different, from the shorter one's length on.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    if (at == actual.size() && at == expected.size())
        return "";
    std::string text = "at byte " + std::to_string(at) + ", actual/expected:";
    // Shows up to 24 positions as decimal pairs; a dash stands for a string that has already
    // ended.
    for (size_t i = at; i < at + 24; ++i) {
        text += " " + (i < actual.size() ? std::to_string(actual[i]) : std::string("-"));
        text += "/" + (i < expected.size() ? std::to_string(expected[i]) : std::string("-"));
    }
    return text;
}

// An instance value (the kind the reader makes for every instance record); assignment would store the id.
void SetInstance(GMLVarHandle handle, GMLObjectInstance* instance) // a copy shares the body
{
    static_cast<gml::GMLVar&>(*handle).SetInstanceValue(instance);
}

// Copies with memcpy because the fields are not aligned: two single bytes precede the view-block
// length, which puts it at rooms + 14. The caller must leave four bytes from the offset on.
int32_t ReadInt(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Surfaces of the test: id -> size, made by the runtime's hook.
std::map<int32_t, std::pair<int32_t, int32_t>> g_surfaces;
// The remove hook only records ids here and leaves g_surfaces alone, so the size of that map
// counts the surfaces ever created in a test.
std::vector<int32_t> g_removedSurfaces;

class GameStateKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        // The events have to go before the first Frame() below, or the enemy's handlers would
        // already run in it. After that frame room 12 is current, and a test can use Enemy() at
        // once.
        Build(StateWorld());
        // The enemy objects stand in as plain actors here: without the enemy family's events.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_enemy_parent, kind);
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        // The twins 28 and 30 have events of their own.
        for (int32_t twin : {obj_enemy_28, obj_enemy_30}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(twin, kind);
            Without(twin, gml::eGMLEvent_Alarm, 0);
            Without(twin, gml::eGMLEvent_Other, 7);
        }
        Frame();
        g_surfaces.clear();
        g_removedSurfaces.clear();
        gml::GMLHostHooks& hooks = gml::HostHooks();
        hooks.createSurface = [](int32_t width, int32_t height) {
            // The first surface gets id 10, the next 11. Since no entry is erased during a test,
            // an id is not given twice.
            const int32_t id = int32_t(g_surfaces.size()) + 10;
            g_surfaces[id] = {width, height};
            return id;
        };
        hooks.getSurfaceWidth = [](int32_t id) { return g_surfaces.at(id).first; };
        hooks.getSurfaceHeight = [](int32_t id) { return g_surfaces.at(id).second; };
        hooks.queueRemoveSurface = [](int32_t id) { g_removedSurfaces.push_back(id); };
    }

    // Fetched from the table at each use, so callers get the present entry after a Reset or a
    // load.
    GMLVarHandle& Global(int32_t index) { return *gml::g_globalTable.Get(index); }
    // Looks the instance up again on each call, which matters after a load or a room change, when
    // an earlier record no longer stands for the enemy. With no enemy in the room, at(0) throws.
    InstanceRecord* Enemy() { return InstancesOf(obj_enemy_28).at(0); }
    // GotoRoom only asks for the change; the frame carries it out. A failed ASSERT leaves this
    // helper but not the test that called it.
    void Enter(int32_t room)
    {
        ASSERT_TRUE(World().Rooms().GotoRoom(uint32_t(room)));
        Frame();
    }
    // The whole state as the writer gives it now: what "unchanged" compares.
    std::vector<uint8_t> State()
    {
        // The stream has the full capacity, so the copy below is cut to the writer's position;
        // otherwise the unused tail would take part in comparisons.
        MemoryStream stream(GameStateFile::kStateCapacity);
        MemoryStreamWriter out(&stream);
        EXPECT_TRUE(GameStateFile(World().Rooms()).Write(out));
        return std::vector<uint8_t>(stream.GetData(), stream.GetData() + out.GetPosition());
    }
    // Gives the file's whole size, including any zero tail, and an empty vector when the file does
    // not exist.
    std::vector<uint8_t> File(const std::string& name)
    {
        VirtualFile* file = GetVirtualFileStore()->OpenForRead(name);
        if (!file)
            return {};
        return std::vector<uint8_t>(file->GetData(), file->GetData() + file->GetSize());
    }
    void PutFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        VirtualFile* file = GetVirtualFileStore()->Create(name);
        ASSERT_TRUE(file->Reserve(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), file->GetData());
        file->Advance(int32_t(bytes.size()));
    }
    // Hands bytes straight to the reader, without a file, a request or a frame, so a test sees the
    // reader's own verdict and the state right after it.
    bool Read(const std::vector<uint8_t>& bytes)
    {
        return GameStateFile(World().Rooms()).Read(bytes.data(), bytes.size());
    }
    // game_load only notes the request. The frame performs it, so the restored values can be
    // checked once this returns.
    void Load(const std::u16string& name)
    {
        gml::game_load(name);
        Frame();
    }
    // Searches the messages for a fragment, so a test need not know the rest of the line, such as
    // a byte position.
    bool Logged(const std::string& fragment) const
    {
        return std::any_of(Messages().begin(), Messages().end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    // Each pool's cells in use.
    std::vector<int32_t> Pools() const
    {
        return {gml::g_refCountPool->GetUsedCount(), gml::g_varBodyPool->GetUsedCount(),
                gml::g_varHandlePool->GetUsedCount(), gml::g_instancePool->GetUsedCount(),
                gml::g_instanceRecordPool->GetUsedCount()};
    }
    // Only the globals the test gives, and the fifteen built-ins at plain values.
    void PlainGlobals()
    {
        // Drops every script global first, so the globals section holds just what the test sets
        // afterwards.
        gml::g_globalTable.Reset();
        gml::room_width = 320;
        gml::room_height = 180;
        // The view arrays keep their eight entries; these set entry 0.
        gml::view_xview = 1;
        gml::view_yview = 2;
        gml::view_wview = 3.5;
        gml::view_hview = 4;
        gml::view_hport = 5;
        gml::view_wport = 6;
        gml::view_xport = 7;
        gml::view_yport = 8;
        // The built-in `room` is left out of this helper: it keeps the value the entered room gave
        // it, and the layout test expects it as tag 10 with index 12.
        gml::working_directory = u"";
        gml::room_persistent = 0;
        gml::restart_requested = 0;
        gml::end_requested = 0;
        gml::view_angle = 0; // an array of one entry once a view was set
    }
};

// ---- the layout ------------------------------------------------------------------------------------------------

TEST_F(GameStateKitTest, SaveWritesTheLayoutByteForByte)
{
    // Room 3 has to be entered and left again before the save, because a room becomes a kept room
    // only by being left.
    Enter(rm_3);
    Enter(rm_12); // room 3 kept with its wall
    LoadedRoom* kept = World().Rooms().GetKeptRoom(rm_3);
    ASSERT_NE(kept, nullptr);
    PlainGlobals();
    Global(kGlobalA) = 7;
    Global(kGlobalB) = u"abc";
    Global(kGlobalC) = u"";
    // The instance's own bytes come from its Serialise, so this test fixes where they stand in the
    // state and not what they contain.
    gml::GMLSaveWriter enemy;
    Enemy()->instance->Serialise(enemy);

    StateBytes expected;
    expected.i32(kGlobalA).intValue(7);
    expected.i32(kGlobalB).text(u"abc"); // 4 + 6 + 2 bytes after the tag
    expected.i32(kGlobalC).text(u"");    // the length alone
    expected.i32(kEnd);
    expected.intValue(320).intValue(180).viewArray(1).viewArray(2);
    // The first entry takes 12 bytes as a real and the seven zeros 8 each, so this array is 4
    // bytes longer than its neighbours.
    expected.i32(4).i32(8).i32(2).f64(3.5).zeros(7); // view_wview: a real first
    expected.viewArray(4).viewArray(5).viewArray(6).viewArray(7).viewArray(8);
    // These are working_directory, room, room_persistent, restart_requested and end_requested, the
    // last five of the fifteen built-ins.
    expected.text(u"").i32(10).i32(rm_12).intValue(0).intValue(0).intValue(0);
    expected.i32(rm_12); // the current room; then the rooms by index, the kept room 3 first
    // A room's entry starts with its index twice, two single bytes and the length of its view
    // block; the view records and then the instances follow.
    expected.i32(rm_3).i32(rm_3).u8(1).u8(0).i32(kept->GetViewState().GetSize());
    expected.raw(kept->GetViewState().GetData(), kept->GetViewState().GetSize());
    expected.raw(kept->GetInstanceState().GetData(), kept->GetInstanceState().GetSize());
    // One array takes 8 + 8 * 8 = 72 bytes and view_angle, with its single entry, 16, so the block
    // is 16 + 7 * 72 = 520 bytes long.
    expected.i32(rm_12).i32(rm_12).u8(0).u8(0).i32(16 + 7 * (8 + 8 * 8)); // the block's length, filled in after
    expected.i32(4).i32(1).intValue(0); // view_angle
    // By the values set in PlainGlobals the order is hport, hview, wport, xport, xview, yport,
    // yview. view_wview is not in the block, which is why no 3.5 appears here.
    expected.viewArray(5).viewArray(4).viewArray(6).viewArray(7).viewArray(1).viewArray(8).viewArray(2);
    // One instance: the count, then its object, its id, its room and two fields of -1, then the
    // instance's own bytes.
    expected.i32(1).i32(obj_enemy_28).i32(100001).i32(rm_12).i32(-1).i32(-1).raw(enemy.GetBytes());
    expected.i32(kEnd);

    gml::game_save(u"\\tempsave.sav");
    std::vector<uint8_t> first = File("tempsave.sav");
    ASSERT_EQ(first.size(), size_t(GameStateFile::kStateCapacity)) << "the checkpoint's first save keeps its block";
    // The first save leaves the file at full capacity, so the state is compared only after
    // checking that the rest is zero and cutting it off.
    EXPECT_TRUE(std::all_of(first.begin() + std::ptrdiff_t(expected.b.size()), first.end(),
                            [](uint8_t b) { return b == 0; }));
    first.resize(expected.b.size());
    EXPECT_EQ(FirstDifference(first, expected.b), "");
    gml::game_save(u"tempsave.sav");
    EXPECT_EQ(FirstDifference(File("tempsave.sav"), expected.b), "") << "saved again: truncated to the state";
    EXPECT_FALSE(GetVirtualFileStore()->GetFiles().at("tempsave.sav")->OwnsData()) << "the fixed block";
}

// ---- round trips ------------------------------------------------------------------------------------------------

TEST_F(GameStateKitTest, GlobalsComeBackAndUndefinedOnesStayUndefined)
{
    Global(kGlobalA) = 7;
    Global(kGlobalB) = u"abc";
    Global(kGlobalC).Index(2) = 4.5;
    gml::game_save(u"tempsave.sav");
    // Each global changes its value, and one its type as well, so a load that skipped any of them
    // would be noticed.
    Global(kGlobalA) = 8;
    Global(kGlobalB) = 1;
    Global(kGlobalD) = u"set after the save";
    gml::room_width = 999;
    Load(u"tempsave.sav");
    EXPECT_EQ(Global(kGlobalA).ToInt(), 7);
    EXPECT_EQ(*Global(kGlobalB).ToString(), u"abc");
    EXPECT_EQ(Global(kGlobalC).Index(2).ToReal(), 4.5);
    EXPECT_EQ(Global(kGlobalD).GetType(), gml::eGMLVarType_Undefined) << "absent from the file";
    EXPECT_EQ(gml::room_width.ToInt(), 320);
    EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined) << "the request is consumed";
}

TEST_F(GameStateKitTest, InstancesOfTheCurrentAndKeptRoomsComeBack)
{
    Enter(rm_3);
    InstanceRecord* wall = InstancesOf(obj_wall).at(0);
    Var(wall, kSlotA) = 11;
    Enter(rm_12);
    Var(Enemy(), kSlotA) = 22;
    Enemy()->instance->SetX(40.0);
    // Taken at the moment of the save. It is compared after the load but before room 3 is entered
    // again, since a room change alters the state.
    const std::vector<uint8_t> saved = State();
    gml::game_save(u"tempsave.sav");

    Create(obj_wall, 5, 5);
    Var(Enemy(), kSlotA) = 23;
    // Leaving room 12 drops its instances because it is not persistent, so what the load brings
    // back can come only from the file.
    Enter(rm_13);
    Load(u"tempsave.sav");
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_12);
    ASSERT_EQ(InstancesOf(obj_enemy_28).size(), 1u);
    EXPECT_TRUE(InstancesOf(obj_wall).empty()) << "the wall made after the save is gone";
    EXPECT_EQ(Var(Enemy(), kSlotA).ToInt(), 22);
    EXPECT_EQ(Enemy()->x, 40.0);
    EXPECT_EQ(State(), saved);
    Enter(rm_3);
    ASSERT_EQ(InstancesOf(obj_wall).size(), 1u);
    EXPECT_EQ(Var(InstancesOf(obj_wall).at(0), kSlotA).ToInt(), 11) << "the kept room as it was left";
}

TEST_F(GameStateKitTest, InstanceValuesPointAtTheRestoredInstances)
{
    InstanceRecord* other = Create(obj_wall, 8, 8);
    // Copied before the load, which replaces the instance behind `other`. After it, the test finds
    // both instances anew and does not touch the old records.
    const int32_t otherId = other->id;
    // The references cross: enemy to wall, wall to enemy, enemy to itself, and two globals, one of
    // them inside an array. Whichever instance is restored first, some value names one that does
    // not exist yet.
    SetInstance(Var(Enemy(), kSlotA), other->instance);
    SetInstance(Var(Enemy(), kSlotB), Enemy()->instance);
    SetInstance(Var(other, kSlotA), Enemy()->instance);
    SetInstance(Global(kGlobalA), other->instance);
    Global(kGlobalB).Index(1) = 0;
    SetInstance(Global(kGlobalB).Index(1), Enemy()->instance);
    gml::game_save(u"tempsave.sav");
    const std::vector<int32_t> pools = Pools();

    Load(u"tempsave.sav");
    ASSERT_EQ(InstancesOf(obj_wall).size(), 1u);
    GMLObjectInstance* restoredOther = InstancesOf(obj_wall).at(0)->instance;
    GMLObjectInstance* restoredEnemy = Enemy()->instance;
    EXPECT_EQ(restoredOther->GetId(), otherId);
    EXPECT_EQ(Var(Enemy(), kSlotA).ToInstance(), restoredOther);
    EXPECT_EQ(Var(Enemy(), kSlotB).GetType(), gml::eGMLVarType_Undefined) << "a value of its own instance";
    EXPECT_EQ(Var(InstancesOf(obj_wall).at(0), kSlotA).ToInstance(), restoredEnemy);
    EXPECT_EQ(Global(kGlobalA).ToInstance(), restoredOther);
    EXPECT_EQ(Global(kGlobalB).Index(1).ToInstance(), restoredEnemy);
    EXPECT_EQ(Pools(), pools) << "no copy of an instance outlives the load";
}

TEST_F(GameStateKitTest, TenCyclesLeaveThePoolsWhereOneLeavesThem)
{
    InstanceRecord* other = Create(obj_wall, 8, 8);
    SetInstance(Var(Enemy(), kSlotA), other->instance);
    SetInstance(Global(kGlobalA), other->instance);
    Global(kGlobalB).Index(3) = u"text";
    auto cycle = [&] {
        gml::game_save(u"tempsave.sav");
        Load(u"tempsave.sav");
    };
    // One cycle runs before the counts are taken, so a difference between the hand-made world and
    // a loaded one does not matter. From there on, one cell lost per cycle would show as ten.
    cycle();
    const std::vector<int32_t> pools = Pools();
    for (int i = 0; i < 10; ++i)
        cycle();
    EXPECT_EQ(Pools(), pools);
}

TEST_F(GameStateKitTest, SurfaceValuesComeBackEmptyAtTheirSize)
{
    // Surfaces are not assigned by value: the globals take the references themselves.
    Global(kGlobalA)->SetSurface(new gml::GMLResourceRef(gml::HostCreateSurface(64, 32)));
    Global(kGlobalB)->SetSurface(new gml::GMLResourceRef(-1));
    gml::game_save(u"tempsave.sav");
    // Counted after the save, so the one extra surface expected below comes from the load. The
    // saved surface has id 10 and the new one 11.
    const size_t made = g_surfaces.size();
    Load(u"tempsave.sav");
    ASSERT_EQ(g_surfaces.size(), made + 1) << "one new surface; the check before the read makes none";
    EXPECT_EQ(g_removedSurfaces, std::vector<int32_t>{10}) << "the value replaced frees its surface";
    const int32_t id = Global(kGlobalA).ToSurface()->GetIndex();
    EXPECT_EQ(g_surfaces.at(id), std::make_pair(64, 32));
    EXPECT_EQ(Global(kGlobalB).ToSurface()->GetIndex(), -1);
}

TEST_F(GameStateKitTest, OneLeadingBackslashIsDropped)
{
    Global(kGlobalA) = 1;
    gml::game_save(u"\\tempsave.sav");
    Global(kGlobalA) = 2;
    // The literal holds two backslashes and one is dropped, so value 2 goes to a second file named
    // with a single leading backslash and tempsave.sav keeps value 1.
    gml::game_save(u"\\\\tempsave.sav");
    EXPECT_TRUE(GetVirtualFileStore()->Exists("tempsave.sav"));
    ASSERT_TRUE(GetVirtualFileStore()->Exists("\\tempsave.sav")) << "two backslashes keep one";
    EXPECT_TRUE(GetVirtualFileStore()->GetFiles().at("\\tempsave.sav")->OwnsData()) << "not the checkpoint";
    Global(kGlobalA) = 3;
    Load(u"tempsave.sav");
    EXPECT_EQ(Global(kGlobalA).ToInt(), 1);
    Load(u"\\\\tempsave.sav");
    EXPECT_EQ(Global(kGlobalA).ToInt(), 2);
    Load(u"\\tempsave.sav");
    EXPECT_EQ(Global(kGlobalA).ToInt(), 1);
}

TEST_F(GameStateKitTest, RequestsThatLoadNothingChangeNothing)
{
    Global(kGlobalA) = 5;
    const std::vector<uint8_t> before = State();
    Load(u"tempsave.sav");
    EXPECT_EQ(State(), before) << "no checkpoint was ever saved";
    EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined);

    gml::game_save(u"");
    // No frame follows, so the undefined request below shows that an empty name is refused at the
    // call itself.
    gml::game_load(u"");
    EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined);
    EXPECT_TRUE(GetVirtualFileStore()->GetFiles().empty());
    EXPECT_TRUE(Logged("1 game_save: the file name is empty"));
    EXPECT_TRUE(Logged("1 game_load: the file name is empty"));
}

TEST_F(GameStateKitTest, TheLaterOfTwoRequestsInAFrameWins)
{
    Global(kGlobalA) = 1;
    gml::game_save(u"a.sav");
    Global(kGlobalA) = 2;
    gml::game_save(u"b.sav");
    Global(kGlobalA) = 3;
    // The two files hold 1 and 2 while the live value is 3, so the result tells which file was
    // loaded, or that none was.
    gml::game_load(u"a.sav");
    gml::game_load(u"b.sav");
    Frame();
    EXPECT_EQ(Global(kGlobalA).ToInt(), 2);
}

TEST_F(GameStateKitTest, ALoadRequestedInAStepRunsAfterTheStepOfThatFrame)
{
    Global(kGlobalA) = 1;
    gml::game_save(u"tempsave.sav");
    std::vector<int32_t> seen;
    On(obj_enemy_28, gml::eGMLEvent_Step, 0, [&](GMLObjectInstance*, GMLObjectInstance*) {
        seen.push_back(Global(kGlobalA).ToInt());
        // Written before the request: the 9 would still be there after the frame if the load
        // waited for the next one. The single entry in `seen` shows that the step ran once.
        Global(kGlobalA) = 9;
        gml::game_load(u"tempsave.sav");
    });
    Frame();
    EXPECT_EQ(seen, std::vector<int32_t>{1});
    EXPECT_EQ(Global(kGlobalA).ToInt(), 1) << "loaded in the same frame";
}

// ---- what a load refuses ---------------------------------------------------------------------------------------

TEST_F(GameStateKitTest, AStateTooLargeForItsBufferKeepsThePreviousCheckpoint)
{
    Global(kGlobalA) = 1;
    gml::game_save(u"tempsave.sav");
    // Saved twice because the first save leaves a file of full capacity; the second cuts it to the
    // state's own length, and that shorter file is what must survive.
    gml::game_save(u"tempsave.sav");
    const std::vector<uint8_t> previous = File("tempsave.sav");
    // Half the capacity in units is the full capacity in bytes, since a unit takes two. With the
    // tag, the length and the other sections the state cannot fit.
    Global(kGlobalB) = std::u16string(GameStateFile::kStateCapacity / 2, u'x');
    gml::game_save(u"tempsave.sav");
    EXPECT_EQ(File("tempsave.sav"), previous);
    EXPECT_TRUE(Logged("does not fit"));
}

TEST_F(GameStateKitTest, ACheckpointOfAPlainRoomIsNotKeptWhenLeft)
{
    gml::game_save(u"tempsave.sav");
    Var(Enemy(), kSlotA) = 5;
    Load(u"tempsave.sav");
    EXPECT_EQ(gml::room_persistent.ToInt(), 0) << "the room's own flag, not the one the load enters it with";
    // Set after the load, so it would still be there on return if room 12 had been kept. An
    // undefined value proves that the instance was made again.
    Var(Enemy(), kSlotA) = 6;
    Enter(rm_13);
    EXPECT_EQ(World().Rooms().GetKeptRoom(rm_12), nullptr);
    Enter(rm_12);
    ASSERT_EQ(InstancesOf(obj_enemy_28).size(), 1u);
    EXPECT_EQ(Var(Enemy(), kSlotA).GetType(), gml::eGMLVarType_Undefined) << "made afresh from the room";
}

TEST_F(GameStateKitTest, AStateSavedWithoutACurrentRoomLoadsWithNone)
{
    // The writer's state before the first room is entered: the globals, then no current room and no kept room.
    Global(kGlobalA) = 7;
    std::vector<uint8_t> bytes = State();
    // The rooms section is written once more by itself to learn its length. It is the last
    // section, so cutting that many bytes off the end leaves the globals and built-ins, and a
    // section without rooms takes its place.
    MemoryStream rooms(GameStateFile::kStateCapacity);
    MemoryStreamWriter out(&rooms);
    ASSERT_TRUE(World().Rooms().SaveState(out));
    bytes.resize(bytes.size() - size_t(out.GetPosition()));
    const StateBytes noRoom = StateBytes().i32(-1).i32(kEnd);
    bytes.insert(bytes.end(), noRoom.b.begin(), noRoom.b.end());
    Global(kGlobalA) = 8;

    ASSERT_TRUE(Read(bytes));

    EXPECT_EQ(Global(kGlobalA).ToInt(), 7);
    EXPECT_EQ(World().Rooms().GetCurrentRoom(), nullptr);
    EXPECT_TRUE(InstancesOf(obj_enemy_28).empty());
    // Compared before the frame, because the next frame enters a room and the state then has one
    // again.
    EXPECT_EQ(State(), bytes) << "saved again as it was read";
    Frame();
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_12) << "the room the restored `room` global names";
    EXPECT_EQ(InstancesOf(obj_enemy_28).size(), 1u);
}

// One way to spoil a good state. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores. The section text is matched against the log.
struct Damage {
    std::string name;
    // The section the message names.
    std::string section;
    // Changes a good state; offsets: [0] the globals, s2 the built-ins, rooms the rooms state, n the current
    // room's view-block length.
    std::function<void(std::vector<uint8_t>& bytes, size_t s2, size_t rooms, size_t n)> change;
};

class DamagedStateTest : public GameStateKitTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStateTest, IsRefusedWithTheStateUnchanged)
{
    Enter(rm_3);
    Enter(rm_12);
    gml::g_globalTable.Reset();
    // Index, tag and number take 12 bytes and the end marker 4, so the built-ins start at byte 16.
    // The damage cases rely on these places: index at 0, tag at 4, marker at 12.
    Global(kGlobalA) = 7; // the globals: 16 bytes
    gml::view_angle = 0;
    std::vector<uint8_t> bytes = State();
    const size_t s2 = 16;
    gml::GMLSaveWriter builtins;
    // The same fifteen values in the same order as in the state, serialised only to measure them.
    // A built-in added to the state must be added here too, or `rooms` points to the wrong byte.
    for (GMLVarHandle* h : {&gml::room_width, &gml::room_height, &gml::view_xview, &gml::view_yview,
                            &gml::view_wview, &gml::view_hview, &gml::view_hport, &gml::view_wport,
                            &gml::view_xport, &gml::view_yport, &gml::working_directory, &gml::room,
                            &gml::room_persistent, &gml::restart_requested, &gml::end_requested})
        (*h)->Serialise(builtins);
    const size_t rooms = s2 + builtins.GetBytes().size();
    // Guards the computed offset: the rooms section opens with the current room's index.
    ASSERT_EQ(ReadInt(bytes, rooms), rm_12);
    // Taken from the first room entry, which begins at rooms + 4: two indices of 4 bytes and two
    // single bytes come before the length, and the view block starts at rooms + 18. Rooms are
    // written by index, so the entry is that of the kept room 3.
    const size_t n = size_t(ReadInt(bytes, rooms + 14));

    // The live game now differs from the saved bytes, 8 against 7 and one wall more, so a load
    // that applied even a part before failing would change State().
    Global(kGlobalA) = 8;
    Create(obj_wall, 3, 3);
    const std::vector<uint8_t> before = State();
    const std::vector<int32_t> pools = Pools();
    const size_t surfaces = g_surfaces.size();
    GetParam().change(bytes, s2, rooms, n);
    EXPECT_FALSE(Read(bytes));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Pools(), pools);
    EXPECT_EQ(g_surfaces.size(), surfaces);
    EXPECT_TRUE(Logged("The game state file is damaged in " + GetParam().section + " at byte"));
}

// The check reads the globals before it meets the bad index: the body it read for an instance value goes back.
TEST_F(GameStateKitTest, AGlobalIndexRefusedAfterAnInstanceValueGivesTheBodyBack)
{
    Enter(rm_12);
    gml::g_globalTable.Reset();
    SetInstance(Global(kGlobalA), Enemy()->instance);
    std::vector<uint8_t> bytes = State();
    gml::GMLSaveWriter globals;
    gml::g_globalTable.Serialise(globals);
    // The globals section ends with the marker, so its last four bytes are where a further index
    // would stand. Writing 785 there makes the reader fail only after it has read the instance
    // value.
    const size_t end = globals.GetBytes().size() - 4;
    ASSERT_EQ(uint32_t(ReadInt(bytes, end)), kEnd);
    Patch(bytes, end, 785);

    const std::vector<uint8_t> before = State();
    const std::vector<int32_t> pools = Pools();
    EXPECT_FALSE(Read(bytes));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Pools(), pools);
    EXPECT_TRUE(Logged("The game state file is damaged in its globals at byte " + std::to_string(end)));
}

// Global 300 holding arrays of one entry, each inside the other, with a bare tag 0 in the
// innermost. A depth of 2 gives 4 + 2 * 8 + 4 + 4 = 28 bytes.
std::vector<uint8_t> Nested(int32_t depth)
{
    StateBytes b;
    b.i32(kGlobalA);
    for (int32_t i = 0; i < depth; ++i)
        b.i32(4).i32(1);
    return b.i32(0).i32(kEnd).b;
}

// Each case spoils one thing and leaves the rest readable, so the section named in the log is the
// one that was damaged. In the first room entry the instance count stands at rooms + 18 + n and
// the first instance's object at rooms + 22 + n. The instance's own bytes begin at rooms + 42 + n,
// after five fields of 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStateTest,
    testing::Values(
        Damage{"Empty", "its globals", [](auto& b, size_t, size_t, size_t) { b.clear(); }},
        Damage{"CutInGlobals", "its globals", [](auto& b, size_t, size_t, size_t) { b.resize(10); }},
        Damage{"GlobalIndex785", "its globals", [](auto& b, size_t, size_t, size_t) { Patch(b, 0, 785); }},
        Damage{"GlobalsWithoutEndMarker", "its globals",
               [](auto& b, size_t, size_t, size_t) { Patch(b, 12, 0x12345678); }},
        Damage{"Tag22InGlobals", "its globals", [](auto& b, size_t, size_t, size_t) { Patch(b, 4, 22); }},
        Damage{"TagFlippedInGlobals", "its globals", [](auto& b, size_t, size_t, size_t) { Patch(b, 4, 0x80000001); }},
        Damage{"NestedTooDeeply", "its globals",
               [](auto& b, size_t, size_t, size_t) {
                   std::vector<uint8_t> nested = Nested(200000);
                   // Inserted without the nested list's own end marker, so the good globals follow
                   // as part of the same list and the depth is the only thing wrong.
                   b.insert(b.begin(), nested.begin(), nested.end() - 4); // before the good globals
               }},
        Damage{"CutInBuiltins", "its built-in globals", [](auto& b, size_t s2, size_t, size_t) { b.resize(s2 + 10); }},
        Damage{"Tag22InBuiltins", "its built-in globals", [](auto& b, size_t s2, size_t, size_t) { Patch(b, s2, 22); }},
        Damage{"CutInRooms", "its rooms", [](auto& b, size_t, size_t rooms, size_t) { b.resize(rooms + 20); }},
        Damage{"RoomsWithoutEndMarker", "its rooms", [](auto& b, size_t, size_t, size_t) { b.resize(b.size() - 4); }},
        Damage{"Room176", "its rooms", [](auto& b, size_t, size_t rooms, size_t) {
                   // The entry carries the room's index twice, and both copies are changed so that
                   // they still agree; the index itself is then the reason for the refusal.
                   Patch(b, rooms + 4, 176);
                   Patch(b, rooms + 8, 176);
               }},
        Damage{"ViewBlockLongerThanItsRecords", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t n) { Patch(b, rooms + 14, uint32_t(n + 4)); }},
        Damage{"ViewBlockShorterThanItsRecords", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t n) { Patch(b, rooms + 14, uint32_t(n - 4)); }},
        Damage{"ViewBlockPastTheRoomsViewData", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t) {
                   // The eight records whole, the first a text of 600 units: 1,206 bytes more than 1,024 allow.
                   StateBytes angle;
                   angle.text(std::u16string(600, u'v'));
                   b.erase(b.begin() + std::ptrdiff_t(rooms + 18), b.begin() + std::ptrdiff_t(rooms + 26));
                   b.insert(b.begin() + std::ptrdiff_t(rooms + 18), angle.b.begin(), angle.b.end());
                   // The new text takes 4 + 4 + 1200 + 2 = 1210 bytes and replaces 8, so the
                   // stored length grows by 1202 and still matches the bytes that follow.
                   Patch(b, rooms + 14, uint32_t(ReadInt(b, rooms + 14) - 8 + int32_t(angle.b.size())));
               }},
        Damage{"InstanceCountLargerThanTheFile", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t n) { Patch(b, rooms + 18 + n, 100000); }},
        Damage{"InstanceObject876", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t n) { Patch(b, rooms + 22 + n, 876); }},
        Damage{"InstanceSlot573", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t n) { Patch(b, rooms + 50 + n, 573); }},
        Damage{"CurrentRoomWithoutEntry", "its rooms",
               [](auto& b, size_t, size_t rooms, size_t) { Patch(b, rooms, rm_13); }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

} // namespace
