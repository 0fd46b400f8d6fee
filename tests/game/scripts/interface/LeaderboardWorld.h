#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/DrawLogItems.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace boardtest {

constexpr int32_t kViewWidth = 480;
constexpr int32_t kViewHeight = 270;
constexpr int32_t kSmallAdvance = 6;  // font 2: every character 6 pixels wide
constexpr int32_t kTitleAdvance = 10; // font 33
constexpr int32_t kBoards = 22;
// Object 870 has no resource constant (no code names it): its index as the object list gives it.
constexpr int32_t kLeaderboardScreen = 870;

// One text drawn, as the draw log shows it: the text, its font, its placement (y down, as the view has it), its
// scale and its colour ("r g b a").
struct Shown {
    std::string text;
    int32_t font = 0;
    int32_t hAlign = 0;
    double x = 0;
    double y = 0;
    double scale = 0;
    std::string rgba;
};

inline std::vector<Shown> ShownTexts(const std::vector<std::string>& lines, size_t from = 0)
{
    static const std::regex kText(
        R"re(^text font (\d+) "(.*)" align (\d+) (\d+) quads \d+ at (\S+) (\S+) z \S+ scale (\S+) \S+ angle \S+ rgba (.*)$)re");
    std::vector<Shown> shown;
    for (size_t i = from; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, kText))
            continue;
        shown.push_back({m[2].str(), std::stoi(m[1]), std::stoi(m[3]), std::stod(m[5]), -std::stod(m[6]),
                         std::stod(m[7]), m[8].str()});
    }
    return shown;
}

// A colour as the log prints it (each channel as a float, alpha 1).
inline std::string Rgba(const gml::GMLColour& colour)
{
    auto channel = [](double c) { return kit::FormatNumber(float(c)); };
    return channel(colour.GetRed()) + " " + channel(colour.GetGreen()) + " " + channel(colour.GetBlue()) + " 1";
}
inline std::string Rgba(const gml::GMLVarHandle& colour) { return Rgba(*colour.ToColour()); }

// A text of the localisation table: "E<id>" in English, "O<id>" in the other language (but for the name header).
inline std::u16string FixtureText(char16_t language, int32_t id)
{
    std::u16string text(1, language);
    for (char c : std::to_string(id))
        text += char16_t(c);
    return text;
}

// The leaderboard screen as a plain instance (its events off: the scripts are tested on their own) in a room of
// 480 x 270 (a view of 546 x 270 on the kit's port), with fonts 2 and 33, the detail sprite 440 (4 frames), the loading sprite 74 (2 frames), the menu
// sounds 74-76 and the screen's texts. The screen starts with board 0 in mode 0, three rows revealed of a reply of
// three, the controls on, the keyboard in use.
class LeaderboardWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kTexts[] = {1451, 1657, 1658, 1659, 1660, 1859, 1868, 1887};
    static constexpr int32_t kNameHeader = 1658;
    // The name header of the other language is wider (30 characters) than the 24 W of its name sample.
    static inline const std::u16string kLongNameHeader = u"O1658-------------------------";

    void BuildBoard(int32_t language = 0)
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        world.Object(kLeaderboardScreen);
        world.LastObject().visible = 0; // its sprite is the loading sprite, drawn only by the script
        world.Font(fnt_2, {"fnt_small", u"", 1, kSmallAdvance, 0, false, {}})
            .Font(fnt_33, {"fnt_title", u"", 2, kTitleAdvance, 0, false, {}});
        world.AddSprite({spr_440, "spr_detail", 16, 8, 4, 8, 4}).AddSprite({spr_74, "spr_loading", 16, 16, 2, 8, 8});
        for (int32_t sound : {snd_74, snd_75, snd_76})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t id : kTexts)
            world.Text(id, FixtureText(u'E', id), id == kNameHeader ? kLongNameHeader : FixtureText(u'O', id));
        ConfigValues config;
        config.language = language;
        world.Config(config);
        world.Room(rm_13, kViewWidth, kViewHeight);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(kLeaderboardScreen, kind);
        Frame();
        SoundLog().Take();
        self = Create(kLeaderboardScreen, 0, 0)->instance;
        Draws().SetSpriteCorners(true);

        for (int32_t board = 0; board < kBoards; ++board)
            V(gml::kSlot_item_sprites).Index(board) = u"BOARD " + gml::string(gml::GMLVarHandle(board));
        const char16_t* modes[] = {u"AROUND", u"TOP", u"FRIENDS"};
        for (int32_t mode = 0; mode < 3; ++mode)
            V(gml::kSlot_hud_array_326).Index(mode) = modes[mode];
        V(gml::kSlot_board_index) = 0;
        V(gml::kSlot_board_mode) = 0;
        V(gml::kSlot_leaderboard_page_size) = 10;
        SetRows({u"ann", u"bob", u"cy"});
        V(gml::kSlot_scene_flag_308) = 0;
        V(gml::kSlot_scene_flag_341) = 1;
        V(gml::kSlot_scene_text_397) = u"No reply yet";
        V(gml::kSlot_scene_text_521) = u"nobody";
        V(gml::kSlot_sprite_index) = gml::spr_74;
        V(gml::kSlot_image_index) = 1.75;
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_game_flag_617) = 0;
    }

    // A reply of these names, all revealed: rank k + 1, value 100 * (k + 1), detail frame k.
    void SetRows(const std::vector<std::u16string>& names)
    {
        for (size_t k = 0; k < names.size(); ++k) {
            const int32_t i = int32_t(k);
            V(gml::kSlot_leaderboard_ranks).Index(i) = i + 1;
            V(gml::kSlot_leaderboard_names).Index(i) = names[k];
            V(gml::kSlot_leaderboard_values).Index(i) = 100 * (i + 1);
            V(gml::kSlot_leaderboard_scores).Index(i) = i;
        }
        V(gml::kSlot_leaderboard_row_count) = int32_t(names.size());
        V(gml::kSlot_line_index) = int32_t(names.size());
    }

    gml::GMLVarHandle& V(int32_t slot) { return gml::Var(self, slot); }
    double Real(int32_t slot) { return V(slot).ToReal(); }

    gml::GMLObjectInstance* self = nullptr;
};

} // namespace boardtest
