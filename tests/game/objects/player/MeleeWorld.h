#pragma once

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/objects/player/PlayerMelee.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace playertest {

// Object 694 has no constant of its own: no code names it.
constexpr int32_t kVariant694 = 694;
constexpr int32_t kHalf = 16384; // a draw of random(n) giving n / 2
// The draws of a melee kill's blood when each is kHalf: 8 drops of 4, the middle run's 5 tests (bound 3.5) and
// 4 drops of 4, 4 drops of 5.
constexpr int32_t kMeleeBloodDraws = 8 * 4 + 5 + 4 * 4 + 4 * 5;

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

inline std::vector<int32_t> Halves(int32_t count) { return std::vector<int32_t>(size_t(count), kHalf); }
inline std::vector<int32_t> Then(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The player's world with what its melee sweeps and bullet hits meet: 'W' a row window (obj_window_55), 'V' a
// column window (obj_window_57), 'D' a dog, 'X' an obj_enemy_162, 'Y' an obj_enemy_392, 'G' a gunman of the
// obj_enemy_166 family, 'B' boss 193, 'b' an enemy bullet. Enemies are 16 x 16 boxes with a mask of their own
// (sprites 71 and 101, which the hits give them, and the unarmed 34 and 627 are boxes too); the melee sprites are 8 x 8 bodies like the
// player's. The fakes: the line test answers "blocked" for the enemies in m_blocked, the second sprite set is
// m_altSet, the gun choice does nothing, the weapon of any sprite is 7; each records its call in m_calls.
class MeleeWorld : public PlayerWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        for (int32_t sprite : {spr_87,  spr_134, spr_1295, spr_1283, spr_1282, spr_1284, spr_1129, spr_641, spr_5,
                               spr_18,  spr_167, spr_321,  spr_303,  spr_304,  spr_133,  spr_281,  spr_1101, spr_40,
                               spr_302, spr_1128, spr_49, spr_124, spr_342})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite : {spr_71, spr_101, spr_34, spr_627})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 1, kCell / 2, kCell / 2})
                .SolidMask(sprite, kCell, kCell);
        world.AddSprite({spr_19, "spr_bullet", 2, 2, 1, 1, 1}).SolidMask(spr_19, 2, 2);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, int32_t mask = -1) {
            world.Object(index, parent, 0, sprite, mask);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        object(kVariant694, obj_player_parent, kBodySprite);
        object(obj_window_55, -1, kBoxSprite);
        object(obj_window_57, -1, kBoxSprite);
        for (int32_t enemy : {obj_enemy_dog, obj_enemy_162, obj_enemy_392, obj_enemy_166, obj_boss_193})
            object(enemy, obj_enemy_parent, kBoxSprite, kBoxSprite);
        object(obj_enemy_826, obj_enemy_166, kBoxSprite, kBoxSprite);
        object(obj_enemy_crawling, -1, kBodySprite);
        object(obj_enemy_bullet, -1, spr_19);
        for (int32_t plain : {obj_window_broken_56, obj_window_broken_58, obj_glass_shard, obj_score_popup,
                              obj_corpse, obj_gore_13, obj_gore_15, obj_gore_62, obj_gore_399, obj_gore_211,
                              obj_thrown_weapon, obj_player_dead, obj_pickup_676, obj_marker_470, obj_marker_217})
            object(plain, -1, -1);
        world.CollisionEvents(obj_player, {obj_enemy_bullet}).CollisionEvents(kVariant694, {obj_enemy_bullet});
        for (int32_t sound : {snd_6, snd_7, snd_8, snd_11, snd_12, snd_17, snd_22, snd_23})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Text(1474, u" PTS", u" PTS").Text(1519, u"Combo 2", u"-").Text(1520, u"Combo 3", u"-");
        world.Text(1521, u"Combo 4", u"-").Text(1522, u"Combo 5+", u"-");
        m_legend = {{'W', obj_window_55}, {'V', obj_window_57}, {'D', obj_enemy_dog},   {'X', obj_enemy_162},
                    {'Y', obj_enemy_392}, {'G', obj_enemy_826}, {'B', obj_boss_193}, {'b', obj_enemy_bullet}};
    }

    void FakeMeleeStubs()
    {
        FakeStub("scr_line_blocked_by_three", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("line " + Name(self));
            return gml::GMLVarHandle(m_blocked.count(self) ? 1 : 0);
        });
        FakeStub("scr_add_stat", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const std::u16string* name = arguments.begin()->ToString();
            m_calls.push_back("stat " + std::string(name->begin(), name->end()));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_enemy_choose_gun", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("gun " + Name(self));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_enemy_has_alt_sprite_set", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_altSet ? 1 : 0);
        });
        FakeStub("scr_weapon_from_sprite",
                 [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(7); });
        for (const char* burst : {"scr_spawn_gore_burst_melee", "scr_spawn_gore_burst_melee_offset"})
            FakeStub(burst, [this, burst](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
                std::string line = burst;
                for (const gml::GMLVarHandle& argument : arguments)
                    line += " " + Number(argument.ToReal());
                m_calls.push_back(line);
                return gml::GMLVarHandle();
            });
    }

    // The world of the art, the fakes, the player (obj_player or object 694) made at 'P' with its facing.
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art, int32_t object = obj_player,
                                  double facing = 0, int32_t room = rm_1)
    {
        m_playerObject = object;
        BuildRoom(art, room);
        FakeMeleeStubs();
        gml::GMLObjectInstance* player = MakePlayer();
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        Slot(player, gml::kSlot_facing) = facing;
        m_calls.clear();
        return player;
    }
    const gml::PlayerMeleeRules& Rules(int32_t object) const
    {
        return object == obj_player ? gml::ObjPlayerMeleeRules() : gml::Variant694MeleeRules();
    }

    // "<object> (x, y)" of an instance, for the fakes' lines.
    static std::string Name(gml::GMLObjectInstance* instance)
    {
        return std::to_string(Int(instance, gml::kSlot_object_index)) + " " + Position(instance);
    }
    std::string SoundsPlayed()
    {
        std::string played;
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    // Draws the scripted numbers that the test gave beyond what the code drew.
    void DrainRandom()
    {
        while (GetRandomLeftCount() > 0)
            gml::random_real(1);
    }
    int32_t Count(int32_t object) { return int32_t(InstancesOf(object).size()); }
    // A direction as the game's angle in [0, 360).
    static double Degrees(double direction) { return std::fmod(std::fmod(direction, 360) + 360, 360); }

    std::set<gml::GMLObjectInstance*> m_blocked;
    bool m_altSet = false;
};

} // namespace playertest
