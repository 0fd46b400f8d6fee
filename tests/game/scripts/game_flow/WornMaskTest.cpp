#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/scripts/game_flow/WornMask.h"
#include "game/scripts/interface/MaskChoice.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"

namespace {

namespace wornmasktest {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;

// An object that no code names, made a child of debris 7 here: its pieces are not exactly object 7.
constexpr int32_t kDebrisChild = 47;
constexpr int32_t kChildFrame = 9;
constexpr int32_t kDebrisSprite = 1;

// A level room (room 3) and room 52 with the level controller, the mask choice screen (object 137), players,
// debris 7 and a child of it, all plain instances.
class WornMaskWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kActors[] = {obj_level_controller, obj_menu_controller_137, obj_player_parent,
                                          obj_debris_7, kDebrisChild};

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(obj_level_controller).Object(obj_menu_controller_137).Object(obj_player_parent);
        // Debris shows the frame it is given only with a sprite of enough frames.
        world.AddSprite({kDebrisSprite, "spr_debris", 4, 4, 12});
        world.Object(obj_debris_7, -1, 0, kDebrisSprite).Object(kDebrisChild, obj_debris_7, 0, kDebrisSprite);
        world.Room(rm_3, 320, 180).Room(rm_52, 320, 180);
        Build(world);
        for (int32_t object : kActors) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Frame();
        Global(gml::kGlobal_mask_number) = 5;
        Global(gml::kGlobal_mask_chosen) = 0;
    }

