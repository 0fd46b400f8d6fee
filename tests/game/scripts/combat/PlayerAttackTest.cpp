/*
 * Tests the player's attack script in two layers: first the constant tables it is driven by, then
 * whole calls on a player in a small world. A call passes the gates, saves the mask, stops if a
 * delay is running, and otherwise goes by the walking sprite to a swing, a throw, a wind-up or a
 * gun shot before it puts mask and angle back. Random results are scripted as a list of raw draws,
 * so each test must supply them in the order in which the script takes them. The tests share
 * Ready, which makes the player and fakes the line test, and Attack, which makes one call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/combat/PlayerAttack.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/AttackWorld.h"

namespace {

using namespace attacktest;
using gml::Global;

// A zero draw gives the first choice or the start of a random range, so expected values can be
// worked out by hand: a spread of 3 around facing 0 gives -3, that is 357.
std::vector<int32_t> Zeros(size_t count) { return std::vector<int32_t>(count, 0); }

// The index a sprite constant is bound to, read from the constant lists (no world needed); -1 for null.
int32_t SpriteNumber(const gml::GMLVarHandle* sprite)
{
    // Built once, on the first call, and keyed by the address of the constant. A copy of a handle
    // is therefore not found even if it holds the same sprite, and gives -1 like null.
    static const std::map<const gml::GMLVarHandle*, int32_t> indices = [] {
        std::map<const gml::GMLVarHandle*, int32_t> map;
        for (gml::ResourceConstantList list : {gml::OwnSpriteConstants(), gml::SharedSpriteConstants()}) {
            for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c)
                map[c->handle] = c->index;
        }
        return map;
    }();
    auto found = indices.find(sprite);
    return found == indices.end() ? -1 : found->second;
}

// ---- The tables ----

TEST(AttackTables, HoldTheCountsOfTheirParts)
{
    const auto rows = gml::AttackRows();
    ASSERT_EQ(rows.size(), 32u);
    // A set drops duplicates, so 32 rows giving 32 members means that no two rows test the same
    // sprite.
    std::set<int32_t> walking;
    for (const gml::AttackRow& row : rows)
        walking.insert(SpriteNumber(row.walk));
    EXPECT_EQ(walking.size(), 32u) << "the dispatch tests distinct walking sprites";
    // Indices count from 0 and row names from 1, so rows[17] is row 18. These two rows must stay
    // adjacent and in this order, because one call runs through both when the wind-up begins.
    EXPECT_EQ(SpriteNumber(rows[17].walk), 1156) << "row 18 starts the wind-up";
    EXPECT_EQ(SpriteNumber(rows[18].walk), 1154) << "row 19 fires it";
    for (size_t i = 0; i < rows.size(); ++i) {
        // The firearm range is half-open, and the comparison below works both ways: a gun outside
        // the range fails, and so does another kind inside it. The wind-up start belongs to the
        // range although it fires nothing itself.
        const bool firearm = i >= gml::kFirstFirearmRow && i < gml::kFirstFirearmRow + gml::kFirearmRowCount;
        const bool gun = rows[i].kind == gml::AttackKind::Gun || rows[i].kind == gml::AttackKind::WindUpGun;
        EXPECT_EQ(firearm, gun || rows[i].kind == gml::AttackKind::WindUpStart) << "row " << i + 1;
        // Swing and gun details are optional pointers. Where one is set, it must name the very
        // same sprite constant as the dispatch row, since the handles are compared by address.
        if (rows[i].swing) {
            EXPECT_EQ(rows[i].swing->walk, rows[i].walk) << "row " << i + 1;
        }
        if (rows[i].gun) {
            EXPECT_EQ(rows[i].gun->walk, rows[i].walk) << "row " << i + 1;
        }
    }

    const auto swings = gml::SwingRows();
    ASSERT_EQ(swings.size(), 20u);
    std::map<int32_t, int32_t> knife;
    std::vector<size_t> without;
    // Collects how often each progress entry is used and, counted from 1, which swings have none.
    // These are places in the swing table, not dispatch rows; the two numberings agree for the
    // first ten swings.
    for (size_t i = 0; i < swings.size(); ++i) {
        if (swings[i].entry == gml::kNoEntry)
            without.push_back(i + 1);
        else
            ++knife[swings[i].entry];
    }
    // Fourteen different keys with 0 as the lowest and 13 as the highest leave no gap. Of the 20
    // swings five have no entry, and the other 15 share 14 entries because swings 6 and 7 both
    // count for 13.
    EXPECT_EQ(knife.size(), 14u);
    EXPECT_EQ(knife.begin()->first, 0);
    EXPECT_EQ(knife.rbegin()->first, 13);
    EXPECT_EQ(knife[13], 2);
    EXPECT_EQ(swings[5].entry, 13);
    EXPECT_EQ(swings[6].entry, 13);
    EXPECT_EQ(without, (std::vector<size_t>{1, 2, 8, 9, 10}));

    const auto guns = gml::GunRows();
    ASSERT_EQ(guns.size(), 10u);
    std::vector<int32_t> entries;
    for (const gml::GunRow& gun : guns) {
        if (gun.entry != gml::kNoEntry)
            entries.push_back(gun.entry);
    }
    std::sort(entries.begin(), entries.end());
    // Nine entries for ten guns: the wound-up gun of row 19 is the one that counts for nothing.
    EXPECT_EQ(entries, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "entries 0 to 8 once each";
    EXPECT_EQ(gml::DoorPushRows().size(), 4u);

    const auto ends = gml::AnimationEndRows();
    ASSERT_EQ(ends.size(), 31u);
    // Rows tested one after the other could chain: if one row set a sprite that a later row takes
    // as finished, a single call would run both. Earlier rows need no check, as they are already
    // past by then.
    for (size_t i = 0; i < ends.size(); ++i) {
        for (size_t later = i + 1; later < ends.size(); ++later)
            EXPECT_NE(SpriteNumber(ends[i].next), SpriteNumber(ends[later].finished))
                << "row " << i + 1 << "'s new sprite is tested by row " << later + 1;
    }
    EXPECT_EQ(gml::MaskEffects().size(), 7u);
}

// ---- Gates ----

class PlayerAttack : public AttackWorld {
protected:
    // Makes a player that passes the gates and has a known mask. Call it before touching m_player;
    // tests that need an instance older than the attacker build the world themselves.
    gml::GMLObjectInstance* Ready()
    {
        BuildWorld();
        RecordStubs({"scr_alert_enemies_to_noise", "scr_check_achievement_knife_for_pros",
                     "scr_check_achievement_guns_for_show", "scr_check_achievement_pitcher"});
        // Notes mask and angle at the moment of the line test, because the script puts both back
        // before it returns and they could not be seen afterwards. The answer is read from
        // m_blocked at call time, so a test may set it after Ready.
        FakeStub("scr_line_blocked_by_three", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*,
                                                     std::initializer_list<gml::GMLVarHandle> arguments) {
            m_lineMask = SpriteOf(Slot(self, gml::kSlot_mask_index));
            m_lineAngle = Real(self, gml::kSlot_image_angle);
            m_lineArguments.assign(arguments.begin(), arguments.end());
            return gml::GMLVarHandle(m_blocked ? 1 : 0);
        });
        m_player = MakePlayer();
        // The script swaps the mask during the line test, and spr_1 is the value the tests expect
        // to find restored.
        Slot(m_player, gml::kSlot_mask_index) = gml::spr_1;
        return m_player;
    }
    void Attack() { gml::scr_player_attack(m_player, m_player); }

    gml::GMLObjectInstance* m_player = nullptr;
    bool m_blocked = false;
    // Stays -1 until the line test runs, which tells a shot that reached it from a call that ended
    // earlier.
    int32_t m_lineMask = -1;
    double m_lineAngle = -1;
    // The arguments of the latest line test; empty as long as none was made.
    std::vector<gml::GMLVarHandle> m_lineArguments;
};

struct GateCase {
    const char* name;
    // Held by address, so the sprite is read inside the test, after BuildWorld, and not when the
    // case list is set up. Null means that no second player is made.
    const gml::GMLVarHandle* familySprite; // the first player-family instance's, made before the attacker
    const gml::GMLVarHandle* ownSprite;
    bool menu;
};

class AttackGates : public PlayerAttack, public testing::WithParamInterface<GateCase> {};

// A closed gate ends the call after setting active. The angle of 45 would become 0 in a call that
// ran to its end, and portrait_sprite would hold the mask if the call had got as far as the delay
// test; neither happens.
TEST_P(AttackGates, OnlySetActive)
{
    const GateCase& c = GetParam();
    BuildWorld();
    // This one has to exist before the attacker, since the script looks at the first instance of
    // the player family. It shows the barred sprite while the attacker itself shows the harmless
    // spr_1.
    if (c.familySprite)
        Slot(MakePlayer(10, 10), gml::kSlot_sprite_index) = *c.familySprite;
    m_player = MakePlayer();
    Slot(m_player, gml::kSlot_sprite_index) = *c.ownSprite;
    Slot(m_player, gml::kSlot_mask_index) = gml::spr_1;
    Slot(m_player, gml::kSlot_image_angle) = 45;
    if (c.menu)
        Make(obj_menu_controller_137);
    Attack();
    EXPECT_EQ(Real(m_player, gml::kSlot_active), 1.0);
    EXPECT_EQ(Slot(m_player, gml::kSlot_portrait_sprite).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_angle), 45.0);
    EXPECT_EQ(SpriteOf(Slot(m_player, gml::kSlot_mask_index)), spr_1);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 0.0) << "no swing";
    EXPECT_TRUE(Played().empty());
}

// A menu controller, sprite 365 or 269 on the family's first instance, or sprite 984 on the
// attacker: each closes the gate alone, the other conditions being left open.
INSTANTIATE_TEST_SUITE_P(Cases, AttackGates,
                         testing::Values(GateCase{"MenuController", nullptr, &gml::spr_1, true},
                                         GateCase{"FamilyShows365", &gml::spr_365, &gml::spr_1, false},
                                         GateCase{"SelfShows984", nullptr, &gml::spr_984, false},
                                         GateCase{"FamilyShows269", &gml::spr_269, &gml::spr_1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes the order of the steps: the mask is saved in portrait_sprite after the gates but before
// the delay is looked at. The delay stays at 5, so the script does not count it down itself, and
// active stays unset because the gates were open.
TEST_F(PlayerAttack, ARunningDelayOnlyKeepsTheMask)
{
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_1;
    Slot(m_player, gml::kSlot_delay_timer) = 5;
    Slot(m_player, gml::kSlot_image_angle) = 45;
    Attack();
    EXPECT_EQ(SpriteOf(Slot(m_player, gml::kSlot_portrait_sprite)), spr_1);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_angle), 45.0);
    EXPECT_EQ(Sprite(m_player), spr_1);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 5.0);
    EXPECT_EQ(Slot(m_player, gml::kSlot_active).GetType(), gml::eGMLVarType_Undefined);
}

// Every walking sprite of the dispatch, with 3 rounds and with none: the call ends with the mask back and angle 0;
// the swings of rows 23 to 32 (and the others) run whatever the rounds, the guns only with rounds.
TEST_F(PlayerAttack, EveryCallPastTheDelayRestoresMaskAndAngle)
{
    Ready();
    // The player and the world are reused for all rows, so whatever a call changes and a later
    // check reads has to be set again at the top of the loop.
    for (int32_t ammo : {3, 0}) {
        for (const gml::AttackRow& row : gml::AttackRows()) {
            // More than the hungriest row takes: the 16 bullets of row 13 use two draws each, 32
            // in all.
            ScriptRandom(Zeros(64));
            Slot(m_player, gml::kSlot_sprite_index) = *row.walk;
            Slot(m_player, gml::kSlot_image_index) = 2; // the wind-up fires at once
            Slot(m_player, gml::kSlot_delay_timer) = 0;
            Slot(m_player, gml::kSlot_ammo) = ammo;
            Slot(m_player, gml::kSlot_facing) = 30;
            // Reset per row, or a row without a line test would still show the mask of the last
            // shot.
            m_lineMask = -1;
            Attack();
            const std::string name = "sprite " + std::to_string(SpriteOf(*row.walk)) + " ammo " +
                                     std::to_string(ammo);
            EXPECT_EQ(SpriteOf(Slot(m_player, gml::kSlot_mask_index)), spr_1) << name;
            EXPECT_EQ(Real(m_player, gml::kSlot_image_angle), 0.0) << name;
            const bool windUpStart = row.kind == gml::AttackKind::WindUpStart;
            const bool gun = row.kind == gml::AttackKind::Gun || row.kind == gml::AttackKind::WindUpGun;
            const bool fires = gun && ammo > 0;
            // Compares two truths: the delay runs after every swing and throw, after a gun only if
            // it fired, and not after the start of the wind-up.
            EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer) > 0, !(gun || windUpStart) || fires) << name;
            // The walking sprite stays when a firearm row has no rounds. It also stays for the
            // wind-up gun, whose firing sprite is the one it already shows.
            EXPECT_EQ(Sprite(m_player) == SpriteOf(*row.walk),
                      ((gun || windUpStart) && ammo == 0) || row.kind == gml::AttackKind::WindUpGun)
                << name << ": the attack sprite replaces the walking one";
            // Guns with rounds reach the line test, with mask 73 in place of the player's own.
            // Swings, the throw, the wind-up start and empty guns never get there.
            EXPECT_EQ(m_lineMask, fires ? spr_73 : -1) << name << ": the line test walks mask 73";
            if (fires) {
                EXPECT_EQ(m_lineAngle, 30.0) << name << ": turned to facing";
            }
        }
    }
    ScriptRandom({});
}

// ---- Swings ----

struct SwingCase {
    const char* name;
    int32_t walk;
    int32_t attack;
    // The frame the attack sprite starts from, 0 or 1 depending on the row.
    int32_t frame;
    double rate;
    // Value of delay_timer after the swing; further calls do nothing until it has run down.
    int32_t delay;
    int32_t entry; // -1: none
};

// The flag picks which of the two swing sounds the scripted draw selects.
class Swings : public PlayerAttack, public testing::WithParamInterface<std::pair<SwingCase, bool>> {};

TEST_P(Swings, StartTheAttackSprite)
{
    const auto& [c, secondSound] = GetParam();
    Ready();
    // Cleared first, so that a walk number missing from the dispatch shows up as a swing that
    // never starts, instead of one run with the sprite MakePlayer left.
    Slot(m_player, gml::kSlot_sprite_index) = gml::GMLVarHandle();
    for (const gml::AttackRow& row : gml::AttackRows()) {
        if (SpriteOf(*row.walk) == c.walk)
            Slot(m_player, gml::kSlot_sprite_index) = *row.walk;
    }
    // The choose of the sound, then (row 7) three fragments, each with its bound, y and x, and the last bound.
    std::vector<int32_t> draws = {secondSound ? Draw(0.5) : 0};
    // One sound draw, three fragments with three draws each and the closing bound make 1 + 9 + 1 =
    // 11. Resizing keeps the sound draw and fills the rest with 0.
    if (c.walk == spr_1285)
        draws.resize(11, 0);
    ScriptRandom(draws);
    Attack();
    EXPECT_EQ(Played(), std::vector<int32_t>{secondSound ? 4 : 3});
    EXPECT_EQ(Sprite(m_player), c.attack);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), c.rate);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), c.delay);
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), 0.0) << "a swing needs no rounds and takes none";
    // Goes through all 14 entries, so a swing that also counted for a neighbouring one would fail.
    for (int32_t entry = 0; entry < 14; ++entry)
        EXPECT_EQ(Entry(gml::kGlobal_ach_knife_for_pros_progress, entry), entry == c.entry ? 1.0 : 0.0) << entry;
    // A swing without an entry does not run the achievement check at all.
    EXPECT_EQ(m_calls, c.entry < 0 ? std::vector<std::string>{}
                                   : std::vector<std::string>{"scr_check_achievement_knife_for_pros"});
}

// Names carry the dispatch row, which is why they jump from 10 to 23: the firearm rows have cases
// of their own further down. Rows 6 and 7 both count for entry 13.
const SwingCase kSwingCases[] = {
    {"Row1Hands", spr_1, spr_133, 0, 0.5, 20, -1},         {"Row2", spr_364, spr_281, 1, 0.5, 20, -1},
    {"Row3", spr_1294, spr_1295, 1, 0.5, 20, 12},          {"Row4", spr_1411, spr_134, 1, 0.5, 20, 9},
    {"Row5", spr_1293, spr_1282, 1, 0.5, 12, 10},          {"Row6", spr_1286, spr_1283, 1, 0.5, 25, 13},
    {"Row7Fragments", spr_1285, spr_1281, 1, 0.5, 25, 13}, {"Row8", spr_1128, spr_1129, 0, 0.5, 20, -1},
    {"Row9", spr_1100, spr_1101, 1, 0.5, 20, -1},          {"Row10", spr_956, spr_954, 0, 0.5, 20, -1},
    {"Row23", spr_168, spr_167, 0, 1, 15, 4},              {"Row24", spr_109, spr_4, 0, 1, 10, 3},
    {"Row25", spr_22, spr_18, 1, 0.7, 19, 0},              {"Row26", spr_640, spr_641, 1, 0.7, 15, 8},
    {"Row27", spr_15, spr_5, 1, 0.7, 22, 1},               {"Row28", spr_19, spr_87, 1, 0.7, 25, 2},
    {"Row29", spr_322, spr_321, 1, 0.35, 30, 7},           {"Row30", spr_1292, spr_1284, 1, 0.35, 30, 11},
    {"Row31", spr_301, spr_303, 1, 0.7, 20, 5},            {"Row32", spr_302, spr_304, 1, 0.7, 20, 6},
};

// Alternates the sound instead of doubling the cases: Row1 plays sound 3, Row2 sound 4, and so on,
// ten of each.
std::vector<std::pair<SwingCase, bool>> SwingParams()
{
    std::vector<std::pair<SwingCase, bool>> params;
    for (size_t i = 0; i < std::size(kSwingCases); ++i)
        params.emplace_back(kSwingCases[i], i % 2 == 1);
    return params;
}

INSTANTIATE_TEST_SUITE_P(Rows, Swings, testing::ValuesIn(SwingParams()),
                         [](const auto& info) { return std::string(info.param.first.name); });

struct FragmentCase {
    const char* name;
    // The loop draws a new bound before every pass, and the numbers fit 3 plus up to 2. The fourth
    // test ends on a draw of 0 and passes on 1; the fifth ends on one half and passes one raw step
    // above it; the sixth ends even at 0.99. There are thus 3 to 5 fragments and always one bound
    // more than fragments.
    std::vector<int32_t> bounds; // the draw of each test of the loop, in order
    size_t fragments;
};

class Fragments : public PlayerAttack, public testing::WithParamInterface<FragmentCase> {};

// Each fragment flies at speed 8 along the line from the player through its own jittered start, moved up to 10 px
// along facing first.
TEST_P(Fragments, FlyOutwardByTheScriptedBounds)
{
    const FragmentCase& c = GetParam();
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_1285;
    Slot(m_player, gml::kSlot_facing) = 90;
    // The leading 0 is the sound choice, which the script draws before any fragment.
    std::vector<int32_t> draws = {0};
    for (size_t i = 0; i < c.bounds.size(); ++i) {
        draws.push_back(c.bounds[i]);
        // The last bound ends the loop, so no jitter follows it.
        if (i < c.fragments) {
            // The y fraction rises by 0.2 per fragment while the x fraction falls by 0.2, so no
            // two fragments share a start point. With five fragments they stay within 0 to 0.8 and
            // 0.9 to 0.1.
            draws.push_back(Draw(i * 0.2));       // y jitter
            draws.push_back(Draw(0.9 - i * 0.2)); // x jitter
        }
    }
    ScriptRandom(draws);
    Attack();
    const std::vector<gml::GMLObjectInstance*> fragments = All(obj_player_projectile_848);
    ASSERT_EQ(fragments.size(), c.fragments);
    std::set<double> directions;
    for (size_t i = 0; i < fragments.size(); ++i) {
        gml::GMLObjectInstance* f = fragments[i];
        const double x = Real(f, gml::kSlot_x), y = Real(f, gml::kSlot_y);
        // A start lies 11 px along facing, jittered by -2 to +2 on each axis. Facing 90 is
        // straight up, so fragment 0 has x = 100 - 2 + 3.6 = 101.6 and y = 100 - 11 - 2 - 10 = 77.
        // The tolerance covers the rounding of a fraction to a whole raw draw.
        EXPECT_NEAR(x, 100 + gml::lengthdir_x(11, 90) - 2 + 4 * (0.9 - i * 0.2), 1e-3) << i;
        EXPECT_NEAR(y, 100 + gml::lengthdir_y(11, 90) - 2 + 4 * (i * 0.2) - 10, 1e-3) << i << ": 10 px up";
        EXPECT_EQ(Real(f, gml::kSlot_speed), 8.0);
        // The flight direction is not the facing but the line from the player's origin to where
        // the fragment ended up, which spreads the fragments out.
        EXPECT_DOUBLE_EQ(Real(f, gml::kSlot_direction), gml::point_direction(100, 100, x, y));
        EXPECT_EQ(Real(f, gml::kSlot_image_angle), Real(f, gml::kSlot_direction));
        directions.insert(Real(f, gml::kSlot_direction));
    }
    EXPECT_EQ(directions.size(), c.fragments) << "each on its own line";
    EXPECT_EQ(Global(gml::kGlobal_projectile_push_angle).ToReal(), 90.0);
    // One swing counts once, however many fragments it throws.
    EXPECT_EQ(Entry(gml::kGlobal_ach_knife_for_pros_progress, 13), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Fragments,
                         testing::Values(FragmentCase{"Three", {0, 0, 0, 0}, 3},
                                         FragmentCase{"Four", {0, 0, 0, 1, Draw(0.5)}, 4},
                                         FragmentCase{"Five", {0, 0, 0, 1, Draw(0.5) + 1, Draw(0.99)}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerAttack, AFragmentStartingInAWallStaysWhereItWasMade)
{
    Ready();
    Make(obj_wall, 113, 100); // covers x 105 .. 120
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_1285;
    // Each jitter of one half cancels out, -2 + 4 * 0.5 = 0, so all fragments start at (111, 100).
    // That is inside the wall, where the 10 px move along facing is not made.
    ScriptRandom({0, 0, Draw(0.5), Draw(0.5), 0, Draw(0.5), Draw(0.5), 0, Draw(0.5), Draw(0.5), 0});
    Attack();
    for (gml::GMLObjectInstance* f : All(obj_player_projectile_848)) {
        EXPECT_EQ(Real(f, gml::kSlot_x), 111.0);
        EXPECT_EQ(Real(f, gml::kSlot_direction), 0.0);
    }
}

// ---- The throw ----

struct AttackThrowCase {
    const char* name;
    // Value of player_flag_84: it decides on which side of the facing the item leaves.
    int32_t side;
    // Number of the held item; it becomes the frame of the thrown object and the index of the
    // progress entry, and 0 is a valid item.
    int32_t item;
};

class Throws : public PlayerAttack, public testing::WithParamInterface<AttackThrowCase> {};

TEST_P(Throws, LaunchTheHeldItemAndLeaveTheHandsEmpty)
{
    const AttackThrowCase& c = GetParam();
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_162;
    Slot(m_player, gml::kSlot_player_flag_84) = c.side;
    Slot(m_player, gml::kSlot_weapon_index_override) = c.item;
    Slot(m_player, gml::kSlot_facing) = 90;
    // Three quarters of a 4 degree range that starts 2 below facing: 90 - 2 + 3 = 91.
    ScriptRandom({Draw(0.75)});
    Attack();
    const std::vector<gml::GMLObjectInstance*> thrown = All(obj_thrown_object_63);
    ASSERT_EQ(thrown.size(), 1u);
    // With facing 90, side -1 gives 125 degrees, up and to the left, and side 1 gives 55, up and
    // to the right. The hand moves on an ellipse, 14 px wide but 12 px high, so x and y use
    // different lengths.
    const double a = 90 - 35 * c.side;
    EXPECT_DOUBLE_EQ(Real(thrown[0], gml::kSlot_x), 100 + gml::lengthdir_x(14, a));
    EXPECT_DOUBLE_EQ(Real(thrown[0], gml::kSlot_y), 100 + gml::lengthdir_y(12, a));
    EXPECT_EQ(Real(thrown[0], gml::kSlot_speed), 12.0);
    EXPECT_EQ(Real(thrown[0], gml::kSlot_direction), 90 - 2 + 3.0);
    EXPECT_EQ(Real(thrown[0], gml::kSlot_image_index), c.item);
    EXPECT_EQ(Played(), std::vector<int32_t>{14});
    EXPECT_EQ(Entry(gml::kGlobal_ach_pitcher_progress, c.item), 1.0);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_check_achievement_pitcher"});
    EXPECT_EQ(Sprite(m_player), spr_171);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 20.0);
    // After a throw the side is 1 whichever hand threw, which the case starting from -1 shows.
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sides, Throws,
                         testing::Values(AttackThrowCase{"LeftHandItemFour", -1, 4}, AttackThrowCase{"RightHandItemZero", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Guns ----

struct GunCase {
    const char* name;
    int32_t walk;
    int32_t ammo;
    bool blocked;
    // Bullets made by one call. One round is used whatever this number is, also when the shot is
    // blocked.
    size_t bullets;
    int32_t sound;
    // Whether the shot alerts enemies; rows 14, 16 and 19 do not.
    bool heard;
    int32_t delay;
    // The value the shot writes to the screen shake. It replaces the old value rather than adding
    // to it.
    int32_t shake;
    // Degrees by which the barrel lies off the facing. With facing 0 and side 1 it counts
    // downward, so 7 becomes -7.
    double barrel;
    // Distance in pixels from the player's origin to where the bullets appear.
    double muzzle;
    double spread; // the first bullet's direction with a zero draw is -spread
    int32_t shell;  // -1 none
    double shellDistance;
    double shellAngle;
    // Row 13 has two firing sprites and goes by the rounds left: 3 becoming 2 and 1 becoming 0
    // show 96, while 2 becoming 1 shows 95.
    int32_t firing;
    double rate;
    // Goes into attack_cooldown, which is separate from delay_timer: row 11 sets 12 there but a
    // delay of 2.
    int32_t cooldown;
    int32_t entry; // -1 none
};

class Guns : public PlayerAttack, public testing::WithParamInterface<GunCase> {};

TEST_P(Guns, FireByTheirRow)
{
    const GunCase& c = GetParam();
    Ready();
    for (const gml::AttackRow& row : gml::AttackRows()) {
        if (SpriteOf(*row.walk) == c.walk)
            Slot(m_player, gml::kSlot_sprite_index) = *row.walk;
    }
    Slot(m_player, gml::kSlot_ammo) = c.ammo;
    // Frame 2 lets the wound-up gun fire on this very call; the other guns are expected to go back
    // to frame 0.
    Slot(m_player, gml::kSlot_image_index) = 2;
    // None of the cases expects 9, and all expect less, so a shot that kept the larger value would
    // fail.
    Global(gml::kGlobal_screen_shake) = 9;
    m_blocked = c.blocked;
    // A gun without spread draws nothing for its bullet, a single bullet draws its direction, and
    // pellets draw direction and speed. Row 12 thus needs 8 * 2 + 2 = 18 draws and row 14 needs 1
    // + 2 = 3. A blocked shot skips the bullet draws but still throws out its shell, which takes
    // the last 2.
    const size_t perBullet = c.spread == 0 ? 0 : c.bullets > 1 ? 2 : 1;
    ScriptRandom(Zeros((c.blocked ? 0 : c.bullets * perBullet) + (c.shell >= 0 ? 2 : 0)));
    Attack();

    // Sound, noise, round, delay and shake do not depend on m_blocked: a blocked shot costs the
    // same as a free one.
    EXPECT_EQ(Played(), std::vector<int32_t>{c.sound});
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_alert_enemies_to_noise"), c.heard ? 1 : 0);
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), c.ammo - 1.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), c.delay);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.shake);
    ASSERT_EQ(m_lineArguments.size(), 8u);
    EXPECT_EQ(m_lineArguments[0].ToReal(), 100.0);
    // The line test reaches 24 px along the barrel, further than the muzzle at 16 or 20. At 7
    // degrees it ends near (123.8, 102.9).
    EXPECT_DOUBLE_EQ(m_lineArguments[2].ToReal(), 100 + gml::lengthdir_x(24, -c.barrel));
    EXPECT_DOUBLE_EQ(m_lineArguments[3].ToReal(), 100 + gml::lengthdir_y(24, -c.barrel));
    EXPECT_EQ(m_lineArguments[4].ToReal(), 4.0);
    EXPECT_TRUE(m_lineArguments[5] == gml::obj_door_parent);
    EXPECT_TRUE(m_lineArguments[6] == gml::obj_wall);
    // The eighth argument is passed without a value.
    EXPECT_EQ(m_lineArguments[7].GetType(), gml::eGMLVarType_Undefined);

    const std::vector<gml::GMLObjectInstance*> bullets = All(obj_player_bullet);
    const std::vector<gml::GMLObjectInstance*> effects = All(obj_effect_18);
    // A blocked shot makes one impact effect in place of its bullets; the two never appear
    // together.
    if (c.blocked) {
        EXPECT_TRUE(bullets.empty());
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(Real(effects[0], gml::kSlot_x), 116.0) << "moved 16 px along facing in open space";
    } else {
        EXPECT_TRUE(effects.empty());
        ASSERT_EQ(bullets.size(), c.bullets);
        for (gml::GMLObjectInstance* b : bullets) {
            EXPECT_DOUBLE_EQ(Real(b, gml::kSlot_x), 100 + gml::lengthdir_x(c.muzzle, -c.barrel));
            EXPECT_DOUBLE_EQ(Real(b, gml::kSlot_y), 100 + gml::lengthdir_y(c.muzzle, -c.barrel));
            // The first term is 0, the facing. A spread of 3 with a zero draw gives -3, shown as
            // 357, and without spread nothing is added and the direction stays 0.
            EXPECT_EQ(Real(b, gml::kSlot_direction), gml::point_direction(0, 0, 1, 0) - c.spread + 360 * (c.spread > 0))
                << "facing - spread, in 0 .. 360";
            EXPECT_EQ(Real(b, gml::kSlot_speed), 16.0);
            EXPECT_EQ(Real(b, gml::kSlot_image_angle), Real(b, gml::kSlot_direction));
            EXPECT_EQ(Real(b, gml::kSlot_enemy_flag_184), c.walk == spr_175 ? 1.0 : 0.0) << "piercing";
        }
    }
    const std::vector<gml::GMLObjectInstance*> shells = All(obj_effect_35);
    ASSERT_EQ(shells.size(), c.shell >= 0 ? 1u : 0u);
    if (c.shell >= 0) {
        EXPECT_EQ(Sprite(shells[0]), c.shell);
        EXPECT_DOUBLE_EQ(Real(shells[0], gml::kSlot_x), 100 + gml::lengthdir_x(c.shellDistance, c.shellAngle));
        EXPECT_DOUBLE_EQ(Real(shells[0], gml::kSlot_y), 100 + gml::lengthdir_y(c.shellDistance, c.shellAngle));
        EXPECT_EQ(Real(shells[0], gml::kSlot_image_angle), 0.0);
        // For side 1 the shell leaves 90 degrees clockwise of the facing, and a zero draw takes
        // off 20 more: -110, kept as 250.
        EXPECT_EQ(Real(shells[0], gml::kSlot_direction), 360 - 110.0);
        EXPECT_EQ(Real(shells[0], gml::kSlot_speed), 1.0);
    }
    EXPECT_EQ(Sprite(m_player), c.firing);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), c.rate);
    // The wound-up gun stays on frame 2, so it can fire again on the next call once the delay is
    // over.
    EXPECT_EQ(Real(m_player, gml::kSlot_image_index), c.walk == spr_1154 ? 2.0 : 0.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_attack_cooldown), c.cooldown);
    // Blocked shots count as well: Row12Blocked still raises entry 1.
    for (int32_t entry = 0; entry < 9; ++entry)
        EXPECT_EQ(Entry(gml::kGlobal_ach_guns_for_show_progress, entry), entry == c.entry ? 1.0 : 0.0) << entry;
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "scr_check_achievement_guns_for_show"),
              c.entry >= 0 ? 1 : 0);
}

// Facing 0, swing_side 1: the near shell leaves 5 px at -5 degrees, the common one 16 px at -11.
const GunCase kGunCases[] = {
    {"Row11", spr_57, 3, false, 1, 1, true, 2, 3, 7, 16, 3, spr_51, 5, -5, spr_40, 0.5, 12, 0},
    {"Row12Shotgun", spr_64, 3, false, 8, 2, true, 30, 5, 7, 16, 6, spr_50, 5, -5, spr_41, 0.5, 20, 1},
    {"Row12Blocked", spr_64, 3, true, 0, 2, true, 30, 5, 7, 16, 6, spr_50, 5, -5, spr_41, 0.5, 20, 1},
    {"Row13TwoRoundsLeft", spr_100, 3, false, 16, 0, true, 8, 7, 10, 16, 10, -1, 0, 0, spr_96, 0.5, 25, 2},
    {"Row13OneRoundLeft", spr_100, 2, false, 16, 0, true, 8, 7, 10, 16, 10, -1, 0, 0, spr_95, 0.5, 25, 2},
    {"Row13LastRound", spr_100, 1, false, 16, 0, true, 8, 7, 10, 16, 10, -1, 0, 0, spr_96, 0.5, 25, 2},
    {"Row13Blocked", spr_100, 3, true, 0, 0, true, 8, 7, 10, 16, 10, -1, 0, 0, spr_96, 0.5, 25, 2},
    {"Row14Silent", spr_137, 3, false, 1, 16, false, 10, 2, 7, 20, 3, spr_52, 16, -11, spr_139, 0.5, 12, 3},
    {"Row15", spr_177, 3, false, 1, 25, true, 1, 3, 7, 20, 5, spr_52, 16, -11, spr_178, 1, 12, 4},
    {"Row16Silent", spr_1422, 3, false, 1, 16, false, 2, 3, 7, 20, 5, spr_52, 16, -11, spr_1423, 1, 12, 8},
    {"Row17", spr_323, 3, false, 1, 33, true, 2, 3, 7, 20, 5, spr_52, 16, -11, spr_324, 1, 12, 7},
    {"Row19WoundUp", spr_1154, 3, false, 1, 33, false, 2, 3, 18, 20, 5, spr_52, 16, -11, spr_1154, 0, 12, -1},
    {"Row20Piercing", spr_175, 3, false, 1, 24, true, 8, 4, 7, 20, 0, -1, 0, 0, spr_176, 0.5, 12, 5},
    {"Row21", spr_173, 3, false, 1, 26, true, 2, 3, 7, 20, 3, spr_52, 16, -11, spr_174, 1, 12, 6},
    {"Row21Blocked", spr_173, 3, true, 0, 26, true, 2, 3, 7, 20, 3, spr_52, 16, -11, spr_174, 1, 12, 6},
};

INSTANTIATE_TEST_SUITE_P(Rows, Guns, testing::ValuesIn(kGunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without rounds the call ends before the line test, so there is no sound, noise or delay and the
// count does not go below 0. The angle still becomes 0, because the restore at the end runs for
// every call that gets past the delay.
TEST_F(PlayerAttack, AGunWithoutRoundsDoesNothingButTheRestore)
{
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_64;
    Slot(m_player, gml::kSlot_facing) = 45;
    Attack();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(m_lineArguments.empty());
    EXPECT_EQ(Sprite(m_player), spr_64);
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), 0.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 0.0);
    EXPECT_EQ(SpriteOf(Slot(m_player, gml::kSlot_mask_index)), spr_1);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_angle), 0.0);
}

// Each pellet draws its direction, then its speed; the shell its direction, then its speed.
TEST_F(PlayerAttack, PelletsAndShellDrawInTheirOrder)
{
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_64;
    Slot(m_player, gml::kSlot_ammo) = 6;
    Slot(m_player, gml::kSlot_facing) = 180;
    // Side -1 mirrors the shell: it starts at 180 + 5 degrees and flies off at facing + 90 instead
    // of facing - 90.
    Slot(m_player, gml::kSlot_player_flag_84) = -1;
    std::vector<int32_t> draws;
    // Directions climb by an eighth of the 12 degree spread while the speed draw stays at a
    // quarter. Swapping the two draws would give all pellets one direction and different speeds.
    for (int32_t i = 0; i < 8; ++i) {
        draws.push_back(Draw(i / 8.0));
        draws.push_back(Draw(0.25));
    }
    draws.push_back(Draw(0.5));
    draws.push_back(Draw(0.5));
    ScriptRandom(draws);
    Attack();
    const std::vector<gml::GMLObjectInstance*> bullets = All(obj_player_bullet);
    ASSERT_EQ(bullets.size(), 8u);
    for (size_t i = 0; i < bullets.size(); ++i) {
        // From 174 for the first pellet to 184.5 for the last. A zero draw gives speed 16, as the
        // gun cases show, and a quarter lowers it to 15.
        EXPECT_DOUBLE_EQ(Real(bullets[i], gml::kSlot_direction), 180 - 6 + 12 * (i / 8.0)) << i;
        EXPECT_EQ(Real(bullets[i], gml::kSlot_speed), 16 - 1.0) << i;
    }
    gml::GMLObjectInstance* shell = All(obj_effect_35).at(0);
    EXPECT_DOUBLE_EQ(Real(shell, gml::kSlot_x), 100 + gml::lengthdir_x(5, 180 + 5));
    // 180 + 90 - 20 is the start of the range and half a draw adds 15, giving 265.
    EXPECT_EQ(Real(shell, gml::kSlot_direction), 180 + 90 - 20 + 15.0);
    EXPECT_EQ(Real(shell, gml::kSlot_speed), 1.5 + 1);
}

TEST_F(PlayerAttack, TheWindUpRisesOverEightCallsAndFiresOnTheNinth)
{
    Ready();
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_1156;
    Slot(m_player, gml::kSlot_image_index) = 1.5; // row 18 starts from frame 0 whatever it showed
    Slot(m_player, gml::kSlot_ammo) = 1;
    // The first call already shows 0.25: row 18 switches to sprite 1154 at frame 0, and row 19,
    // tested after it, raises the frame in the same call. Eight steps of 0.25 reach 2. The delay
    // stays 0 throughout, as otherwise the next call would stop before the wind-up could go on.
    for (int32_t call = 1; call <= 8; ++call) {
        Attack();
        EXPECT_EQ(Sprite(m_player), spr_1154) << call;
        EXPECT_EQ(Real(m_player, gml::kSlot_image_index), 0.25 * call) << call;
        EXPECT_TRUE(Played().empty()) << call;
        EXPECT_EQ(Real(m_player, gml::kSlot_ammo), 1.0) << call;
        EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 0.0) << call;
    }
    // One draw for the bullet's direction and two for the shell. The eight calls before it need
    // none.
    ScriptRandom({0, 0, 0});
    Attack();
    EXPECT_EQ(All(obj_player_bullet).size(), 1u);
    EXPECT_EQ(Played(), std::vector<int32_t>{33});
    EXPECT_TRUE(m_calls.empty()) << "the wind-up gun raises no alarm and counts for nothing";
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), 0.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_index), 2.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_delay_timer), 2.0);
    // Without this the call would stop at the running delay and say nothing about the missing
    // round.
    Slot(m_player, gml::kSlot_delay_timer) = 0;
    Attack();
    EXPECT_EQ(All(obj_player_bullet).size(), 1u) << "no rounds left: nothing";
}

// A blocked shotgun shot facing down pushes the doors whose place 12 px back up overlaps the player.
TEST_F(PlayerAttack, ABlockedShotgunPushesTheDoorsAtThePlayer)
{
    Ready();
    m_blocked = true;
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_64;
    Slot(m_player, gml::kSlot_ammo) = 2;
    // Facing down, a door at y 112 moved 12 px back up lands on the player at y 100, while the one
    // at y 140 lands at 128 and is missed.
    Slot(m_player, gml::kSlot_facing) = 270;
    struct Door {
        int32_t object;
        double x, y;
        int32_t solid;
        // A solid door is skipped, even when it is in reach.
        double swing;
        double swingAfter;
        int32_t stateAfter; // -1: untouched
    };
    // A push adds 16 for obj_door_31 and takes off 16 for obj_door_173, then the swing is held
    // within -8 to 8. Starting from 6 gives 22 and so 8. Overlapping doors all get their push,
    // since the script does not stop at the first one.
    const Door doors[] = {
        {obj_door_31, 100, 112, 0, 0, 8, 1},        // +16, clamped to 8
        {obj_door_173, 100, 112, 0, 0, -8, 1},      // -16, clamped to -8
        {obj_door_31, 100, 112, 0, 6, 8, 1},        // 22 clamped
        {obj_door_31, 100, 112, 0, -8, -8, -1},     // at the limit: no change
        {obj_door_31, 100, 112, 1, 0, 0, -1},       // solid: left alone
        {obj_door_329, 100, 112, 0, 0, 0, -1},      // not one of the four
        {obj_door_31, 100, 140, 0, 0, 0, -1},       // too far from the player
    };
    // Kept in the order of doors, so that both lists can be read with one index below.
    std::vector<gml::GMLObjectInstance*> made;
    for (const Door& d : doors) {
        gml::GMLObjectInstance* door = Make(d.object, d.x, d.y);
        Slot(door, gml::kSlot_solid) = d.solid;
        Slot(door, gml::kSlot_door_swing) = d.swing;
        made.push_back(door);
    }
    // The two draws are the shell's; a blocked shot makes no pellets and draws nothing for them.
    ScriptRandom({0, 0});
    Attack();
    EXPECT_TRUE(All(obj_player_bullet).empty());
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), 270.0);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_DOUBLE_EQ(Real(made[i], gml::kSlot_door_swing), doors[i].swingAfter) << "door " << i;
        // A door that was not pushed must have no state at all, which also holds for the door
        // already at its limit.
        if (doors[i].stateAfter < 0)
            EXPECT_EQ(Slot(made[i], gml::kSlot_door_state).GetType(), gml::eGMLVarType_Undefined) << "door " << i;
        else
            EXPECT_EQ(Real(made[i], gml::kSlot_door_state), doors[i].stateAfter) << "door " << i;
    }
}

TEST_F(PlayerAttack, TheImpactEffectStopsShortOfAWallAndTakesTheAngle)
{
    Ready();
    m_blocked = true;
    Make(obj_wall, 100, 80); // covers y 72 .. 87
    Slot(m_player, gml::kSlot_sprite_index) = gml::spr_57;
    Slot(m_player, gml::kSlot_ammo) = 1;
    Slot(m_player, gml::kSlot_facing) = 90;
    ScriptRandom({0, 0});
    Attack();
    const std::vector<gml::GMLObjectInstance*> effects = All(obj_effect_18);
    ASSERT_EQ(effects.size(), 1u);
    // In open space the effect would move 16 px, to y 84. The wall reaches down to 87, so the
    // effect stops after 12 px at 88.
    EXPECT_EQ(Real(effects[0], gml::kSlot_y), 88.0) << "its 2 x 2 body at the wall's lower edge, 12 px up";
    EXPECT_EQ(Real(effects[0], gml::kSlot_image_angle), 90.0);
}

} // namespace
