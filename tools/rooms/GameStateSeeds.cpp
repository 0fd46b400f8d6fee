#include "tools/rooms/GameStateSeeds.h"

#include <string>

#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/objects/ObjectManager.h"
#include "tools/data/FieldBytes.h"
#include "tools/rooms/GameStateWorld.h"

namespace {

// The state file's fields, and its texts' UTF-16 units.
struct Bytes : FieldBytes<Bytes> {
    Bytes& units(const std::u16string& text)
    {
        for (char16_t unit : text)
            u8(uint8_t(unit)).u8(uint8_t(unit >> 8));
        return *this;
    }
};

constexpr int32_t kEnd = int32_t(0xDEADBEEF);

// One global entry (index 300) holding the value record.
std::vector<uint8_t> global(const Bytes& value) { return Bytes().i32(300).raw(value.b).b; }

} // namespace

std::vector<RoomsStateSeed> GameStateSeeds(GameStateWorld& world)
{
    std::vector<RoomsStateSeed> seeds;
    auto add = [&](std::string name, std::vector<uint8_t> bytes, bool accepted = true) {
        seeds.push_back({std::move(name), std::move(bytes), accepted});
    };
    ObjectManager& objects = world.Rooms().Objects();
    auto instance = [&](int32_t i) { return objects.GetInstance(i)->instance; };

    // game_save's output.
    world.Restart();
    const std::vector<uint8_t> base = world.Save();
    const std::vector<uint8_t> roomsState = world.Rooms().Save();
    add("saved_first_room", base);
    // The split of a saved state: globals (the end marker alone here), built-ins, rooms.
    const std::vector<uint8_t> builtins(base.begin() + 4, base.end() - std::ptrdiff_t(roomsState.size()));
    auto compose = [&](const std::vector<uint8_t>& globals, const std::vector<uint8_t>& builtinPart,
                       const std::vector<uint8_t>& rooms) {
        return Bytes().raw(globals).i32(kEnd).raw(builtinPart).raw(rooms).b;
    };

    *gml::g_globalTable.Get(0) = 7;
    *gml::g_globalTable.Get(1) = 2.5;
    *gml::g_globalTable.Get(2) = u"text";
    *gml::g_globalTable.Get(3) = u"";
    gml::g_globalTable.Get(4)->Index(3) = u"element";
    *gml::g_globalTable.Get(5) = gml::GMLVarHandle(gml::GMLColour(0.25, 0.5, 1.0));
    *gml::g_globalTable.Get(6) = gml::GetGMLObject(1);
    // Surfaces are not assigned by value: the globals take the references themselves.
    (*gml::g_globalTable.Get(7))->SetSurface(new gml::GMLResourceRef(gml::HostCreateSurface(64, 32)));
    (*gml::g_globalTable.Get(8))->SetSurface(new gml::GMLResourceRef(-1));
    *gml::g_globalTable.Get(784) = 1;
    add("saved_global_values", world.Save());

    world.Restart();
    // Instances that refer to each other and to themselves, from the globals and from their variables.
    *instance(0)->GetVariable(200) = instance(1);
    *instance(0)->GetVariable(201) = instance(0);
    *instance(1)->GetVariable(200) = instance(0);
    *gml::g_globalTable.Get(10) = instance(1);
    gml::g_globalTable.Get(11)->Index(1) = instance(1);
    add("saved_references", world.Save());

    world.Restart();
    world.Rooms().Enter(RoomsStateWorld::kPersistentRoom);
    world.Rooms().Enter(RoomsStateWorld::kPlainRoom);
    *gml::g_globalTable.Get(0) = 1;
    add("saved_kept_rooms", world.Save());
    world.Restart();

    // Every kind of value record as a global, written by hand.
    struct Form {
        const char* name;
        Bytes value;
    };
    const Form forms[] = {
        {"undefined", Bytes().i32(0)},
        {"int", Bytes().i32(1).i32(-5)},
        {"real", Bytes().i32(2).f64(-0.125)},
        {"string", Bytes().i32(3).i32(3).units(u"abc").u8(0).u8(0)},
        {"string_empty", Bytes().i32(3).i32(0)},
        {"string_negative_length", Bytes().i32(3).i32(-7)},
        {"string_zero_inside", Bytes().i32(3).i32(3).units(u"a").u8(0).u8(0).units(u"c").u8(0).u8(0)},
        {"string_wide", Bytes().i32(3).i32(2).units(u"\u00e9\u4e2d").u8(0).u8(0)},
        {"array", Bytes().i32(4).i32(2).i32(1).i32(1).i32(3).i32(1).units(u"x").u8(0).u8(0)},
        {"array_empty", Bytes().i32(4).i32(0)},
        {"array_nested", Bytes().i32(4).i32(1).i32(4).i32(1).i32(4).i32(0)},
        {"instance", Bytes().i32(5).i32(100001).i32(1).i32(200).i32(1).i32(3).i32(kEnd)},
        {"instance_twice", Bytes().i32(4).i32(2).i32(5).i32(555).i32(1).i32(kEnd).i32(5).i32(555).i32(1).i32(kEnd)},
        {"instance_never_restored", Bytes().i32(5).i32(777).i32(2).i32(kEnd)},
        {"object", Bytes().i32(6).i32(1)},
        {"sprite", Bytes().i32(7).i32(3)},
        {"sprite_outside_table", Bytes().i32(7).i32(2000)},
        {"sprite_negative", Bytes().i32(7).i32(-1)},
        {"table", Bytes().i32(8).i32(5).i32(1).i32(1).i32(784).i32(2).f64(1.5).i32(kEnd)},
        {"table_empty", Bytes().i32(8).i32(kEnd)},
        {"colour", Bytes().i32(9).f64(0.1).f64(0.2).f64(0.3)},
        {"room", Bytes().i32(10).i32(4)},
        {"room_outside_table", Bytes().i32(10).i32(500)},
        {"text_file", Bytes().i32(11).i32(2)},
        {"sound", Bytes().i32(12).i32(3)},
        {"list", Bytes().i32(13).i32(2).i32(1).i32(1).i32(2).f64(2.0)},
        {"list_empty", Bytes().i32(13).i32(0)},
        {"path_none", Bytes().i32(14).u8(0)},
        {"path", Bytes().i32(14).u8(1).f64(10.0).i32(2).f64(0).f64(0).f64(0).f64(10).f64(0).f64(1)},
        {"grid", Bytes().i32(15).i32(0).i32(0).i32(2).i32(2).i32(16).i32(16).u8(0).u8(1).u8(0).u8(0)},
        {"grid_cleared", Bytes().i32(15).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0)},
        {"surface_none", Bytes().i32(16).i32(0)},
        {"surface", Bytes().i32(16).i32(1).i32(64).i32(32)},
        {"int_pair", Bytes().i32(17).i32(2).i32(1)},
        {"font", Bytes().i32(18).i32(1)},
        {"opaque", Bytes().i32(19)},
        {"alarm_array", Bytes().i32(20).i32(-1).i32(0).i32(30).i32(3).i32(5).i32(kEnd)},
        {"alarm", Bytes().i32(21)},
    };
    for (const Form& form : forms)
        add(std::string("value_") + form.name, compose(global(form.value), builtins, roomsState));
    Bytes undefinedBuiltins;
    for (int i = 0; i < 15; ++i)
        undefinedBuiltins.i32(0);
    add("builtins_undefined", compose({}, undefinedBuiltins.b, roomsState));
    add("globals_every_index_bound", compose(Bytes().i32(0).i32(1).i32(1).i32(784).i32(1).i32(2).b, builtins,
                                             roomsState));
    // The first save of the checkpoint: the state, then the rest of its fixed block in zeros.
    std::vector<uint8_t> tail = base;
    tail.resize(tail.size() + 64, 0);
    add("checkpoint_block_tail", tail);

    // Every form of the rooms state behind the globals.
    for (RoomsStateSeed& seed : RoomsStateSeeds(world.Rooms()))
        add("rooms_" + seed.name, compose({}, builtins, seed.bytes), seed.accepted);

    // Damaged states of the globals and the built-ins.
    add("damaged_empty", {}, false);
    add("damaged_global_index_785", compose(Bytes().i32(785).i32(1).i32(1).b, builtins, roomsState), false);
    add("damaged_global_tag_22", compose(global(Bytes().i32(22)), builtins, roomsState), false);
    add("damaged_globals_cut", Bytes().i32(300).i32(1).b, false);
    add("damaged_globals_without_end", Bytes().i32(300).i32(1).i32(1).b, false);
    Bytes deep;
    for (int i = 0; i < 600; ++i)
        deep.i32(4).i32(1);
    deep.i32(0);
    add("damaged_nested_too_deeply", compose(global(deep), builtins, roomsState), false);
    std::vector<uint8_t> cutBuiltins(builtins.begin(), builtins.begin() + std::ptrdiff_t(builtins.size() / 2));
    add("damaged_builtins_cut", compose({}, cutBuiltins, {}), false);
    Bytes tagBuiltins;
    tagBuiltins.i32(23);
    add("damaged_builtin_tag_23",
        compose({}, tagBuiltins.raw(std::vector<uint8_t>(builtins.begin() + 4, builtins.end())).b, roomsState),
        false);
    add("damaged_instance_slot_573",
        compose(global(Bytes().i32(5).i32(100001).i32(1).i32(573).i32(1).i32(3).i32(kEnd)), builtins, roomsState),
        false);
    add("damaged_instance_object_876", compose(global(Bytes().i32(5).i32(100001).i32(876).i32(kEnd)), builtins,
                                               roomsState), false);

    world.Restart();
    return seeds;
}
