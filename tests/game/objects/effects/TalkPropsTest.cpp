#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/TalkProps.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"

namespace {

using namespace gml::res;

constexpr int32_t kPropBox = spr_4; // 16 x 16 around its centre
constexpr int32_t kProp801 = 801, kProp803 = 803, kProp807 = 807, kProp809 = 809, kDecor103 = 103;

// A room of the props 801, 803 to 812 and 103 (16 x 16 boxes) and a bare player parent (8 x 8 box); the
// dialogue start is a fake that records its conversations.
class TalkPropsWorld : public kit::HeadlessWorld {
protected:
    void BuildProps()
    {
        kit::FixtureWorld world;
        world.AddSprite({kPropBox, "spr_box", 16, 16, 12, 8, 8}).SolidMask(kPropBox, 16, 16);
        world.AddSprite({spr_5, "spr_small", 8, 8, 1, 4, 4}).SolidMask(spr_5, 8, 8);
        world.AddSprite({spr_184, "spr_indicator", 8, 8, 1, 4, 4});
        for (int32_t prop : {801, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, kDecor103}) {
            world.Object(prop, -1, 0, kPropBox);
            world.LastObject().collides = 1;
        }
        world.Object(obj_player_parent, -1, 0, spr_5);
        world.LastObject().collides = 1;
        world.Room(rm_12, 320, 240);
        kit::UseDecor();
        Build(world);
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_dialogues.push_back(arguments.begin()->ToInt());
            return gml::GMLVarHandle();
        });
        Frame();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The player at (x, y) facing that way.
    gml::GMLObjectInstance* Player(double x, double y, double facing)
    {
        gml::GMLObjectInstance* player = Make(obj_player_parent, x, y);
        Slot(player, gml::kSlot_facing) = facing;
        return player;
    }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    // The draw log's sprite lines of one draw pass.
    std::vector<std::string> DrawnSprites()
    {
        Draws().Take();
        DrawPass();
        // A batch line "sprites <atlas> segment <n> items <count>" stands for its count of sprites.
        std::vector<std::string> sprites;
        for (const std::string& line : Draws().Take()) {
            const size_t items = line.find(" items ");
            if (line.rfind("sprites ", 0) == 0 && items != std::string::npos)
                sprites.insert(sprites.end(), size_t(std::stoi(line.substr(items + 7))), line);
        }
        return sprites;
    }

    std::vector<int32_t> m_dialogues;
};

