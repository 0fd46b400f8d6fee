#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "game/tables/GameGlobals.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoomCells.h"

namespace enemytest {

using namespace gml::res;

// Rooms drawn as text: each character a 16 x 16 cell, a letter of the legend places its object at the cell's
// centre. Enemies and bullets are made by the tests (so that their draws are scripted first).
using kit::kCell;
using kit::Centre;

// obj_enemy_159 is only placed by rooms: no code names it, so the program holds no constant for it.
inline constexpr int32_t kObjEnemy159 = 159;
// Nor for these dormant enemies, placed only by rooms.
inline constexpr int32_t kObjEnemy451 = 451;
inline constexpr int32_t kObjEnemy525 = 525;
inline constexpr int32_t kObjEnemy526 = 526;
inline constexpr int32_t kObjEnemy765 = 765;

// A number as the fakes' lines and positions show it.
inline std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

inline const std::map<char, int32_t>& Legend()
{
    static const std::map<char, int32_t> legend = {
        {'#', obj_wall}, {'g', obj_glass_39}, {'d', obj_door_parent}, {'P', obj_player_variant_160},
        {'o', obj_gore_16}, {'D', obj_enemy_dog},
    };
    return legend;
}

// The sprites the enemy and corpse code names; each an 8 x 8 box around its centre with 30 frames (the animated
// corpses count up to frame 26).
inline const std::vector<int32_t>& BodySprites()
{
    static const std::vector<int32_t> sprites = {
        spr_34,  spr_1408, spr_43,  spr_114, spr_94,  spr_138, spr_90,   spr_264, spr_265, spr_266, spr_267,
        spr_493, spr_495,  spr_1372, spr_347, spr_424, spr_1301, spr_494, spr_1298, spr_10,  spr_12,  spr_635,
        spr_636, spr_63,   spr_631, spr_632, spr_815, spr_814, spr_630,  spr_633, spr_130, spr_131, spr_132,
        spr_236, spr_154,  spr_169,
        // The knocked-down bodies, their masks and corpses, the felled and armed characters, the gore piece, and
        // the player sprites that strike or knock down.
        spr_97, spr_216, spr_628, spr_263, spr_71, spr_261, spr_262, spr_627, spr_1385, spr_1115, spr_45, spr_18,
        spr_87, spr_133, spr_620};
    return sprites;
}

// The sprites drawn under a walking body, each of its own size so that a draw log tells them apart (twice the
// body's frames: they are drawn at twice its frame).
struct UnderSprite {
    int32_t sprite;
    int32_t size;
};
inline const std::vector<UnderSprite>& UnderSprites()
{
    static const std::vector<UnderSprite> sprites = {{spr_277, 12}, {spr_639, 16}, {spr_1116, 20}};
    return sprites;
}

// What the fakes of the enemy and game-flow scripts saw, one line per call.
struct ScriptCalls {
    std::vector<std::string> lines;
    std::vector<std::string> Of(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }
};

// The kit with the enemy family and its neighbours as placeholder records: the enemy parent (6) with obj_enemy_166
// and its child 165, the player's bullet (2 x 2), walls, a door, glass 39, the window 55, a stand-in of the player
// family (object 160, which has no events yet), the corpse, gore 13, 15, 16, 32 and 849, the score popup and the
// thrown weapon; the enemies get collision events with the bullets. The program's tables give the enemy, corpse and
// gore 62 their handlers (the kit's world pieces keep the blood, gore and score popup without theirs); the scripts
// they call are fakes that record their calls.
class EnemyWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kWallSprite = spr_4;
    static constexpr int32_t kBulletSprite = spr_5;
    static constexpr int32_t kGoreSprite = spr_15;

