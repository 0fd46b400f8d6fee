#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/LetterGame.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace lettergametest {

using namespace gml::res;

// The room; the loaded view 0 is widened to W = 546 x 270 (the host's view scale), and the window of 1280 x 720
// shows it.
constexpr int32_t kRoomWidth = 480;
constexpr int32_t kViewHeight = 270;
constexpr double kRowY = 118;
// Sprites of the fixture: the slot (2 frames), the loose letter (12 frames), the game's pick-up area and the
// cursor; all centred, the first three with full masks. A slot and a letter overlap while |dx| and |dy| are
// below 16 (the letter's width by default), the pick-up area and a letter while they are below 10.
constexpr int32_t kSlotSprite = spr_4;
constexpr int32_t kLetterSprite = spr_5;
constexpr int32_t kPickUpSprite = spr_10;
constexpr int32_t kCursorSprite = spr_165;
constexpr int32_t kPieceSprites = spr_1343;
constexpr int32_t kGlowSprites = spr_1357;

// Numbers drawn by the random generator: r / 32768 of the range.
constexpr int32_t kDrawLow = 0;
constexpr int32_t kDrawHalf = 16384;

// The sprite items as draw_sprite_ext hands them on, each with the blend mode then set, recorded while the
// recorder lives.
class LetterGameSprites {
public:
    struct Item {
        gml::GMLSpriteDraw draw;
        int32_t blend = 0;
    };

    LetterGameSprites()
    {
        Current() = this;
        m_passOn = gml::SpriteDrawHooks().drawSprite;
        m_passOnBlend = gml::DrawPrimitiveHooks().setBlendMode;
        gml::SpriteDrawHooks().drawSprite = &Record;
        gml::DrawPrimitiveHooks().setBlendMode = &RecordBlend;
    }
    ~LetterGameSprites()
    {
        gml::SpriteDrawHooks().drawSprite = m_passOn;
        gml::DrawPrimitiveHooks().setBlendMode = m_passOnBlend;
        Current() = nullptr;
    }
    LetterGameSprites(const LetterGameSprites&) = delete;
    LetterGameSprites& operator=(const LetterGameSprites&) = delete;

    // The items of sprites first to first + count - 1.
    std::vector<Item> Of(int32_t first, int32_t count = 1) const
    {
        std::vector<Item> of;
        for (const Item& item : items)
            if (item.draw.spriteIndex >= first && item.draw.spriteIndex < first + count)
                of.push_back(item);
        return of;
    }
    std::vector<Item> items;

private:
    static LetterGameSprites*& Current()
    {
        static LetterGameSprites* current = nullptr;
        return current;
    }
    static void Record(const gml::GMLSpriteDraw& draw)
    {
        Current()->items.push_back({draw, Current()->m_blend});
        if (Current()->m_passOn)
            Current()->m_passOn(draw);
    }
    static void RecordBlend(int32_t mode)
    {
        Current()->m_blend = mode;
        if (Current()->m_passOnBlend)
            Current()->m_passOnBlend(mode);
    }
    void (*m_passOn)(const gml::GMLSpriteDraw&) = nullptr;
    void (*m_passOnBlend)(int32_t) = nullptr;
    int32_t m_blend = 0;
};

