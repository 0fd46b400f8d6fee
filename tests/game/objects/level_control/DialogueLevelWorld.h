#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSurfaces.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/KitFrontEndOverlays.h"

namespace leveltest {

// A level room with obj_level_controller_69 or obj_level_controller_311 in place of object 1, and what their
// draws look for as plain records (the cut-scene 152, the intensity screen 312, the people 66, pickups 233, scenes
// 83, notice markers 542, list screens 750 and 814); obj_fade (153) keeps its own events. Title cards 1595-1602
// read "CARD n", captions 1615-1618 "CAPTION n". scr_save_progress_and_level_title's fake raises the title card
// as the script does.
class DialogueLevelWorld : public LevelWorld {
protected:
    static constexpr int32_t kPlaceholders[] = {obj_cutscene_152, obj_screen_312, obj_npc_66, obj_pickup_233,
                                                obj_scene_83,     obj_marker_542, obj_reply_choice_screen,
                                                obj_talk_screen};

    void BuildDialogueLevel(int32_t controller, int32_t firstRoom = rm_12, std::vector<int32_t> rooms = {})
    {
        m_controllerObject = controller;
        m_moreRooms = std::move(rooms);
        m_moreFixture = [this](kit::FixtureWorld& world) {
            if (m_extraObjects)
                m_extraObjects(world);
            world.AddSprite({spr_172, "spr_portrait", 32, 32, 4, 16, 16})
                .AddSprite({spr_183, "spr_panel_edge", 8, 64, 1, 0, 0})
                .AddSprite({spr_184, "spr_indicator", 8, 8, 4, 4, 4})
                .AddSprite({spr_563, "spr_flash", 64, 64, 2, 0, 0})
                .AddSprite({spr_180, "spr_talker", 16, 16, 2, 8, 8});
            world.Font(fnt_4, {"fnt_dialogue", u"", 3, 6, 0, false, {}});
            world.Sound(snd_47, "snd_47");
            world.Object(obj_fade);
            world.Object(obj_player_variant_310, obj_player_parent, 0, kBodySprite);
            for (int32_t placeholder : kPlaceholders)
                world.Object(placeholder);
            for (int32_t text = 1595; text <= 1602; ++text)
                world.Text(text, u"CARD " + Wide(std::to_string(text)), u"CARTE");
            for (int32_t text = 1615; text <= 1618; ++text)
                world.Text(text, u"CAPTION " + Wide(std::to_string(text)), u"LEGENDE");
            for (int32_t text : {1477, 1478, 1480, 1481})
                world.Text(text, u"NOTE " + Wide(std::to_string(text)), u"NOTE");
        };
        if (m_liveOverlays)
            kit::UseFrontEndOverlays();
        BuildLevel(
            [this] {
                if (m_pauseResumeAtStart)
                    gml::Global(gml::kGlobal_pause_resume) = 1;
                FakeStub("scr_save_progress_and_level_title",
                         [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                             m_calls.push_back("scr_save_progress_and_level_title");
                             gml::Var(self, gml::kSlot_title_text) = u"SAVED TITLE";
                             gml::Var(self, gml::kSlot_menu_flag_322) = 1;
                             return gml::GMLVarHandle();
                         });
            },
            firstRoom);
        const bool liveScreen = m_liveOverlays;
        for (int32_t placeholder : kPlaceholders) {
            if (liveScreen && placeholder == obj_screen_312)
                continue;
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(placeholder, kind);
        }
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_player_variant_310, kind);
    }
    bool m_pauseResumeAtStart = false;
    std::function<void(kit::FixtureWorld&)> m_extraObjects;
    bool m_liveOverlays = false; // the view fills, pop-ups, light mask and intensity screen with their events

    // A dialogue box showing entry 0: "hello there" over "general", portrait frame 1, delay 0.
    gml::GMLObjectInstance* OpenDialogue()
    {
        gml::GMLObjectInstance* box = Make(obj_dialogue_box);
        gml::Var(box, gml::kSlot_dialogue_lines).Index(0) = u"hello there";
        gml::Var(box, gml::kSlot_dialogue_lines_second).Index(0) = u"general";
        gml::Var(box, gml::kSlot_line_index) = 0;
        gml::Var(box, gml::kSlot_line_count) = 1;
        gml::Var(box, gml::kSlot_delay_timer) = 0;
        return box;
    }
    std::vector<std::string> DrawLines()
    {
        const size_t before = Draws().Lines().size();
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static bool Mentions(const std::vector<std::string>& lines, const std::string& part)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static std::string LineWith(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos)
                return line;
        }
        return {};
    }
    int32_t PendingRoom() { return World().Rooms().GetPendingRoom(); }
    // The room the game is leaving for: requested through the room manager or written into room.
    bool Entering(int32_t index) { return PendingRoom() == index || gml::room.ToInt() == index; }

    void TearDown() override
    {
        // Some rooms' creation code and the intensity screen make shared surfaces; the world's end must not find them
        // held.
        for (int32_t surface : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface}) {
            if (gml::surface_exists(gml::Global(surface).ToSurface()))
                gml::surface_free(gml::Global(surface).ToSurface());
        }
        LevelWorld::TearDown();
    }
};

} // namespace leveltest
