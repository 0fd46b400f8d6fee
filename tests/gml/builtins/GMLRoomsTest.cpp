/*
 * Checks that room_next and room_previous walk the room order and not the room numbers. The
 * fixture hooks supply a three-room order and one shared record per room, and the answers are
 * compared by address. The order wraps only forwards: the last room leads to the first, but
 * nothing precedes the first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"

namespace {

using gml::GMLResourceRef;

// The room order 5, 3, 9; one shared record per room.
const std::vector<int32_t> kOrder = {5, 3, 9};
// The index equals the room number, so &s_refs[n] is the record that getRoomRef gives for room n.
GMLResourceRef s_refs[10] = {GMLResourceRef(0), GMLResourceRef(1), GMLResourceRef(2), GMLResourceRef(3),
                             GMLResourceRef(4), GMLResourceRef(5), GMLResourceRef(6), GMLResourceRef(7),
                             GMLResourceRef(8), GMLResourceRef(9)};

class RoomsTest : public testing::Test {
protected:
    void SetUp() override
    {
        gml::RoomHooks().roomOrderCount = [] { return int32_t(kOrder.size()); };
        gml::RoomHooks().roomInOrder = [](int32_t position) { return kOrder[size_t(position)]; };
        gml::HostHooks().getRoomRef = [](int32_t room) { return &s_refs[room]; };
    }
    void TearDown() override
    {
        gml::RoomHooks() = gml::GMLRoomHooks();
        gml::HostHooks() = gml::GMLHostHooks();
    }
};

TEST_F(RoomsTest, NextAndPreviousFollowTheRoomOrder)
{
    EXPECT_EQ(gml::room_next(&s_refs[5]), &s_refs[3]);
    EXPECT_EQ(gml::room_next(&s_refs[9]), &s_refs[5]) << "the last room is followed by the first";
    EXPECT_EQ(gml::room_previous(&s_refs[9]), &s_refs[3]);
    EXPECT_EQ(gml::room_previous(&s_refs[5]), nullptr) << "nothing before the first room";
    // Room 4 has a record but no place in kOrder, so neither direction finds a neighbour.
    EXPECT_EQ(gml::room_next(&s_refs[4]), nullptr) << "a room outside the order";
    EXPECT_EQ(gml::room_previous(&s_refs[4]), nullptr);
    EXPECT_EQ(gml::room_next(nullptr), nullptr);
    EXPECT_EQ(gml::room_previous(nullptr), nullptr);
    gml::RoomHooks() = gml::GMLRoomHooks();
    EXPECT_EQ(gml::room_next(&s_refs[5]), nullptr) << "no data tables: no order";
}

} // namespace