TEST(TalkPropsLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kMouse = gml::eGMLEvent_Mouse;
    const Row rows[] = {
        {801, kCreate, 0, &gml::obj_interactive_801_create},
        {801, kStep, 0, &gml::obj_interactive_801_step},
        {801, kDraw, 0, &gml::obj_interactive_801_draw},
        {801, kMouse, 50, &gml::shared_left_held_to_right_held},
        {801, kMouse, 51, &gml::obj_interactive_801_mouse51},
        {803, kMouse, 50, &gml::shared_left_held_to_right_held},
        {803, kMouse, 51, &gml::obj_interactive_803_mouse51},
        {807, kMouse, 51, &gml::obj_interactive_807_mouse51},
        {812, kCreate, 0, &gml::obj_interactive_803_create},
        {812, kStep, 0, &gml::obj_interactive_801_step},
        {809, kStep, 0, &gml::obj_interactive_807_step},
        {809, kDraw, 0, &gml::obj_interactive_803_draw},
        {kDecor103, kCreate, 0, &gml::obj_decor_103_create},
        {kDecor103, kDraw, 0, nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind;
    }
}

// Holding either button (every step while down) next to a fresh prop starts exactly one dialogue: 1, or 2 for
// 807 and 809; 801 wants the player on it, the others 12 px in front facing the prop, and facing away starts none.
TEST_F(TalkPropsWorld, HoldingEitherButtonWhereThePropWantsThePlayerStartsOneDialogue)
{
    struct Case {
        const char* name;
        int32_t prop;
        double playerDx, facing; // the player beside the prop (at 100, 100) and its facing
        bool left;
        std::vector<int32_t> dialogues;
    };
    const Case cases[] = {
        {"801 on it, right", kProp801, 0, 0, false, {1}},
        {"801 on it, left", kProp801, 0, 0, true, {1}},
        {"801 12 px in front", kProp801, 14, 180, false, {}},
        {"803 12 px in front facing it", kProp803, 14, 180, false, {1}},
        {"803 facing away", kProp803, 14, 0, true, {}},
        {"807 in front", kProp807, 14, 180, true, {2}},
        {"809 in front", kProp809, 14, 180, false, {2}},
    };
    BuildProps();
    for (const Case& c : cases) {
        m_dialogues.clear();
        gml::GMLObjectInstance* prop = Make(c.prop, 100, 100, c.prop == kProp801 ? std::vector<int32_t>{}
                                                                                  : std::vector<int32_t>{0});
        gml::GMLObjectInstance* player = Player(100 + c.playerDx, 100, c.facing);
        // Held buttons come every step: the held event of the button, three steps, then both at once.
        for (int32_t step = 0; step < 3; ++step) {
            const int32_t held = c.left ? 50 : 51;
            gml::event_perform(gml::GMLVarHandle(prop), gml::GMLVarHandle(prop), gml::eGMLEvent_Mouse, held);
            Frame();
        }
        for (int32_t held : {50, 51})
            gml::event_perform(gml::GMLVarHandle(prop), gml::GMLVarHandle(prop), gml::eGMLEvent_Mouse, held);
        EXPECT_EQ(m_dialogues, c.dialogues) << c.name;
        EXPECT_EQ(Slot(prop, gml::kSlot_prop_flag_158).ToInt(), c.dialogues.empty() ? 0 : 1) << c.name;
        gml::instance_destroy(prop);
        gml::instance_destroy(player);
        Frame();
    }
}

// Near a fresh prop: the shadow and the lifted sprite; at exactly 24 px (803 to 812) or once used: the plain
// sprite. facing advances by 4 every draw, also after use. 801 queues its indicator while fresh and not stood on.
TEST_F(TalkPropsWorld, NearAFreshPropItLiftsAndOnlyThen)
{
    BuildProps();
    gml::GMLObjectInstance* prop = Make(kProp803, 100, 100, {0});
    gml::GMLObjectInstance* player = Player(100 + 23.9, 100, 0);
    Slot(prop, gml::kSlot_facing) = 0; // the lift |lengthdir_x(1.5, 0)| is 1.5
    // The counts hold the player's own sprite.
    EXPECT_EQ(DrawnSprites().size(), 3u) << "near: shadow and lifted prop";
    Slot(player, gml::kSlot_x) = 124;
    EXPECT_EQ(DrawnSprites().size(), 2u) << "at exactly 24 px: plain";
    Slot(player, gml::kSlot_x) = 110;
    Slot(prop, gml::kSlot_prop_flag_158) = 1;
    EXPECT_EQ(DrawnSprites().size(), 2u) << "used: plain";
    EXPECT_EQ(Slot(prop, gml::kSlot_facing).ToInt(), 12);

    gml::GMLObjectInstance* marker = Make(kProp801, 200, 100);
    EXPECT_EQ(Slot(marker, gml::kSlot_facing).ToInt(), 90);
    EXPECT_EQ(DrawnSprites().size(), 3u) << "801 plain beside the plain 803 and the player";
    EXPECT_EQ(Slot(marker, gml::kSlot_facing).ToInt(), 94);
}

// 103 takes a frame 0 to 6 and an angle at create and keeps them.
TEST_F(TalkPropsWorld, Decor103KeepsItsRandomFrame)
{
    BuildProps();
    gml::GMLObjectInstance* decor = Make(kDecor103, 50, 50, {32767, 16384});
    EXPECT_EQ(Slot(decor, gml::kSlot_image_index).ToInt(), 6);
    EXPECT_DOUBLE_EQ(Slot(decor, gml::kSlot_image_angle).ToReal(), 180);
    Frames(5);
    EXPECT_EQ(Slot(decor, gml::kSlot_image_index).ToInt(), 6);
}

} // namespace
