/*
 * Checks the decor objects from three sides: the table that assigns them handlers, the values
 * their create code sets, and the behaviour of the few with code of their own. The table tests
 * need no world and compare rows, shared body lists and event tables by handler address. The other
 * tests build a headless world, script the random draws a create will take, make an instance, then
 * run frames or draw passes and read back its slots, the recorded draw lines or the recorded
 * stamps. Scripted draws must match what the code takes exactly, so a changed recipe shows up even
 * where its values stay the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/effects/Gore.h"
#include "game/objects/level_scenes/SharedHandlerBodies.h"
#include "game/objects/world/DecorOwnCode.h"
#include "game/objects/world/DecorTable.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/InstanceCreationCode.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitDecor.h"

namespace {

using namespace gml::res;

constexpr int32_t kDecorBox = spr_4;    // 16 x 16 around its centre, 200 frames (no frame wraps)
constexpr int32_t kDecorHalf = 16384;   // a draw of random(n) giving n / 2
constexpr int32_t kDecorRoom = rm_12;
constexpr int32_t kDecorDoor = 345, kDecorSign = 521, kDecorLamp = 214, kDecorOpenPiece = 128, kDecorLateDecal = 641;
constexpr int32_t kDecorScene608 = 608;

// Turns a share of a draw's range into the raw value to script, on the scale where 32768 would be
// the full range. The result is cut down, not rounded, so the draw lands on or just below the
// share: 0.49 becomes 16056.32, then 16056. Shares must stay below 1.
int32_t DecorDrawOf(double share) { return int32_t(share * 32768); }

// The sprite constants the recipes choose among, by index.
const gml::GMLVarHandle& DecorSprite(int32_t index)
{
    switch (index) {
    case 194:
        return gml::spr_194;
    case 538:
        return gml::spr_538;
    case 540:
        return gml::spr_540;
    // Every other index ends up here as sprite 258, which 135 uses. A new expectation of kind
    // Sprite with another index needs its own case, or it would be compared with 258 without any
    // warning.
    default:
        return gml::spr_258;
    }
}

std::vector<int32_t> DecorTableObjects()
{
    // Objects are joined in row order and duplicates are kept on purpose: the count test detects
    // an object listed twice by comparing this list's size with that of a set.
    std::vector<int32_t> objects;
    for (const gml::DecorRow& row : gml::DecorRows())
        objects.insert(objects.end(), row.objects.begin(), row.objects.end());
    return objects;
}

// A world of every decor object (the 16 x 16 box, solid mask), the player parent, the floor weapon 156, in one
// room (rm_12, or the test's own) of 320 x 240. The decor is live; the surface stamp is a fake that records its
// calls and destroys self, as the script does.
class DecorWorld : public kit::HeadlessWorld {
protected:
    void BuildDecor(int32_t room = kDecorRoom)
    {
        kit::FixtureWorld world;
        world.AddSprite({kDecorBox, "spr_box", 16, 16, 200, 8, 8}).SolidMask(kDecorBox, 16, 16);
        // Two frames are enough for these, since the tests count frames on the 200-frame box. The
        // list includes the sprites later cases expect by name: 194, 258, 538 and 540 from the
        // recipes, 905 for the sign's glow, and 1008 to 1018 for 585.
        for (int32_t sprite : {spr_258, spr_193, spr_194, spr_537, spr_538, spr_539, spr_540, spr_905, spr_510,
                               spr_1069, spr_1008, spr_1013, spr_1018})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 2, 8, 8});
        std::vector<int32_t> objects = DecorTableObjects();
        // 608 has no row in the table but uses decor draw code, so it has to be defined by hand.
        objects.push_back(kDecorScene608);
        for (int32_t object : objects) {
            world.Object(object, -1, 0, kDecorBox);
            world.LastObject().collides = 1;
            // Only 128 starts solid, because its test has to see its create code clear the flag
            // above frame 11 and leave it at 11.
            world.LastObject().solid = object == kDecorOpenPiece ? 1 : 0;
        }
        for (int32_t object : {int32_t(obj_player_parent), int32_t(obj_debris_156)}) {
            world.Object(object, -1, 0, kDecorBox);
            world.LastObject().collides = 1;
        }
        world.Room(room, 320, 240);
        kit::UseDecor();
        Build(world);
        FakeStub("scr_stamp_on_surface", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* argument = arguments.begin();
            // The surface is recognised by its numeric value, read from the global at call time,
            // so a test may put any number there before the stamp happens.
            const bool floor = argument->ToReal() == gml::Global(gml::kGlobal_floor_surface).ToReal();
            // An entry is the surface followed by the second argument, the shadow choice: "floor
            // 0" is a stamp into the floor without shadow.
            m_stamps.push_back(std::string(floor ? "floor " : "other ") + std::to_string((argument + 1)->ToInt()));
            gml::instance_destroy(self);
            return gml::GMLVarHandle();
        });
        Frame();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        // The draws have to be scripted before Create, since the create event consumes them while
        // it runs. With an empty list nothing is scripted, so a create that draws after all stops
        // the test.
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        // A failed creation is reported here and null is returned. Callers that go straight on to
        // read slots rely on the instance existing.
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        // Returned by reference, so tests use it both to read a slot and to assign one, as when
        // they move the player.
        return *instance->GetVariable(slot);
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToReal(); }
    static bool IsInt(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return Slot(instance, slot).GetType() == gml::eGMLVarType_Int;
    }

    // Stamps in the order they were made. Each test gets a fresh fixture object, so the list
    // starts empty.
    std::vector<std::string> m_stamps;
};

// ---- The table ----

TEST(DecorTableRows, HoldEachOf375ObjectsOnceIn73Rows)
{
    EXPECT_EQ(gml::DecorRows().size(), 73u);
    const std::vector<int32_t> objects = DecorTableObjects();
    const std::set<int32_t> distinct(objects.begin(), objects.end());
    EXPECT_EQ(objects.size(), 375u);
    // A set drops repeats, so the sizes agree only if no object sits in two rows or twice in one.
    EXPECT_EQ(distinct.size(), objects.size());
    for (int32_t piece : {3, 4, 9, 50, 55, 57, 59, 64, 65, 339, 340, 709, 343, 344})
        EXPECT_TRUE(distinct.count(piece)) << "wall, window, obstacle or marker " << piece;
    for (int32_t plain : {460, 461, 462})
        EXPECT_EQ(gml::DecorRowOf(plain)->draw, &gml::shared_draw_plain) << plain;
}

// The draw, step and create columns agree with the shared bodies' user lists, both ways for the table's objects.
TEST(DecorTableRows, ColumnsAgreeWithTheSharedBodiesUserLists)
{
    const std::vector<int32_t> objects = DecorTableObjects();
    for (const gml::SharedBodyUsers& list : gml::SharedBodyUserLists()) {
        // A row has columns for create, step and draw only, so lists for other and alarm events
        // have nothing to be compared with.
        if (list.kind == gml::eGMLEvent_Other || list.kind == gml::eGMLEvent_Alarm)
            continue;
        const std::set<int32_t> users(list.objects.begin(), list.objects.end());
        for (int32_t object : objects) {
            const gml::DecorRow* row = gml::DecorRowOf(object);
            // Whatever is neither create nor step is taken as draw. A list of a further event kind
            // would be checked against the wrong column unless the skip above is extended.
            const gml::GMLEventHandler column = list.kind == gml::eGMLEvent_Create ? row->createHandler
                                                : list.kind == gml::eGMLEvent_Step ? row->step
                                                                                   : row->draw;
            // Comparing two truth values covers both directions: it fails when a row names the
            // handler but the list lacks the object, and when the list has the object but the row
            // names something else.
            EXPECT_EQ(column == list.handler, users.count(object) == 1) << list.body << " and object " << object;
        }
    }
}

// The program's tables give every object its row's handlers (none where the row has none), and 608 its draw.
TEST(DecorTableRows, TheEventTablesNameEachRowsHandlers)
{
    for (const gml::DecorRow& row : gml::DecorRows()) {
        for (int16_t object : row.objects) {
            EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Create, 0), row.createHandler)
                << object;
            EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Step, 0), row.step) << object;
            EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Draw, 0), row.draw) << object;
        }
    }
    // The loop only shows that the tables agree with the rows, so a wrong handler in a row would
    // pass it. These lines name the functions themselves, and also reach 608, which the loop does
    // not visit.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kDecorDoor, gml::eGMLEvent_Step, 0), &gml::obj_decor_345_step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kDecorSign, gml::eGMLEvent_Draw, 0), &gml::obj_decor_521_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kDecorScene608, gml::eGMLEvent_Draw, 0), &gml::obj_decor_608_draw);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kDecorScene608, gml::eGMLEvent_Create, 0),
              &gml::obj_scene_192_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kDecorLateDecal, gml::eGMLEvent_Step, 0),
              &gml::obj_floor_decal_641_step);
}

// ---- Create recipes ----

enum class Kind { Int, Real, Sprite };
// For kind Sprite the value is an index that DecorSprite resolves to a constant; for the other
// kinds it is the expected number itself.
struct DecorValue {
    double value;
    Kind kind;
};
struct DecorExpected {
    int32_t slot;
    DecorValue value;
};
// One outcome shared by a group of objects. An empty expected list still checks something: that
// the instance is made and that its create takes exactly the given number of draws.
struct DecorCreateCase {
    std::vector<int32_t> objects;
    int32_t draws; // each draw gives half its range
    std::vector<DecorExpected> expected;
};

// Every object once, each random draw at half its range: the values, their kinds (an int from floor or choose
// of integers, a real from random_real), the sprite choices, and the number of draws (a draw too many is fatal,
// one left over fails at teardown).
TEST_F(DecorWorld, EveryObjectsCreateSetsItsValuesWithItsDraws)
{
    // Read a row as objects, draws, then slot values. The row for 121 says that two draws at 16384
    // leave it with angle 180, speed 0 and sprite 194. The row starting with 3, 4 and 9 expects no
    // values and no draws. When a recipe changes, move its object to the row that matches or give
    // it a new one.
    const std::vector<DecorCreateCase> cases = {
        {{46, 47, 48, 49, 70, 74, 76, 77, 86, 87, 90, 108, 110, 111, 113, 116, 117, 118, 119, 122, 123, 124, 125, 126,
            127, 128, 129, 130, 131, 132, 197, 212, 213, 214, 218, 246, 248, 263, 264, 285, 291, 294, 295, 305, 343,
            344, 345, 353, 384, 386, 394, 425, 431, 432, 433, 434, 435, 436, 437, 438, 441, 443, 444, 445, 447, 449,
            450, 452, 453, 454, 455, 456, 460, 461, 462, 472, 473, 476, 477, 479, 480, 508, 509, 510, 512, 513, 514,
            515, 516, 517, 518, 519, 520, 528, 529, 540, 541, 574, 578, 579, 586, 587, 612, 614, 615, 616, 617, 619,
            620, 621, 624, 626, 627, 628, 629, 630, 640, 642, 643, 666, 673, 675, 681, 682, 683, 687, 691, 695, 696,
            697, 704, 705, 706, 707, 708, 712, 713, 721, 723, 724, 725, 726, 735, 736, 737, 740, 742, 743, 744, 745,
            815, 816, 817, 818, 841, 847, 850, 853, 854, 855, 856, 858, 859, 860, 861, 864}, 0,
            {{gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{3, 4, 9, 50, 55, 57, 59, 64, 65, 71, 101, 120, 145, 158, 220, 221, 255, 256, 339, 340, 362, 404, 459, 502,
            504, 505, 565, 566, 567, 684, 709, 794, 831}, 0, {}},
        {{140, 148, 307, 308, 309, 335, 336, 337, 338, 351, 352, 356, 359, 368, 478, 554, 555, 556, 557, 558, 559, 560},
            1, {{gml::kSlot_image_index, {4, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{75, 104, 105, 106, 151, 157, 222, 251, 252, 253, 254, 258, 267, 272, 275, 276, 290, 306, 442, 446, 657, 659,
            665, 832}, 1, {{gml::kSlot_image_index, {3, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{60, 79, 80, 88, 89, 91, 114, 146, 259, 265, 266, 317, 318, 330, 357, 358, 388, 522, 524, 533, 625, 852}, 1,
            {{gml::kSlot_image_index, {1, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{72, 73, 245, 250, 314, 315, 316, 319, 322, 332, 333, 334, 382, 383, 439, 440, 474, 475, 661, 685, 690, 692},
            1, {{gml::kSlot_image_index, {2, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{269, 363, 367, 605, 606, 607, 644}, 0, {{gml::kSlot_image_speed, {0.5, Kind::Real}}}},
        {{51, 52, 261, 270, 279, 281}, 1, {{gml::kSlot_image_index, {50.0, Kind::Real}}, {gml::kSlot_image_speed, {0,
            Kind::Int}}}},
        {{100, 226, 241, 280, 622, 623}, 2, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_index, {6,
            Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{107, 141, 142, 143, 144}, 2, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_index, {4,
            Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{115, 506, 511, 527, 669}, 0, {{gml::kSlot_image_speed, {0.25, Kind::Real}}}},
        {{387, 523, 596, 601, 733, 851}, 0, {{gml::kSlot_image_speed, {0.2, Kind::Real}}}},
        {{219, 247, 249, 416, 503}, 0, {{gml::kSlot_image_speed, {0.1, Kind::Real}}}},
        {{575, 576, 577, 833}, 0, {{gml::kSlot_image_speed, {0.11, Kind::Real}}}},
        {{149, 150, 227, 228, 284, 286, 393, 668, 762}, 1, {{gml::kSlot_image_angle, {180.0, Kind::Real}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{196, 613}, 0, {{gml::kSlot_image_speed, {0.35, Kind::Real}}}},
        {{229, 230}, 1, {{gml::kSlot_image_index, {6, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{645, 646}, 2, {{gml::kSlot_image_angle, {0.0, Kind::Real}}, {gml::kSlot_image_index, {3.5, Kind::Real}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{672, 674}, 1, {{gml::kSlot_image_index, {2.5, Kind::Real}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{102}, 0, {{gml::kSlot_image_speed, {1, Kind::Int}}}},
        {{121}, 2, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_speed, {0, Kind::Int}},
            {gml::kSlot_sprite_index, {194, Kind::Sprite}}}},
        {{134}, 2, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_index, {2, Kind::Int}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{135}, 3, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_index, {1, Kind::Int}},
            {gml::kSlot_image_speed, {0.25, Kind::Real}}, {gml::kSlot_sprite_index, {258, Kind::Sprite}}}},
        {{147}, 2, {{gml::kSlot_image_index, {5.0, Kind::Real}}, {gml::kSlot_image_speed, {0.2, Kind::Real}}}},
        {{242}, 1, {{gml::kSlot_image_alpha, {0.5, Kind::Real}}, {gml::kSlot_image_index, {6, Kind::Int}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{243}, 1, {{gml::kSlot_image_index, {50, Kind::Int}}, {gml::kSlot_image_speed, {0.15, Kind::Real}}}},
        {{244}, 2, {{gml::kSlot_image_index, {0, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{262}, 0, {{gml::kSlot_image_index, {100, Kind::Int}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{273, 274}, 1, {{gml::kSlot_image_index, {3, Kind::Int}}, {gml::kSlot_image_speed, {0.2, Kind::Real}}}},
        {{278}, 2, {{gml::kSlot_image_angle, {0.0, Kind::Real}}, {gml::kSlot_image_index, {6, Kind::Int}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{282}, 1, {{gml::kSlot_image_index, {3, Kind::Int}}, {gml::kSlot_image_speed, {0.5, Kind::Real}}}},
        {{296}, 2, {{gml::kSlot_image_index, {4, Kind::Int}}, {gml::kSlot_image_speed, {0.1, Kind::Real}},
            {gml::kSlot_sprite_index, {538, Kind::Sprite}}}},
        {{297}, 2, {{gml::kSlot_image_index, {4, Kind::Int}}, {gml::kSlot_image_speed, {0.1, Kind::Real}},
            {gml::kSlot_sprite_index, {540, Kind::Sprite}}}},
        {{331}, 1, {{gml::kSlot_image_index, {2, Kind::Int}}, {gml::kSlot_image_speed, {0.5, Kind::Real}}}},
        {{448}, 0, {{gml::kSlot_image_alpha, {0.5, Kind::Real}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{521}, 0, {{gml::kSlot_image_speed, {0, Kind::Int}}, {gml::kSlot_setpiece_counter_215, {0, Kind::Int}}}},
        {{585}, 2, {{gml::kSlot_image_index, {1.5, Kind::Real}}, {gml::kSlot_image_speed, {0.55, Kind::Real}}}},
        {{598}, 1, {{gml::kSlot_image_index, {1.5, Kind::Real}}, {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{618}, 2, {{gml::kSlot_image_angle, {180.0, Kind::Real}}, {gml::kSlot_image_index, {1, Kind::Int}},
            {gml::kSlot_image_speed, {0, Kind::Int}}}},
        {{641}, 0, {{gml::kSlot_image_speed, {0, Kind::Int}}, {gml::kSlot_saved_solid, {0, Kind::Int}}}},
        {{689}, 3, {{gml::kSlot_image_angle, {180, Kind::Int}}, {gml::kSlot_image_xscale, {-1, Kind::Int}},
            {gml::kSlot_image_yscale, {-1, Kind::Int}}}},
        {{828}, 0, {{gml::kSlot_image_speed, {0.125, Kind::Real}}}},
        {{865}, 2, {{gml::kSlot_image_index, {180.0, Kind::Real}}, {gml::kSlot_image_speed, {0.25, Kind::Real}}}},
    };
    BuildDecor();
    size_t covered = 0;
    for (const DecorCreateCase& c : cases) {
        for (int32_t object : c.objects) {
            ++covered;
            // The parentheses select the vector constructor that repeats a value: three draws give
            // {16384, 16384, 16384}. Braces would take the count as an element.
            gml::GMLObjectInstance* made = Make(object, 160, 120, std::vector<int32_t>(size_t(c.draws), kDecorHalf));
            ASSERT_NE(made, nullptr);
            // Checked after each object, so that a leftover draw is reported with the object that
            // failed to take it, not just at teardown.
            EXPECT_EQ(GetRandomLeftCount(), 0) << object;
            for (const DecorExpected& e : c.expected) {
                const gml::GMLVarHandle& value = Slot(made, e.slot);
                // Sprites are compared as sprite references, and the numeric and kind checks below
                // do not apply to them.
                if (e.value.kind == Kind::Sprite) {
                    EXPECT_EQ(value.ToSprite(), DecorSprite(int32_t(e.value.value)).ToSprite()) << object;
                    continue;
                }
                EXPECT_DOUBLE_EQ(value.ToReal(), e.value.value) << object << " slot " << e.slot;
                // The runtime keeps its built-in image values as reals; the game's own slots keep the kind.
                if (e.slot >= gml::kSlot_saved_solid) {
                    EXPECT_EQ(IsInt(made, e.slot), e.value.kind == Kind::Int) << object << " slot " << e.slot;
                }
            }
            // All objects are made at the same point, so each is removed before the next one's
            // create runs. Some creates look at what lies under them, as 446 does.
            gml::instance_destroy(made);
        }
    }
    // This matches the object count of the table test: an object added to the table needs an entry
    // in the cases too, and both numbers have to move.
    EXPECT_EQ(covered, 375u);
}

// 135 takes sprite 258 at 0.25 when round(random(3)) is 2: from 1.5 up to (not including) 2.5.
TEST_F(DecorWorld, Decor135TakesTheAnimatedSpriteOnAOneInThreeDraw)
{
    struct Case {
        double third;
        bool animated;
    };
    BuildDecor();
    // The values sit close to both edges. 1.5 scripts 16384, which gives exactly 1.5 back. The
    // upper edge uses 2.5001 because scripting cuts down: 2.5 would become 27306, which gives
    // 2.49994 and still rounds to 2, while 2.5001 becomes 27307, which gives 2.50003 and rounds to
    // 3.
    for (const Case& c : {Case{1.49, false}, Case{1.5, true}, Case{2.49, true}, Case{2.5001, false}, Case{0, false}}) {
        // The first two draws do not decide the sprite and are simply 0; the third is divided by 3
        // to turn a value of random(3) into a share.
        gml::GMLObjectInstance* made = Make(135, 160, 120, {0, 0, DecorDrawOf(c.third / 3)});
        EXPECT_EQ(Slot(made, gml::kSlot_sprite_index).ToSprite() == gml::spr_258.ToSprite(), c.animated) << c.third;
        EXPECT_DOUBLE_EQ(Real(made, gml::kSlot_image_speed), c.animated ? 0.25 : 0) << c.third;
        gml::instance_destroy(made);
    }
}

// 244 falls back to frame 0 whenever its second draw rounds to 1; 446 keeps frame 0 (and draws nothing) over a
// floor weapon 156 placed before it.
TEST_F(DecorWorld, FramesFallBackToZeroOnTheCoinAndOverAFloorWeapon)
{
    BuildDecor();
    gml::GMLObjectInstance* kept = Make(244, 160, 120, {DecorDrawOf(0.9), DecorDrawOf(0.49)});
    EXPECT_EQ(Slot(kept, gml::kSlot_image_index).ToInt(), 3);
    // The first draw is the same as for the kept one, so the second alone accounts for the change
    // from 3 to 0. A share of 0.5 is 16384, the same draw as in the recipe cases, which is why 244
    // is expected at frame 0 there.
    gml::GMLObjectInstance* zeroed = Make(244, 160, 120, {DecorDrawOf(0.9), DecorDrawOf(0.5)});
    EXPECT_EQ(Slot(zeroed, gml::kSlot_image_index).ToInt(), 0);

    // The weapon must exist before the decal is created. Its box spans 32 to 48 on both axes and
    // the decal's 36 to 52, so they overlap; the one at 200 is well clear.
    Make(obj_debris_156, 40, 40);
    gml::GMLObjectInstance* covered = Make(446, 44, 44); // no draw scripted: a draw would be fatal
    EXPECT_EQ(Slot(covered, gml::kSlot_image_index).ToInt(), 0);
    gml::GMLObjectInstance* bare = Make(446, 200, 200, {DecorDrawOf(0.99)});
    EXPECT_EQ(Slot(bare, gml::kSlot_image_index).ToInt(), 4);
}

// Only in room 53 does 585 choose among sprites 1008 to 1018 (its third draw).
TEST_F(DecorWorld, Decor585ChoosesItsSpriteOnlyInRoom53)
{
    BuildDecor(rm_53);
    // Three draws are scripted here against two in the recipe cases, which run in rm_12. The third
    // at 0.99 and at 0 reaches the two ends of the choice, 1018 and 1008.
    gml::GMLObjectInstance* made = Make(585, 160, 120, {kDecorHalf, kDecorHalf, DecorDrawOf(0.99)});
    EXPECT_EQ(Slot(made, gml::kSlot_sprite_index).ToSprite(), gml::spr_1018.ToSprite());
    EXPECT_DOUBLE_EQ(Real(made, gml::kSlot_image_speed), 0.55);
    made = Make(585, 160, 120, {kDecorHalf, kDecorHalf, 0});
    EXPECT_EQ(Slot(made, gml::kSlot_sprite_index).ToSprite(), gml::spr_1008.ToSprite());
}

// ---- Own code ----

// The door opens half a frame a step while a player is within 80 px of its lower point, stops (neither opening nor
// closing) while one overlaps it, takes back a frame whose mask would reach the player, and closes otherwise.
TEST_F(DecorWorld, Door345OpensNearAPlayerAndNeverMovesIntoOne)
{
    BuildDecor();
    gml::GMLObjectInstance* door = Make(kDecorDoor, 100, 100);
    // The lower point is 32 px below the door's origin, so this player is 79 px from it, just
    // inside the range. Their 16 px boxes are far apart, so overlap plays no part yet.
    gml::GMLObjectInstance* player = Make(obj_player_parent, 100, 100 + 32 + 79);
    Frames(4);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_index), 2);
    // Thirty more steps at half a frame would reach 17, so the 9 shows where opening ends. The
    // sprite's 200 frames rule out a wrap as the cause.
    Frames(30);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_index), 9);

    // At exactly 80 px the player no longer counts as near, and two steps of closing take the door
    // from 9 to 8.
    Slot(player, gml::kSlot_y) = 100 + 32 + 80;
    Frames(2);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_index), 8);

    // Overlapping: no frame change either way.
    Slot(player, gml::kSlot_y) = 110;
    Frames(3);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_index), 8);
    gml::instance_destroy(player);
    // Sixteen steps at half a frame would be just enough to close from 8 to 0, so an unchanged 8
    // shows that no closing took place.
    Frames(16);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_index), 8) << "no player: the door stays as it is";
}

// The hue wraps only above 255 (255 itself stays for that frame); one draw: the sprite, its frame 1 in the hue
// and the additive glow 905.
TEST_F(DecorWorld, Sign521CyclesItsHueAndWrapsOnlyAbove255)
{
    BuildDecor();
    gml::GMLObjectInstance* sign = Make(kDecorSign, 160, 120);
    EXPECT_TRUE(IsInt(sign, gml::kSlot_setpiece_counter_215));
    // Each draw pass advances the hue by half: 254.5 goes to 255 and stays there, and the next
    // pass ends at 0.5 instead of 255.5. The int check comes first because this assignment makes
    // the slot a real.
    Slot(sign, gml::kSlot_setpiece_counter_215) = 254.5;
    // Takes and drops what was drawn so far, so that the lines read below come from the single
    // pass that follows.
    Draws().Take();
    DrawPass();
    EXPECT_DOUBLE_EQ(Real(sign, gml::kSlot_setpiece_counter_215), 255);
    const std::vector<std::string> lines = Draws().Take();
    // The sprite and its hued frame in one batch, then the glow alone in the additive pass.
    const auto additive = std::find(lines.begin(), lines.end(), "pass type QV_BlendAdditive");
    ASSERT_NE(additive, lines.end());
    // Guards the reads of additive[1] below, which would otherwise run past the end if the
    // additive pass were the last line.
    ASSERT_GE(lines.end() - additive, 3);
    // The search stops at the additive pass, so "not found" is that iterator and not the end of
    // the list. This ties the two items, the sprite and its hued frame, to the part before the
    // glow.
    EXPECT_NE(std::find(lines.begin(), additive, "sprites Atlas_Kit segment 0 items 2"), additive);
    // A match at position 0 means that the line starts with "sprites ".
    EXPECT_EQ(additive[1].rfind("sprites ", 0), 0u);
    EXPECT_NE(additive[1].find("items 1"), std::string::npos);
    // Normal blending has to come back after the glow, or whatever is drawn next would be added to
    // the picture as well.
    EXPECT_NE(std::find(additive, lines.end(), "pass type QV_BlendNormal"), lines.end());
    DrawPass();
    EXPECT_DOUBLE_EQ(Real(sign, gml::kSlot_setpiece_counter_215), 0.5);
}

// 641 is stamped into the floor (without shadow) in the second step after the mask is chosen, not before.
TEST_F(DecorWorld, LateDecal641IsStampedTheSecondStepAfterTheMaskChoice)
{
    BuildDecor();
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    gml::Global(gml::kGlobal_floor_surface) = 77; // a stand-in the stamp's first argument must be
    Make(kDecorLateDecal, 160, 120);
    // Several steps pass with the mask not yet chosen, to show that waiting alone does not trigger
    // the stamp.
    Frames(3);
    EXPECT_TRUE(m_stamps.empty());
    gml::Global(gml::kGlobal_mask_chosen) = 1;
    Frame();
    EXPECT_TRUE(m_stamps.empty());
    Frame();
    // Comparing the whole list also proves that there was exactly one stamp. The decal is gone
    // afterwards because the fake stamp destroys it.
    EXPECT_EQ(m_stamps, std::vector<std::string>{"floor 0"});
    EXPECT_TRUE(InstancesOf(kDecorLateDecal).empty());
}

// 128 above frame 11 (set by its placement's code before the create) is open: not solid and drawn without its
// shadow; at 11 it keeps both.
TEST_F(DecorWorld, Piece128AboveFrame11IsOpenAndShadowless)
{
    BuildDecor();
    // The two frames on either side of the limit: 11 is the last closed one, 12 the first open
    // one.
    for (int32_t frame : {11, 12}) {
        gml::GMLObjectInstance* piece = Make(kDecorOpenPiece, 160, 120);
        EXPECT_TRUE(Slot(piece, gml::kSlot_solid).ToBool());
        Slot(piece, gml::kSlot_image_index) = frame;
        // Make has already run the create once at the starting frame, which leaves the piece
        // solid. It is run again by hand because the frame has to be set before the create code
        // looks at it.
        gml::obj_decor_128_create(piece, piece);
        EXPECT_EQ(Slot(piece, gml::kSlot_solid).ToBool(), frame == 11) << frame;
        Draws().Take();
        DrawPass();
        const std::vector<std::string> lines = Draws().Take();
        // Two items are the sprite and its shadow, one is the sprite alone.
        const std::string batch =
            std::string("sprites Atlas_Kit segment 0 items ") + (frame == 11 ? "2" : "1");
        EXPECT_NE(std::find(lines.begin(), lines.end(), batch), lines.end()) << frame;
        gml::instance_destroy(piece);
        Frame();
    }
}

// The decals with the skipping step (226 to 230) stay instances and are never stamped; the lamp 214 draws its cone
// in the additive pass (one draw for the glare) before its shadowed sprite.
TEST_F(DecorWorld, SkipBakeDecalsStayAndTheLampDrawsAnAdditiveCone)
{
    BuildDecor();
    // The counts match the recipe cases: two draws for 226, one for 229.
    Make(226, 60, 60, {kDecorHalf, kDecorHalf});
    Make(229, 90, 60, {kDecorHalf});
    Frames(3);
    EXPECT_EQ(InstancesOf(226).size(), 1u);
    EXPECT_EQ(InstancesOf(229).size(), 1u);
    EXPECT_TRUE(m_stamps.empty());

    Make(kDecorLamp, 160, 120);
    Draws().Take();
    // Scripted after the lamp is made, since its create takes no draw; the single value is for the
    // glare, which draws its random number during the draw pass.
    ScriptRandom({0});
    DrawPass();
    const std::vector<std::string> lines = Draws().Take();
    const auto additive = std::find(lines.begin(), lines.end(), "pass type QV_BlendAdditive");
    ASSERT_NE(additive, lines.end());
    EXPECT_NE(std::find(additive, lines.end(), "pass type QV_BlendNormal"), lines.end());
}

} // namespace
