#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"

namespace flowtest {

// A room index that has no room constant: a room in no table.
constexpr int32_t kRoomWithoutConstant = 5;

// The localised text that the fixture gives a string id, in both languages: "T" and the id.
inline std::u16string FixtureText(int32_t id)
{
    std::u16string text = u"T";
    for (char c : std::to_string(id))
        text += char16_t(c);
    return text;
}

// The index of a room constant, known before the constants are bound (case lists are made before any world).
inline int32_t RoomIndexOf(const gml::GMLVarHandle* constant)
{
    const gml::ResourceConstantList rooms = gml::RoomConstants();
    for (const gml::ResourceConstant* c = rooms.begin; c != rooms.end; ++c) {
        if (c->handle == constant)
            return c->index;
    }
    return -1;
}

// The headless world of the game-flow and interface scripts: every room their tables name (rm_1 first), room 5,
// the level controller, the puzzle's piece object, an actor to lock on to, the two lock sounds, the piece and slot
// sprites, and the texts of the string ids the scripts read ("T<id>", upper case like the game's level names).
class FlowWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kRooms[] = {
        gml::res::rm_1,   kRoomWithoutConstant, gml::res::rm_3,   gml::res::rm_12,  gml::res::rm_13,
        gml::res::rm_14,  gml::res::rm_15,      gml::res::rm_16,  gml::res::rm_17,  gml::res::rm_18,
        gml::res::rm_19,  gml::res::rm_20,      gml::res::rm_27,  gml::res::rm_28,  gml::res::rm_29,
        gml::res::rm_39,  gml::res::rm_40,      gml::res::rm_70,  gml::res::rm_72,  gml::res::rm_81,
        gml::res::rm_82,  gml::res::rm_83,      gml::res::rm_84,  gml::res::rm_86,  gml::res::rm_87,
        gml::res::rm_88,  gml::res::rm_89,      gml::res::rm_95,  gml::res::rm_98,  gml::res::rm_99,
        gml::res::rm_106, gml::res::rm_107,     gml::res::rm_108, gml::res::rm_109, gml::res::rm_127,
        gml::res::rm_130, gml::res::rm_132,     gml::res::rm_135, gml::res::rm_139, gml::res::rm_140,
        gml::res::rm_143, gml::res::rm_145,     gml::res::rm_146, gml::res::rm_150,
    };
    // The texts read: chapter titles, subtitles and names, masks, level names, weapons.
    static constexpr std::pair<int32_t, int32_t> kTextRanges[] = {
        {1209, 1216}, {1217, 1243}, {1270, 1287}, {1329, 1329}, {1369, 1391}, {1883, 1883},
    };

    void BuildWorld()
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        for (int32_t frame = 0; frame < 12; ++frame) {
            world.AddSprite({spr_1343 + frame, "spr_piece", 4, 4});
            world.AddSprite({spr_1357 + frame, "spr_slot", 4, 4});
        }
        // A piece shows its frame only with a sprite.
        world.Object(obj_level_controller).Object(obj_level_progress).Object(obj_enemy_28);
        world.Object(obj_drag_drop_part_798, -1, 0, spr_1343);
        world.Sound(snd_71, "snd_71").Sound(snd_72, "snd_72");
        for (const auto& [first, last] : kTextRanges) {
            for (int32_t id = first; id <= last; ++id)
                world.Text(id, FixtureText(id), FixtureText(id));
        }
        for (int32_t room : kRooms)
            world.Room(room, 320, 180);
        Build(world);
        // The scripts are tested on their own: the objects' events do nothing here.
        for (int32_t object : {obj_level_controller, obj_level_progress, obj_drag_drop_part_798, obj_enemy_28}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Frame();
    }

    // Rooms with creation code of their own (room 130) make the floor surfaces; they go with the world.
    void TearDown() override
    {
        for (int32_t surface : {gml::kGlobal_floor_surface, gml::kGlobal_decal_surface})
            gml::surface_free(gml::Global(surface).ToSurface());
        kit::HeadlessWorld::TearDown();
    }

    // The room is entered at the next frame, as the game enters it.
    void Enter(int32_t roomIndex)
    {
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(roomIndex))) << "the fixture has room " << roomIndex;
        Frame();
        ASSERT_EQ(gml::room.ToInt(), roomIndex);
    }

    // The room constant of an index (a room value).
    static const gml::GMLVarHandle& RoomConstant(int32_t roomIndex)
    {
        const gml::ResourceConstantList rooms = gml::RoomConstants();
        for (const gml::ResourceConstant* c = rooms.begin; c != rooms.end; ++c) {
            if (c->index == roomIndex)
                return *c->handle;
        }
        ADD_FAILURE() << "no constant for room " << roomIndex;
        return gml::rm_1;
    }

    gml::GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
};

} // namespace flowtest
