/*
 * Saves the state of the rooms to bytes, loads it back and compares the current room, the kept
 * rooms, their instances and the views. The bytes are the index of the current room, an entry for
 * the current room and for each kept one, and an end marker. The later tests take such a state
 * apart into its entries, damage one piece, join them again and check that a refused state leaves
 * rooms, instances and pools as they were.
 */
#include <cstring>
#include <functional>

#include "tests/host/world/RoomTestSupport.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"

using namespace worldtest;

namespace {

// Writes the lowest byte first, the order the state uses: 176 becomes B0 00 00 00 and -1 becomes
// four bytes of FF.
std::vector<uint8_t> Int(int32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(uint32_t(value) >> 24)};
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Overwrites four bytes in place, so the length and all later offsets stay the same. The caller
// must make sure that at + 4 is within the bytes.
void Patch(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    const std::vector<uint8_t> word = Int(value);
    std::copy(word.begin(), word.end(), bytes.begin() + ptrdiff_t(at));
}

int32_t ReadInt(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    // Copied with memcpy because the offset need not be a multiple of four: the view-state length
    // is at 10. It takes the machine's own byte order, so it matches Int on a little-endian
    // machine.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

const std::vector<uint8_t> kEndMarker = {0xEF, 0xBE, 0xAD, 0xDE};

// Turns the rooms state into plain byte vectors that a test can compare, cut, patch and join.
class RoomStateTest : public TwoRoomTest {
protected:
    // Rooms 20 to 29 besides A, B and 9: enough rooms to fill every slot.
    static std::vector<RoomSource> SpareRooms()
    {
        std::vector<RoomSource> rooms;
        for (int32_t index = 20; index < 30; ++index)
            rooms.push_back(Room(index, true));
        return rooms;
    }

    std::vector<uint8_t> Save()
    {
        MemoryStream stream(1 << 20);
        MemoryStreamWriter out(&stream);
        EXPECT_TRUE(Rooms().SaveState(out));
        // Copies only up to the write position, since the stream's 1 MiB buffer is far larger than
        // the state.
        return std::vector<uint8_t>(stream.GetData(), stream.GetData() + out.GetPosition());
    }

    bool Load(std::vector<uint8_t> bytes, int32_t* consumed = nullptr)
    {
        MemoryStream stream(bytes.data(), int32_t(bytes.size()), false);
        MemoryStreamReader in(&stream);
        const bool loaded = Rooms().LoadState(in);
        EXPECT_EQ(loaded, !in.Failed()) << "a refused state marks the reader failed";
        // Filled in whether or not the state was accepted.
        if (consumed)
            *consumed = stream.GetPosition();
        return loaded;
    }

    // One room's entry of the rooms state: its index, then LoadedRoom::Serialise.
    std::vector<uint8_t> Entry(LoadedRoom* room)
    {
        MemoryStream stream(1 << 20);
        MemoryStreamWriter out(&stream);
        out.WriteInt32(room->GetRoomIndex());
        // The flag says whether this is the current room, whose instances are live in the manager;
        // a kept room has its instances as bytes already.
        EXPECT_TRUE(room->Serialise(out, room == Rooms().GetCurrentRoom(), Manager()));
        return std::vector<uint8_t>(stream.GetData(), stream.GetData() + out.GetPosition());
    }
};

TEST_F(RoomStateTest, TheCurrentRoomAloneComesBackCurrentWithItsInstancesAndNoRoomKept)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    *Manager().GetInstance(0)->instance->GetVariable(200) = 3.25;
    gml::view_xview.Index(0) = 12;
    const std::vector<uint8_t> saved = Save();
    // Four bytes of index and four of end marker are the least a state can have; the reads at both
    // ends below rely on that.
    ASSERT_GE(saved.size(), 8u);

    EXPECT_EQ(ReadInt(saved, 0), kRoomA);
    EXPECT_EQ(std::vector<uint8_t>(saved.end() - 4, saved.end()), kEndMarker);
    // Another room is made current first, so the load has to replace it and not merely confirm
    // what is already there.
    Enter(kRoomB);
    TakeLog();

    ASSERT_TRUE(Load(saved));

    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomA);
    ASSERT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002})) << "room B's instances went with it";
    EXPECT_EQ(Manager().GetInstance(0)->instance->GetVariable(200)->ToReal(), 3.25);
    EXPECT_EQ(gml::view_xview.ReadIndex(0).ToInt(), 12);
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr);
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 1);
    EXPECT_TRUE(Only(TakeLog(), {"create", "start", "end", "room code"}).empty()) << "no room event, no code";
    // The load also brings the room global into line with room A. If it still named room B, the
    // next ChangeRoom would leave the loaded room again.
    EXPECT_FALSE(Rooms().IsRoomChangePending());
    EXPECT_FALSE(Rooms().ChangeRoom());
    EXPECT_EQ(gml::room_persistent.ToInt(), 0) << "the room's own flag, not the one it was entered with";

    Enter(kRoomB);
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr) << "leaving it does not keep it";
}

