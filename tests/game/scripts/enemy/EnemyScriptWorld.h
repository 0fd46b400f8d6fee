#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoom.h"

namespace enemyscripttest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::Centre;
using kit::kCell;

// Rooms drawn as text for the enemy scripts (kit::TextRoom: 16 x 16 cells, pieces at the cells' centres, every
// piece a 14 x 14 box around its centre, inside its own cell). Beside the
// kit's world legend: '3' and '4' the walls that block the grid, 'G' glass 38, the other grid obstacles by letter,
// the doors 173 ('T'), 420 ('R') and the door parent itself ('Q'), '@' the enemy (obj_enemy_parent, an 8 x 8 body
// around its origin), 'K' a child of obj_enemy_166. 'P' marks where a test makes the player (a bodiless
// obj_player_parent). The objects' own events are off: the scripts are seen on their own.
class EnemyScriptWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kBody = spr_1;
    // A piece's side: a pixel short of its cell on each side, so that it covers its own grid cell only (a body
    // that reaches a cell's edge marks the neighbour too).
    static constexpr int32_t kPiece = kCell - 2;

    static const std::map<char, int32_t>& Letters()
    {
        static const std::map<char, int32_t> letters = {
            {'3', obj_wall_3},        {'4', obj_wall_4},        {'G', obj_glass_38},      {'a', obj_obstacle_65},
            {'b', obj_obstacle_64},   {'c', obj_obstacle_340},  {'d', obj_obstacle_339},  {'e', obj_obstacle_700},
            {'f', obj_obstacle_701},  {'h', obj_obstacle_709},  {'i', obj_obstacle_636},  {'j', obj_obstacle_10},
            {'k', obj_obstacle_11},   {'l', obj_obstacle_693},  {'T', obj_door_173},      {'R', obj_door_420},
            {'Q', obj_door_parent},   {'@', obj_enemy_parent},  {'K', obj_enemy_165},
        };
        return letters;
    }
    // The obstacles beside the kit's world pieces, each a solid box.
    static const std::vector<int32_t>& Obstacles()
    {
        static const std::vector<int32_t> obstacles = {obj_obstacle_65,  obj_obstacle_64,  obj_obstacle_340,
                                                       obj_obstacle_339, obj_obstacle_700, obj_obstacle_701,
                                                       obj_obstacle_709, obj_obstacle_636, obj_obstacle_10,
                                                       obj_obstacle_11,  obj_obstacle_693};
        return obstacles;
    }

    // The room of the art (or of the size given, in pixels), entered by one frame.
    void BuildRoom(const std::vector<std::string>& art, int32_t width = 0, int32_t height = 0, int32_t room = rm_1)
    {
        m_room = kit::ReadTextRoom(art, Letters());
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", kPiece, kPiece, 1, kPiece / 2, kPiece / 2})
            .SolidMask(kBox, kPiece, kPiece)
            .AddSprite({kBody, "spr_body", 8, 8, 1, 4, 4})
            .SolidMask(kBody, 8, 8);
        // Sprites an enemy shows in the tests (the table scripts compare the others by index alone).
        for (int32_t sprite :
             {spr_43, spr_60, spr_110, spr_111, spr_114, spr_115, spr_116, spr_117, spr_118, spr_626})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 1, 4, 4}).SolidMask(sprite, 8, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        for (int32_t obstacle : Obstacles())
            object(obstacle, -1, kBox, true);
        kit::AddWorldPieces(world, kBox);
        object(obj_enemy_parent, -1, kBody, false);
        object(obj_enemy_166, obj_enemy_parent, kBody, false);
        object(obj_enemy_165, obj_enemy_166, kBody, false);
        object(obj_player_parent, -1, -1, false);
        world.Room(room, width > 0 ? width : m_room.width, height > 0 ? height : m_room.height, m_room.placements);
        Build(world);
        WorldPiecesAsPlaceholders();
        // The enemies and the player's parent have events of their own; the doors and windows may get theirs.
        for (int32_t object : {obj_enemy_parent, obj_enemy_166, obj_enemy_165, obj_door_parent, obj_door_31,
                               obj_door_173, obj_door_420, obj_window_55, obj_window_57}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        }
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t enemy : {obj_enemy_parent, obj_enemy_165}) {
            Without(enemy, gml::eGMLEvent_Other, 4);
            Without(enemy, gml::eGMLEvent_Other, 7);
        }
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Frame();
    }

    // The n-th instance of the object in step order (the placements' reading order).
    GMLObjectInstance* Nth(int32_t object, size_t n = 0)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return n < records.size() ? records[n]->instance : nullptr;
    }
    GMLObjectInstance* Enemy() { return Nth(obj_enemy_parent); }
    GMLObjectInstance* MakePlayer()
    {
        const auto [x, y] = m_room.At('P');
        gml::InstanceRecord* player = Create(obj_player_parent, x, y);
        return player ? player->instance : nullptr;
    }

    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }

    static gml::GMLMotionGrid* Grid() { return gml::Global(gml::kGlobal_motion_grid).ToMotionGrid(); }
    // The grid as text: '#' a blocked cell, '.' a free one; one line per row.
    static std::vector<std::string> GridArt()
    {
        std::vector<std::string> rows;
        const gml::GMLMotionGrid* grid = Grid();
        if (!grid)
            return rows;
        for (int32_t y = 0; y < grid->GetVCells(); ++y) {
            std::string row;
            for (int32_t x = 0; x < grid->GetHCells(); ++x)
                row += grid->GetCell(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    kit::TextRoom m_room;
};

} // namespace enemyscripttest
