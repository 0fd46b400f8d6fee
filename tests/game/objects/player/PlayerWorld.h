#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/DrawLogItems.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoomCells.h"

namespace playertest {

using namespace gml::res;

// Rooms drawn as text for the player's events: each character is a 16 x 16 cell and a letter of the legend places
// its object at the cell's centre; 'P' marks where the test makes the player (it is not placed, so that the test
// installs its fakes first). The player's body is 8 x 8 around its origin, a wall's 16 x 16.
using kit::kCell;
using kit::Centre;

// Element 0 of a view array (view_xview and its siblings).
inline double View(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

inline const std::map<char, int32_t>& Legend()
{
    static const std::map<char, int32_t> legend = {
        {'#', obj_wall},           {'w', obj_debris_7},     {'K', obj_enemy_knocked_down},
        {'E', obj_enemy_28},       {'L', obj_level_controller}, {'d', obj_decal_78},
    };
    return legend;
}

// The player's sprites that the events test for, each a 8 x 8 rectangle of a few frames around its centre.
inline const std::vector<int32_t>& PlayerSprites()
{
    static const std::vector<int32_t> sprites = {spr_75,  spr_455, spr_162,  spr_163,  spr_269,  spr_365, spr_446,
                                                 spr_561, spr_570, spr_1154, spr_1156, spr_1285, spr_237};
    return sprites;
}

struct RoomArt {
    int32_t room = rm_1;
    std::vector<std::string> art = {"....", "....", "....", "...."};
};

// The kit with the player's family and neighbours: obj_player under obj_player_parent, walls, a floor weapon,
// knocked-down and standing enemies, the level controller and the other controllers, a text popup, the debug
// player, a decal that slows, the scene objects, the set-piece enemies of rooms 118 and 119. The rooms given are
// entered in their order by the first frames.
class PlayerWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBodySprite = spr_1;
    static constexpr int32_t kBoxSprite = spr_4;

    void BuildRooms(const std::vector<RoomArt>& rooms)
    {
        kit::FixtureWorld world;
        world.AddSprite({kBodySprite, "spr_player_body", 8, 8, 4, 4, 4})
            .AddSprite({kBoxSprite, "spr_box", kCell, kCell, 1, kCell / 2, kCell / 2})
            .SolidMask(kBodySprite, 8, 8)
            .SolidMask(kBoxSprite, kCell, kCell);
        for (int32_t sprite : PlayerSprites())
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 9, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite : m_extraSprites)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        object(obj_player, obj_player_parent, kBodySprite, false);
        object(obj_wall, -1, kBoxSprite, true);
        object(obj_debris_7, -1, kBoxSprite, false);
        object(obj_enemy_knocked_down, -1, kBoxSprite, false);
        object(obj_enemy_parent, -1, -1, false);
        object(obj_enemy_28, obj_enemy_parent, kBoxSprite, false);
        object(obj_decal_78, -1, kBoxSprite, false);
        for (int32_t plain : {obj_level_controller, obj_overlay_23, obj_floor_surface_controller, obj_text_popup_174,
                              obj_player_debug, obj_gore_849, obj_scene_133, obj_scene_341, obj_screen_312,
                              obj_set_piece_481, obj_menu_controller_137, obj_enemy_457, obj_enemy_458,
                              obj_enemy_469})
            object(plain, -1, -1, false);
        object(obj_level_progress, -1, kBoxSprite, false);
        for (const ExtraObject& extra : m_extraObjects)
            object(extra.index, extra.parent, extra.sprite, false);
        world.Text(1513, u"Level clear", u"Niveau fini").Sound(snd_69, "snd_69");
        AddToFixture(world);
        for (const RoomArt& room : rooms) {
            std::vector<RoomInstance> placements;
            int32_t id = 100001;
            int32_t width = kCell;
            for (size_t row = 0; row < room.art.size(); ++row) {
                width = std::max(width, int32_t(room.art[row].size()) * kCell);
                for (size_t column = 0; column < room.art[row].size(); ++column) {
                    const char c = room.art[row][column];
                    if (c == 'P')
                        m_start = {Centre(int32_t(column)), Centre(int32_t(row))};
                    const std::map<char, int32_t>& legend = Legend().count(c) ? Legend() : m_legend;
                    auto found = legend.find(c);
                    if (found != legend.end())
                        placements.push_back({id++, found->second, int32_t(Centre(int32_t(column))),
                                              int32_t(Centre(int32_t(row))), 0});
                }
            }
            world.Room(room.room, width, std::max(int32_t(room.art.size()) * kCell, kCell), placements);
        }
        Build(world);
        WorldPiecesAsPlaceholders();
        // The enemies (28, the 'E', with its own events), bodies, corpses and gore here only stand in the rooms:
        // without their create, step and draw, nor the family's alarm, room start and animation end.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t object : {obj_enemy_parent, obj_corpse, obj_enemy_knocked_down, obj_gore_62, obj_enemy_826,
                                    obj_enemy_28, obj_execution_53})
                Without(object, kind);
            for (int32_t object : {obj_enemy_dog, obj_enemy_162, obj_enemy_392})
                Without(object, kind);
        }
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        // Nor the bare-handed execution's strike and bullet hit.
        Without(obj_execution_53, gml::eGMLEvent_Mouse, 53);
        Without(obj_execution_53, gml::eGMLEvent_Collision, obj_enemy_bullet);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        Without(obj_enemy_knocked_down, gml::eGMLEvent_Other, 7);
        Without(obj_enemy_28, gml::eGMLEvent_Other, 7);
        for (int32_t object : {obj_enemy_162, obj_enemy_392})
            Without(object, gml::eGMLEvent_Other, 7);
        Frame();
    }
    void BuildRoom(const std::vector<std::string>& art, int32_t room = rm_1) { BuildRooms({{room, art}}); }
    // A derived world's own objects, sprites, sounds and texts, added before the rooms (letters in m_legend).
    virtual void AddToFixture(kit::FixtureWorld&) {}

    // The fakes of the stubs a player's create and step reach, recording their calls.
    void FakePlayerStubs()
    {
        FakeStub("scr_set_start_facing", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_set_start_facing at " + Position(self));
            return gml::GMLVarHandle();
        });
        for (const char* name : {"scr_init_input_latches", "scr_pad_player_actions", "scr_pad_player_movement",
                                 "scr_player_execute_downed_enemy"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
    }

    // The player made at the 'P' of the art (or at (x, y)), its create run with the hit allowance's draw scripted.
    gml::GMLObjectInstance* MakePlayer(int32_t hitDraw = 0)
    {
        return MakePlayerAt(m_start.first, m_start.second, hitDraw);
    }
    gml::GMLObjectInstance* MakePlayerAt(double x, double y, int32_t hitDraw = 0)
    {
        FakePlayerStubs();
        gml::Global(gml::kGlobal_gamepad_mode) = m_gamepadMode;
        ScriptRandom({hitDraw});
        gml::InstanceRecord* record = Create(m_playerObject, x, y);
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }

    static std::string Position(gml::GMLObjectInstance* self)
    {
        return "(" + Number(Real(self, gml::kSlot_x)) + ", " + Number(Real(self, gml::kSlot_y)) + ")";
    }
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    gml::GMLObjectInstance* First(int32_t object)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }

    // Objects and sprites a test adds to the world before it is built (sprites: 8 x 8, four frames, solid).
    struct ExtraObject {
        int32_t index;
        int32_t parent;
        int32_t sprite;
    };
    std::vector<ExtraObject> m_extraObjects;
    std::vector<int32_t> m_extraSprites;

    // The input device while the player is made (the game starts with the pad, 1).
    int32_t m_gamepadMode = 0;
    // The player object that MakePlayer makes.
    int32_t m_playerObject = obj_player;
    std::map<char, int32_t> m_legend;
    std::pair<double, double> m_start{Centre(1), Centre(1)};
    std::vector<std::string> m_calls;
};

// The rotations of the sprite items of a draw log, in degrees counter-clockwise on screen.
inline std::vector<double> ItemAngles(const std::vector<std::string>& lines)
{
    std::vector<double> angles;
    for (const kit::DrawItem& item : kit::DrawItems(lines))
        angles.push_back(item.angle);
    return angles;
}

} // namespace playertest