TEST_F(RoomStateTest, KeptRoomsTravelWithTheState)
{
    MakeTwoRooms(true);
    ASSERT_TRUE(Rooms().ChangeRoom());
    *Manager().GetInstance(1)->instance->GetVariable(200) = 6.5;
    Enter(kRoomB);
    const std::vector<uint8_t> saved = Save();
    EXPECT_EQ(std::vector<uint8_t>(saved.end() - 4, saved.end()), kEndMarker);
    // Drops the kept room A, and the change then makes it afresh as the current room, so the 6.5
    // found at the end can only come from the saved bytes.
    Rooms().ResetRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    ASSERT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr);

    ASSERT_TRUE(Load(saved));

    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomB);
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100011}));
    ASSERT_NE(Rooms().GetKeptRoom(kRoomA), nullptr);
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 2);
    TakeLog();
    Enter(kRoomA);
    EXPECT_TRUE(Only(TakeLog(), {"create"}).empty()) << "restored from the loaded bytes";
    ASSERT_EQ(LiveIds(), (std::vector<int32_t>{100001, 100002}));
    EXPECT_EQ(Manager().GetInstance(1)->instance->GetVariable(200)->ToReal(), 6.5);
}

TEST_F(RoomStateTest, AnEmptyPersistentRoomKeepsAFourByteInstanceState)
{
    MakeTwoRooms(false, {}, {Room(30, true)});
    ASSERT_TRUE(Rooms().GotoRoom(30));
    ASSERT_TRUE(Rooms().ChangeRoom());

    Enter(kRoomA);

    LoadedRoom* kept = Rooms().GetKeptRoom(30);
    ASSERT_NE(kept, nullptr);
    // Even with no instances the state holds their count, a 0 in four bytes, and is not an empty
    // stream.
    const MemoryStream& state = kept->GetInstanceState();
    EXPECT_EQ(std::vector<uint8_t>(state.GetData(), state.GetData() + state.GetSize()), Int(0));
    const std::vector<uint8_t> saved = Save();
    EXPECT_EQ(std::vector<uint8_t>(saved.end() - 8, saved.end()), Join({Int(0), kEndMarker}))
        << "room A's own entry comes last (index order), room 30's before it";
}

TEST_F(RoomStateTest, AStateSavedBeforeAnyRoomWasEnteredLoadsWithNoRoomCurrent)
{
    MakeTwoRooms(true);
    const std::vector<uint8_t> saved = Save();
    ASSERT_EQ(saved, Join({Int(-1), kEndMarker})) << "no current room, no kept room";
    ASSERT_TRUE(Rooms().ChangeRoom());
    Enter(kRoomB);
    ASSERT_NE(Rooms().GetKeptRoom(kRoomA), nullptr);

    ASSERT_TRUE(Load(saved));

    EXPECT_EQ(Rooms().GetCurrentRoom(), nullptr);
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), -1);
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), nullptr);
    EXPECT_TRUE(LiveIds().empty());
    EXPECT_EQ(Rooms().GetUsedSlotCount(), 0);
    // Saving again gives the same eight bytes, so nothing of rooms A and B is left in the state.
    EXPECT_EQ(Save(), saved);

    // The next change enters the room the `room` global names, as at the start of a run.
    EXPECT_TRUE(Rooms().IsRoomChangePending());
    TakeLog();
    // The load made no room current and left the global at room B, where it stood before, so this
    // change enters room B.
    ASSERT_TRUE(Rooms().ChangeRoom());
    EXPECT_EQ(Rooms().GetCurrentRoomIndex(), kRoomB);
    EXPECT_TRUE(Contains(TakeLog(), "Loading Room 6"));
    EXPECT_EQ(LiveIds(), (std::vector<int32_t>{100011}));
}

// The pieces of a valid state: room A kept with its instances, room B current.
struct StatePieces {
    std::vector<uint8_t> entryA;
    std::vector<uint8_t> entryB;
    std::vector<uint8_t> valid;
};

// An entry is the room index, then the room's own entry, which starts with the index again: [0] index,
// [4] index, [8] persistent, [9] fresh, [10] view-state length L, [14] view state, [14 + L] instance count,
// [18 + L] the first record's object.
constexpr size_t kViewLengthAt = 10;
// The length at 10 takes four bytes, so the view state follows at 14.
constexpr size_t kViewStateAt = 14;

