#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSetPieceDecor.h"

namespace setpiecedecortest {

using namespace gml::res;

// The decor objects without a resource constant (no code names them).
constexpr int32_t obj_decor_223 = 223, obj_decor_268 = 268, obj_decor_287 = 287, obj_decor_288 = 288,
                  obj_decor_289 = 289, obj_decor_634 = 634, obj_decor_635 = 635, obj_decor_637 = 637,
                  obj_decor_663 = 663, obj_decor_664 = 664, obj_decor_667 = 667, obj_decor_670 = 670,
                  obj_decor_355 = 355, obj_decor_369 = 369, obj_decor_370 = 370, obj_decor_371 = 371,
                  obj_effect_372 = 372, obj_decor_376 = 376, obj_decor_538 = 538, obj_decor_583 = 583,
                  obj_decor_584 = 584, obj_decor_760 = 760, obj_decor_829 = 829, obj_effect_862 = 862,
                  obj_decor_460 = 460, obj_decor_463 = 463, obj_decor_468 = 468;
// The light show's slot and global that the lists do not name yet.
constexpr int32_t kDecorStrobeSlot = 413, kDecorLightShowOn = 639;

// A random number (0..32767) that makes random_real(n) give `fraction` of n.
constexpr int32_t DecorDraw(double fraction) { return int32_t(fraction * 32768); }

template <class Case>
std::string DecorCaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Sprite draws, blend modes, shapes and surface targets as short lines, for tests of one handler's calls.
class SetPieceDecorCapture {
public:
    SetPieceDecorCapture()
    {
        Current() = this;
        m_sprite = gml::SpriteDrawHooks().drawSprite;
        m_blend = gml::DrawPrimitiveHooks().setBlendMode;
        m_triangle = gml::DrawPrimitiveHooks().drawTriangle;
        m_circle = gml::DrawPrimitiveHooks().drawCircle;
        gml::SpriteDrawHooks().drawSprite = &Sprite;
        gml::DrawPrimitiveHooks().setBlendMode = &Blend;
        gml::DrawPrimitiveHooks().drawTriangle = &Triangle;
        gml::DrawPrimitiveHooks().drawCircle = &Circle;
    }
    ~SetPieceDecorCapture()
    {
        gml::SpriteDrawHooks().drawSprite = m_sprite;
        gml::DrawPrimitiveHooks().setBlendMode = m_blend;
        gml::DrawPrimitiveHooks().drawTriangle = m_triangle;
        gml::DrawPrimitiveHooks().drawCircle = m_circle;
        Current() = nullptr;
    }
    SetPieceDecorCapture(const SetPieceDecorCapture&) = delete;
    SetPieceDecorCapture& operator=(const SetPieceDecorCapture&) = delete;

    std::vector<std::string> lines;
    std::vector<gml::GMLSpriteDraw> sprites;
    int32_t triangles = 0, circles = 0;

    static std::string N(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }

private:
    static SetPieceDecorCapture*& Current()
    {
        static SetPieceDecorCapture* current = nullptr;
        return current;
    }
    static std::string Colour(float r, float g, float b)
    {
        return N(std::round(r * 255)) + " " + N(std::round(g * 255)) + " " + N(std::round(b * 255));
    }
    static void Sprite(const gml::GMLSpriteDraw& item)
    {
        Current()->sprites.push_back(item);
        Current()->lines.push_back("sprite " + std::to_string(item.spriteIndex) + " frame " +
                                   std::to_string(item.subimage) + " at (" + N(item.x) + ", " + N(item.y) +
                                   ") angle " + N(item.rotation) + " colour " +
                                   Colour(item.red, item.green, item.blue) + " alpha " + N(item.alpha));
        if (Current()->m_sprite)
            Current()->m_sprite(item);
    }
    static void Blend(int32_t mode)
    {
        Current()->lines.push_back("blend " + std::to_string(mode));
        if (Current()->m_blend)
            Current()->m_blend(mode);
    }
    static void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, const float* c1, const float* c2,
                         const float* c3)
    {
        ++Current()->triangles;
        Current()->lines.push_back("triangle (" + N(x1) + ", " + N(y1) + ") colour " + Colour(c1[0], c1[1], c1[2]));
        if (Current()->m_triangle)
            Current()->m_triangle(x1, y1, x2, y2, x3, y3, c1, c2, c3);
    }
    static void Circle(float x, float y, float radius, const float* inner, const float* outer)
    {
        ++Current()->circles;
        Current()->lines.push_back("circle (" + N(x) + ", " + N(y) + ") radius " + N(radius));
        if (Current()->m_circle)
            Current()->m_circle(x, y, radius, inner, outer);
    }

