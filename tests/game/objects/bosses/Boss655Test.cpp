#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Boss655.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/values/GMLStrings.h"
#include "tests/game/objects/bosses/Boss655World.h"
#include "tests/support/KitFiles.h"

namespace boss_655_test {
namespace {

constexpr int32_t kDrawnSprite = gml::kSlot_enemy_value_312;
constexpr int32_t kRestorePending = gml::kSlot_restore_floor_pending;
constexpr int32_t kSnapshot = gml::kSlot_floor_snapshot;

void LoadCheckpoint() { gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav"); }

// The create: still and in phase 0, the offsets of its own sprite, mask 0 worn by the whole game, the boss music
// after a stop; the checkpoint bakes the decals lying as objects into the floor (each stamped without a shadow and
// gone) and keeps the floor as a sprite. The file holds the pending restore and the saved flag, the live game
// neither, and the player's own persistent.
TEST_F(Boss655World, TheCreateSavesTheCheckpointWithTheFloor)
{
    BuildBossRoom();
    MakeSurfaces();
    Global(gml::kGlobal_mask_number) = 4;
    Global(gml::kGlobal_mask_chosen) = 0;
    GMLObjectInstance* player = Make(obj_player_variant_589, 40, 150);
    Slot(player, gml::kSlot_persistent) = 1;
    Make(obj_gore_16, 10, 12, spr_15);
    Make(obj_gore_16, 30, 20, spr_15);
    const size_t before = Draws().Lines().size();
    GMLObjectInstance* boss = MakeBoss(160, -40);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_clear_mask_offsets", "scr_set_mask_offsets 22"}));
    EXPECT_EQ(Int(boss, kDrawnSprite), spr_22);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_worn_mask), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(boss, gml::kSlot_player_flag_99), 0);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    EXPECT_EQ(MusicLines(), (std::vector<std::string>{"music stop", "music Music/Caddomer.ogg"}));

    EXPECT_EQ(Count(obj_gore_16), 0u) << "stamped and gone";
    size_t stamps = 0;
    for (size_t i = before; i < Draws().Lines().size(); ++i)
        stamps += Draws().Lines()[i].rfind("  item ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(stamps, 2u) << "one item per decal: no shadows";
    EXPECT_TRUE(gml::sprite_exists(Slot(boss, kSnapshot).ToSprite()));
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());
    EXPECT_EQ(Int(boss, kRestorePending), 0);
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);
    EXPECT_EQ(Int(player, gml::kSlot_persistent), 1);

    // Reloaded, the checkpoint holds the pending restore and the saved flag, with the player not persistent.
    LoadCheckpoint();
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 1);
    ASSERT_EQ(Count(obj_boss_655), 1u);
    EXPECT_EQ(Int(First(obj_boss_655), kRestorePending), 1);
    ASSERT_EQ(Count(obj_player_variant_589), 1u);
    EXPECT_EQ(Int(First(obj_player_variant_589), gml::kSlot_persistent), 0);
}

// After a real reload the first step clears the floor surface (value 2 at alpha 0) and paints the kept floor into
// it, once; the pending mark is gone with it.
TEST_F(Boss655World, TheFirstStepAfterAReloadPaintsTheFloorBack)
{
    BuildBossRoom();
    MakeSurfaces();
    MakeBoss(160, -40);
    LoadCheckpoint();
    Frame();
    ASSERT_EQ(Count(obj_boss_655), 1u);
    GMLObjectInstance* loaded = First(obj_boss_655);
    ASSERT_EQ(Int(loaded, kRestorePending), 1) << "as saved";
    const size_t before = Draws().Lines().size();
    gml::Boss655RestoreFloor(loaded);
    Frame(); // the batch flushes
    std::vector<std::string> floor;
    for (size_t i = before; i < Draws().Lines().size(); ++i) {
        const std::string& line = Draws().Lines()[i];
        if (line.rfind("surface ", 0) == 0 || line.rfind("clear", 0) == 0 || line.rfind("  item ", 0) == 0)
            floor.push_back(line);
    }
    ASSERT_GE(floor.size(), 4u);
    EXPECT_EQ(floor[0], "surface target 0 (64x64)");
    EXPECT_EQ(floor[1], "clear colour 0.00784313772 0.00784313772 0.00784313772 0") << "value 2 of 255, alpha 0";
    EXPECT_EQ(floor[2].rfind("  item 0 0 to 64 -64 ", 0), 0u) << "the kept floor at (0, 0): " << floor[2];
    EXPECT_EQ(floor[3], "surface reset");
    EXPECT_EQ(Int(loaded, kRestorePending), 0);
    const size_t once = Draws().Lines().size();
    gml::Boss655RestoreFloor(loaded);
    EXPECT_EQ(Draws().Lines().size(), once) << "only once";
}