// Patches both copies of the index, because an entry whose two indexes differ is refused for that
// reason alone. The entry is passed by value, so the original piece stays intact.
std::vector<uint8_t> WithIndex(std::vector<uint8_t> entry, int32_t index)
{
    Patch(entry, 0, index);
    Patch(entry, 4, index);
    return entry;
}

// The instance count has no fixed place: with a view state of 600 bytes, for example, it is at
// 614.
size_t InstancesAt(const std::vector<uint8_t>& entry) { return kViewStateAt + size_t(ReadInt(entry, kViewLengthAt)); }

// One row: build makes the bytes to load out of valid pieces, and accepted says whether the loader
// must take them. The accepted rows make sure that the checks are not too strict.
struct DamagedCase {
    const char* name;
    std::function<std::vector<uint8_t>(const StatePieces&)> build;
    bool accepted;
    int32_t trailing = 0; // bytes after the end marker that the reader leaves
};

void PrintTo(const DamagedCase& row, std::ostream* out) { *out << row.name; }

// The rows that patch an entry work on a copy of it. In InstanceOfAnUnknownObject the patch lands
// four bytes past the instance count, on the object of the first record.
const DamagedCase kDamaged[] = {
    {"Empty", [](const StatePieces&) { return std::vector<uint8_t>(); }, false},
    {"CutInTheCurrentIndex", [](const StatePieces& p) { return std::vector<uint8_t>(p.valid.begin(), p.valid.begin() + 3); }, false},
    {"NoEndMarker", [](const StatePieces& p) { return std::vector<uint8_t>(p.valid.begin(), p.valid.end() - 4); }, false},
    {"CutInsideAnEntry", [](const StatePieces& p) { return std::vector<uint8_t>(p.valid.begin(), p.valid.begin() + 4 + ptrdiff_t(p.entryA.size() / 2)); }, false},
    {"RoomIndexPastTheTable", [](const StatePieces& p) { return Join({Int(kRoomB), WithIndex(p.entryA, 176), p.entryB, kEndMarker}); }, false},
    {"NegativeRoomIndex", [](const StatePieces& p) { return Join({Int(kRoomB), WithIndex(p.entryA, -2), p.entryB, kEndMarker}); }, false},
    {"RoomTheTablesLack", [](const StatePieces& p) { return Join({Int(kRoomB), WithIndex(p.entryA, 7), p.entryB, kEndMarker}); }, false},
    {"ViewStatePastItsSlot", [](const StatePieces& p) { auto a = p.entryA; Patch(a, kViewLengthAt, 1025); return Join({Int(kRoomB), a, p.entryB, kEndMarker}); }, false},
    {"ViewStatePastTheEnd", [](const StatePieces& p) { auto a = p.entryA; Patch(a, kViewLengthAt, 1000); return Join({Int(kRoomB), a, kEndMarker}); }, false},
    {"NegativeViewState", [](const StatePieces& p) { auto a = p.entryA; Patch(a, kViewLengthAt, -1); return Join({Int(kRoomB), a, p.entryB, kEndMarker}); }, false},
    {"DamagedViewArrays", [](const StatePieces& p) { auto b = p.entryB; b[kViewStateAt] = 0x7F; return Join({Int(kRoomB), p.entryA, b, kEndMarker}); }, false},
    {"InstanceOfAnUnknownObject", [](const StatePieces& p) { auto b = p.entryB; Patch(b, InstancesAt(b) + 4, 9); return Join({Int(kRoomB), p.entryA, b, kEndMarker}); }, false},
    {"InstanceCountPastTheEnd", [](const StatePieces& p) { auto b = p.entryB; Patch(b, InstancesAt(b), 1000); return Join({Int(kRoomB), p.entryA, b, kEndMarker}); }, false},
    {"EntryNamingAnotherRoom", [](const StatePieces& p) { auto a = p.entryA; Patch(a, 4, kRoomB); return Join({Int(kRoomB), a, p.entryB, kEndMarker}); }, false},
    {"TwoEntriesForOneRoom", [](const StatePieces& p) { return Join({Int(kRoomB), p.entryA, p.entryA, p.entryB, kEndMarker}); }, false},
    {"CurrentRoomWithoutEntry", [](const StatePieces& p) { return Join({Int(kUnlisted), p.entryA, p.entryB, kEndMarker}); }, false},
    {"NoCurrentRoom", [](const StatePieces& p) { return Join({Int(-1), p.entryA, kEndMarker}); }, true},
    {"NegativeCurrentRoom", [](const StatePieces& p) { return Join({Int(-2), p.entryA, kEndMarker}); }, false},
    {"MoreRoomsThanSlots", [](const StatePieces& p) {
         std::vector<uint8_t> bytes = Int(kRoomB);
         // Ten rooms, 20 to 29, and room B make eleven, one more than there are slots.
         for (int32_t index = 20; index < 30; ++index)
             bytes = Join({bytes, WithIndex(p.entryA, index)});
         return Join({bytes, p.entryB, kEndMarker});
     }, false},
    {"TenRoomsFit", [](const StatePieces& p) {
         std::vector<uint8_t> bytes = Int(kRoomB);
         // Nine rooms, 20 to 28, and room B fill the ten slots exactly. Rooms A and B of the
         // running world hold two slots when this is loaded, and those must not count against the
         // ten.
         for (int32_t index = 20; index < 29; ++index)
             bytes = Join({bytes, WithIndex(p.entryA, index)});
         return Join({bytes, p.entryB, kEndMarker});
     }, true},
    {"BytesAfterTheEndMarker", [](const StatePieces& p) { return Join({p.valid, {1, 2, 3}}); }, true, 3},
};

