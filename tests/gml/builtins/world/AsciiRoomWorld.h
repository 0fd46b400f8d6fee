#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoomCells.h"

namespace worldtest {

using namespace gml::res;

// Rooms drawn as text for the collision built-ins: each character is a 16 x 16 cell, and a letter of the legend
// places its object at the cell's centre. Boxes are 16 x 16 with full masks and the origin in the middle, so
// neighbouring boxes do not touch; the actor ('@') is 8 x 8, its box x - 4 .. x + 3.
using kit::kCell;
using kit::Centre;

// Objects that the letters stand for. The window group, glass, doors, obstacle 50 and 457/458 are the game's
// own indices (the built-ins name them); the others are free choices.
constexpr int32_t kActor = obj_enemy_parent;   // '@', not solid
constexpr int32_t kSolidActor = obj_player;    // 'P', an 8 x 8 solid body
constexpr int32_t kWall = obj_wall;            // '#', solid
constexpr int32_t kObjectA = obj_wall_3;       // 'a', not solid
constexpr int32_t kObjectB = obj_wall_4;       // 'b', not solid
constexpr int32_t kChildOfA = obj_obstacle_10; // 'c', A's child, not solid
constexpr int32_t kObjectC = obj_obstacle_11;  // 'd', not solid
constexpr int32_t kDoor = obj_door_31;         // 'D', a child of obj_door_parent, solid
constexpr int32_t kEnemyChild = obj_enemy_28;  // an enemy parent's child without a body

inline const std::map<char, int32_t>& Legend()
{
    static const std::map<char, int32_t> legend = {
        {'@', kActor},           {'P', kSolidActor},          {'#', kWall},
        {'a', kObjectA},         {'b', kObjectB},             {'c', kChildOfA},
        {'d', kObjectC},         {'D', kDoor},                {'O', obj_obstacle_50},
        {'W', obj_window_55},    {'w', obj_window_broken_56}, {'V', obj_window_57},
        {'v', obj_window_broken_58}, {'G', obj_glass_39},     {'g', obj_glass_38},
        {'E', obj_enemy_457},    {'F', obj_enemy_458},
    };
    return legend;
}

inline kit::FixtureWorld AsciiWorld(const std::vector<std::string>& art)
{
    constexpr int32_t kBoxSprite = spr_4;
    constexpr int32_t kActorSprite = spr_1;
    kit::FixtureWorld world;
    world.AddSprite({kBoxSprite, "spr_ascii_box", kCell, kCell, 1, kCell / 2, kCell / 2})
        .AddSprite({kActorSprite, "spr_ascii_actor", 8, 8, 1, 4, 4})
        .SolidMask(kBoxSprite, kCell, kCell)
        .SolidMask(kActorSprite, 8, 8);
    auto object = [&world](int32_t index, int32_t parent, int32_t sprite, int32_t solid) {
        world.Object(index, parent, 0, sprite);
        world.LastObject().collides = 1;
        world.LastObject().solid = solid;
    };
    object(kActor, -1, kActorSprite, 0);
    object(kSolidActor, -1, kActorSprite, 1);
    object(kWall, -1, kBoxSprite, 1);
    object(kObjectA, -1, kBoxSprite, 0);
    object(kObjectB, -1, kBoxSprite, 0);
    object(kChildOfA, kObjectA, kBoxSprite, 0);
    object(kObjectC, -1, kBoxSprite, 0);
    object(obj_door_parent, -1, kBoxSprite, 1);
    object(kDoor, obj_door_parent, kBoxSprite, 1);
    for (int32_t index : {obj_obstacle_50, obj_window_55, obj_window_broken_56, obj_window_57, obj_window_broken_58,
                          obj_glass_39, obj_glass_38, obj_enemy_457, obj_enemy_458})
        object(index, -1, kBoxSprite, 1);
    // Without a sprite: no collision body.
    world.Object(kEnemyChild, kActor);

    std::vector<RoomInstance> placements;
    int32_t id = 100001;
    int32_t width = 0;
    for (size_t row = 0; row < art.size(); ++row) {
        width = std::max(width, int32_t(art[row].size()) * kCell);
        for (size_t column = 0; column < art[row].size(); ++column) {
            auto found = Legend().find(art[row][column]);
            if (found != Legend().end())
                placements.push_back({id++, found->second, int32_t(Centre(int32_t(column))),
                                      int32_t(Centre(int32_t(row))), 0});
        }
    }
    world.Room(rm_1, std::max(width, kCell), std::max(int32_t(art.size()) * kCell, kCell), placements);
    return world;
}

// The kit with a room drawn as text, entered by the first frame.
class AsciiRoomTest : public kit::HeadlessWorld {
protected:
    void BuildRoom(const std::vector<std::string>& art)
    {
        Build(AsciiWorld(art));
        WorldPiecesAsPlaceholders();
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
        // 'P' borrows the player's object for its solid body; the player's own events stay out of these tests.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            On(kSolidActor, kind, 0);
        Frame();
    }
    // The n-th instance of the object in step order (the placements' reading order).
    gml::GMLObjectInstance* Nth(int32_t object, size_t n = 0)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return n < records.size() ? records[n]->instance : nullptr;
    }
    gml::GMLObjectInstance* Actor() { return Nth(kActor); }
    static gml::GMLVarHandle ObjectValue(int32_t index) { return gml::GMLVarHandle(gml::GetGMLObject(index)); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
};

} // namespace worldtest
