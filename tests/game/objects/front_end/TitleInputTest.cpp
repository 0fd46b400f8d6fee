/*
 * Checks which title-menu scripts the controller calls for keys and for the pad, and how its step
 * copes with a lost view surface. The input tests build the title, hold an input over a fixed
 * number of frames or steps, and compare the complete list of recorded commands, so an extra call
 * fails as surely as a missing one. The recorded wait_timer values come from the fakes' own guards
 * together with the controller's count-down. The surface tests compare the draw log from before
 * and after a single step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSurfaces.h"
#include "tests/game/objects/front_end/TitleWorld.h"

namespace {

using namespace titletest;
using gml::Global;
using Platform::Scancode;

class TitleInput : public TitleWorld {
protected:
    // The calls of the title-menu commands after the create.
    std::vector<std::string> Commands() const
    {
        // Keeps the calls that begin with scr_title_, except the two page builders, whose names
        // contain _page. Lines of the up, down and volume scripts end with wait_timer as it stood
        // before the fake changed it, so refused calls are listed too.
        std::vector<std::string> found;
        for (const std::string& line : m_calls)
            if (line.rfind("scr_title_", 0) == 0 && line.find("_page") == std::string::npos)
                found.push_back(line);
        return found;
    }
    // global.view_surface's surface is gone, as after the renderer lost it: freed, and the removal passes of the
    // frame ends it waits for run without a step between.
    void LoseViewSurface()
    {
        gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
        for (int32_t pass = 0; pass < 3; ++pass)
            World().Surfaces().ProcessRemovals();
        ASSERT_FALSE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));
    }

    // The draw log keeps growing over a test, so the caller notes its size first and passes it as
    // before.
    size_t StepLinesFrom(size_t before, const std::string& prefix)
    {
        size_t count = 0;
        for (size_t i = before; i < Draws().Lines().size(); ++i)
            count += Draws().Lines()[i].rfind(prefix, 0) == 0;
        return count;
    }
};

// upBinding replaces global.key_up only; the other bindings stay as the title's start left them.
struct KeyCase {
    const char* name;
    Scancode key;
    std::u16string upBinding;
    std::vector<std::string> calls;
};

class TitleKeys : public TitleInput, public testing::WithParamInterface<KeyCase> {};

// The key goes down in one frame and stays held for the next.
TEST_P(TitleKeys, MoveTheHighlightOncePerPress)
{
    const KeyCase& c = GetParam();
    BuildTitle();
    Global(gml::kGlobal_key_up) = c.upBinding;
    SetKey(c.key, true);
    // The second held frame would show a command that repeats while the key is down, and the two
    // frames after the release one that the release sets off.
    Frames(2);
    SetKey(c.key, false);
    Frames(2);
    EXPECT_EQ(Commands(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleKeys,
    testing::Values(
        // The press event, then in the next step the bound key's press performs W again, which the script refuses
        // (wait_timer 2 after the step's count-down).
        KeyCase{"WBoundToW", Scancode::W, u"W", {"scr_title_menu_up wait 0", "scr_title_menu_up wait 2"}},
        KeyCase{"SBoundToS", Scancode::S, u"W", {"scr_title_menu_down wait 0", "scr_title_menu_down wait 2"}},
        KeyCase{"UpArrowPerformsW", Scancode::Up, u"W", {"scr_title_menu_up wait 0"}},
        KeyCase{"DownArrowPerformsS", Scancode::Down, u"W", {"scr_title_menu_down wait 0"}},
        KeyCase{"ReboundKeyPerformsWFromTheStep", Scancode::I, u"I", {"scr_title_menu_up wait 0"}},
        KeyCase{"EscapeGoesBack", Scancode::Escape, u"W", {"scr_title_menu_back"}},
        KeyCase{"EnterConfirms", Scancode::Return, u"W", {"scr_title_menu_select"}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct HeldCase {
    const char* name;
    Scancode key;
    std::string script;
};

class TitleVolumeKeys : public TitleInput, public testing::WithParamInterface<HeldCase> {};

TEST_P(TitleVolumeKeys, CallTheVolumeScriptEveryHeldStep)
{
    const HeldCase& c = GetParam();
    BuildTitle();
    SetKey(c.key, true);
    // The first call finds 0 and sets 2; the next steps count down to 1, which is refused, then to
    // 0, which sets 2 again, then to 1.
    Frames(4);
    SetKey(c.key, false);
    Frames(2);
    // The script blocks itself for two steps (wait_timer 2, counted down by the step before the key events).
    EXPECT_EQ(Commands(), (std::vector<std::string>{c.script + " wait 0", c.script + " wait 1", c.script + " wait 0",
                                                    c.script + " wait 1"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleVolumeKeys,
                         testing::Values(HeldCase{"D", Scancode::D, "scr_title_volume_up"},
                                         HeldCase{"Right", Scancode::Right, "scr_title_volume_up"},
                                         HeldCase{"A", Scancode::A, "scr_title_volume_down"},
                                         HeldCase{"Left", Scancode::Left, "scr_title_volume_down"}),
                         [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

struct PadCase {
    const char* name;
    kit::PadScriptState held;
    // Over three held steps, one released, one held again (the volume scripts' two-step block counts down
    // through the released step).
    std::vector<std::string> calls;
};

class TitlePad : public TitleInput, public testing::WithParamInterface<PadCase> {};

TEST_P(TitlePad, LatchedCommandsFireOncePerPressVolumeEveryHeldStep)
{
    const PadCase& c = GetParam();
    BuildTitle({{"xbox", ""}});
    ASSERT_EQ(Global(gml::kGlobal_gamepad_mode).ToInt(), 1);
    // A latched command fires in steps 1 and 5 only. Up and down set wait_timer to 3 in step 1,
    // and steps 2 to 4 bring it back to 0 for the second press. Volume logs 0, 1 and 0 while held,
    // setting 2 again in step 3; the released step counts to 1 and step 5 finds 0.
    for (bool held : {true, true, true, false, true}) {
        m_padState = held ? c.held : kit::PadScriptState{};
        StepPass();
    }
    EXPECT_EQ(Commands(), c.calls);
}

const uint32_t kPadA = kit::PadButtonMask(11);
const uint32_t kPadB = kit::PadButtonMask(12);

// A positive leftY means up and a positive leftX volume up. A deflection of 30000 counts as held,
// while 22500 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitlePad,
    testing::Values(
        PadCase{"ConfirmByA", {.buttons = kPadA}, {"scr_title_menu_select", "scr_title_menu_select"}},
        PadCase{"ConfirmByStart", {.buttons = kit::PadButtonMask(5)}, {"scr_title_menu_select", "scr_title_menu_select"}},
        PadCase{"BackByB", {.buttons = kPadB}, {"scr_title_menu_back", "scr_title_menu_back"}},
        PadCase{"UpByStick", {.leftY = 30000}, {"scr_title_menu_up wait 0", "scr_title_menu_up wait 0"}},
        PadCase{"DownByPad", {.buttons = kit::PadButtonMask(2)}, {"scr_title_menu_down wait 0", "scr_title_menu_down wait 0"}},
        PadCase{"StickWithinThresholdIsNoCommand", {.leftY = 22500}, {}},
        PadCase{"VolumeUpByStick",
                {.leftX = 30000},
                {"scr_title_volume_up wait 0", "scr_title_volume_up wait 1", "scr_title_volume_up wait 0",
                 "scr_title_volume_up wait 0"}},
        PadCase{"VolumeDownByPad",
                {.buttons = kit::PadButtonMask(3)},
                {"scr_title_volume_down wait 0", "scr_title_volume_down wait 1", "scr_title_volume_down wait 0",
                 "scr_title_volume_down wait 0"}}),
    [](const testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

TEST_F(TitleInput, TheKeyboardPlaysNoPartInThePadsStep)
{
    BuildTitle({{"xbox", ""}});
    gml::GMLObjectInstance* title = Controller();
    // Both latches are set by hand as if their commands had been held before; the pad state is
    // left empty, so one step has to clear them without calling a command.
    gml::Var(title, gml::kSlot_input_latch_g) = 1;
    gml::Var(title, gml::kSlot_input_latch_a) = 1;
    StepPass();
    EXPECT_EQ(Real(title, gml::kSlot_input_latch_g), 0) << "cleared while volume up is not held";
    EXPECT_EQ(Real(title, gml::kSlot_input_latch_a), 0) << "cleared while confirm is not held";
    EXPECT_TRUE(Commands().empty());
}

TEST_F(TitleInput, ALostViewSurfaceIsRemadeAtTheViewSizeBeforeThePainting)
{
    BuildTitle();
    LoseViewSurface();
    const size_t before = Draws().Lines().size();
    StepPass();
    // Read from the global again after the step, which has put the remade surface there.
    gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface();
    ASSERT_TRUE(gml::surface_exists(surface));
    EXPECT_EQ(gml::surface_get_width(surface), gml::view_wview.Index(0).ToReal());
    EXPECT_EQ(gml::surface_get_height(surface), gml::view_hview.Index(0).ToReal()) << "without the create's 64 rows";
    EXPECT_EQ(StepLinesFrom(before, "surface create"), 1u);
    EXPECT_EQ(StepLinesFrom(before, "surface target"), 2u) << "cleared, then painted";
    EXPECT_GT(StepLinesFrom(before, "text "), 0u);
}

TEST_F(TitleInput, ThePaintingIsSkippedWhenNoSurfaceCanBeMade)
{
    BuildTitle();
    LoseViewSurface();
    // Thirty-two requests use up the places whichever surfaces the game still holds, so the step's
    // own attempt to remake the view surface fails.
    std::vector<gml::GMLVarHandle> taken(32);
    for (gml::GMLVarHandle& surface : taken)
        gml::surface_create(surface, 8, 8);
    const size_t before = Draws().Lines().size();
    StepPass();
    EXPECT_FALSE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface()));
    EXPECT_EQ(StepLinesFrom(before, "text "), 0u) << "no menu rows painted";
    EXPECT_EQ(StepLinesFrom(before, "sprites "), 0u) << "no logo painted";
    // TitleWorld's TearDown frees just the three shared surfaces, so the test gives back the ones
    // it took itself.
    for (gml::GMLVarHandle& surface : taken)
        gml::surface_free(surface.ToSurface());
}

} // namespace