class DamagedStateTest : public RoomStateTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStateTest, IsRejectedWithTheWorldUnchanged)
{
    // The spare rooms put 20 to 29 into the tables, so the row with too many rooms fails on the
    // number of slots and not on an unknown index.
    MakeTwoRooms(true, {}, SpareRooms());
    ASSERT_TRUE(Rooms().ChangeRoom());
    Enter(kRoomB);
    // An instance value naming an instance saved after it: the reader makes a body of its own for it, which a
    // refused state must give back too.
    gml::InstanceRecord* later = Create(kPlain);
    *Manager().GetInstance(0)->instance->GetVariable(204) = later->instance;
    StatePieces pieces;
    pieces.entryA = Entry(Rooms().GetKeptRoom(kRoomA));
    pieces.entryB = Entry(Rooms().GetCurrentRoom());
    pieces.valid = Join({Int(kRoomB), pieces.entryA, pieces.entryB, kEndMarker});
    ASSERT_EQ(pieces.valid, Save()) << "the rooms state is the current index, the entries, the end marker";
    ASSERT_TRUE(Load(pieces.valid)) << "the pieces themselves load";

    // Noted after the valid load above, so that the comparisons at the end show only what the load
    // under test did.
    LoadedRoom* current = Rooms().GetCurrentRoom();
    LoadedRoom* kept = Rooms().GetKeptRoom(kRoomA);
    const std::vector<int32_t> ids = LiveIds();
    const int32_t slots = Rooms().GetUsedSlotCount();
    const int32_t bodies = gml::g_instancePool->GetUsedCount();
    const int32_t records = gml::g_instanceRecordPool->GetUsedCount();
    const std::vector<uint8_t> bytes = GetParam().build(pieces);
    TakeLog();

    int32_t consumed = 0;
    const bool loaded = Load(bytes, &consumed);

    ASSERT_EQ(loaded, GetParam().accepted);
    if (loaded) {
        // For BytesAfterTheEndMarker the position must be three short of the end; for the other
        // accepted rows it is the end itself.
        EXPECT_EQ(consumed, int32_t(bytes.size()) - GetParam().trailing) << "the reader stops after the end marker";
        return;
    }
    EXPECT_FALSE(Only(log, {"The saved rooms state is damaged"}).empty());
    EXPECT_TRUE(Only(log, {"Releasing"}).empty()) << "nothing was released";
    // Compares the pointers and not the indexes: the very same room objects must still be there,
    // not equal ones made again.
    EXPECT_EQ(Rooms().GetCurrentRoom(), current);
    EXPECT_EQ(Rooms().GetKeptRoom(kRoomA), kept);
    EXPECT_EQ(LiveIds(), ids);
    EXPECT_EQ(Rooms().GetUsedSlotCount(), slots);
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), bodies) << "what the check made went back";
    EXPECT_EQ(gml::g_instanceRecordPool->GetUsedCount(), records);
}

INSTANTIATE_TEST_SUITE_P(RoomsState, DamagedStateTest, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// The stream holds 16 bytes, but the current index takes 4 and the part of room A's entry before
// its view state another 14, so the writer runs out of space and SaveState has to say so.
TEST_F(RoomStateTest, AStateTooLargeForTheWriterIsReportedAsAFailure)
{
    MakeTwoRooms();
    ASSERT_TRUE(Rooms().ChangeRoom());
    MemoryStream stream(16);
    MemoryStreamWriter out(&stream);
    EXPECT_FALSE(Rooms().SaveState(out));
}

} // namespace
