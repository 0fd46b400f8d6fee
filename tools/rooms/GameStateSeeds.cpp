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
#include "tools/rooms/SavedValueForms.h"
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

    // Every kind of value record as a global.
    for (const SavedValueForm& form : SavedValueForms())
        add(std::string("value_") + form.name, compose(global(Bytes().raw(form.bytes)), builtins, roomsState));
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
    // A bad index after an instance value: the check gives back the body it read for the value.
    add("damaged_global_index_785_after_instance",
        compose(Bytes().raw(global(Bytes().i32(5).i32(100001).i32(1).i32(kEnd))).i32(785).i32(1).i32(1).b, builtins,
                roomsState),
        false);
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