    GMLObjectInstance* Make(int32_t object)
    {
        gml::InstanceRecord* record = Create(object, 10, 20);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    GMLObjectInstance* Player()
    {
        GMLObjectInstance* player = Make(obj_player_parent);
        gml::Var(player, gml::kSlot_sprite_index) = gml::spr_57;
        gml::Var(player, gml::kSlot_hit_timer) = 0;
        gml::Var(player, gml::kSlot_ammo) = 5;
        gml::Var(player, gml::kSlot_has_mask) = 0;
        return player;
    }
    size_t MessagesNaming(const std::string& text) const
    {
        size_t count = 0;
        for (const std::string& line : Messages())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

// Checker: seven masks act at the level's start, tested in this order.
TEST(MaskStartEffectTable, HoldsTheSevenMasksInTestOrder)
{
    std::vector<int32_t> masks;
    for (const gml::MaskStartEffect& effect : gml::MaskStartEffects())
        masks.push_back(effect.mask);
    EXPECT_EQ(masks, (std::vector<int32_t>{9, 21, 23, 3, 6, 17, 25}));
}

struct FileCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file
    double mask;
    bool message;
};

class MaskFileForms : public WornMaskWorld, public testing::WithParamInterface<FileCase> {};

// Every form the file may take: the first number of the first line is the mask when it is a whole number from 0
// to 26; anything else (no file, no number, another number) gives mask 0 with one message. Either way the mask is
// chosen, the choice screens go, every player is dressed, and the file stays as it was.
TEST_P(MaskFileForms, TheFirstNumberIsTheWornMask)
{
    const FileCase& c = GetParam();
    if (c.file)
        Files().Put("mask.nfo", *c.file);
    GMLObjectInstance* controller = Make(obj_level_controller);
    Make(obj_menu_controller_137);
    Make(obj_menu_controller_137);
    std::vector<GMLObjectInstance*> players{Player(), Player()};
    gml::Var(players[1], gml::kSlot_sprite_index) = gml::spr_109;
    std::vector<std::string> dressed;
    for (const char* script : {"scr_clear_mask_offsets", "scr_set_mask_offsets"}) {
        FakeStub(script, [&dressed, script](GMLObjectInstance* self, GMLObjectInstance* other, auto arguments) {
            std::string line = std::string(script) + " " + std::to_string(gml::InstanceIdOf(self)) + " other " +
                               std::to_string(gml::InstanceIdOf(other));
            for (const gml::GMLVarHandle& argument : arguments)
                line += " sprite " + std::to_string(argument.ToSprite() ? argument.ToSprite()->GetIndex() : -1);
            dressed.push_back(line);
            return gml::GMLVarHandle();
        });
    }

    gml::scr_read_mask_file(controller, controller);

    EXPECT_EQ(Global(gml::kGlobal_mask_number).GetType(), gml::eGMLVarType_Real);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToReal(), c.mask);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    EXPECT_TRUE(InstancesOf(obj_menu_controller_137).empty());
    const std::string id0 = std::to_string(gml::InstanceIdOf(players[0]));
    const std::string id1 = std::to_string(gml::InstanceIdOf(players[1]));
    const std::string by = " other " + std::to_string(gml::InstanceIdOf(controller));
    EXPECT_EQ(dressed, (std::vector<std::string>{
                           "scr_clear_mask_offsets " + id0 + by, "scr_set_mask_offsets " + id0 + by + " sprite 57",
                           "scr_clear_mask_offsets " + id1 + by, "scr_set_mask_offsets " + id1 + by + " sprite 109"}));
    for (GMLObjectInstance* player : players)
        EXPECT_EQ(gml::Var(player, gml::kSlot_has_mask).ToInt(), 1);
    EXPECT_EQ(MessagesNaming("mask.nfo"), c.message ? 1u : 0u);
    EXPECT_EQ(Files().Get("mask.nfo"), c.file) << "the reader changes nothing of the file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskFileForms,
    testing::Values(FileCase{"AsWritten", "7", 7, false}, FileCase{"Zero", "0", 0, false},
                    FileCase{"TheLast", "26", 26, false}, FileCase{"WithALineEnd", "7\n", 7, false},
                    FileCase{"WithCarriageReturnAndMore", "12\r\n3\n", 12, false},
                    FileCase{"LeadingSpace", " \t7", 7, false}, FileCase{"TextAfterTheNumber", "7abc", 7, false},
                    FileCase{"WholeReal", "7.0", 7, false}, FileCase{"Missing", std::nullopt, 0, true},
                    FileCase{"Empty", "", 0, true}, FileCase{"PastTheLastMask", "99", 0, true},
                    FileCase{"NotANumber", "abc", 0, true}, FileCase{"Negative", "-1", 0, true},
                    FileCase{"Fraction", "7.5", 0, true}, FileCase{"EmptyFirstLine", "\n7", 0, true},
                    FileCase{"Binary", std::string("\xff\x00\x07", 3), 0, true}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

struct EffectCase {
    const char* name;
    double mask;
    int32_t room;
    int32_t hitTimer;
    int32_t sprite;
    int32_t ammo;
};

class MaskStartEffects : public WornMaskWorld, public testing::WithParamInterface<EffectCase> {};

TEST_P(MaskStartEffects, ChangeThePlayer)
{
    const EffectCase& c = GetParam();
    if (c.room != rm_3) {
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(c.room)));
        Frame();
        ASSERT_EQ(gml::room.ToInt(), c.room);
    }
    GMLObjectInstance* player = Player();
    Global(gml::kGlobal_mask_number) = c.mask;
    gml::scr_apply_mask_at_level_start(player, player);
    EXPECT_EQ(gml::Var(player, gml::kSlot_hit_timer).ToInt(), c.hitTimer);
    EXPECT_EQ(gml::Var(player, gml::kSlot_sprite_index).ToSprite()->GetIndex(), c.sprite);
    EXPECT_EQ(gml::Var(player, gml::kSlot_ammo).ToInt(), c.ammo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskStartEffects,
    testing::Values(EffectCase{"Mask9", 9, rm_3, 1, spr_57, 5}, EffectCase{"Mask21", 21, rm_3, 2, spr_57, 5},
                    EffectCase{"Mask23", 23, rm_3, 0, spr_1100, 5},
                    EffectCase{"Mask6InRoom52", 6, rm_52, 0, spr_640, 0},
                    EffectCase{"Mask6Elsewhere", 6, rm_3, 0, spr_109, 0},
                    EffectCase{"Mask25", 25, rm_3, 0, spr_1422, 30},
                    EffectCase{"Mask10HasNoStartEffect", 10, rm_3, 0, spr_57, 5},
                    EffectCase{"Mask0", 0, rm_3, 0, spr_57, 5},
                    EffectCase{"NoWholeMask", 9.5, rm_3, 0, spr_57, 5}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

struct DebrisCase {
    const char* name;
    int32_t mask;
    std::vector<int32_t> draws; // per player: one per exact piece, in list order
    std::vector<int32_t> frames; // of the exact pieces after the last player
};

class DebrisFrames : public WornMaskWorld, public testing::WithParamInterface<DebrisCase> {};

// Masks 3 and 17 choose a frame for every exact debris piece, once per player; a child's piece keeps its frame.
TEST_P(DebrisFrames, AreChosenAgainForEveryPlayer)
{
    const DebrisCase& c = GetParam();
    std::vector<GMLObjectInstance*> pieces;
    for (int32_t k = 0; k < 3; ++k) {
        pieces.push_back(Make(obj_debris_7));
        gml::Var(pieces.back(), gml::kSlot_image_index) = 8;
    }
    GMLObjectInstance* child = Make(kDebrisChild);
    gml::Var(child, gml::kSlot_image_index) = kChildFrame;
    Global(gml::kGlobal_mask_number) = c.mask;
    ScriptRandom(c.draws);
    for (GMLObjectInstance* player : {Player(), Player()})
        gml::scr_apply_mask_at_level_start(player, player);
    EXPECT_EQ(GetRandomDrawCount(), 6) << "three pieces, two players";
    for (size_t k = 0; k < pieces.size(); ++k)
        EXPECT_EQ(gml::Var(pieces[k], gml::kSlot_image_index).ToInt(), c.frames[k]) << "piece " << k;
    EXPECT_EQ(gml::Var(child, gml::kSlot_image_index).ToInt(), kChildFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebrisFrames,
    // choose of n takes floor(draw / 32768 * n).
    testing::Values(DebrisCase{"Mask3", 3, {32767, 32767, 32767, 0, 16384, 32767}, {0, 1, 6}},
                    DebrisCase{"Mask17", 17, {0, 0, 0, 0, 8192, 32767}, {2, 3, 5}}),
    [](const testing::TestParamInfo<DebrisCase>& info) { return std::string(info.param.name); });

// The choice made on the screen before the checkpoint comes back when the level resumes from it: the reader finds
// the mask in the file the choice wrote, the new screen goes, and the mask's start effect applies.
TEST_F(WornMaskWorld, AChoiceComesBackWhenTheLevelResumes)
{
    for (int32_t mask = 0; mask < gml::kMaskCount; ++mask)
        Global(gml::kGlobal_masks_unlocked).Index(mask) = 1;
    GMLObjectInstance* controller = Make(obj_level_controller);
    gml::Var(controller, gml::kSlot_ammo_bonus_applied) = 0;
    GMLObjectInstance* choice = Make(obj_menu_controller_137);
    gml::Var(choice, gml::kSlot_mode) = 1;
    gml::Var(choice, gml::kSlot_menu_selection) = 6;
    Player();
    gml::scr_select_mask(choice, choice);
    ASSERT_EQ(Files().Get("mask.nfo"), "6");

    // The reload: the checkpoint's state, saved while the screen was still open.
    Global(gml::kGlobal_mask_number) = 0;
    Make(obj_menu_controller_137);
    GMLObjectInstance* player = Player();
    gml::scr_read_mask_file(controller, controller);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToReal(), 6);
    EXPECT_TRUE(InstancesOf(obj_menu_controller_137).empty());
    EXPECT_EQ(gml::Var(player, gml::kSlot_has_mask).ToInt(), 1);
    gml::scr_apply_mask_at_level_start(player, controller);
    EXPECT_TRUE(gml::Var(player, gml::kSlot_sprite_index) == gml::spr_109);
    EXPECT_EQ(gml::Var(player, gml::kSlot_ammo).ToInt(), 0);
    EXPECT_EQ(MessagesNaming("mask.nfo"), 0u);
}

} // namespace wornmasktest

} // namespace
