/*
 * Checks which prompt sprite a deferred sprite draw queues ahead of itself, and when the queue is
 * drawn. The table cases replace the queue hook with a recorder and compare the records as text,
 * with three globals, the rotation and the a8 value as inputs. Another test checks that the queue
 * has its own copy of a value, and the last one sends the records through the object manager's
 * queue and a whole draw pass, then reads the resulting sprite items.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/world/objects/ObjectManager.h"
#include "tests/gml/builtins/drawing/DrawRoutineWorld.h"

namespace {

using namespace gml::res;
using drawroutines::Lines;
using gml::GMLVarHandle;

enum : int32_t { kGlobalGamepadMode = 19, kGlobalMenuValue600 = 600, kGlobalScreenValue627 = 627 };

// What a queued record holds: its sprite, then its eight values as the log reads them.
std::vector<std::string> s_queued;
// The hook lambda captures nothing, so the kept value has to live out here; the optional lets the
// test drop it before the world is torn down.
std::optional<GMLVarHandle> s_kept;

std::string Describe(const GMLVarHandle& value)
{
    switch (value.GetType()) {
    case gml::eGMLVarType_Sprite: return "sprite " + std::to_string(value.ToSprite()->GetIndex());
    case gml::eGMLVarType_Colour: return "colour " + std::to_string(value.ToColour()->ToPacked());
    case gml::eGMLVarType_Undefined: return "undefined";
    default: return kit::FormatNumber(value.ToReal());
    }
}

class DeferredPromptsTest : public drawroutines::DrawRoutineWorld {
protected:
    void SetUp() override
    {
        DrawRoutineWorld::SetUp();
        kit::FixtureWorld world;
        world.AddSprite({spr_184, "spr_deferred", 16, 16, 4})
            .AddSprite({spr_1477, "spr_prompt_alternate", 8, 8, 4})
            .AddSprite({spr_1479, "spr_prompt_plain", 8, 8, 4})
            .AddSprite({spr_1482, "spr_prompt_screen", 8, 8, 4})
            .Object(obj_effect_17, -1, 0)
            .Object(obj_effect_18, -1, -100)
            .Room(rm_1, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        Frame();
        // Takes and discards what the first frame drew, so a later Drawn call starts from the
        // test's own draws.
        Drawn();
        s_queued.clear();
    }

    // Queues with the given rotation and a8; the rest are fixed: frame 2 at (30, 40), scales 1 and 2, red at 0.5.
    static void Queue(double rotation, GMLVarHandle a8)
    {
        gml::draw_sprite_ext_deferred(nullptr, nullptr, GMLVarHandle(2), GMLVarHandle(30.0), GMLVarHandle(40.0),
                                      GMLVarHandle(1.0), GMLVarHandle(2.0), GMLVarHandle(rotation),
                                      GMLVarHandle(gml::GMLColour(255, 0, 0)), GMLVarHandle(0.5), std::move(a8));
    }

    // The queue hook replaced by one that notes each record as a line.
    static void RecordQueue()
    {
        // a8 is not among the nine values: it takes part in choosing the prompt and goes no
        // further.
        gml::DrawRoutineHooks().queueDeferredSprite = [](GMLVarHandle sprite, GMLVarHandle sub, GMLVarHandle x,
                                                         GMLVarHandle y, GMLVarHandle xs, GMLVarHandle ys,
                                                         GMLVarHandle rot, GMLVarHandle colour, GMLVarHandle alpha) {
            std::string line = Describe(sprite);
            for (const GMLVarHandle* value : {&sub, &x, &y, &xs, &ys, &rot, &colour, &alpha})
                line += ", " + Describe(*value);
            s_queued.push_back(line);
        };
    }
};

struct PromptCase {
    const char* name;
    int32_t gamepad;
    int32_t screen627;
    int32_t menu600;
    double rotation;
    // A function rather than a value: the cases are built before the tests run, and this way the
    // handle is made inside the test.
    GMLVarHandle (*a8)();
    std::vector<std::string> queued;
};

GMLVarHandle Undefined() { return GMLVarHandle(); }
GMLVarHandle One() { return GMLVarHandle(1); }
GMLVarHandle Zero() { return GMLVarHandle(0.0); }

// The prompt is expected to share position, scales, rotation, colour and alpha with the deferred
// sprite; its sprite and frame alone are chosen.
std::string Prompt(int32_t sprite, int32_t frame, const char* rotation)
{
    return "sprite " + std::to_string(sprite) + ", " + std::to_string(frame) + ", 30, 40, 1, 2, " + rotation +
           ", colour 255, 0.5";
}
std::string Deferred(const char* rotation)
{
    return std::string("sprite 184, 2, 30, 40, 1, 2, ") + rotation + ", colour 255, 0.5";
}

class DeferredPromptTable : public DeferredPromptsTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(DeferredPromptTable, QueuesThePromptForTheRotationBeforeTheSprite)
{
    const PromptCase& c = GetParam();
    RecordQueue();
    Global(kGlobalGamepadMode) = c.gamepad;
    Global(kGlobalScreenValue627) = c.screen627;
    Global(kGlobalMenuValue600) = c.menu600;
    Queue(c.rotation, c.a8());
    EXPECT_EQ(s_queued, c.queued);
}

// The first five cases fix the frame by rotation, with -90 and 300 both giving 3 and -45 giving 0.
// The next five fix the sprite: 1482 when global 627 is 1, even in menu 11; otherwise 1477 when a8
// is 1, or undefined with menu 11; otherwise 1479. An a8 of 0 is not the same as undefined: in
// menu 11 it gives the plain 1479. With gamepad mode 0 no prompt is queued, whatever the other
// inputs ask for.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredPromptTable,
    testing::Values(
        PromptCase{"MinusNinetyIsFrame3", 1, 0, 0, -90.0, &Zero, {Prompt(1479, 3, "-90"), Deferred("-90")}},
        PromptCase{"MinusFortyFiveIsFrame0", 1, 0, 0, -45.0, &Zero, {Prompt(1479, 0, "-45"), Deferred("-45")}},
        PromptCase{"NinetyIsFrame1", 1, 0, 0, 90.0, &Zero, {Prompt(1479, 1, "90"), Deferred("90")}},
        PromptCase{"OneEightyIsFrame2", 1, 0, 0, 180.0, &Zero, {Prompt(1479, 2, "180"), Deferred("180")}},
        PromptCase{"ThreeHundredIsFrame3", 1, 0, 0, 300.0, &Zero, {Prompt(1479, 3, "300"), Deferred("300")}},
        PromptCase{"ScreenPromptWinsOverEverything", 1, 1, 11, 0.0, &Undefined,
                   {Prompt(1482, 0, "0"), Deferred("0")}},
        PromptCase{"UndefinedA8InMenu11", 1, 0, 11, 0.0, &Undefined, {Prompt(1477, 0, "0"), Deferred("0")}},
        PromptCase{"UndefinedA8ElsewhereIsPlain", 1, 0, 10, 0.0, &Undefined, {Prompt(1479, 0, "0"), Deferred("0")}},
        PromptCase{"A8OneAnywhere", 1, 0, 0, 0.0, &One, {Prompt(1477, 0, "0"), Deferred("0")}},
        PromptCase{"A8ZeroInMenu11IsPlain", 1, 0, 11, 0.0, &Zero, {Prompt(1479, 0, "0"), Deferred("0")}},
        PromptCase{"GamepadOffQueuesOnlyTheSprite", 0, 1, 11, 90.0, &One, {Deferred("90")}}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(DeferredPromptsTest, TheQueueKeepsTheValuesAsTheyWereWhenQueued)
{
    GMLVarHandle x(30.0);
    gml::DrawRoutineHooks().queueDeferredSprite = [](GMLVarHandle, GMLVarHandle, GMLVarHandle x, GMLVarHandle,
                                                     GMLVarHandle, GMLVarHandle, GMLVarHandle, GMLVarHandle,
                                                     GMLVarHandle) { s_kept = std::move(x); };
    // x goes in as the variable itself, while the other arguments are temporaries, so a queue that
    // shared it would see the 99 written below.
    gml::draw_sprite_ext_deferred(nullptr, nullptr, GMLVarHandle(0), x, GMLVarHandle(0.0), GMLVarHandle(1.0),
                                  GMLVarHandle(1.0), GMLVarHandle(0.0), GMLVarHandle(gml::GMLColour(1.0, 1.0, 1.0)),
                                  GMLVarHandle(1.0), GMLVarHandle());
    x = 99.0;
    EXPECT_EQ(s_kept->ToReal(), 30.0) << "a later assignment to the variable passed does not reach the queue";
    s_kept.reset();
}

// The real queue of the object manager: drawn when the pass crosses below -99, the prompt under sprite 184.
TEST_F(DeferredPromptsTest, TheDrawPassDrawsThePromptUnderTheSpriteWhenItCrossesBelowMinus99)
{
    Global(kGlobalGamepadMode) = 1;
    // obj_effect_17 stands at depth 0 and obj_effect_18 at -100, and the pass goes from high to
    // low: the first one queues, and the step to the second crosses -99.
    gml::InstanceRecord* shallow = Create(obj_effect_17);
    gml::InstanceRecord* deep = Create(obj_effect_18);
    ASSERT_NE(shallow, nullptr);
    ASSERT_NE(deep, nullptr);
    On(obj_effect_17, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        Queue(180.0, GMLVarHandle());
    });
    On(obj_effect_18, gml::eGMLEvent_Draw, 0);
    DrawPass();
    EXPECT_EQ(World().Objects().GetDeferredCount(), 0u);
    const Lines drawn = Drawn();
    // One header and two items: prompt and sprite share a batch. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(drawn.size(), 3u) << testing::PrintToString(drawn);
    EXPECT_EQ(drawn[0], "sprites items 2");
    // The log negates y. The 8 x 8 prompt scaled 1 by 2 is 8 x 16; turned by 180 about (30, 40) it
    // runs left and up to (22, 24), printed as 22 -24. Sprite 184 reaches (14, 8) the same way.
    EXPECT_EQ(drawn[1].rfind("  item 30 -40 to 22 -24 ", 0), 0u) << "the 8 x 16 prompt turned half round, first";
    EXPECT_EQ(drawn[2].rfind("  item 30 -40 to 14 -8 ", 0), 0u) << "the 16 x 32 sprite 184 over it";
}

} // namespace
