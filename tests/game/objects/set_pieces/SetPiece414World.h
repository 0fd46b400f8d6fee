#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace setpiece414test {

using namespace worldtest;

// No code names these: they have no constants.
inline constexpr int32_t kDecor429 = 429;

// The world of the trap 414 and of set piece 481's breakage, over the world pieces' rooms drawn as text (walls,
// windows 55 to 58, doors 31, 173 and 420 standing still, bare player-family instances). Sprites: the charge 414
// (spr_415: 128 x 128 from its origin, ten frames), the long-running parts (spr_421: 16 x 16 about the centre,
// twelve frames) of 419, 421, 423, 484 and 494, the debris 422 (eight-frame effect sprite), set piece 481
// (spr_722: 64 x 64 about its centre), the fire 486 (spr_845: 32 x 32 about its centre, nine frames), the
// particles 847 to 849 (3, 4 and 5 frames). Gore 15 and 16, the decal 425, the decor 416 and the markers are plain
// records; so are the players (0 a child of the family, without its events) and the enemies (28 and 162 under the
// parent). Collisions: 484 with windows 57 and 55; 481 with doors 173 and 31 and windows 55 to 58; 486 with the
// enemy parent and the player. Sounds 22, 23, 52, 53, 56.
class SetPiece414World : public WorldPiecesWorld {
protected:
    static constexpr int32_t kCharge = spr_415;
    static constexpr int32_t kLongPart = spr_421;
    static constexpr int32_t kSetPiece = spr_722;
    static constexpr int32_t kFire = spr_845;

    void BuildTrapRoom(const std::vector<std::string>& art)
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({kCharge, "spr_charge", 128, 128, 10, 0, 0}).SolidMask(kCharge, 128, 128);
            world.AddSprite({kLongPart, "spr_long_part", kCell, kCell, 12, kCell / 2, kCell / 2})
                .SolidMask(kLongPart, kCell, kCell);
            world.AddSprite({kSetPiece, "spr_set_piece", 64, 64, 2, 32, 32}).SolidMask(kSetPiece, 64, 64);
            world.AddSprite({kFire, "spr_fire", 32, 32, 9, 16, 16}).SolidMask(kFire, 32, 32);
            for (int32_t sprite : {spr_747, spr_758})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 2, kCell / 2, kCell / 2})
                    .SolidMask(sprite, kCell, kCell);
            for (int32_t sprite : {spr_744, spr_745, spr_751, spr_752, spr_762, spr_764, spr_90, spr_844, spr_846,
                                   spr_857, spr_494})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 20, kCell / 2, kCell / 2});
            world.AddSprite({spr_847, "spr_847", 8, 8, 3, 4, 4});
            world.AddSprite({spr_848, "spr_848", 8, 8, 4, 4, 4});
            world.AddSprite({spr_849, "spr_849", 8, 8, 5, 4, 4});
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid = false) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
                world.LastObject().solid = solid ? 1 : 0;
            };
            object(obj_player, obj_player_parent, kBox);
            object(obj_enemy_162, obj_enemy_parent, kBox);
            object(obj_set_piece_414, -1, kCharge);
            for (int32_t plain : {obj_decor_416, obj_marker_415, obj_floor_decal_425, obj_gore_15, obj_gore_16,
                                  obj_marker_482, obj_marker_483})
                object(plain, -1, kEffect);
            object(obj_set_piece_part_417, -1, kBox);
            object(obj_set_piece_part_418, -1, kBox);
            object(obj_floor_decal_422, -1, kEffect);
            object(obj_player_dead, -1, kBox);
            object(obj_player_dead_424, obj_player_dead, kBox);
            object(kDecor429, -1, kBox);
            for (int32_t part : {obj_set_piece_part_419, obj_set_piece_part_421, obj_set_piece_part_423,
                                 obj_set_piece_part_484, obj_set_piece_part_494})
                object(part, -1, kLongPart);
            object(obj_set_piece_481, -1, kSetPiece);
            object(obj_set_piece_part_486, -1, kFire);
            object(obj_effect_487, -1, spr_847);
            object(obj_set_piece_part_489, -1, kBox);
            object(obj_set_piece_part_490, -1, kBox);
            world.CollisionEvents(obj_set_piece_part_484, {obj_window_57, obj_window_55});
            world.CollisionEvents(obj_set_piece_481, {obj_door_173, obj_door_31, obj_window_57, obj_window_broken_58,
                                                      obj_window_55, obj_window_broken_56});
            world.CollisionEvents(obj_set_piece_part_486, {obj_enemy_parent, obj_player});
            for (int32_t sound : {snd_52, snd_53, snd_56})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        BuildRoom(art);
        constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
        for (int32_t kind : {kCreate, kStep, kDraw})
            for (int32_t plain : {obj_player, obj_enemy_162, obj_decor_416, obj_floor_decal_425, obj_gore_15,
                                  obj_gore_16, obj_player_dead})
                Without(plain, kind);
    }

    // The instances of the object as a count per object ("422:12 15:24").
    std::string Counts(std::vector<int32_t> objects)
    {
        std::string counts;
        for (int32_t object : objects)
            counts += (counts.empty() ? "" : " ") + std::to_string(object) + ":" + std::to_string(Count(object));
        return counts;
    }
    static std::vector<int32_t> Zeros(size_t count) { return std::vector<int32_t>(count, 0); }
    void MakeDecalSurface() { gml::surface_create(gml::Global(gml::kGlobal_decal_surface), 64, 64); }
    void FreeDecalSurface() { gml::surface_free(gml::Global(gml::kGlobal_decal_surface).ToSurface()); }
    // The lines of the draw log that the call adds.
    template <class F>
    std::vector<std::string> LinesOf(F&& run)
    {
        const size_t before = Draws().Lines().size();
        run();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

} // namespace setpiece414test