// Without both surfaces nothing is baked and no floor is kept; the reload's step then paints nothing.
TEST_F(Boss655World, WithoutSurfacesNothingIsKept)
{
    BuildBossRoom();
    gml::surface_create(Global(gml::kGlobal_floor_surface), 64, 64);
    Make(obj_gore_16, 10, 12, spr_15);
    GMLObjectInstance* boss = MakeBoss(160, -40);
    EXPECT_EQ(Count(obj_gore_16), 1u);
    EXPECT_TRUE(Unset(boss, kSnapshot));
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());
    Slot(boss, kRestorePending) = 1;
    gml::surface_free(Global(gml::kGlobal_floor_surface).ToSurface());
    const size_t before = Draws().Lines().size();
    gml::Boss655RestoreFloor(boss);
    EXPECT_EQ(Draws().Lines().size(), before) << "no floor surface: nothing drawn";
    EXPECT_EQ(Int(boss, kRestorePending), 0);
}

struct LegsCase {
    const char* name;
    int32_t sprite;
    bool legs;
};

class Boss655Legs : public Boss655World, public testing::WithParamInterface<LegsCase> {};

// Legs (sprite 75 at the legs counter) under every sprite but the dying and pushed bodies, which face their
// image_angle and mark themselves active; legs and body face `facing`, each over its shadow.
TEST_P(Boss655Legs, LegsUnlessDying)
{
    const LegsCase& c = GetParam();
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(100, 60);
    Slot(boss, gml::kSlot_sprite_index) = c.sprite;
    Slot(boss, gml::kSlot_direction) = 30;
    Slot(boss, gml::kSlot_image_angle) = 200;
    Slot(boss, gml::kSlot_player_flag_99) = 3.7;
    Slot(boss, gml::kSlot_image_index) = 1.5;
    Slot(boss, gml::kSlot_has_mask) = 0;
    Slot(boss, gml::kSlot_active) = 0;
    Slot(boss, kDrawnSprite) = gml::spr_43; // the offsets are filled: only the dying bodies mark themselves active
    const std::vector<gml::GMLSpriteDraw> items = DrawnBy(boss, {0});
    ASSERT_EQ(items.size(), c.legs ? 4u : 2u);
    const double facing = c.legs ? 30 : 200;
    EXPECT_EQ(Real(boss, gml::kSlot_facing), facing);
    if (c.legs) {
        EXPECT_EQ(items[0].spriteIndex, spr_75);
        EXPECT_EQ(items[0].subimage, 3);
        EXPECT_EQ(items[0].alpha, 0.5f);
        EXPECT_EQ(items[1].x, 100);
        EXPECT_EQ(items[1].rotation, 30);
    }
    const gml::GMLSpriteDraw& body = items.back();
    EXPECT_EQ(body.spriteIndex, c.sprite);
    EXPECT_EQ(body.subimage, 1);
    EXPECT_EQ(body.rotation, float(facing));
    EXPECT_EQ(items[items.size() - 2].x, 101) << "the shadow";
    EXPECT_EQ(Int(boss, gml::kSlot_active), c.legs ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Sprites, Boss655Legs,
                         testing::Values(LegsCase{"Walking", spr_22, true}, LegsCase{"Swinging", spr_18, true},
                                         LegsCase{"Dying", spr_1224, false}, LegsCase{"Pushed", spr_1223, false}),
                         [](const testing::TestParamInfo<LegsCase>& info) { return std::string(info.param.name); });

// The mask (sprite 237, frame global.mask_number) over its quarter-alpha shadow at the frame's offset turned by
// facing, never mirrored, only while has_mask; the offsets are filled again only in a draw whose sprite differs
// from the last draw's.
TEST_F(Boss655World, TheMaskAtTheFramesOffsetAndOffsetsOnlyOnAChange)
{
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(100, 60);
    m_calls.clear();
    Global(gml::kGlobal_mask_number) = 3;
    Slot(boss, gml::kSlot_direction) = 90;
    Slot(boss, gml::kSlot_image_index) = 2.9;
    Slot(boss, gml::kSlot_player_flag_84) = -1;
    Slot(boss, gml::kSlot_mask_offset_x).Index(2) = 0;
    Slot(boss, gml::kSlot_mask_offset_y).Index(2) = 10;
    std::vector<gml::GMLSpriteDraw> items = DrawnBy(boss, {0});
    EXPECT_TRUE(Calls("scr_set_mask_offsets").empty()) << "the create's sprite";
    EXPECT_EQ(Int(boss, gml::kSlot_active), 1);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[4].spriteIndex, spr_237);
    EXPECT_EQ(items[4].subimage, 3);
    EXPECT_EQ(items[4].alpha, 0.25f);
    EXPECT_NEAR(items[5].x, 100, 0.01) << "10 px along facing 90";
    EXPECT_NEAR(items[5].y, 50, 0.01);
    EXPECT_EQ(items[5].yscale, 1) << "not mirrored";
    EXPECT_EQ(Int(boss, gml::kSlot_player_flag_84), 1);

    Slot(boss, gml::kSlot_sprite_index) = spr_18;
    DrawnBy(boss, {0});
    EXPECT_EQ(Calls("scr_set_mask_offsets"), std::vector<std::string>{"scr_set_mask_offsets 18"});
    EXPECT_EQ(Int(boss, kDrawnSprite), spr_18);
    DrawnBy(boss, {0});
    EXPECT_EQ(Calls("scr_set_mask_offsets").size(), 1u) << "unchanged";

    Slot(boss, gml::kSlot_has_mask) = 0;
    EXPECT_EQ(DrawnBy(boss, {0}).size(), 4u) << "no mask";
}

