#include "tools/rooms/RoomsStateSeeds.h"

#include <cstring>
#include <set>
#include <string>

#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tools/rooms/RoomsStateWorld.h"
#include "tools/rooms/SavedValueForms.h"

namespace {

void patch(std::vector<uint8_t>& bytes, size_t at, int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes[at + size_t(shift / 8)] = uint8_t(uint32_t(value) >> shift);
}

// The value forms that a stored instance record cannot hold.
const std::set<std::string> kRefusedInRecords = {};

int32_t readInt(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Variables of every kind on the first live instance.
void giveVariables(RoomsStateWorld& world)
{
    gml::GMLObjectInstance* instance = world.Objects().GetInstance(0)->instance;
    *instance->GetVariable(200) = 2.5;
    *instance->GetVariable(201) = 7;
    *instance->GetVariable(202) = u"text";
    instance->GetVariable(203)->Index(2) = 4.0;
    // An instance saved after this one: written in full here, and read into a body of its own.
    *instance->GetVariable(204) = world.Objects().GetInstance(2)->instance;
}

} // namespace

std::vector<RoomsStateSeed> RoomsStateSeeds(RoomsStateWorld& world)
{
    std::vector<RoomsStateSeed> seeds;
    auto add = [&](const std::string& name, std::vector<uint8_t> bytes, bool accepted = true) {
        seeds.push_back({name, std::move(bytes), accepted});
    };

    world.Restart();
    giveVariables(world);
    const std::vector<uint8_t> currentOnly = world.Save();
    add("current_only", currentOnly);

    world.Enter(RoomsStateWorld::kEmptyRoom);
    add("current_empty", world.Save()); // the persistent instance came along

    world.Restart();
    world.Enter(RoomsStateWorld::kPersistentRoom);
    add("current_persistent", world.Save());

    world.Enter(RoomsStateWorld::kEmptyPersistentRoom);
    world.Enter(RoomsStateWorld::kPlainRoom);
    const std::vector<uint8_t> kept = world.Save();
    add("kept_rooms_and_current", kept);

    world.Enter(RoomsStateWorld::kFirstSpareRoom);
    add("kept_rooms_around_current", world.Save());

    world.Restart();
    for (int32_t i = 0; i < RoomsStateWorld::kSpareRoomCount; ++i)
        world.Enter(RoomsStateWorld::kFirstSpareRoom + i);
    add("every_slot", world.Save());

    world.Restart();
    gml::view_angle.Index(0) = 30.5;
    gml::view_xview.Index(1) = u"not a number";
    gml::view_yview = 3;
    add("view_values", world.Save());

    std::vector<uint8_t> trailing = currentOnly;
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    add("bytes_after_end_marker", trailing);

    // Damaged forms, over the current-only state: [0] current, [4] index, [8] index, [12] persistent,
    // [13] fresh, [14] view length L, [18] view state, [18 + L] instance count, [22 + L] first record.
    const size_t viewLength = size_t(readInt(currentOnly, 14));
    auto damaged = [&](const char* name, auto change) {
        std::vector<uint8_t> bytes = currentOnly;
        change(bytes);
        add(name, std::move(bytes), false);
    };
    // A record naming no room (as an instance made before the first room keeps): the load replaces it like the
    // others instead of keeping it beside its copy.
    std::vector<uint8_t> roomless = currentOnly;
    patch(roomless, 22 + viewLength + 8, -1);
    add("record_names_no_room", roomless);

    damaged("damaged_empty", [](std::vector<uint8_t>& b) { b.clear(); });
    damaged("damaged_cut_in_entry", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); });
    damaged("damaged_no_end_marker", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); });
    damaged("damaged_room_176", [](std::vector<uint8_t>& b) { patch(b, 4, 176); patch(b, 8, 176); });
    damaged("damaged_room_not_in_tables", [](std::vector<uint8_t>& b) { patch(b, 4, 50); patch(b, 8, 50); });
    damaged("damaged_entry_names_other_room", [](std::vector<uint8_t>& b) { patch(b, 8, 7); });
    damaged("damaged_view_length_past_slot", [](std::vector<uint8_t>& b) { patch(b, 14, 1025); });
    damaged("damaged_view_length_negative", [](std::vector<uint8_t>& b) { patch(b, 14, -4); });
    damaged("damaged_view_arrays", [](std::vector<uint8_t>& b) { b[18] = 0x7F; });
    damaged("damaged_instance_count", [&](std::vector<uint8_t>& b) { patch(b, 18 + viewLength, 100000); });
    damaged("damaged_instance_object", [&](std::vector<uint8_t>& b) { patch(b, 22 + viewLength, 875); });
    // A header naming another object or id than the body after it ([42 + L] body id, [46 + L] object).
    damaged("damaged_record_object_other_than_body", [&](std::vector<uint8_t>& b) { patch(b, 22 + viewLength, 3); });
    damaged("damaged_record_id_other_than_body",
            [&](std::vector<uint8_t>& b) { patch(b, 26 + viewLength, readInt(b, 42 + viewLength) + 1); });
    damaged("damaged_current_without_entry", [](std::vector<uint8_t>& b) { patch(b, 0, 9); });
    // Every form of value record in a stored instance record: slot 205 of the first record's body, before the
    // variables it already holds ([42 + L] body id, [46 + L] object, [50 + L] first variable).
    for (const SavedValueForm& form : SavedValueForms()) {
        std::vector<uint8_t> bytes = currentOnly;
        std::vector<uint8_t> entry{205, 0, 0, 0};
        entry.insert(entry.end(), form.bytes.begin(), form.bytes.end());
        bytes.insert(bytes.begin() + std::ptrdiff_t(50 + viewLength), entry.begin(), entry.end());
        add("record_value_" + form.name, std::move(bytes), !kRefusedInRecords.count(form.name));
    }
    damaged("damaged_two_entries_one_room", [&](std::vector<uint8_t>& b) {
        std::vector<uint8_t> entry(b.begin() + 4, b.end() - 4);
        b.insert(b.end() - 4, entry.begin(), entry.end());
    });

    world.Restart();
    return seeds;
}