namespace setpiece414test {

// The sprites drawn and the blend modes set while it lives, as lines in order: "blend 2",
// "sprite 745 frame 0 at 32 32 scale 1 1 angle 0 rgb 0 0 0 alpha 1" (colour components 0 to 255).
class SetPieceDrawCapture {
public:
    SetPieceDrawCapture()
    {
        Current() = this;
        m_sprites = gml::SpriteDrawHooks().drawSprite;
        m_blend = gml::DrawPrimitiveHooks().setBlendMode;
        gml::SpriteDrawHooks().drawSprite = &Sprite;
        gml::DrawPrimitiveHooks().setBlendMode = &Blend;
    }
    ~SetPieceDrawCapture()
    {
        gml::SpriteDrawHooks().drawSprite = m_sprites;
        gml::DrawPrimitiveHooks().setBlendMode = m_blend;
        Current() = nullptr;
    }
    SetPieceDrawCapture(const SetPieceDrawCapture&) = delete;
    SetPieceDrawCapture& operator=(const SetPieceDrawCapture&) = delete;

    std::vector<std::string> lines;
    std::vector<gml::GMLSpriteDraw> items;

private:
    static SetPieceDrawCapture*& Current()
    {
        static SetPieceDrawCapture* current = nullptr;
        return current;
    }
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.6g", value);
        return text;
    }
    static void Sprite(const gml::GMLSpriteDraw& item)
    {
        SetPieceDrawCapture* self = Current();
        self->items.push_back(item);
        self->lines.push_back("sprite " + std::to_string(item.spriteIndex) + " frame " +
                              std::to_string(item.subimage) + " at " + Number(item.x) + " " + Number(item.y) +
                              " scale " + Number(item.xscale) + " " + Number(item.yscale) + " angle " +
                              Number(item.rotation) + " rgb " + Number(item.red * 255) + " " +
                              Number(item.green * 255) + " " + Number(item.blue * 255) + " alpha " +
                              Number(item.alpha));
        if (self->m_sprites)
            self->m_sprites(item);
    }
    static void Blend(int32_t mode)
    {
        SetPieceDrawCapture* self = Current();
        self->lines.push_back("blend " + std::to_string(mode));
        if (self->m_blend)
            self->m_blend(mode);
    }
    void (*m_sprites)(const gml::GMLSpriteDraw&) = nullptr;
    void (*m_blend)(int32_t) = nullptr;
};

} // namespace setpiece414test