    void BuildRoom(const std::vector<std::string>& art, int32_t room = rm_1)
    {
        kit::FixtureWorld world;
        world.AddSprite({kWallSprite, "spr_wall", kCell, kCell, 1, kCell / 2, kCell / 2})
            .SolidMask(kWallSprite, kCell, kCell)
            .AddSprite({kBulletSprite, "spr_bullet", 2, 2, 1, 1, 1})
            .SolidMask(kBulletSprite, 2, 2)
            .AddSprite({kGoreSprite, "spr_gore", 4, 4, 4, 2, 2})
            .SolidMask(kGoreSprite, 4, 4);
        for (int32_t sprite : BodySprites())
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        // A test's own sprites (after the others, so the atlas of the goldens stays as it is).
        for (int32_t sprite : m_moreSprites)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        for (const UnderSprite& under : UnderSprites())
            world.AddSprite({under.sprite, "spr_" + std::to_string(under.sprite), under.size, under.size, 60,
                             under.size / 2, under.size / 2});
        for (int32_t sound : {snd_6, snd_12, snd_17, snd_10, snd_18, snd_19, snd_48})
            world.Sound(sound, "snd_" + std::to_string(sound));
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_enemy_parent, -1, spr_43, false);
        object(obj_enemy_166, obj_enemy_parent, spr_43, false);
        object(obj_enemy_165, obj_enemy_166, spr_43, false);
        object(obj_player_bullet, -1, kBulletSprite, false);
        object(obj_wall, -1, kWallSprite, true);
        object(obj_door_parent, -1, kWallSprite, true);
        object(obj_glass_39, -1, kWallSprite, false);
        object(obj_window_55, -1, kWallSprite, false);
        object(obj_player_parent, -1, -1, false);
        object(obj_player_variant_160, obj_player_parent, spr_43, false);
        object(obj_corpse, -1, spr_264, false);
        object(obj_gore_13, -1, kGoreSprite, false);
        object(obj_gore_15, -1, kGoreSprite, false);
        object(obj_gore_16, -1, spr_264, false);
        object(obj_gore_32, -1, kGoreSprite, false);
        object(obj_gore_849, -1, kGoreSprite, false);
        object(obj_score_popup, -1, -1, false);
        object(obj_thrown_weapon, -1, kGoreSprite, false);
        object(obj_enemy_knocked_down, -1, spr_97, false);
        object(obj_gore_62, -1, kGoreSprite, false);
        object(kObjEnemy159, obj_enemy_parent, spr_43, false);
        object(obj_enemy_826, obj_enemy_parent, spr_43, false);
        object(obj_enemy_649, -1, spr_45, false);
        object(obj_enemy_649_knocked_down, -1, spr_97, false);
        object(obj_effect_18, -1, kGoreSprite, false);
        object(obj_enemy_28, obj_enemy_parent, spr_43, false);
        object(obj_enemy_37, obj_enemy_parent, spr_43, false);
        object(obj_enemy_392, obj_enemy_parent, spr_43, false);
        object(obj_enemy_parent_347, obj_enemy_parent, spr_43, false);
        object(obj_enemy_348, obj_enemy_parent_347, spr_43, false);
        object(obj_enemy_346, obj_enemy_parent_347, spr_43, false);
        object(obj_enemy_349, obj_enemy_parent_347, spr_43, false);
        object(obj_enemy_350, obj_enemy_parent_347, spr_43, false);
        object(obj_enemy_30, obj_enemy_parent, spr_43, false);
        for (int32_t dormant : {obj_enemy_167, obj_enemy_168, kObjEnemy451, kObjEnemy525, kObjEnemy526, kObjEnemy765})
            object(dormant, obj_enemy_166, spr_43, false);
        object(obj_enemy_40, obj_enemy_parent, spr_43, false);
        object(obj_effect_766, -1, kGoreSprite, false);
        object(obj_decor_91, -1, kGoreSprite, false);
        object(obj_gore_399, -1, kGoreSprite, false);
        object(obj_enemy_162, obj_enemy_parent, spr_43, false);
        object(obj_enemy_dog, obj_enemy_parent, spr_130, false);
        object(obj_enemy_dog_spawn, -1, spr_130, false);
        object(obj_enemy_658, -1, spr_132, false);
        object(obj_player, obj_player_parent, spr_43, false);
        for (int32_t effect : {obj_gore_14, obj_enemy_bullet, obj_effect_396, obj_effect_397, obj_effect_398})
            object(effect, -1, kGoreSprite, false);
        // A test's own records (objects, sounds, texts).
        if (m_moreRecords)
            m_moreRecords(world);
        world.CollisionEvents(obj_enemy_parent, {obj_player_bullet});
        for (int32_t member : {obj_enemy_parent_347, obj_enemy_346, obj_enemy_348, obj_enemy_349, obj_enemy_350})
            world.CollisionEvents(member, {obj_player_bullet});
        world.CollisionEvents(obj_enemy_826, {obj_player_bullet});
        world.CollisionEvents(obj_enemy_649, {obj_player_bullet});
        for (int32_t own : {obj_enemy_392, obj_enemy_162, obj_enemy_dog, obj_enemy_658})
            world.CollisionEvents(own, {obj_player_bullet});
        for (int32_t text : {1474, 1518, 1519, 1520, 1521, 1522, 1545}) {
            const std::u16string marker = u"<" + Digits(text) + u">";
            world.Text(text, marker, marker);
        }
        std::vector<RoomInstance> placements;
        int32_t id = 100001;
        int32_t width = kCell;
        for (size_t row = 0; row < art.size(); ++row) {
            width = std::max(width, int32_t(art[row].size()) * kCell);
            for (size_t column = 0; column < art[row].size(); ++column) {
                auto found = Legend().find(art[row][column]);
                if (found != Legend().end())
                    placements.push_back({id++, found->second, int32_t(Centre(int32_t(column))),
                                          int32_t(Centre(int32_t(row))), 0});
            }
        }
        world.Room(room, width, std::max(int32_t(art.size()) * kCell, kCell), placements);
        Build(world);
        WorldPiecesAsPlaceholders();
        // The shield player only stands in the rooms: without its own create, step and draw.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            Without(obj_player_variant_160, kind);
            Without(obj_player, kind);
        }
        // 165 stands in as a plain child of obj_enemy_166 (the dormant tests give it its own events back with
        // On), and 37, borrowed here as a member of the family, as a plain enemy until its own events land.
        for (int32_t child : {obj_enemy_165, obj_enemy_37}) {
            On(child, gml::eGMLEvent_Create, 0, &gml::obj_enemy_parent_create);
            On(child, gml::eGMLEvent_Step, 0, &gml::obj_enemy_parent_step);
        }
        // The family's draw makes random draws every frame; tests of it turn it on.
        Without(obj_enemy_parent, gml::eGMLEvent_Draw);
        for (int32_t member : {obj_enemy_parent_347, obj_enemy_346, obj_enemy_348, obj_enemy_349, obj_enemy_350,
                               obj_enemy_28, obj_enemy_30, obj_enemy_165, obj_enemy_167, obj_enemy_168, kObjEnemy451,
                               kObjEnemy525, kObjEnemy526, kObjEnemy765, obj_enemy_392, obj_enemy_162, obj_enemy_dog,
                               obj_enemy_dog_spawn, obj_enemy_658})
            Without(member, gml::eGMLEvent_Draw);
        FakeScripts();
        Frame();
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
    }

    // The fakes of the scripts the enemy and the corpse call; each records its call. The line test answers
    // m_lineBlocked (int 0 unless set) and the stamp destroys the stamped instance, as the script does.
    void FakeScripts()
    {
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
                std::string line = name;
                for (const gml::GMLVarHandle& argument : arguments)
                    line += " " + Text(argument);
                m_scripts.lines.push_back(line);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name : {"scr_enemy_init_ai", "scr_enemy_ai_parent", "scr_enemy_seek_weapon",
                                 "scr_enemy_choose_gun", "scr_spawn_gore_burst", "scr_spawn_gore_burst_small",
                                 "scr_add_stat", "scr_enemy_init_ai_159", "scr_enemy_ai_159",
                                 "scr_enemy_init_ai_649", "scr_enemy_ai_649", "scr_enemy_init_ai_walking",
                                 "scr_enemy_init_ai_350", "scr_enemy_init_ai_guard", "scr_enemy_ai_347",
                                 "scr_enemy_ai_348", "scr_enemy_ai_30", "scr_enemy_ai_346", "scr_enemy_ai_28",
                                 "scr_enemy_ai_349", "scr_enemy_ai_350", "scr_enemy_seek_weapon_b",
                                 "scr_kill_player", "scr_kill_player_by_animal", "scr_kill_player_by_animal_2",
                                 "scr_dog_init_ai", "scr_dog_ai", "scr_play_lock_off_sound"})
            record(name);
        // Standing sprites are m_idleSprites (sprite 620, the standing sprite-43 enemy, unless set); walking
        // sprite of a standing one: 43; the second sprite set: m_altSpriteSet.
        FakeStub("scr_is_enemy_idle_sprite", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            gml::GMLSpriteRef* ref = arguments.begin()->ToSprite();
            const int32_t sprite = ref ? ref->GetIndex() : -1;
            return gml::GMLVarHandle(std::count(m_idleSprites.begin(), m_idleSprites.end(), sprite) > 0 ? 1 : 0);
        });
        FakeStub("scr_enemy_walk_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            gml::GMLVarHandle walking;
            walking = gml::spr_43;
            return walking;
        });
        // The swing sprite: 649 for any sprite.
        FakeStub("scr_enemy_attack_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            gml::GMLVarHandle swing;
            swing = gml::spr_649;
            return swing;
        });
        FakeStub("scr_enemy_has_alt_sprite_set", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                                         auto arguments) {
            gml::GMLObject* type = arguments.begin()->ToObject();
            const int32_t object = type ? gml::ObjectIndexOf(type) : -1;
            return gml::GMLVarHandle(std::count(m_altSpriteSet.begin(), m_altSpriteSet.end(), object) > 0 ? 1 : 0);
        });
        FakeStub("scr_line_blocked_by_three", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_lineBlocked ? m_lineBlocked(self) : 0);
        });
        // The bleeding enemies' AI: image_speed as the motion gives it, or m_swing when set (an attack starting).
        for (const char* name : {"scr_enemy_ai_392", "scr_enemy_ai_162"}) {
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_scripts.lines.push_back(name);
                if (m_swing > 0)
                    Slot(self, gml::kSlot_image_speed) = m_swing;
                return gml::GMLVarHandle();
            });
        }
        FakeStub("scr_stamp_on_surface", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_stamp_on_surface");
            gml::instance_destroy(self);
            return gml::GMLVarHandle();
        });
    }

    // An enemy made at (x, y); its create's six draws all 0 (a standing enemy with hit_timer 0), unless given.
    gml::GMLObjectInstance* MakeEnemy(double x, double y, int32_t object = obj_enemy_parent,
                                      std::vector<int32_t> draws = {0, 0, 0, 0, 0, 0})
    {
        ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }

    // An enemy of the group of 347 (or its twins 28 and 30) made at (x, y) with its create's draws all 0.
    gml::GMLObjectInstance* MakeMember(int32_t object, double x = 72, double y = 24)
    {
        const int32_t draws = object == obj_enemy_parent_347                          ? 6
                              : object == obj_enemy_348 || object == obj_enemy_30 ? 5
                              : object == obj_enemy_350                           ? 4
                                                                                  : 3;
        return MakeEnemy(x, y, object, std::vector<int32_t>(size_t(draws), 0));
    }

    // A player's bullet at (x, y) flying at the angle, fired from (fromX, fromY).
    gml::GMLObjectInstance* MakeBullet(double x, double y, double direction, double fromX, double fromY)
    {
        gml::InstanceRecord* record = Create(obj_player_bullet, x, y);
        EXPECT_NE(record, nullptr);
        gml::GMLObjectInstance* bullet = record->instance;
        Slot(bullet, gml::kSlot_direction) = direction;
        Slot(bullet, gml::kSlot_copy_x) = fromX;
        Slot(bullet, gml::kSlot_copy_y) = fromY;
        Slot(bullet, gml::kSlot_world_flag_311) = 0;
        Slot(bullet, gml::kSlot_enemy_flag_184) = 0;
        return bullet;
    }

    static std::u16string Digits(int32_t value)
    {
        const std::string text = std::to_string(value);
        return std::u16string(text.begin(), text.end());
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::string Text(const gml::GMLVarHandle& value)
    {
        if (value.GetType() == gml::eGMLVarType_String)
            return Narrow(gml::string(value));
        return Number(value.ToReal());
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return instance->GetVariable(slot)->ToReal();
    }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    static std::string Position(gml::GMLObjectInstance* self)
    {
        return "(" + Number(Real(self, gml::kSlot_x)) + ", " + Number(Real(self, gml::kSlot_y)) + ")";
    }
    gml::GMLObjectInstance* First(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    // The captions appended to global.stats_list, in order.
    static std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        gml::GMLList* list = gml::Global(gml::kGlobal_stats_list).ToList();
        for (int32_t i = 0; i < gml::ds_list_size(list); ++i)
            captions.push_back(Text(gml::ds_list_find_value(list, gml::GMLVarHandle(i))));
        return captions;
    }

    ScriptCalls m_scripts;
    std::vector<int32_t> m_moreSprites;
    std::function<void(kit::FixtureWorld&)> m_moreRecords;
    std::function<int32_t(gml::GMLObjectInstance*)> m_lineBlocked;
    double m_swing = 0;
    std::vector<int32_t> m_idleSprites = {spr_620};
    std::vector<int32_t> m_altSpriteSet = {obj_enemy_346, obj_enemy_parent_347, obj_enemy_348, obj_enemy_349,
                                           obj_enemy_350, obj_enemy_392};
};