// A finished swing walks again mirrored, so the swings alternate sides; other ends only stop the animation.
TEST_F(Boss655World, EachSwingEndsMirrored)
{
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(100, 60);
    Slot(boss, gml::kSlot_sprite_index) = spr_18;
    Slot(boss, gml::kSlot_image_speed) = 0.5;
    gml::obj_boss_655_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_22);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), -1);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    Slot(boss, gml::kSlot_sprite_index) = spr_18;
    gml::obj_boss_655_animation_end(boss, boss);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), 1);
    Slot(boss, gml::kSlot_image_speed) = 0.3;
    gml::obj_boss_655_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_22);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
}

// The R key asks every level controller for the restart only while the player's dead body exists.
TEST_F(Boss655World, RestartOnlyWithTheDeadBody)
{
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(100, 60);
    GMLObjectInstance* first = Make(obj_level_controller, 0, 0);
    GMLObjectInstance* second = Make(obj_level_controller, 0, 0);
    Slot(first, gml::kSlot_menu_locked) = 0;
    Slot(second, gml::kSlot_menu_locked) = 0;
    gml::obj_boss_655_keypress_r(boss, boss);
    EXPECT_EQ(Int(first, gml::kSlot_menu_locked), 0) << "no dead body, even with no player either";
    Make(obj_player_dead, 40, 40);
    gml::obj_boss_655_keypress_r(boss, boss);
    EXPECT_EQ(Int(first, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(second, gml::kSlot_menu_locked), 1);
}

} // namespace
} // namespace boss_655_test
