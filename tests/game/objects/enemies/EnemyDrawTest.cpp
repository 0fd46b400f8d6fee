/*
 * Checks what the enemy draw handlers show by running them in the draw pass of a small room with
 * one enemy. Ready builds the scene, makes the handler under test the draw event of that enemy and
 * puts RecordItem in front of the sprite draw hook. Each DrawOnce then scripts the random values
 * and runs one pass, so a test can read the recorded items, the new lines of the draw log and the
 * slots the handler changed. The hook is global, so TearDown has to put the former one back before
 * the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyDrawFamily.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "tests/game/objects/enemies/EnemyWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace enemytest;

// The sprite items the draws hand to the sprite manager, recorded on their way.
std::vector<gml::GMLSpriteDraw>* s_items = nullptr;
// True only while the handler under test runs, so sprites drawn by anything else in the same pass
// stay out of the counts the tests compare.
bool s_recording = false;
// The hook that was installed before RecordItem. It may be null, and is put back by TearDown.
void (*s_passOn)(const gml::GMLSpriteDraw&) = nullptr;
// The hook is a plain function pointer and carries no state, hence the statics above. Items are
// passed on whether recorded or not, so the draw goes on as it would without the recorder.
void RecordItem(const gml::GMLSpriteDraw& item)
{
    if (s_items && s_recording)
        s_items->push_back(item);
    if (s_passOn)
        s_passOn(item);
}

// An enemy at (40, 24) heading 90 (facing 30 until a draw copies the heading), frame 2, drawn by the handler
// under test in the draw pass of the room's one view.
class EnemyDraw : public EnemyWorld {
protected:
    // Call it once per test: a second call would save RecordItem itself as s_passOn, and the next
    // sprite would recurse without end. The default sprite is one that does not count as standing,
    // so the sprite under the body is drawn.
    gml::GMLObjectInstance* Ready(gml::GMLEventHandler handler, const gml::GMLVarHandle& sprite = gml::spr_43)
    {
        BuildRoom({"......", "......", "......"});
        gml::GMLObjectInstance* enemy = MakeEnemy(40, 24);
        Slot(enemy, gml::kSlot_sprite_index) = sprite;
        Slot(enemy, gml::kSlot_direction) = 90;
        Slot(enemy, gml::kSlot_speed) = 0;
        // Differs from the heading of 90, so a handler that copies the heading into this slot can
        // be told from one that leaves it alone.
        Slot(enemy, gml::kSlot_wander_direction) = 30;
        // Not 0, so the doubled frame of the sprite under the body shows as 4.
        Slot(enemy, gml::kSlot_image_index) = 2;
        // Cleared so that a 1 after the draw can only come from the standing test.
        Slot(enemy, gml::kSlot_active) = 0;
        // The handler is captured by value because the lambda runs in a later draw pass, when the
        // parameter of Ready is gone.
        On(obj_enemy_parent, gml::eGMLEvent_Draw, 0, [handler](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
            s_recording = true;
            handler(self, other);
            s_recording = false;
        });
        s_passOn = gml::SpriteDrawHooks().drawSprite;
        gml::SpriteDrawHooks().drawSprite = &RecordItem;
        s_items = &m_items;
        return enemy;
    }
    void TearDown() override
    {
        // s_items is set only by Ready, so a test that never called it leaves the hook untouched.
        // The pointer is cleared because m_items dies with the fixture.
        if (s_items) {
            gml::SpriteDrawHooks().drawSprite = s_passOn;
            s_items = nullptr;
        }
        EnemyWorld::TearDown();
    }
    // One draw pass; its lines of the draw log.
    std::vector<std::string> DrawOnce(std::vector<int32_t> draws)
    {
        // The log keeps growing over the passes of a test; remembering its length lets the result
        // hold this pass alone.
        const size_t before = Draws().Lines().size();
        ScriptRandom(std::move(draws));
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }

    std::vector<gml::GMLSpriteDraw> m_items;
};

// After a shot that set the shake to 3, six draws: S = 2.5, 2, 1.5, 1, 0.5, 0, each body offset by -S + S/4 (the
// four jitters drawn at a quarter each); the halo 48 + 3 + the cooldown counting down from 2; sprite 277 under
// the body at twice its frame.
TEST_F(EnemyDraw, TheParentsShakeDecaysOverSixDraws)
{
    gml::GMLObjectInstance* enemy = Ready(&gml::obj_enemy_parent_draw);
    Slot(enemy, gml::kSlot_enemy_amount_70) = 3;
    Slot(enemy, gml::kSlot_attack_cooldown) = 3;
    std::vector<std::string> lines;
    for (int32_t frame = 0; frame < 6; ++frame) {
        // The first value is the halo's, the other four are the jitters. With the cooldown at 2,
        // 1, 0 and then staying there, the halo is 53, 52, 51 and 51 from then on.
        const std::vector<std::string> drawn = DrawOnce({DrawOf(3, 6), kCoinHeads, kCoinHeads, kCoinHeads, kCoinHeads});
        lines.push_back("draw " + std::to_string(frame + 1));
        lines.insert(lines.end(), drawn.begin(), drawn.end());
    }
    KIT_EXPECT_GOLDEN(lines, std::string(ENEMY_GOLDEN_DIR) + "/enemy_parent_shake.txt");
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_amount_70), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_attack_cooldown), 0.0);
    // Four items a draw, in this order: two of the sprite under the body, the body's shadow, the
    // body. The indexing below relies on it.
    ASSERT_EQ(m_items.size(), 6u * 4u);
    // The shake is lowered by 0.5 before it is used, so a start of 3 first shows as 2.5: the body
    // is drawn at x = 40 - 2.5 * 0.75 = 38.125.
    const double shakes[] = {2.5, 2, 1.5, 1, 0.5, 0};
    for (size_t i = 0; i < 6; ++i) {
        const gml::GMLSpriteDraw& under = m_items[i * 4];
        const gml::GMLSpriteDraw& body = m_items[i * 4 + 3];
        EXPECT_EQ(under.spriteIndex, spr_277);
        EXPECT_EQ(under.subimage, 4) << "twice the body's frame";
        EXPECT_FLOAT_EQ(body.x, float(40 - shakes[i] * 0.75)) << "draw " << i + 1;
        EXPECT_FLOAT_EQ(body.y, float(24 - shakes[i] * 0.75)) << "draw " << i + 1;
        EXPECT_FLOAT_EQ(m_items[i * 4 + 2].x, float(41 - shakes[i] * 0.75)) << "the shadow, one pixel off";
    }
}

TEST_F(EnemyDraw, ASteadyMemberDrawsInPlaceAndKeepsItsShake)
{
    gml::GMLObjectInstance* enemy = Ready(&gml::shared_enemy_draw_steady);
    Slot(enemy, gml::kSlot_enemy_amount_70) = 3;
    // A single random value, the halo's: a steady handler draws no jitters.
    const std::vector<std::string> lines = DrawOnce({0});
    KIT_EXPECT_GOLDEN(lines, std::string(ENEMY_GOLDEN_DIR) + "/enemy_steady.txt");
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_amount_70), 3.0);
    ASSERT_EQ(m_items.size(), 4u);
    EXPECT_FLOAT_EQ(m_items[3].x, 40);
}

TEST_F(EnemyDraw, AStandingEnemyShowsNothingUnderItAndIsActive)
{
    gml::GMLObjectInstance* enemy = Ready(&gml::obj_enemy_parent_draw, gml::spr_620);
    const std::vector<std::string> lines = DrawOnce({0, 0, 0, 0, 0});
    KIT_EXPECT_GOLDEN(lines, std::string(ENEMY_GOLDEN_DIR) + "/enemy_standing.txt");
    EXPECT_EQ(Int(enemy, gml::kSlot_active), 1);
    ASSERT_EQ(m_items.size(), 2u);
    // The first item is already the enemy's own sprite, so nothing was drawn beneath it.
    EXPECT_EQ(m_items[0].spriteIndex, spr_620);
}

// The switches of the nine handlers: shake, the angle (copied into wander_direction or read from direction),
// the standing test and the sprite under the body.
struct DrawSwitchCase {
    const char* name;
    gml::GMLEventHandler handler;
    bool shake;
    bool copy;
    bool standingTest;
    // Sprite index expected for the first two items of a moving enemy.
    int32_t under;
};

class EnemyDrawSwitches : public EnemyDraw, public testing::WithParamInterface<DrawSwitchCase> {};

TEST_P(EnemyDrawSwitches, ShowInTheDraws)
{
    const DrawSwitchCase& c = GetParam();
    gml::GMLObjectInstance* enemy = Ready(c.handler);
    Slot(enemy, gml::kSlot_enemy_amount_70) = 2;
    // The halo takes one value from every handler; only a shaking one takes four more for its
    // jitters.
    std::vector<int32_t> draws = {0};
    if (c.shake)
        draws.insert(draws.end(), {0, 0, 0, 0});
    DrawOnce(draws);
    ASSERT_EQ(m_items.size(), 4u);
    EXPECT_EQ(m_items[0].spriteIndex, c.under);
    EXPECT_EQ(m_items[1].spriteIndex, c.under);
    for (const gml::GMLSpriteDraw& item : m_items)
        EXPECT_FLOAT_EQ(item.rotation, 90) << "drawn at the heading either way";
    // The rotation is 90 in both cases, so this slot alone tells a copied heading from one read
    // directly.
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), c.copy ? 90.0 : 30.0);
    // Jitters of 0 leave the full offset of -S: the shake falls from 2 to 1.5 and the body stands
    // at 38.5.
    EXPECT_FLOAT_EQ(m_items[3].x, c.shake ? 40 - 1.5f : 40);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_amount_70), c.shake ? 1.5 : 2.0);

    // The second pass uses the standing sprite. The items of the first must go, or the count would
    // cover both passes. A handler without the standing test still draws all four and leaves
    // active at 0.
    m_items.clear();
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_620;
    DrawOnce(draws);
    EXPECT_EQ(m_items.size(), c.standingTest ? 2u : 4u);
    EXPECT_EQ(Int(enemy, gml::kSlot_active), c.standingTest ? 1 : 0);
}

// The flags are in the order shake, copy, standing test. The case names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Family, EnemyDrawSwitches,
    testing::Values(
        DrawSwitchCase{"obj_enemy_parent_draw", &gml::obj_enemy_parent_draw, true, true, true, spr_277},
        DrawSwitchCase{"obj_enemy_30_draw", &gml::obj_enemy_30_draw, true, true, true, spr_277},
        DrawSwitchCase{"shared_enemy_draw_alt_shadow", &gml::shared_enemy_draw_alt_shadow, true, true, true, spr_639},
        DrawSwitchCase{"shared_enemy_draw_direction", &gml::shared_enemy_draw_direction, true, false, true, spr_277},
        DrawSwitchCase{"obj_enemy_346_draw", &gml::obj_enemy_346_draw, true, false, true, spr_639},
        DrawSwitchCase{"shared_enemy_draw_steady", &gml::shared_enemy_draw_steady, false, true, false, spr_277},
        DrawSwitchCase{"shared_enemy_draw_steady_direction", &gml::shared_enemy_draw_steady_direction, false, false,
                   false, spr_277},
        DrawSwitchCase{"shared_enemy_draw_steady_alt_shadow", &gml::shared_enemy_draw_steady_alt_shadow, false, false,
                   true, spr_639},
        DrawSwitchCase{"shared_enemy_draw_steady_standing", &gml::shared_enemy_draw_steady_standing, false, false, true,
                   spr_277}),
    [](const testing::TestParamInfo<DrawSwitchCase>& info) { return std::string(info.param.name); });

// The cases above are listed by hand; this count fails when the family gains or loses a handler, a
// sign that the list needs the same change.
TEST(EnemyDrawRows, TheFamilyHasNineHandlers)
{
    ASSERT_EQ(gml::EnemyDrawRows().size(), 9u);
    EXPECT_EQ(gml::EnemyDrawRows()[0].handler, &gml::obj_enemy_parent_draw);
}

} // namespace