// The sprite items that draws hand to the sprite manager while the log lives (they reach the manager all the
// same). Made after the world is built, ended before the test's end.
class SpriteItemLog {
public:
    SpriteItemLog()
    {
        Current() = this;
        m_passOn = gml::SpriteDrawHooks().drawSprite;
        gml::SpriteDrawHooks().drawSprite = &Record;
    }
    ~SpriteItemLog()
    {
        gml::SpriteDrawHooks().drawSprite = m_passOn;
        Current() = nullptr;
    }
    SpriteItemLog(const SpriteItemLog&) = delete;
    SpriteItemLog& operator=(const SpriteItemLog&) = delete;

    std::vector<gml::GMLSpriteDraw> items;

private:
    static SpriteItemLog*& Current()
    {
        static SpriteItemLog* current = nullptr;
        return current;
    }
    static void Record(const gml::GMLSpriteDraw& item)
    {
        SpriteItemLog* log = Current();
        log->items.push_back(item);
        if (log->m_passOn)
            log->m_passOn(item);
    }
    void (*m_passOn)(const gml::GMLSpriteDraw&) = nullptr;
};

// Scripted draws in the order the code makes them, written as runs: Zeros(n), then single numbers.
class DrawList {
public:
    DrawList& Zeros(int32_t count)
    {
        m_numbers.insert(m_numbers.end(), size_t(count), 0);
        return *this;
    }
    DrawList& Then(int32_t number)
    {
        m_numbers.push_back(number);
        return *this;
    }
    DrawList& Then(const DrawList& more)
    {
        m_numbers.insert(m_numbers.end(), more.m_numbers.begin(), more.m_numbers.end());
        return *this;
    }
    operator std::vector<int32_t>() const { return m_numbers; }
    size_t Size() const { return m_numbers.size(); }

private:
    std::vector<int32_t> m_numbers;
};

// random(n) = r / 32768 x n: the number that draws the value v of random(n) (v / n x 32768, exact for these).
constexpr int32_t DrawOf(double value, double n) { return int32_t(value / n * 32768); }
// round(random(1)) = 1: the coin that kills.
constexpr int32_t kCoinHeads = 16384;
// round(random(24)) = 2: the rare corpse's chance.
constexpr int32_t kRare24 = 2048;
// choose of three: the third candidate.
constexpr int32_t kThirdOfThree = 21846;

// The draws of a hit with n pellets whose scripted numbers are all 0: two per pellet's gore, four per drop of the
// first run (2n), the middle run's two bound tests around its one pass, five per drop of the last run (n).
inline DrawList HitDraws(int32_t pellets)
{
    return DrawList().Zeros(2 * pellets).Zeros(2 * pellets * 4).Zeros(1 + 4 + 1).Zeros(pellets * 5);
}

} // namespace enemytest