// The letter puzzle in room 1 (480 x 270, view 0 showing it): the game made as the pause menu makes it,
// after a first frame, with the found-letter flags (m_found), the solved flag (m_solved) and the input mode
// (m_padMode) set before; the pause menu (171) a plain record without events, one instance of it placed. The
// letters' random draws are planned by m_letterDraws (three a letter: y, x, then the slide-in side), all 0 unless
// a test plans others: every letter then lies at (0, 64) sliding in from the left. The real scripts run
// (spawning, sprites, latches, the pad's grab, release and back, the save and the eye-for-details check) but the
// platform's achievement call, which records its names in m_achievements, and the pad readings, which answer
// m_pad and the triggers m_leftTrigger and m_rightTrigger.
class LetterGameWorld : public kit::HeadlessWorld {
protected:
    void BuildGame()
    {
        kit::FixtureWorld world;
        auto centred = [&world](int32_t index, int32_t width, int32_t height, int32_t frames, bool mask) {
            world.AddSprite({index, "spr_" + std::to_string(index), width, height, frames, width / 2, height / 2});
            if (mask)
                world.SolidMask(index, width, height);
        };
        centred(kSlotSprite, 16, 16, 2, true);
        centred(kLetterSprite, m_letterWidth, 16, 12, true);
        centred(kPickUpSprite, 4, 4, 1, true);
        centred(kCursorSprite, 8, 8, 1, false);
        for (int32_t n = 0; n < 12; ++n) {
            centred(kPieceSprites + n, 16, 16, 13, false);
            centred(kGlowSprites + n, 16, 16, 1, false);
        }
        auto object = [&world](int32_t index, int32_t sprite) {
            world.Object(index, -1, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        object(obj_drag_drop_piece, kSlotSprite);
        object(obj_drag_drop_part_798, kLetterSprite);
        object(obj_drag_drop_game, kPickUpSprite);
        object(obj_drag_drop_part_800, -1);
        object(obj_pause_menu, -1);
        world.Sound(snd_50, "snd_reveal").Sound(snd_77, "snd_back");
        world.Room(rm_1, kRoomWidth, kViewHeight);
        Build(world);
        MenuAsPlaceholder();
        FakeScripts();
        Frame();
        gml::Global(gml::kGlobal_gamepad_mode) = m_padMode;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
        gml::Global(gml::kGlobal_scene_flag_632) = m_solved;
        gml::Global(gml::kGlobal_platform_services) = 0;
        for (int32_t k = 0; k < 16; ++k)
            gml::Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = m_found[size_t(k)];
        m_menu = Create(obj_pause_menu, 200, 100)->instance;
        gml::Var(m_menu, gml::kSlot_mode) = 2;
        gml::Var(m_menu, gml::kSlot_phase) = 1;
        gml::Var(m_menu, gml::kSlot_title_wave_angle) = 7;
        gml::Var(m_menu, gml::kSlot_slide_angle) = 9;
        std::vector<int32_t> draws = m_letterDraws;
        if (draws.empty() && m_solved == 0)
            draws.assign(size_t(3 * std::count(m_found.begin(), m_found.end(), 1)), kDrawLow);
        if (!draws.empty())
            ScriptRandom(draws);
        m_game = Create(obj_drag_drop_game, 200, 100)->instance;
        SoundLog().Take();
    }

    // The menu is another's: whatever events the program gives it are off here.
    void MenuAsPlaceholder()
    {
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            On(obj_pause_menu, kind, 0);
        for (int32_t kind : {gml::eGMLEvent_Destroy, gml::eGMLEvent_Alarm, gml::eGMLEvent_Step,
                             gml::eGMLEvent_Keyboard, gml::eGMLEvent_Mouse, gml::eGMLEvent_Other,
                             gml::eGMLEvent_KeyPress, gml::eGMLEvent_KeyRelease})
            for (int32_t subevent = kind == gml::eGMLEvent_Step ? 1 : 0; subevent < 256; ++subevent)
                if (Handlers().LookUpProgram(obj_pause_menu, kind, subevent))
                    Without(obj_pause_menu, kind, subevent);
    }

    void FakeScripts()
    {
        kit::InstallPadScriptFakes(*this, m_pad);
        FakeStub("scr_pad_left_trigger", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_leftTrigger);
        });
        FakeStub("scr_pad_right_trigger", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_rightTrigger);
        });
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const std::u16string name = *arguments.begin()[0].ToString();
            m_achievements.push_back(std::string(name.begin(), name.end()));
            return gml::GMLVarHandle();
        });
    }

    // ---- The pieces ----
    std::vector<gml::GMLObjectInstance*> Of(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> of;
        for (gml::InstanceRecord* record : InstancesOf(object))
            of.push_back(record->instance);
        return of;
    }
    std::vector<gml::GMLObjectInstance*> Slots() const { return Of(obj_drag_drop_piece); }
    std::vector<gml::GMLObjectInstance*> Letters() const { return Of(obj_drag_drop_part_798); }
    std::vector<gml::GMLObjectInstance*> Placed() const { return Of(obj_drag_drop_part_800); }
    bool GameAlive() const { return !InstancesOf(obj_drag_drop_game).empty(); }
    static gml::GMLVarHandle& At(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    // W, the width of view 0, and the x of slot k: W / 2 - 340 / 2 + D(k).
    static double W() { return gml::view_wview.Index(0).ToReal(); }
    static double SlotX(int32_t k) { return W() / 2 - 170 + gml::LetterGameWord()[size_t(k)].offset; }
    static void Put(gml::GMLObjectInstance* instance, double x, double y)
    {
        gml::Var(instance, gml::kSlot_x) = x;
        gml::Var(instance, gml::kSlot_y) = y;
    }
    // A placed letter of the letter number standing at (x, y), as a drop makes it.
    gml::GMLObjectInstance* PlaceAt(int32_t letter, double x, double y)
    {
        gml::GMLObjectInstance* placed = Create(obj_drag_drop_part_800, x, y)->instance;
        gml::Var(placed, gml::kSlot_sprite_index) = *gml::PuzzlePieceSprites()[size_t(letter)];
        gml::Var(placed, gml::kSlot_glow_sprite) = *gml::PuzzleSlotSprites()[size_t(letter)];
        return placed;
    }

    // ---- The mouse ----
    // The pointer over room pixel (x, y) of view 0 (the 1280 x 720 window shows the W x 270 view): the window
    // pixel nearest to it that the input reads back as (x, y); the mouse position is read at once.
    void PointAt(double x, double y)
    {
        Devices().mouse.inside = true;
        auto place = [this](int32_t& window, double room, double scale, const gml::GMLVarHandle& read) {
            const int32_t nearest = int32_t(std::lround(room * scale));
            for (int32_t nudge : {0, 1, -1, 2, -2}) {
                window = nearest + nudge;
                InputPass();
                if (read.ToReal() == room)
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(place(Devices().mouse.x, x, 1280.0 / W(), gml::mouse_x)) << "no window pixel reads " << x;
        ASSERT_TRUE(place(Devices().mouse.y, y, 720.0 / kViewHeight, gml::mouse_y)) << "no window pixel reads " << y;
    }
    // The left button goes down (or up) in the input of one whole frame, after its draw and step.
    void Press()
    {
        Devices().mouse.left = true;
        Frame();
    }
    void Release()
    {
        Devices().mouse.left = false;
        Frame();
    }
    // Picks what lies at `from`, carries it to `to` and lets go there; the drop is taken in the next frame.
    void Drag(double fromX, double fromY, double toX, double toY)
    {
        PointAt(fromX, fromY);
        Press();
        PointAt(toX, toY);
        Release();
        Frame();
    }

    int32_t SoundCount(const std::string& prefix)
    {
        int32_t count = 0;
        for (const std::string& line : SoundLog().Take())
            count += line.rfind(prefix, 0) == 0;
        return count;
    }
    int32_t Count(const std::string& achievement) const
    {
        return int32_t(std::count(m_achievements.begin(), m_achievements.end(), achievement));
    }

    void TearDown() override
    {
        for (gml::GMLObjectInstance* game : Of(obj_drag_drop_game))
            if (gml::GMLResourceRef* surface = gml::Var(game, gml::kSlot_scene_surface_75).ToSurface())
                gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    std::vector<int32_t> m_found = std::vector<int32_t>(16, 0);
    int32_t m_solved = 0;
    int32_t m_padMode = 0;
    int32_t m_letterWidth = 16;
    std::vector<int32_t> m_letterDraws;
    kit::PadScriptState m_pad;
    double m_leftTrigger = 0;
    double m_rightTrigger = 0;
    std::vector<std::string> m_achievements;
    gml::GMLObjectInstance* m_game = nullptr;
    gml::GMLObjectInstance* m_menu = nullptr;
};

inline std::vector<int32_t> FoundLetters(std::initializer_list<int32_t> found)
{
    std::vector<int32_t> flags(16, 0);
    for (int32_t k : found)
        flags[size_t(k)] = 1;
    return flags;
}

} // namespace lettergametest
