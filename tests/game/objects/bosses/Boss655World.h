#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/bosses/Boss655.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitBosses.h"
#include "tests/support/SpriteDrawRecorder.h"
#include "tests/support/TextRoom.h"

namespace boss_655_test {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// A 320 x 192 room with the boss 655 live (its record's sprite 22: 16 x 16 around its origin, 8 frames; the swing
// 18 of 4, the death 1224 and the pushed body 1223), the second player character (obj_player_variant_589 under
// obj_player_parent, its talking form 656 under it; 8 x 8 bodies without events, the strike sprite 375 among
// their sprites), the persons 698 and 739, the weapon 231, the doors 31 and 173, the gore 13, 15, 16 and 211, the
// thrown object 594, the player's dead body, the level controller and the dialogue box as plain records. The
// boss's draw is off unless a test draws it (its glow draws a random number). Fakes record the mask offset scripts
// (the offsets are the test's own), the conversation (it makes a dialogue box) and the kill.
class Boss655World : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kRoomWidth = 320;
    static constexpr int32_t kRoomHeight = 192;

    void BuildBossRoom()
    {
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", kit::kCell, kit::kCell, 1, kit::kCell / 2, kit::kCell / 2})
            .SolidMask(kBox, kit::kCell, kit::kCell);
        for (int32_t sprite : {spr_22, spr_18, spr_1224, spr_1223})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, sprite == spr_18 ? 4 : 8, 8, 8})
                .SolidMask(sprite, 16, 16);
        for (int32_t sprite : {spr_75, spr_237, spr_375, spr_43, spr_15, spr_90})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 16, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sound : {snd_3, snd_4, snd_6, snd_7, snd_8, snd_9, snd_12})
            world.Sound(sound, "snd_" + std::to_string(sound));
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        kit::AddWorldPieces(world, kBox);
        object(obj_boss_655, -1, spr_22);
        object(obj_player_parent, -1, -1);
        object(obj_player_variant_589, obj_player_parent, spr_43);
        object(obj_player_variant_656, obj_player_variant_589, spr_43);
        object(obj_npc_698, -1, spr_43);
        object(obj_npc_739, -1, spr_43);
        object(obj_pickup_231, -1, spr_43);
        for (int32_t gore : {obj_gore_13, obj_gore_15, obj_gore_16, obj_gore_211})
            object(gore, -1, spr_15);
        object(obj_thrown_object_594, -1, spr_15);
        object(obj_player_dead, -1, spr_43);
        object(obj_level_controller, -1, -1);
        object(obj_dialogue_box, -1, -1);
        world.Room(rm_1, kRoomWidth, kRoomHeight);
        kit::UseBosses();
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t plain : {obj_player_variant_589, obj_player_variant_656, obj_npc_698, obj_npc_739,
                              obj_dialogue_box, obj_door_31, obj_door_173, obj_gore_16, obj_player_dead})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Without(obj_boss_655, gml::eGMLEvent_Draw);
        FakeScripts();
        Frame();
    }

    void FakeScripts()
    {
        FakeStub("scr_clear_mask_offsets", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            m_calls.push_back("scr_clear_mask_offsets");
            return GMLVarHandle();
        });
        FakeStub("scr_set_mask_offsets", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_set_mask_offsets " + std::to_string(arguments.begin()->ToInt()));
            return GMLVarHandle();
        });
        FakeStub("scr_kill_player", [this](GMLObjectInstance* self, GMLObjectInstance*, auto) {
            m_calls.push_back("scr_kill_player by " + std::to_string(gml::ObjectIndexOf(self->GetObject())));
            return GMLVarHandle();
        });
        FakeStub("scr_start_dialogue", [this](GMLObjectInstance* self, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_start_dialogue " + std::to_string(arguments.begin()->ToInt()));
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return GMLVarHandle();
        });
    }

    // The floor and decal surfaces as the floor controller keeps them (64 x 64 here).
    void MakeSurfaces()
    {
        gml::surface_create(Global(gml::kGlobal_decal_surface), 64, 64);
        gml::surface_create(Global(gml::kGlobal_floor_surface), 64, 64);
    }

    void TearDown() override
    {
        for (int32_t global : {gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            if (gml::surface_exists(Global(global).ToSurface()))
                gml::surface_free(Global(global).ToSurface());
        // The snapshots the scripts kept (the boss's among them); the room's reset would delete them.
        for (int32_t i = 0; i < Global(gml::kGlobal_floor_sprite_count).ToInt(); ++i) {
            gml::GMLSpriteRef* sprite = Global(gml::kGlobal_floor_sprites).ReadIndex(i)->ToSprite();
            if (gml::sprite_exists(sprite))
                gml::sprite_delete(sprite);
        }
        kit::HeadlessWorld::TearDown();
    }

    // The boss at (x, y), its create run (the checkpoint saved).
    GMLObjectInstance* MakeBoss(double x, double y) { return Create(obj_boss_655, x, y)->instance; }
    // A boss in the given phase, standing, at (x, y).
    GMLObjectInstance* BossInPhase(double x, double y, int32_t phase)
    {
        GMLObjectInstance* boss = MakeBoss(x, y);
        Slot(boss, gml::kSlot_phase) = phase;
        return boss;
    }
    GMLObjectInstance* Make(int32_t object, double x, double y, int32_t sprite = -1, double facing = 0)
    {
        GMLObjectInstance* made = Create(object, x, y)->instance;
        if (sprite >= 0)
            Slot(made, gml::kSlot_sprite_index) = sprite;
        Slot(made, gml::kSlot_facing) = facing;
        return made;
    }

    void Step(GMLObjectInstance* boss, int32_t count = 1)
    {
        for (int32_t i = 0; i < count; ++i)
            gml::obj_boss_655_step(boss, boss);
    }

    // The sprite items of one call of the draw handler.
    std::vector<gml::GMLSpriteDraw> DrawnBy(GMLObjectInstance* boss, std::vector<int32_t> draws)
    {
        ScriptRandom(std::move(draws));
        return kit::SpriteDrawRecorder::During([boss] { gml::obj_boss_655_draw(boss, boss); }, true);
    }

    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    static bool Unset(GMLObjectInstance* instance, int32_t slot)
    {
        return instance->GetVariable(slot)->GetType() == gml::eGMLVarType_Undefined;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    GMLObjectInstance* First(int32_t object) const
    {
        const std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    // The sound effects played so far, by index.
    std::string Played() const
    {
        std::string played;
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    // The music requests, without the gains.
    std::vector<std::string> MusicLines() const
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLines())
            if (line.rfind("music", 0) == 0 && line.rfind("music gain", 0) != 0)
                music.push_back(line);
        return music;
    }
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_calls)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> m_calls;
};

} // namespace boss_655_test
