#pragma once

#include <cstdint>
#include <vector>

#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"

namespace combattest {

// The headless world of the combat scripts' tests: the player family under obj_player_parent, the enemy parent
// with an unlisted child and the seven knockdown-resistant enemies, a thrown weapon, two blood drops, the mask sprite 237 (three
// 4 x 2 frames, origin at the centre), a walk of 100 frames (sprite 1) and rooms 1 and 14. The room given first
// is entered by the first frame.
class CombatWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld(int32_t firstRoom = gml::res::rm_1)
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        world.AddSprite({spr_237, "spr_mask", 4, 2, 3, 2, 1})
            .AddSprite({spr_1, "spr_walk", 8, 8, 100, 4, 4})
            .Object(obj_player_parent)
            .Object(obj_player, obj_player_parent)
            .Object(obj_player_variant_160, obj_player_parent)
            .Object(obj_enemy_parent)
            .Object(obj_enemy_28, obj_enemy_parent)
            .Object(obj_thrown_weapon)
            .Object(obj_gore_13)
            .Object(obj_gore_15);
        for (int32_t enemy : {obj_enemy_dog, obj_boss_193, obj_boss_183, obj_enemy_354, obj_enemy_162, obj_enemy_392,
                              obj_enemy_826})
            world.Object(enemy, obj_enemy_parent);
        const int32_t other = firstRoom == rm_1 ? rm_14 : rm_1;
        world.Room(firstRoom, 320, 180).Room(other, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        // The scripts are tested on their own: the player objects' events do nothing here.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            On(obj_player, kind, 0);
            Without(obj_player_variant_160, kind);
        }
        // The enemies, bodies and gore are without their create, step and draw (which their children inherit), and
        // without the family's alarm, room start and animation end.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t object : {obj_enemy_parent, obj_enemy_knocked_down, obj_gore_62, obj_enemy_826, obj_enemy_28})
                Without(object, kind);
            for (int32_t object : {obj_enemy_dog, obj_enemy_162, obj_enemy_392})
                Without(object, kind);
        }
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        Without(obj_enemy_knocked_down, gml::eGMLEvent_Other, 7);
        Without(obj_enemy_28, gml::eGMLEvent_Other, 7);
        for (int32_t object : {obj_enemy_162, obj_enemy_392})
            Without(object, gml::eGMLEvent_Other, 7);
        Frame();
    }

    // instance_create's instance, its create event run.
    gml::GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
};

} // namespace combattest