    void (*m_sprite)(const gml::GMLSpriteDraw&) = nullptr;
    void (*m_blend)(int32_t) = nullptr;
    void (*m_triangle)(float, float, float, float, float, float, const float*, const float*, const float*) = nullptr;
    void (*m_circle)(float, float, float, const float*, const float*) = nullptr;
};

// The glowing, sweeping and timed decor, the displays, scene group 844, the decor draws and the light show
// through the program's event tables, in a 320 x 240 room (rm_1), entered by a first frame, with nothing placed
// unless a test places it.
// Every object draws the 8 x 8 own sprite of four frames (origin at its centre); glow and group sprites have four
// frames, the displays' glows two. The player family stands in as a plain obj_player_parent; obj_effect_18 (the
// puffs) is a plain record so that its own create draws nothing; wall 3 is a solid 16 x 16 block.
class SetPieceDecorWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kOwnSprite = spr_1244;
    static constexpr int32_t kWallSprite = spr_1243;

    // `roomDraws`: the random numbers of the placed instances' creates, which run at the first frame.
    void BuildDecor(std::vector<RoomInstance> placements = {}, bool twoViews = false,
                    std::vector<int32_t> roomDraws = {})
    {
        kit::FixtureWorld world;
        world.AddSprite({kOwnSprite, "spr_own", 8, 8, 4, 4, 4}).SolidMask(kOwnSprite, 8, 8);
        world.AddSprite({kWallSprite, "spr_wall", 16, 16, 1, 0, 0}).SolidMask(kWallSprite, 16, 16);
        for (int32_t sprite : {spr_502, spr_523, spr_525, spr_529, spr_607, spr_1441, spr_1442, spr_1443})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4});
        for (int32_t sprite : {spr_534, spr_867, spr_1501, spr_1502, spr_1503})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 2, 4, 4});
        for (int32_t object :
             {obj_decor_223, obj_decor_268, obj_decor_287, obj_decor_288, obj_decor_289, obj_decor_634, obj_decor_635,
              obj_obstacle_636, obj_decor_637, obj_decor_663, obj_decor_664, obj_decor_667, obj_decor_670,
              obj_decor_355, obj_follower_535, obj_follower_536, obj_follower_537, obj_decor_369, obj_decor_370,
              obj_decor_371, obj_effect_372, obj_decor_376, obj_decor_538, obj_decor_583, obj_decor_584,
              obj_decor_760, obj_decor_829, obj_effect_862, obj_scene_part_840, obj_scene_part_842,
              obj_scene_part_843, obj_scene_844, obj_scene_part_845, obj_decor_460, obj_decor_463, obj_decor_468,
              obj_set_piece_part_498, obj_set_piece_part_499, obj_set_piece_part_500, obj_effect_18})
            world.Object(object, -1, 0, kOwnSprite);
        world.Object(obj_set_piece_part_501, -1, 0, kOwnSprite);
        world.LastObject().collides = 1;
        world.Object(obj_player_parent, -1, 0, kOwnSprite);
        world.Object(obj_wall_3, -1, 0, kWallSprite);
        world.LastObject().collides = 1;
        world.LastObject().solid = 1;
        world.Room(rm_1, 320, 240, std::move(placements));
        if (twoViews)
            world.LastRoom().header.views[1] = world.LastRoom().header.views[0];
        if (m_decorLive)
            kit::UseSetPieceDecor();
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_effect_18, kind);
        if (!roomDraws.empty())
            ScriptRandom(std::move(roomDraws));
        Frame();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        return record ? record->instance : nullptr;
    }
    gml::GMLObjectInstance* First(int32_t object) const
    {
        const std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t AlarmSteps(gml::GMLObjectInstance* instance, int32_t alarm = 0)
    {
        return gml::AlarmOf(gml::Var(instance, gml::kSlot_alarm).ToAlarmArray(), alarm)->GetCountdown();
    }
    static std::string Number(double value) { return SetPieceDecorCapture::N(value); }

    // false: the world is built as other families' worlds are, with these objects as placeholder records.
    bool m_decorLive = true;
};

} // namespace setpiecedecortest
