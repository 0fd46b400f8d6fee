#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitSoundLog.h"

namespace startuptest {

using namespace gml::res;

// Objects 374, 375 and 871 have no resource constant (no code names them): their indices as the object list
// gives them.
constexpr int32_t kTitleCard = 374;
constexpr int32_t kStartupScreen = 375;
constexpr int32_t kStartupScreen871 = 871;

// The kit with the start-up screens and the title card, through the program's event tables: the screen's room
// (rm_12, 480 x 270) first, then rm_13 (the next in room order) and rm_1 (the skip path's target); the logos (693,
// 1476), the scan lines (74), the card's sprites with the frame counts its counters reach, and sounds 43 to 47.
// The volume script is a fake noting what it saw.
class StartupWorld : public kit::HeadlessWorld {
protected:
    // `before` runs once the world is built (its globals reset), just ahead of the first frame and the create.
    void BuildStartup(int32_t object, const std::vector<std::pair<std::string, std::string>>& files = {},
                      const std::function<void()>& before = {})
    {
        kit::FixtureWorld world;
        world.AddSprite({spr_693, "spr_logo", 64, 32, 1, 32, 16})
            .AddSprite({spr_1476, "spr_logo_871", 48, 24, 1, 24, 12})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0})
            .AddSprite({spr_683, "spr_card_halves", 32, 32, 2, 16, 16})
            .AddSprite({spr_684, "spr_card_layers", 32, 32, 4, 16, 16})
            .AddSprite({spr_685, "spr_card_emblem", 24, 24, 8, 12, 12})
            .AddSprite({spr_687, "spr_card_count", 16, 16, 12, 8, 8})
            .AddSprite({spr_688, "spr_card_after", 16, 16, 20, 8, 8})
            .AddSprite({spr_689, "spr_card_pair", 16, 16, 1, 8, 8})
            .AddSprite({spr_691, "spr_card_letters", 64, 8, 17, 32, 4})
            .AddSprite({spr_692, "spr_card_letters_2", 64, 8, 38, 32, 4})
            .AddSprite({spr_563, "spr_card_pattern", 32, 32, 3, 0, 0});
        for (int32_t sound = snd_43; sound <= snd_47; ++sound)
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Object(object);
        world.Room(rm_12, 480, 270, {{100001, object, 240, 135, 0}});
        world.Room(rm_13, 64, 64);
        world.Room(rm_1, 64, 64);
        Build(world);
        for (const auto& [name, bytes] : files)
            Files().Put(name, bytes);
        FakeStub("scr_load_volume_settings", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            char line[96];
            std::snprintf(line, sizeof(line), "scr_load_volume_settings services %g volume %g",
                          gml::Global(gml::kGlobal_platform_services).ToReal(),
                          gml::Global(gml::kGlobal_music_volume).ToReal());
            calls.push_back(line);
            return gml::GMLVarHandle();
        });
        if (before)
            before();
        Frame();
    }

    gml::GMLObjectInstance* InstanceOf(int32_t object) const
    {
        const std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t Alarm0(gml::GMLObjectInstance* instance)
    {
        return gml::AlarmOf(gml::Var(instance, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
    static bool InRoom(const gml::GMLVarHandle& room) { return gml::room == room; }
    // The draw log of one frame.
    std::vector<std::string> FrameLines()
    {
        Draws().Take();
        Frame();
        return Draws().Take();
    }

    std::vector<std::string> calls;
};

} // namespace startuptest
