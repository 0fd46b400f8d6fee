#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/LevelSceneEffects.h"

namespace goreeffectstest {

using namespace worldtest;

// The objects of the scene effects and decor that have no constant: no code names them.
constexpr int32_t obj_decor_588 = 588, obj_decor_603 = 603, obj_decor_662 = 662, obj_decor_702 = 702,
                  obj_decor_703 = 703, obj_decor_710 = 710, obj_decor_711 = 711, obj_decor_753 = 753,
                  obj_decor_757 = 757, obj_scene_761 = 761, obj_decor_767 = 767, obj_decor_768 = 768,
                  obj_decor_795 = 795, obj_decor_824 = 824, obj_set_piece_drawer_872 = 872, obj_effect_763 = 763,
                  obj_effect_764 = 764, obj_interactive_785 = 785, obj_effect_792 = 792;

// Draw scripts: a number repeated, and parts joined.
inline std::vector<int32_t> EffectsRepeat(size_t count, int32_t number) { return std::vector<int32_t>(count, number); }
inline std::vector<int32_t> EffectsJoin(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> all;
    for (const std::vector<int32_t>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr int32_t kGoreEffectsCreate = gml::eGMLEvent_Create, kGoreEffectsStep = gml::eGMLEvent_Step,
                  kGoreEffectsDraw = gml::eGMLEvent_Draw, kGoreEffectsOther = gml::eGMLEvent_Other;

// One row of the event tables: the handler the program's lookup gives (nullptr: none).
struct GoreEffectsRow {
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};
inline void ExpectGoreEffectsRows(std::initializer_list<GoreEffectsRow> rows)
{
    for (const GoreEffectsRow& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// The world pieces with the spatter, the gore chunks, the canvas, the scene effects, the projectile and the decor.
// Sprays have a four-frame sprite (kSpraySprite), drops and chunks a ten-frame one; the gore pieces of the other
// family (13 to 16, 32, 591), the debris and the second character are plain records unless a test makes them live
// (m_plainPieces). The stamp is a recording fake that names the object, the surface, the shadow flag, the frame and the
// colour, and destroys self as the script does.
class GoreEffectsWorld : public WorldPiecesWorld {
protected:
    static constexpr int32_t kSpraySprite = spr_1243; // 8 x 8 around its centre, four frames
    static constexpr int32_t kPieceSprite = spr_1244; // 8 x 8 around its centre, ten frames
    static constexpr int32_t kLongSprite = spr_1250;  // 8 x 8 around its centre, thirty frames

    void Ready(std::vector<std::string> art = {"........", "........"})
    {
        m_moreRecords = [this](kit::FixtureWorld& world) {
            world.AddSprite({kSpraySprite, "spr_spray", 8, 8, 4, 4, 4});
            world.AddSprite({kPieceSprite, "spr_piece", 8, 8, 10, 4, 4}).SolidMask(kPieceSprite, 8, 8);
            world.AddSprite({kLongSprite, "spr_long", 8, 8, 30, 4, 4});
            for (int32_t sprite : {spr_1242, spr_1256, spr_1261, spr_1262, spr_1264, spr_1271, spr_1272, spr_1324})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 6, 4, 4});
            for (int32_t spray : {obj_effect_780, obj_effect_782, obj_effect_783, obj_effect_784})
                world.Object(spray, -1, 0, kSpraySprite);
            for (int32_t piece : {obj_effect_781, obj_effect_786, obj_effect_788, obj_effect_789, obj_effect_790,
                                  obj_effect_791, obj_gore_13, obj_gore_14, obj_gore_15, obj_gore_16, obj_gore_32,
                                  obj_gore_591, obj_effect_766,
                                  obj_effect_763, obj_effect_764, obj_decor_753, obj_decor_757, obj_decor_767,
                                  obj_decor_768, obj_effect_792, obj_decor_795, obj_decor_824, obj_decor_588,
                                  obj_decor_603, obj_decor_662, obj_obstacle_700, obj_obstacle_701, obj_decor_702,
                                  obj_decor_703, obj_decor_710, obj_decor_711, obj_interactive_407})
                world.Object(piece, -1, 0, kPieceSprite);
            for (int32_t scene : {obj_effect_752, obj_effect_769, obj_debris_7})
                world.Object(scene, -1, 0, kLongSprite);
            world.Object(obj_scene_761, -1, 0, kPieceSprite);
            world.LastObject().collides = 1;
            world.Object(obj_player_variant_656, obj_player_parent, 0, kPieceSprite);
            world.LastObject().collides = 1;
            world.Object(obj_player_dead, -1, 0, kPieceSprite);
            world.Object(obj_enemy_projectile_796, -1, 0, kBullet);
            world.LastObject().collides = 1;
            world.CollisionEvents(obj_enemy_projectile_796, {obj_wall_3, obj_wall_4});
            world.Object(obj_interactive_785, -1, 0, -1);
            world.Object(obj_effect_drawer_874, -1, 0, -1);
            world.Object(obj_set_piece_drawer_872, -1, 0, -1);
            world.Object(obj_set_piece_part_498, -1, 0, kPieceSprite);
            for (int32_t sound : {snd_6, snd_7, snd_13})
                world.Sound(sound, "snd_" + std::to_string(sound));
            if (m_evenMoreRecords)
                m_evenMoreRecords(world);
        };
        BuildRoom(art);
        kit::LevelSceneEffectsLive(Handlers());
        // The floor and its decal layer, given back at the end.
        MakeSurface(gml::kGlobal_floor_surface);
        MakeSurface(gml::kGlobal_decal_surface);
        for (int32_t plain : m_plainPieces) {
            for (int32_t kind : {kGoreEffectsCreate, kGoreEffectsStep, kGoreEffectsDraw})
                Without(plain, kind);
            Without(plain, kGoreEffectsOther, 7);
        }
        FakeStub("scr_stamp_on_surface", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* argument = arguments.begin();
            const auto* surface = argument->ToSurface();
            const bool floor = surface && surface == gml::Global(gml::kGlobal_floor_surface).ToSurface();
            const bool decal = surface && surface == gml::Global(gml::kGlobal_decal_surface).ToSurface();
            m_stamps.push_back(std::to_string(self->GetObjectIndex()) + (floor ? " floor " : decal ? " decal " : " other ") +
                               Number((argument + 1)->ToReal()) + " frame " +
                               std::to_string(Int(self, gml::kSlot_image_index)) + " " + Rgb(self));
            gml::instance_destroy(self);
            return gml::GMLVarHandle();
        });
    }

    void TearDown() override
    {
        for (int32_t global : {gml::kGlobal_floor_surface, gml::kGlobal_decal_surface})
            gml::surface_free(gml::Global(global).ToSurface());
        WorldPiecesWorld::TearDown();
    }
    static void MakeSurface(int32_t global) { gml::surface_create(gml::Global(global), 64, 64); }
    // The steps left on the instance's alarm 0.
    static double AlarmSteps(gml::GMLObjectInstance* instance)
    {
        return gml::AlarmOf(Slot(instance, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
    static std::string Rgb(gml::GMLObjectInstance* instance)
    {
        const gml::GMLColour* colour = Slot(instance, gml::kSlot_image_blend).ToColour();
        if (!colour)
            return "no colour";
        return Number(gml::color_get_red(*colour) * 255) + " " + Number(gml::color_get_green(*colour) * 255) + " " +
               Number(gml::color_get_blue(*colour) * 255);
    }

    std::function<void(kit::FixtureWorld&)> m_evenMoreRecords;
    // The other families' objects kept as plain records (no create, step, draw or animation end); a test that
    // wants one live takes it out before Ready.
    std::vector<int32_t> m_plainPieces = {obj_gore_13, obj_gore_14, obj_gore_15,  obj_gore_16,
                                          obj_gore_32, obj_gore_591, obj_effect_216, obj_debris_7,
                                          obj_player_variant_656, obj_player_dead};
    std::vector<std::string> m_stamps;
};

// The drawing that the handlers hand to the host while the capture lives, as lines: "blend <mode>", "sprite
// <index> frame <n> at (x, y) scale (xs, ys) angle <a> colour <r g b> alpha <a>", "target <surface>", "reset",
// "surface <n> at (x, y) scale (xs, ys) colour <r g b> alpha <a>". Each hook passes the call on.
class GoreEffectsDrawCapture {
public:
    GoreEffectsDrawCapture()
    {
        Current() = this;
        m_sprite = gml::SpriteDrawHooks().drawSprite;
        m_blend = gml::DrawPrimitiveHooks().setBlendMode;
        m_target = gml::SurfaceHooks().setTarget;
        m_reset = gml::SurfaceHooks().resetTarget;
        m_surface = gml::SurfaceHooks().drawSurfaceExt;
        gml::SpriteDrawHooks().drawSprite = &Sprite;
        gml::DrawPrimitiveHooks().setBlendMode = &Blend;
        gml::SurfaceHooks().setTarget = &Target;
        gml::SurfaceHooks().resetTarget = &Reset;
        gml::SurfaceHooks().drawSurfaceExt = &Surface;
    }
    ~GoreEffectsDrawCapture()
    {
        gml::SpriteDrawHooks().drawSprite = m_sprite;
        gml::DrawPrimitiveHooks().setBlendMode = m_blend;
        gml::SurfaceHooks().setTarget = m_target;
        gml::SurfaceHooks().resetTarget = m_reset;
        gml::SurfaceHooks().drawSurfaceExt = m_surface;
        Current() = nullptr;
    }
    GoreEffectsDrawCapture(const GoreEffectsDrawCapture&) = delete;
    GoreEffectsDrawCapture& operator=(const GoreEffectsDrawCapture&) = delete;
    std::vector<std::string> lines;

private:
    static GoreEffectsDrawCapture*& Current()
    {
        static GoreEffectsDrawCapture* current = nullptr;
        return current;
    }
    static std::string N(double value) { return WorldPiecesWorld_Number(value); }
    static std::string WorldPiecesWorld_Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }
    static std::string Colour(float r, float g, float b)
    {
        return N(std::round(r * 255)) + " " + N(std::round(g * 255)) + " " + N(std::round(b * 255));
    }
    static void Sprite(const gml::GMLSpriteDraw& item)
    {
        Current()->lines.push_back("sprite " + std::to_string(item.spriteIndex) + " frame " +
                                   std::to_string(item.subimage) + " at (" + N(item.x) + ", " + N(item.y) +
                                   ") scale (" + N(item.xscale) + ", " + N(item.yscale) + ") angle " +
                                   N(item.rotation) + " colour " + Colour(item.red, item.green, item.blue) +
                                   " alpha " + N(item.alpha));
        if (Current()->m_sprite)
            Current()->m_sprite(item);
    }
    static void Blend(int32_t mode)
    {
        Current()->lines.push_back("blend " + std::to_string(mode));
        if (Current()->m_blend)
            Current()->m_blend(mode);
    }
    static void Target(int32_t surface)
    {
        Current()->lines.push_back("target " + std::to_string(surface));
        if (Current()->m_target)
            Current()->m_target(surface);
    }
    static void Reset()
    {
        Current()->lines.push_back("reset");
        if (Current()->m_reset)
            Current()->m_reset();
    }
    static void Surface(int32_t surface, float x, float y, float xscale, float yscale, const float colour[4])
    {
        Current()->lines.push_back("surface " + std::to_string(surface) + " at (" + N(x) + ", " + N(y) +
                                   ") scale (" + N(xscale) + ", " + N(yscale) + ") colour " +
                                   Colour(colour[0], colour[1], colour[2]) + " alpha " + N(colour[3]));
        if (Current()->m_surface)
            Current()->m_surface(surface, x, y, xscale, yscale, colour);
    }
    void (*m_sprite)(const gml::GMLSpriteDraw&) = nullptr;
    void (*m_blend)(int32_t) = nullptr;
    void (*m_target)(int32_t) = nullptr;
    void (*m_reset)() = nullptr;
    void (*m_surface)(int32_t, float, float, float, float, const float*) = nullptr;
};

} // namespace goreeffectstest
