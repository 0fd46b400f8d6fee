/*
 * Checks the variables of object instances: their defaults, the side effects of writing built-ins,
 * the sharing and storage of values, the saved form and the comparison of handles. Writing a
 * built-in goes through its proxy to the instance's setter, which changes the variable and, when a
 * record is attached, the record as well; many tests therefore write through Var and then read
 * both sides. GMLInstanceTest supplies the helpers for making instances and reaching their slots.
 * Tests that count pool cells first make one instance, so that what the object type makes for
 * itself is already included in the starting counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/gml/runtime/GMLWorldSupport.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace {

using namespace gml;
using gmltest::GMLWorldTest;

class GMLInstanceTest : public GMLWorldTest {
protected:
    GMLObjectInstance* Make(int32_t objectIndex = 3) { return GetGMLObject(objectIndex)->CreateInstance(-1); }
    // The reference is to the handle kept in the instance, so assigning to it writes the variable.
    // A slot not made yet is made by this call and starts undefined; FindVariable is the way to
    // look without making it.
    static GMLVarHandle& Var(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    // A null sprite is accepted and gives a value of the sprite kind that holds no sprite, which
    // the equality test uses as an operand.
    static GMLVarHandle Sprite(GMLSpriteRef* sprite)
    {
        GMLVarHandle value;
        value.SetSprite(sprite);
        return value;
    }
};

TEST_F(GMLInstanceTest, InitialisationTakesTheObjectRecordsDefaults)
{
    // The record has to be filled before Make, because the instance takes its defaults from it
    // when it is initialised.
    ObjectRecord& record = Record(3);
    record.spriteIndex = 12;
    record.maskIndex = 1508; // outside the shared table: no mask
    record.depth = -7;
    record.solid = 1;
    record.visible = 0;
    record.persistent = 1;
    GMLObjectInstance* instance = Make();
    EXPECT_EQ(Var(instance, kSlot_sprite_index).ToInt(), 12);
    EXPECT_EQ(Var(instance, kSlot_sprite_index).ToSprite(), SharedSprite(12));
    EXPECT_EQ(Var(instance, kSlot_mask_index).GetType(), eGMLVarType_Sprite);
    // An index with no shared sprite behind it reads back as -1, yet the variable keeps the sprite
    // kind.
    EXPECT_EQ(Var(instance, kSlot_mask_index).ToInt(), -1);
    EXPECT_EQ(Var(instance, kSlot_depth).GetType(), eGMLVarType_Int);
    EXPECT_EQ(Var(instance, kSlot_depth).ToInt(), -7);
    EXPECT_EQ(Var(instance, kSlot_solid).ToInt(), 1);
    EXPECT_EQ(Var(instance, kSlot_visible).ToInt(), 0);
    EXPECT_EQ(Var(instance, kSlot_persistent).ToInt(), 1);
    EXPECT_EQ(Var(instance, kSlot_image_xscale).ToReal(), 1.0);
    EXPECT_EQ(Var(instance, kSlot_friction).GetType(), eGMLVarType_Real) << "assigned 0.0 at initialisation";
    EXPECT_EQ(Var(instance, kSlot_id).ToInstance(), instance);
    EXPECT_EQ(Var(instance, kSlot_object_index).ToObject(), g_objects[3]);
    EXPECT_EQ(Var(instance, kSlot_image_blend).ToColour()->ToPacked(), 0xFFFFFFu);
    EXPECT_EQ(Var(instance, kSlot_delay_timer).ToInt(), -1);
    EXPECT_EQ(Var(instance, kSlot_path_index).GetType(), eGMLVarType_Path);
    EXPECT_EQ(Var(instance, kSlot_image_speed).GetType(), eGMLVarType_Real);
    EXPECT_EQ(Var(instance, 300).GetType(), eGMLVarType_Undefined) << "other slots start undefined";
    EXPECT_EQ(instance->GetRecord()->depth, -7) << "the record was brought up to date when it was attached";
    EXPECT_EQ(instance->GetRecord()->spriteIndex, 12);

    Var(instance, kSlot_image_index) = 2.5;
    EXPECT_EQ(Var(instance, kSlot_image_index).ToReal(), 2.5);
    // The list must hold exactly one entry, so the whole test up to here, initialisation included,
    // asks for the sprite once.
    EXPECT_EQ(s_touchedSprites, std::vector<int32_t>{12}) << "the sprite's entry is asked for";

    GMLObjectInstance* bare = Make(4); // sprite -1
    EXPECT_EQ(Var(bare, kSlot_sprite_index).ToInt(), -1);
    Var(bare, kSlot_image_index) = 3.0;
    EXPECT_EQ(Var(bare, kSlot_image_index).ToReal(), 0.0) << "without a sprite image_index stays 0";
}

// One row of the motion test: a starting direction and speed, one further write, and the four
// values expected afterwards.
struct MotionCase {
    const char* name;
    double direction, speed;    // set first, in this order
    int32_t slot;               // then this built-in
    double value;
    double hspeed, vspeed, expectedSpeed, expectedDirection;
};

TEST_F(GMLInstanceTest, MotionRules)
{
    // Directions are in degrees with y pointing down, so hspeed is speed * cos and vspeed is
    // -speed * sin: speed 2 at 270 gives -2 * -1 = 2. Wrapping brings -90 to 270 and 725 to 725 -
    // 720 = 5. In the last row both speeds are 0, so there is no motion to take a direction from
    // and 123 has to stay.
    const MotionCase cases[] = {
        {"direction -90 wraps to 270", 0, 0, kSlot_direction, -90, 0, 0, 0, 270},
        {"direction 725 wraps to 5", 0, 0, kSlot_direction, 725, 0, 0, 0, 5},
        {"speed 2 at 270 points down", 270, 0, kSlot_speed, 2, 0.0, 2.0, 2, 270},
        {"speed 2 at 0 points right", 0, 0, kSlot_speed, 2, 2.0, -0.0, 2, 0},
        {"vspeed 4 alone points down", 0, 0, kSlot_vspeed, 4, 0, 4, 4, 270},
        {"hspeed 0 with vspeed 0 keeps the direction", 123, 0, kSlot_hspeed, 0, 0, 0, 0, 123},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GMLObjectInstance* instance = Make();
        Var(instance, kSlot_direction) = c.direction;
        Var(instance, kSlot_speed) = c.speed;
        Var(instance, c.slot) = c.value;
        // The comparison is exact. The cosine of 270 degrees computed in doubles is about -1.8e-16
        // and not 0, so a setter that stored it as it comes would fail the row for speed 2 at 270.
        EXPECT_EQ(Var(instance, kSlot_hspeed).ToReal(), c.hspeed);
        EXPECT_EQ(Var(instance, kSlot_vspeed).ToReal(), c.vspeed);
        EXPECT_EQ(Var(instance, kSlot_speed).ToReal(), c.expectedSpeed);
        EXPECT_EQ(Var(instance, kSlot_direction).ToReal(), c.expectedDirection);
        // Each row gets an instance of its own, so no speed or direction carries over to the next
        // one.
        GetGMLObject(3)->DestroyInstance(instance);
    }

    GMLObjectInstance* instance = Make();
    // Speeds 3 and 4 combine to 5. The angle of that vector is about 53.13 degrees below the
    // horizontal, which counts as 360 - 53.13 = 306.87.
    Var(instance, kSlot_vspeed) = 4;
    Var(instance, kSlot_hspeed) = 3;
    EXPECT_EQ(Var(instance, kSlot_speed).ToReal(), 5.0);
    EXPECT_NEAR(Var(instance, kSlot_direction).ToReal(), 306.8698976, 1e-6) << "y points down";
    EXPECT_EQ(instance->GetRecord()->speed, 5.0);
    EXPECT_EQ(instance->GetRecord()->hspeed, 3.0);

    // Kept as the game has it: a new direction moves the record's speeds at once, the variables later.
    Var(instance, kSlot_direction) = 270;
    EXPECT_EQ(Var(instance, kSlot_hspeed).ToReal(), 3.0);
    EXPECT_EQ(Var(instance, kSlot_vspeed).ToReal(), 4.0);
    EXPECT_EQ(instance->GetRecord()->hspeed, 0.0);
    EXPECT_EQ(instance->GetRecord()->vspeed, 5.0);
    // The speed is already 5 here, so the setter must recompute hspeed and vspeed even when it is
    // given the value it holds. That brings the variables from 3 and 4 to the record's 0 and 5.
    instance->SetSpeed(5.0);
    EXPECT_EQ(Var(instance, kSlot_vspeed).ToReal(), 5.0) << "the next speed change recomputes them";
}

TEST_F(GMLInstanceTest, ProxiesComputeWithTheOperatorsAndStoreThroughTheSetter)
{
    GMLObjectInstance* instance = Make();
    const InstanceRecord* record = instance->GetRecord();
    Var(instance, kSlot_x) = 10.0;
    // The count is taken after the first write, so the difference measures the compound assignment
    // alone. Storing the sum through the setter more than once would give more than one mark.
    int32_t marks = MovedMarks(record);
    Var(instance, kSlot_x) += 1;
    EXPECT_EQ(Var(instance, kSlot_x).ToReal(), 11.0);
    EXPECT_EQ(record->x, 11.0);
    EXPECT_EQ(MovedMarks(record), marks + 1) << "the setter's side effects run once";

    Var(instance, kSlot_speed) = 3.0;
    // Division by a zero int yields the real result 3 / 0 = infinity, and that result is stored
    // like any other.
    Var(instance, kSlot_speed) /= 0;
    EXPECT_EQ(Var(instance, kSlot_speed).ToReal(), std::numeric_limits<double>::infinity()) << "not skipped";

    Var(instance, kSlot_depth) = 3;
    // The result takes the kind of the built-in: 3 * 2 stays an int 6 in depth, while 1.5 * 2
    // stays a real 3.0 in image_xscale.
    Var(instance, kSlot_depth) *= 2;
    EXPECT_EQ(Var(instance, kSlot_depth).GetType(), eGMLVarType_Int);
    EXPECT_EQ(Var(instance, kSlot_depth).ToInt(), 6);
    Var(instance, kSlot_image_xscale) = 1.5;
    Var(instance, kSlot_image_xscale) *= 2;
    EXPECT_EQ(Var(instance, kSlot_image_xscale).GetType(), eGMLVarType_Real);
    EXPECT_EQ(Var(instance, kSlot_image_xscale).ToReal(), 3.0);
    Var(instance, kSlot_depth) = 2.9;
    EXPECT_EQ(Var(instance, kSlot_depth).ToInt(), 2) << "an int built-in truncates";

    Var(instance, kSlot_y) = GMLVarHandle(eGMLVarType_List); // arrives as undefined
    EXPECT_EQ(Var(instance, kSlot_y).ToReal(), 0.0);
    EXPECT_EQ(Var(instance, kSlot_x).GetType(), eGMLVarType_Real) << "the proxy answers the dedicated kind";
    // SetColour would turn a plain value into a colour. On a proxy it must leave both the kind and
    // the number 11 alone, since x can only be changed through its setter.
    Var(instance, kSlot_x).SetColour(GMLColour(1.0, 0.0, 0.0));
    EXPECT_EQ(Var(instance, kSlot_x).ToReal(), 11.0) << "typed setters on a proxy change nothing";

    Var(instance, kSlot_sprite_index) = 12;
    EXPECT_EQ(Var(instance, kSlot_sprite_index).GetType(), eGMLVarType_Sprite);
    EXPECT_EQ(record->spriteIndex, 12);
}

// A proxy answers its kind without reading the dedicated value: whatever a built-in is given (a string, an int
// into a real, a real into an int, an operator's result, a value of another kind), the value keeps the kind the
// proxy answers, in a new instance and in one read back from a save.
TEST_F(GMLInstanceTest, ProxyKindsStayTheDedicatedValuesKindsUnderEveryWrite)
{
    // These are the built-ins whose kind the proxy answers by slot alone. A built-in added to that
    // scheme belongs in this list as well, or its kind goes unchecked.
    static constexpr int32_t kBuiltins[] = {kSlot_xprevious, kSlot_yprevious, kSlot_sprite_index, kSlot_image_alpha,
                                            kSlot_image_angle, kSlot_image_xscale, kSlot_image_yscale, kSlot_depth,
                                            kSlot_hspeed, kSlot_vspeed, kSlot_friction, kSlot_image_index, kSlot_solid,
                                            kSlot_visible, kSlot_persistent, kSlot_x, kSlot_y, kSlot_direction,
                                            kSlot_speed, kSlot_mask_index};
    // GetBuiltinType gives the kind by slot and GetBuiltinValue the value really stored, so a
    // write that changed the stored kind shows up as a difference between them.
    auto expectSameKinds = [](GMLObjectInstance* instance, const char* after) {
        for (int32_t slot : kBuiltins)
            EXPECT_EQ(instance->GetBuiltinType(slot), instance->GetBuiltinValue(slot)->GetType())
                << "slot " << slot << " after " << after;
    };
    // Before initialisation there is no object type to take defaults from, so the kinds have to
    // agree from construction on.
    GMLObjectInstance* bare = GMLObjectInstance::CreateUninitialised();
    expectSameKinds(bare, "construction");
    GMLObjectInstance::Dispose(bare);

    GMLObjectInstance* instance = Make();
    expectSameKinds(instance, "initialisation");
    // The writes run one after another on the same instance, so each starts from what the one
    // before left. The sum, for example, is added to what the real 2.5 became in each built-in.
    const std::vector<std::pair<const char*, std::function<void(GMLVarHandle&)>>> writes = {
        {"a string", [](GMLVarHandle& v) { v = u"text"; }},
        {"an int", [](GMLVarHandle& v) { v = 7; }},
        {"a real", [](GMLVarHandle& v) { v = 2.5; }},
        {"a sum", [](GMLVarHandle& v) { v += 1.5; }},
        {"a product", [](GMLVarHandle& v) { v *= 3; }},
        {"a list", [](GMLVarHandle& v) { v = GMLVarHandle(eGMLVarType_List); }},
        {"a colour", [](GMLVarHandle& v) { v.SetColour(GMLColour(1.0, 0.0, 0.0)); }},
    };
    for (const auto& [what, write] : writes) {
        for (int32_t slot : kBuiltins)
            write(*instance->GetVariable(slot));
        expectSameKinds(instance, what);
    }

    GMLSaveWriter out;
    instance->Serialise(out);
    GMLSaveReader in(out.GetBytes());
    // Reading starts from an uninitialised instance, so its values come from construction and the
    // stream and not from the object type's defaults.
    GMLObjectInstance* read = GMLObjectInstance::CreateUninitialised();
    ASSERT_TRUE(read->Deserialise(in));
    expectSameKinds(read, "a save read back");
    GMLObjectInstance::Dispose(read);
}

// A built-in's number is read through its proxy in place: every operator gives what it gives for a plain value
// of the same kind and number, and a built-in that holds no number (a sprite) still takes the value level's way.
TEST_F(GMLInstanceTest, BuiltInsReadThroughTheirProxiesAsThePlainValuesTheyHold)
{
    GMLObjectInstance* instance = Make();
    Var(instance, kSlot_x) = 10.5;
    Var(instance, kSlot_depth) = -3;
    Var(instance, kSlot_sprite_index) = 12;
    GMLVarHandle sprite(eGMLVarType_Sprite);
    sprite->SetSprite(SharedSprite(12));
    // The proxy member points at the handle inside the instance, so the operators meet the
    // built-in itself. The plain member is a separate value of the same kind and number and serves
    // as the reference.
    struct Case {
        const char* what;
        const GMLVarHandle* proxy;
        GMLVarHandle plain;
    };
    const Case cases[] = {
        {"a real", &Var(instance, kSlot_x), GMLVarHandle(10.5)},
        {"an int", &Var(instance, kSlot_depth), GMLVarHandle(-3)},
        {"a sprite", &Var(instance, kSlot_sprite_index), sprite},
    };
    using Op = std::function<GMLVarHandle(const GMLVarHandle&)>;
    // The list covers the variable on either side of an operator, on both sides at once, and as
    // the source of plain and compound assignments. The assignments work on a local t, because v
    // is const and the next expression needs it unchanged.
    const std::vector<std::pair<const char*, Op>> ops = {
        {"v + 1", [](const GMLVarHandle& v) { return v + 1; }},
        {"1 + v", [](const GMLVarHandle& v) { return 1 + v; }},
        {"v - 2.5", [](const GMLVarHandle& v) { return v - 2.5; }},
        {"2 - v", [](const GMLVarHandle& v) { return 2 - v; }},
        {"-v", [](const GMLVarHandle& v) { return -v; }},
        {"v * 3", [](const GMLVarHandle& v) { return v * 3; }},
        {"v * v", [](const GMLVarHandle& v) { return v * v; }},
        {"v + a handle of 2", [](const GMLVarHandle& v) { return v + GMLVarHandle(2); }},
        {"v / 4", [](const GMLVarHandle& v) { return v / 4; }},
        {"an int := v", [](const GMLVarHandle& v) { GMLVarHandle t(5); t = v; return t; }},
        {"a real := v", [](const GMLVarHandle& v) { GMLVarHandle t(0.5); t = v; return t; }},
        {"a string := v", [](const GMLVarHandle& v) { GMLVarHandle t(u"s"); t = v; return t; }},
        {"a real += v", [](const GMLVarHandle& v) { GMLVarHandle t(1.5); t += v; return t; }},
        {"an int -= v", [](const GMLVarHandle& v) { GMLVarHandle t(4); t -= v; return t; }},
        {"an int *= v", [](const GMLVarHandle& v) { GMLVarHandle t(4); t *= v; return t; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.proxy->ToInt(), c.plain.ToInt()) << c.what;
        EXPECT_EQ(c.proxy->ToReal(), c.plain.ToReal()) << c.what;
        EXPECT_EQ(c.proxy->ToBool(), c.plain.ToBool()) << c.what;
        for (const auto& [expression, op] : ops) {
            GMLVarHandle viaProxy = op(*c.proxy);
            GMLVarHandle viaPlain = op(c.plain);
            // Kind and number are both compared, because an int result and a real one could carry
            // the same number and still behave differently later.
            EXPECT_EQ(viaProxy.GetType(), viaPlain.GetType()) << c.what << ": " << expression;
            EXPECT_EQ(viaProxy.ToReal(), viaPlain.ToReal()) << c.what << ": " << expression;
        }
    }
}

TEST_F(GMLInstanceTest, AttachRecordMirrorsEveryBuiltInAndWritesWithoutARecordStayInTheVariable)
{
    // Create is called directly with an id, so the instance has no record until AttachRecord
    // supplies one.
    GMLObjectInstance* instance = GMLObjectInstance::Create(GetGMLObject(3), 55);
    Detached(instance);
    Var(instance, kSlot_x) = 7.0;
    Var(instance, kSlot_hspeed) = 3.0;
    Var(instance, kSlot_depth) = 9;
    Var(instance, kSlot_image_alpha) = 0.25;
    Var(instance, kSlot_mask_index) = 4;
    EXPECT_TRUE(s_movedMarks.empty()) << "no record: only the variables change";

    InstanceRecord record;
    instance->AttachRecord(&record);
    EXPECT_EQ(record.x, 7.0);
    EXPECT_EQ(record.hspeed, 3.0);
    // Only hspeed was written, but the speed follows from it: the root of 3 * 3 + 0 * 0 is 3.
    // Attaching copies this derived value too.
    EXPECT_EQ(record.speed, 3.0);
    EXPECT_EQ(record.depth, 9);
    EXPECT_EQ(record.image_alpha, 0.25);
    EXPECT_EQ(record.maskIndex, 4);
    // Sprite, scale and visibility were never assigned here, so these lines show that attaching
    // also copies the values an instance starts with.
    EXPECT_EQ(record.spriteIndex, -1);
    EXPECT_EQ(record.image_xscale, 1.0);
    EXPECT_EQ(record.visible, 1);
    // One mark each for x, y, angle, image_index, sprite and mask plus two for the scales makes 8.
    // Built-ins that do not affect the place or shape, such as depth, add none.
    EXPECT_EQ(MovedMarks(&record), 8) << "x, y, angle, both scales, image_index, sprite and mask";
    // The record is a local variable, so it is detached before it goes out of scope and the
    // instance is not left pointing at it.
    instance->AttachRecord(nullptr);
}

// A variable's value lives in the instance until a second handle shares it; it then moves into cells of its own,
// the two handles keep sharing it whatever its kind (writes through either are seen through the other), and it
// outlives the instance. The pools count every variable as a handle cell, a count cell and a body cell throughout.
TEST_F(GMLInstanceTest, ASharedVariableStaysSharedAndOutlivesItsInstance)
{
    Make(); // keeps the object type from making its own proxies when the other instance goes
    // All three pools are counted before the instance exists; the end of the test must come back
    // to exactly these numbers.
    const int32_t handles = g_varHandlePool->GetUsedCount();
    const int32_t counts = g_refCountPool->GetUsedCount();
    const int32_t bodies = g_varBodyPool->GetUsedCount();
    GMLObjectInstance* instance = Make();
    const int32_t made = g_varHandlePool->GetUsedCount() - handles;
    EXPECT_EQ(g_refCountPool->GetUsedCount() - counts, made) << "a count cell for every variable made";
    EXPECT_EQ(g_varBodyPool->GetUsedCount() - bodies, made) << "a value body for every variable made";

    Var(instance, 300) = u"text";
    // Indexing an undefined variable turns it into an array, and writing element 2 goes straight
    // into that array.
    Var(instance, 301).Index(2) = 7;
    Var(instance, 302) = 5;
    // This second count is taken when every variable has its value, so the check in the block
    // below sees only what sharing costs.
    const int32_t usedCounts = g_refCountPool->GetUsedCount();
    {
        // Copying the handle is what makes the value shared. It moves out of the instance at this
        // point, and the cells it gets stand for those already counted, so the total stays the
        // same.
        GMLVarHandle text = Var(instance, 300);
        GMLVarHandle array = Var(instance, 301);
        GMLVarHandle x = Var(instance, kSlot_x);
        EXPECT_EQ(g_refCountPool->GetUsedCount(), usedCounts) << "the values moved into cells in place of claims";
        EXPECT_TRUE(text.SharesWith(Var(instance, 300)));
        EXPECT_EQ(text.GetShareCount(), 2);

        // Writes go in both directions: first through the instance and read from the copy, then
        // through the copy and read from the instance.
        Var(instance, 300) += u"!";
        EXPECT_EQ(*text.ToString(), u"text!");
        text = u"other";
        EXPECT_EQ(*Var(instance, 300).ToString(), u"other");
        array.Index(0) = 1;
        EXPECT_EQ(Var(instance, 301).Index(0).ToInt(), 1);
        EXPECT_EQ(Var(instance, 301).Index(2).ToInt(), 7);
        // The copy of a built-in still leads to the proxy, so assigning to it runs the setter and
        // reaches the record.
        x = 12.5;
        EXPECT_EQ(instance->GetRecord()->x, 12.5) << "the built-in's proxy still stores through the setter";
        EXPECT_EQ(Var(instance, 302).ToInt(), 5) << "a variable never shared stays as it was";

        // The instance is destroyed while the three copies are still held. From here on they are
        // the only owners, so the share count of text falls from 2 to 1.
        instance->GetObject()->DestroyInstance(instance);
        EXPECT_EQ(*text.ToString(), u"other") << "the shared value outlives the instance";
        EXPECT_EQ(array.Index(2).ToInt(), 7);
        EXPECT_EQ(text.GetShareCount(), 1);
    }
    // The copies ended with the block above. Counting any earlier would still include the values
    // they kept alive.
    EXPECT_EQ(g_varHandlePool->GetUsedCount(), handles);
    EXPECT_EQ(g_refCountPool->GetUsedCount(), counts);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies);
}

// An instance's variables are the slots it made, whatever lay in its body before: a body used again holds none of
// the last instance's variables, ending an instance gives back every variable it made (the first and last slot,
// both sides of a 64-slot word), and the saved form lists the variables in slot order, not in the order made.
TEST_F(GMLInstanceTest, AnInstanceHoldsOnlyTheVariablesItMade)
{
    // Slots 0 and 572 are the ends of the range, and 63 and 64 lie on either side of a 64-slot
    // boundary. The same five slots appear in both lists, so only the order of making differs.
    static constexpr int32_t kMadeOrder[] = {572, 64, 300, 63, 0};
    static constexpr int32_t kSlotOrder[] = {0, 63, 64, 300, 572};
    auto makeWith = [](const int32_t (&slots)[5]) {
        GMLObjectInstance* instance = GMLObjectInstance::Create(GetGMLObject(3), 100001);
        // The value depends on the slot and not on when it was made, for example 573 in slot 572.
        // Together with the same id for both instances, this makes the two saved forms comparable
        // byte for byte.
        for (int32_t slot : slots)
            Var(instance, slot) = slot + 1;
        return instance;
    };
    auto saved = [](GMLObjectInstance* instance) {
        GMLSaveWriter out;
        instance->Serialise(out);
        return out.GetBytes();
    };

    Make(); // the object type and its own proxies are made before the counts are taken
    const int32_t handles = g_varHandlePool->GetUsedCount();
    const int32_t bodies = g_varBodyPool->GetUsedCount();
    GMLObjectInstance* first = makeWith(kMadeOrder);
    const std::vector<uint8_t> madeOutOfOrder = saved(first);
    GMLObjectInstance::Dispose(first);
    EXPECT_EQ(g_varHandlePool->GetUsedCount(), handles) << "every variable made is given back";
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies);

    GMLObjectInstance* second = GMLObjectInstance::Create(GetGMLObject(3), 100001);
    // The checks that follow only mean something when the second instance occupies the body of the
    // first, so the test stops here otherwise. Even though the first has been given back, its
    // address is only compared.
    ASSERT_EQ(second, first) << "the pool hands the same body out again";
    for (int32_t slot : kMadeOrder) {
        // FindVariable has to come before Var, because Var makes the slot and there would then be
        // something to find.
        EXPECT_EQ(second->FindVariable(slot), nullptr) << "slot " << slot;
        EXPECT_EQ(Var(second, slot).GetType(), eGMLVarType_Undefined) << "slot " << slot;
    }
    GMLObjectInstance::Dispose(second);

    GMLObjectInstance* inOrder = makeWith(kSlotOrder);
    EXPECT_EQ(saved(inOrder), madeOutOfOrder);
    GMLObjectInstance::Dispose(inOrder);
}

// The variables of every instance together take no more than the variable-handle pool's 200,000 cells.
TEST_F(GMLInstanceTest, VariablesKeptInTheInstancesStillExhaustTheVariableHandlePool)
{
    // In this style the child process runs the test from its start instead of continuing from a
    // fork, which suits a program that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Quelm::setTTYCallback(nullptr); // the message to stderr, not to the fixture's record
            for (int32_t n = 0; n <= int32_t(kVarHandlePoolCells) / kInstanceSlotCount; ++n) {
                GMLObjectInstance* instance = Make();
                // Asking for a slot is enough to make its variable and take a handle cell; no
                // value needs to be assigned.
                for (int32_t slot = 0; slot < kInstanceSlotCount; ++slot)
                    instance->GetVariable(slot);
            }
        },
        "GML pool \"variable handles\" exhausted");
}

// Where the instance stands already, by the bits of x and y in the variables and the record: what lets a trial
// position at the own place skip writes that would change nothing.
struct StandsAtCase {
    const char* name;
    double x, y;         // written through the setters
    bool recordElsewhere; // the record's x then moved alone (as a collision probe moves it)
    double askX, askY;
    bool expected;
};

// GoogleTest finds this overload through the namespace of the type and prints the row's name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const StandsAtCase& row, std::ostream* out) { *out << row.name; }

class GMLStandsAtTest : public GMLInstanceTest, public testing::WithParamInterface<StandsAtCase> {};

TEST_P(GMLStandsAtTest, TellsTheVeryBits)
{
    const StandsAtCase& row = GetParam();
    GMLObjectInstance* instance = Detached(GMLObjectInstance::Create(GetGMLObject(3), 55));
    // The test owns the record, so it can move the record's x without going through the setter and
    // without the variable noticing.
    InstanceRecord record;
    instance->AttachRecord(&record);
    instance->SetX(row.x);
    instance->SetY(row.y);
    // With x = 4 the variable stays at 4 while the record goes to 5. Asking for 4 must then answer
    // no, because skipping the write would leave the record in the wrong place.
    if (row.recordElsewhere)
        record.x = row.x + 1.0;
    EXPECT_EQ(instance->StandsAt(row.askX, row.askY), row.expected);
    // The local record ends with the test, so the instance must let go of it first.
    instance->AttachRecord(nullptr);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two rows tell comparing bits from comparing numbers. With ==, 0.0 and -0.0 would count as the
// same place, and a NaN would never match even itself; by bits the first pair differs and the
// second is equal.
INSTANTIATE_TEST_SUITE_P(
    Place, GMLStandsAtTest,
    testing::Values(StandsAtCase{"SamePlace", 12.5, -3.0, false, 12.5, -3.0, true},
                    StandsAtCase{"OtherX", 12.5, -3.0, false, 12.0, -3.0, false},
                    StandsAtCase{"OtherY", 12.5, -3.0, false, 12.5, 3.0, false},
                    StandsAtCase{"MinusZeroIsNotZero", 0.0, 0.0, false, -0.0, 0.0, false},
                    StandsAtCase{"NaNOfTheSameBits", kNaN, 1.0, false, kNaN, 1.0, true},
                    StandsAtCase{"TheRecordElsewhere", 4.0, 1.0, true, 4.0, 1.0, false}),
    [](const testing::TestParamInfo<StandsAtCase>& info) { return std::string(info.param.name); });

// The handles' comparison compares ints, objects and sprites held in place itself: for every pairing of plain
// values, built-ins read through, carried results and an instance's own object, it answers as the values'
// comparison.
TEST_F(GMLInstanceTest, HandleEqualityAnswersAsTheValuesEquality)
{
    GMLObjectInstance* instance = Make(3);
    GMLObjectInstance* other = Make(4);
    // depth and x get the same number in different kinds, so that pairing them with int 7 and real
    // 7 covers comparisons within a kind and across kinds.
    Var(instance, kSlot_depth) = 7;
    Var(instance, kSlot_x) = 7.0;
    Var(instance, kSlot_sprite_index) = 12;
    // Each operand is a function and not a stored handle, so every comparison works on newly made
    // handles that no earlier one has touched.
    const std::vector<std::pair<const char*, std::function<GMLVarHandle()>>> operands = {
        {"int 7", [] { return GMLVarHandle(7); }},
        {"int 3", [] { return GMLVarHandle(3); }},
        {"carried int 7", [] { return GMLVarHandle::CarryingInt(7); }},
        {"real 7", [] { return GMLVarHandle(7.0); }},
        {"undefined", [] { return GMLVarHandle(); }},
        {"object 3", [] { return GMLVarHandle(GetGMLObject(3)); }},
        {"object 4", [] { return GMLVarHandle(GetGMLObject(4)); }},
        {"sprite 12", [] { return Sprite(SharedSprite(12)); }},
        {"sprite 13", [] { return Sprite(SharedSprite(13)); }},
        {"no sprite", [] { return Sprite(nullptr); }},
        {"instance", [instance] { return GMLVarHandle(instance); }},
        {"other instance", [other] { return GMLVarHandle(other); }},
        {"instance's id", [instance] { return GMLVarHandle(instance->GetId()); }},
    };
    // Handles kept by the instance: its own object, a built-in int and a built-in real, read through proxies.
    const std::vector<std::pair<const char*, GMLVarHandle*>> kept = {
        {"object_index", instance->GetVariable(kSlot_object_index)},
        {"depth", instance->GetVariable(kSlot_depth)},
        {"x", instance->GetVariable(kSlot_x)},
        {"sprite_index", instance->GetVariable(kSlot_sprite_index)},
        {"mask_index", instance->GetVariable(kSlot_mask_index)},
    };
    // The answer of the values' own == is the reference, so no table of expected results is
    // needed. The handles' != is checked separately because it could go wrong independently of ==.
    auto check = [](const char* what, const GMLVarHandle& l, const GMLVarHandle& r, IGMLVar& lv, IGMLVar& rv) {
        SCOPED_TRACE(what);
        const bool expected = lv == rv;
        EXPECT_EQ(l == r, expected);
        EXPECT_EQ(l != r, !expected);
    };
    for (const auto& [leftName, left] : operands) {
        for (const auto& [rightName, right] : operands) {
            const GMLVarHandle l = left(), r = right();
            // The reference values come from a second pair of handles, so l and r are compared
            // without being dereferenced first. All 13 * 13 = 169 ordered pairs are run, each
            // operand against itself included.
            GMLVarHandle lv = left(), rv = right();
            check((std::string(leftName) + " == " + rightName).c_str(), l, r, *lv, *rv);
        }
        for (const auto& [keptName, handle] : kept) {
            const GMLVarHandle v = left();
            GMLVarHandle vv = left();
            check((std::string(leftName) + " == " + keptName).c_str(), v, *handle, *vv, **handle);
            // The instance's own handles are tried on both sides, because the comparison may take
            // a different path depending on which operand is the proxy.
            check((std::string(keptName) + " == " + leftName).c_str(), *handle, v, **handle, *vv);
        }
    }
}

} // namespace
