/*
 * Pins the saved form of GML values and instances byte for byte, and the way back from it. A value
 * is a four-byte kind followed by a payload that depends on the kind; an instance is its id, its
 * object index, its slot entries and an end marker. Bytes and Read take a value through a writer
 * and a reader, and SavedSlots lists the slots found in an instance's stream. The fixture's hooks
 * answer for the rooms and surfaces that values refer to. Damaged input has to set the reader's
 * failed flag and leave the target value as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/gml/runtime/GMLByteStreams.h"
#include "tests/gml/runtime/GMLWorldSupport.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLRecords.h"

namespace {

using namespace gml;
using gmltest::GMLWorldTest;

class GMLSaveTest : public GMLWorldTest {
protected:
    // Surfaces the fake host made, by id: width and height.
    static inline std::map<int32_t, std::pair<int32_t, int32_t>> s_surfaces;

    void SetUp() override
    {
        GMLWorldTest::SetUp();
        // Filled afresh for each test, as the map is static and would otherwise keep surfaces made
        // by an earlier one. It must not be empty, because createSurface takes the last id and
        // adds one: after surface 6 the first new one is 7.
        s_surfaces = {{6, {32, 16}}};
        GMLHostHooks& hooks = HostHooks();
        // The map hands out one reference per room index, so asking for the same room twice gives
        // the same pointer. Nodes of a std::map do not move, and the map is not freed, so pointers
        // held by values stay good.
        hooks.getRoomRef = [](int32_t index) {
            static auto* rooms = new std::map<int32_t, GMLResourceRef>();
            return &rooms->try_emplace(index, index).first->second;
        };
        // An id that is not in the map makes at() throw, so a test that saves a surface has to use
        // one listed here or made through createSurface.
        hooks.getSurfaceWidth = [](int32_t id) { return s_surfaces.at(id).first; };
        hooks.getSurfaceHeight = [](int32_t id) { return s_surfaces.at(id).second; };
        hooks.createSurface = [](int32_t width, int32_t height) {
            int32_t id = s_surfaces.rbegin()->first + 1;
            s_surfaces[id] = {width, height};
            return id;
        };
    }
    // The result starts with the kind. An instance written by its own Serialise, as further below,
    // has no kind in front.
    static std::vector<uint8_t> Bytes(GMLVarHandle value)
    {
        GMLSaveWriter out;
        value->Serialise(out);
        return out.GetBytes();
    }
    static GMLVarHandle Read(const std::vector<uint8_t>& bytes, bool expectOk = true)
    {
        // The value starts out undefined, so what it holds afterwards comes from the stream.
        // Checking that nothing remains catches a reader that takes too few bytes, which would put
        // every later value in a save out of step.
        GMLSaveReader in(bytes);
        GMLVarHandle value;
        value->Deserialise(in);
        EXPECT_EQ(in.Failed(), !expectOk);
        if (expectOk) {
            EXPECT_EQ(in.GetRemaining(), 0u) << "the reader stops just behind the value";
        }
        return value;
    }
    // Gives the slot's handle by reference, so that an assignment to the result writes the
    // instance's variable.
    static GMLVarHandle& Var(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    static void HoldInstance(GMLObjectInstance* holder, int32_t slot, GMLObjectInstance* held)
    {
        // The cast is unchecked and relies on the slot holding a plain GMLVar, as the user slot 50
        // does in the tests that call this.
        static_cast<GMLVar&>(**holder->GetVariable(slot)).SetInstanceValue(held);
    }
    // The slots of a saved instance, in stream order.
    static std::vector<int32_t> SavedSlots(GMLObjectInstance* instance);
};

using B = std::vector<uint8_t>;

TEST_F(GMLSaveTest, ValuesHaveTheirExactBytes)
{
    // Numbers are little-endian. A string is its length in units, the units of two bytes each, and
    // a zero unit that the length leaves out: "abc" takes 4 + 4 + 6 + 2 = 16 bytes. The empty
    // string stops after its length and writes no zero unit.
    struct Row {
        const char* name;
        GMLVarHandle (*make)();
        B bytes;
    } rows[] = {
        {"int 5", [] { return GMLVarHandle(5); }, {1, 0, 0, 0, 5, 0, 0, 0}},
        {"undefined", [] { return GMLVarHandle(); }, {0, 0, 0, 0}},
        {"empty string", [] { return GMLVarHandle(u""); }, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"abc", [] { return GMLVarHandle(u"abc"); }, {3, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0}},
        {"real 1.0", [] { return GMLVarHandle(1.0); }, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"two undefined elements", [] {
             // Touching element 1 grows the array to two elements, so the count is 2 and each
             // element is written as the bare kind 0.
             GMLVarHandle a(eGMLVarType_Array);
             a->Index(1);
             return a;
         }, {4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"table with slot 7", [] {
             // A table has no count. Its entries are slot number and value, one after another,
             // until the end marker, which is why a missing marker has to be treated as damage.
             GMLVarHandle t(eGMLVarType_VariableTable);
             t->Member(7) = 1;
             return t;
         }, {8, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"no path", [] { return GMLVarHandle(static_cast<GMLPath*>(nullptr)); }, {14, 0, 0, 0, 0}},
        {"surface -1", [] {
             // A surface with id -1 writes a zero after its kind and no size. A real one writes 1,
             // width and height, as surface 6 does in the next test.
             GMLVarHandle s;
             s->SetSurface(new GMLResourceRef(-1));
             return s;
         }, {16, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Bytes(row.make()), row.bytes) << row.name;
}

// Every other kind, the payload built field by field.
GMLVarHandle SampleOf(GMLVarType kind)
{
    GMLVarHandle v;
    switch (kind) {
    case eGMLVarType_Object: v->SetObject(GetGMLObject(3)); break;
    case eGMLVarType_Sprite: v->SetSprite(gmltest::GMLValueTest::SharedSprite(12)); break;
    case eGMLVarType_Colour: v->SetColour(GMLColour(0.5, 1.0, -2.0)); break;
    case eGMLVarType_Room: v->SetRoom(HostGetRoomRef(4)); break;
    case eGMLVarType_TextFile: v->SetTextFile(new GMLResourceRef(2)); break;
    case eGMLVarType_Sound: return GMLVarHandle(gmltest::operand::SoundRecord());
    case eGMLVarType_List:
        v->SetList(new GMLList());
        v.ToList()->emplace_back(5);
        break;
    case eGMLVarType_Path: {
        // The points (3, 4) and (0, 0) lie 5 apart, which gives the saved length. The expected
        // bytes hold the last point first: 0, 0 at position 1, then 3, 4 at position 0.
        // UpdateLengths has to run after the points are added, because the length and the
        // positions are part of the saved form.
        auto* path = new GMLPath();
        path->AddPoint(3, 4);
        path->AddPoint(0, 0);
        path->UpdateLengths();
        return GMLVarHandle(path);
    }
    case eGMLVarType_MotionGrid: {
        // Two columns and one row. Setting cell (1, 0) gives the two bytes 0 and 1 at the end of
        // the payload, one byte for each cell.
        auto* grid = new GMLMotionGrid(-8, 16, 2, 1, 32, 32);
        grid->SetCell(1, 0, 1);
        return GMLVarHandle(GMLVar(grid));
    }
    case eGMLVarType_Surface: v->SetSurface(new GMLResourceRef(6)); break;
    case eGMLVarType_IntPair: v->SetIntPair(new GMLIntPair{4, 9}); break;
    case eGMLVarType_Font: v->SetFont(new GMLResourceRef(3)); break;
    case eGMLVarType_Opaque: v->SetOpaque(new GMLOpaque()); break;
    // An alarm value without an alarm behind it is saved as the kind alone.
    case eGMLVarType_Alarm: return GMLVarHandle(static_cast<GMLAlarmInstance*>(nullptr));
    default: break;
    }
    return v;
}

TEST_F(GMLSaveTest, EveryKindHasItsExactBytes)
{
    using Fields = gmltest::Bytes;
    struct Row {
        GMLVarType kind;
        Fields bytes;
    } rows[] = {
        {eGMLVarType_Object, Fields().i32(6).i32(3)},
        {eGMLVarType_Sprite, Fields().i32(7).i32(12)},
        {eGMLVarType_Colour, Fields().i32(9).f64(0.5).f64(1.0).f64(-2.0)},
        {eGMLVarType_Room, Fields().i32(10).i32(4)},
        {eGMLVarType_TextFile, Fields().i32(11).i32(2)},
        {eGMLVarType_Sound, Fields().i32(12).i32(9)},
        {eGMLVarType_List, Fields().i32(13).i32(1).i32(1).i32(5)},
        {eGMLVarType_Path, Fields().i32(14).u8(1).f64(5).i32(2).f64(0).f64(0).f64(1).f64(3).f64(4).f64(0)},
        {eGMLVarType_MotionGrid, Fields().i32(15).i32(-8).i32(16).i32(2).i32(1).i32(32).i32(32).u8(0).u8(1)},
        {eGMLVarType_Surface, Fields().i32(16).i32(1).i32(32).i32(16)},
        {eGMLVarType_IntPair, Fields().i32(17).i32(9).i32(4)}, // second field first
        {eGMLVarType_Font, Fields().i32(18).i32(3)},
        {eGMLVarType_Opaque, Fields().i32(19)},
        {eGMLVarType_Alarm, Fields().i32(21)},
    };
    // Each row is checked in both directions: the sample must give the bytes, and a value read
    // from the bytes must give them again. The second half holds for a surface too, although it
    // gets a new id, because the saved form carries its size and not its id.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        GMLVarHandle value = SampleOf(row.kind);
        EXPECT_EQ(Bytes(value), row.bytes.data);
        GMLVarHandle back = Read(row.bytes.data);
        EXPECT_EQ(back.GetType(), row.kind);
        EXPECT_EQ(Bytes(back), row.bytes.data) << "reads back to the same saved form";
    }
    EXPECT_EQ(Read(Fields().i32(12).i32(9).data).ToSound(), Read(Fields().i32(12).i32(9).data).ToSound())
        << "a sound reads back as the one record of its index";
    // Compares pointers: index 12 must come back as the shared sprite itself and not as a copy
    // with the same index.
    EXPECT_EQ(Read(Fields().i32(7).i32(12).data).ToSprite(), SharedSprite(12));
    EXPECT_EQ(Read(Fields().i32(7).i32(-4).data).ToSprite()->GetIndex(), -4) << "any other sprite has its own";
    // Six zeros are accepted as "no grid". A grid with no columns but one row and a cell size is
    // refused in the test of damaged streams, so the reader cannot simply let a zero through.
    EXPECT_EQ(Read(Fields().i32(15).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).data).ToMotionGrid()->GetHCells(), 0)
        << "a grid value without a grid writes six zeros and reads them back";
    GMLVarHandle surface = Read(Fields().i32(16).i32(1).i32(32).i32(16).data);
    EXPECT_NE(surface.ToSurface()->GetIndex(), 6) << "a saved surface is made again, its pixels are not kept";
    EXPECT_EQ(Read(Fields().i32(3).i32(-5).data).ToString()->size(), 0u) << "a negative length reads as empty";
    // Length 3 announces four units with the closing zero, and the two ints supply them: 'a', 0,
    // 'b', 0. The text ends after 'a', yet Read also checks that all eight bytes were taken.
    EXPECT_EQ(Read(Fields().i32(3).i32(3).i32(0x0061).i32(0x0062).data).ToString()->size(), 1u)
        << "a string ends at its first zero unit";
}

TEST_F(GMLSaveTest, ReadingOverAnAlarmArrayFillsThatSameArray)
{
    GMLAlarmArray* own = NewAlarmArray(5);
    GMLVarHandle value(own);
    // Instance id 77 and then the end marker at once, so the array is read with no alarm entries.
    // The id changing from 5 to 77 proves that the read reached this array.
    B bytes = gmltest::Bytes().i32(20).i32(77).i32(int32_t(kSaveEndMarker)).data;
    GMLSaveReader in(bytes);
    value->Deserialise(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(value.ToAlarmArray(), own);
    EXPECT_EQ(own->GetInstanceId(), 77);
    // The array came from NewAlarmArray in this test, so the test gives it back itself.
    DeleteAlarmArray(own);
}

TEST_F(GMLSaveTest, AnAlarmArrayReadOnItsOwnGoesWithItsValue)
{
    B bytes = gmltest::Bytes().i32(20).i32(77).i32(2).i32(30).i32(int32_t(kSaveEndMarker)).data;
    {
        // The inner scope ends the value's life before the last count is taken.
        GMLVarHandle value;
        GMLSaveReader in(bytes);
        value->Deserialise(in);
        ASSERT_FALSE(in.Failed());
        ASSERT_NE(value.ToAlarmArray(), nullptr);
        EXPECT_EQ(s_liveAlarmArrays, 1);
        // The first reader has used up its stream, so the second read needs a new one over the
        // same bytes.
        GMLSaveReader again(bytes);
        value->Deserialise(again); // read over it: the same array, filled again
        EXPECT_EQ(s_liveAlarmArrays, 1);
    }
    EXPECT_EQ(s_liveAlarmArrays, 0) << "no instance owns it: the value frees it";
}

TEST_F(GMLSaveTest, ValuesReadBackEqual)
{
    // Setting elements 0 and 2 leaves an undefined element between them, so the gap has to survive
    // the round trip as well.
    GMLVarHandle array(eGMLVarType_Array);
    array->Index(0) = u"x";
    array->Index(2) = 2.5;
    GMLVarHandle list;
    list->SetList(new GMLList());
    list.ToList()->emplace_back(7);
    list.ToList()->emplace_back(u"y");
    GMLVarHandle table(eGMLVarType_VariableTable);
    // Slot 784 is the highest that a table accepts; the test of damaged streams has 785 refused.
    table->Member(784) = -3;
    GMLVarHandle pair;
    pair->SetIntPair(new GMLIntPair{4, 9});
    GMLVarHandle values[] = {GMLVarHandle(-17), GMLVarHandle(0.1), GMLVarHandle(u"\u00e9t\u00e9"), array, list,
                             GMLVarHandle(GMLColour(0.5, 2.0, -1.0)), table, pair};
    for (GMLVarHandle& value : values) {
        SCOPED_TRACE(value.GetType());
        GMLVarHandle back = Read(Bytes(value));
        // Comparing the saved bytes takes in nested elements as well, so one check serves lists,
        // tables and arrays alike.
        EXPECT_EQ(Bytes(back), Bytes(value));
    }
    EXPECT_TRUE(*Read(Bytes(values[5])) == *values[5]) << "colours by component";
    // The pair is saved as 9, 4, so the reader has to put the second number of the stream into
    // first.
    EXPECT_EQ(Read(Bytes(pair))->ToIntPair()->first, 4);

    GMLVarHandle surface = Read({16, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(surface.ToSurface()->GetIndex(), -1) << "a surface without id reads back as id -1";
}

// A value nested `levels` deep: arrays of one element around an undefined value.
B Nested(int32_t levels)
{
    gmltest::Bytes b;
    // The loop starts at 1 because the undefined value in the middle counts as a level: levels 1
    // gives just the kind 0, and levels 3 gives 4, 1, 4, 1, 0.
    for (int32_t i = 1; i < levels; ++i)
        b.i32(4).i32(1);
    return b.i32(0).data;
}

TEST_F(GMLSaveTest, DamagedStreamsAreRejectedWithNothingHalfApplied)
{
    using Fields = gmltest::Bytes;
    const uint32_t marker = kSaveEndMarker;
    // A saved instance of object 3 with one plain slot, and the same with a bad entry after it.
    auto instance = [](int32_t id) { return Fields().i32(5).i32(id).i32(3).i32(60).i32(1).i32(8); };
    // The rows sit close to the limits: kind 22 is one past the alarm kind 21, slot 785 one past
    // the highest table slot, and the nesting one level past kMaxDepth. In the row with a good
    // instance the first element is read in full before kind 99 fails, so a body has already been
    // taken and must be given back.
    struct Row {
        const char* name;
        Fields bytes;
    } rows[] = {
        {"a cut kind", Fields().i32(1).cut(1)},
        {"a cut int", Fields().i32(1).i32(5).cut(1)},
        {"an unknown kind", Fields().i32(22)},
        {"a kind far above the last", Fields().i32(-1)},
        {"a string longer than the stream", Fields().i32(3).i32(16).u8('a').u8(0)},
        {"a string without its zero unit", Fields().i32(3).i32(1).u8('a').u8(0)},
        {"an array count larger than the stream", Fields().i32(4).i32(INT32_MAX)},
        {"an array cut inside its second element", Fields().i32(4).i32(2).i32(1).i32(5).i32(1).cut(2)},
        {"an array with an element of unknown kind", Fields().i32(4).i32(2).i32(0).i32(23)},
        {"object 876", Fields().i32(6).i32(876)},
        {"object -1", Fields().i32(6).i32(-1)},
        {"table slot 785", Fields().i32(8).i32(785).i32(0)},
        {"a negative table slot", Fields().i32(8).i32(-2).i32(0)},
        {"a table without its end marker", Fields().i32(8).i32(7).i32(1).i32(1)},
        {"a cut colour", Fields().i32(9).f64(1).f64(1).cut(1)},
        {"a list count larger than the stream", Fields().i32(13).i32(1000)},
        {"a path count larger than the stream", Fields().i32(14).u8(1).f64(0).i32(2).f64(0).f64(0).f64(0)},
        {"a grid without columns", Fields().i32(15).i32(0).i32(0).i32(0).i32(1).i32(8).i32(8)},
        {"a grid with more cells than the stream", Fields().i32(15).i32(0).i32(0).i32(4096).i32(4096).i32(1).i32(1)},
        {"a surface of negative size", Fields().i32(16).i32(1).i32(-1).i32(8)},
        {"a cut int pair", Fields().i32(17).i32(1)},
        {"an instance of object 876", Fields().i32(5).i32(7).i32(876).i32(int32_t(marker))},
        {"an instance slot 573", instance(7).i32(573).i32(0).i32(int32_t(marker))},
        {"an instance slot -1", instance(7).i32(-1).i32(0).i32(int32_t(marker))},
        {"an instance without its end marker", instance(7)},
        {"a good instance, then damage", Fields().i32(4).i32(2).append(instance(7).i32(int32_t(marker))).i32(99)},
        {"nesting deeper than the reader allows", Fields().append(Nested(GMLSaveReader::kMaxDepth + 1))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Noted afresh for each row, so that a body left behind is reported under the row that
        // lost it.
        int32_t bodies = g_instancePool->GetUsedCount();
        // A string is used and not an undefined value, so that a read which cleared or half filled
        // the target would show.
        GMLVarHandle value(u"kept");
        {
            // The reader goes out of scope before the bodies are counted, so anything it holds
            // until its end has been released by then.
            GMLSaveReader in(row.bytes.data);
            value->Deserialise(in);
            EXPECT_TRUE(in.Failed());
        }
        EXPECT_EQ(value.GetType(), eGMLVarType_String) << "a failed read leaves the value as it was";
        EXPECT_EQ(*value.ToString(), u"kept");
        EXPECT_EQ(g_instancePool->GetUsedCount(), bodies) << "the bodies of instances read go back";
    }
    EXPECT_EQ(s_liveAlarmArrays, 0) << "with their alarm arrays";
    // The same nesting with one level less than the last row above must pass, which fixes the
    // limit from both sides.
    EXPECT_EQ(Read(Nested(GMLSaveReader::kMaxDepth)).GetType(), eGMLVarType_Array) << "the deepest nesting allowed";
}

std::vector<int32_t> GMLSaveTest::SavedSlots(GMLObjectInstance* instance)
{
    GMLSaveWriter out;
    instance->Serialise(out);
    GMLSaveReader in(out.GetBytes());
    // Skips the id and the object index, which stand in front of the first slot entry.
    in.ReadInt32();
    in.ReadInt32();
    std::vector<int32_t> slots;
    GMLVarHandle scratch;
    // The loop also stops on a failed read, as a broken stream may have no end marker to stop at.
    for (uint32_t entry = in.ReadUInt32(); entry != kSaveEndMarker && !in.Failed(); entry = in.ReadUInt32()) {
        slots.push_back(int32_t(entry));
        // The twenty built-ins are raw payloads: read them with a scratch instance's proxies.
        GMLVarHandle* target = instance->GetBuiltinValue(int32_t(entry)) ? nullptr : &scratch;
        if (target) {
            (*target)->Deserialise(in);
            if (GMLAlarmArray* alarms = target->ToAlarmArray())
                DeleteAlarmArray(alarms); // a value does not own the array it read
        }
        else {
            // These built-ins take four bytes and the rest eight. A slot with the wrong width here
            // would shift the stream, and the numbers after it would no longer be slot numbers.
            static const std::vector<int32_t> kIntWidth = {kSlot_sprite_index, kSlot_mask_index, kSlot_depth,
                                                           kSlot_image_index, kSlot_solid, kSlot_visible,
                                                           kSlot_persistent};
            bool narrow = std::find(kIntWidth.begin(), kIntWidth.end(), int32_t(entry)) != kIntWidth.end();
            narrow ? (void)in.ReadInt32() : (void)in.ReadReal();
        }
    }
    EXPECT_FALSE(in.Failed());
    return slots;
}

TEST_F(GMLSaveTest, AnInstanceWithoutUserVariablesSavesItsBuiltInsAndPlainInitialSlots)
{
    GMLObjectInstance* instance = GetGMLObject(3)->CreateInstance(-1);
    // The order counts too, since the comparison is element by element in stream order. The slots
    // that tests use for user variables, such as 60, are absent because nothing has been written
    // to them.
    std::vector<int32_t> expected = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 24, 25, 26, 27, 28, 29,
                                     33, 34, 35, 36, 37, 38, 39, 133};
    EXPECT_EQ(SavedSlots(instance), expected) << "the id slot is made again by initialisation";
}

TEST_F(GMLSaveTest, AnInstanceReadsBackWithItsIdObjectTypeAndValues)
{
    // The sprite is set in the record before the instance is made, so that sprite_index starts out
    // as sprite 12 and has something to bring back.
    Record(3).spriteIndex = 12;
    GMLObjectInstance* instance = GetGMLObject(3)->CreateInstance(-1);
    Var(instance, kSlot_x) = 12.5;
    Var(instance, kSlot_image_index) = 3.7;
    Var(instance, kSlot_depth) = -4;
    Var(instance, 60) = u"name";
    // Writing element 1 turns the slot into an array, so the round trip covers a nested value as
    // well as plain ones.
    Var(instance, 61)->Index(1) = 8;
    GMLSaveWriter out;
    instance->Serialise(out);
    const B& bytes = out.GetBytes();
    // The id, the object index and the end marker need four bytes each, so 12 is the least an
    // instance can take. The check also lets the next line step back four bytes from the end.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(B(bytes.end() - 4, bytes.end()), (B{0xEF, 0xBE, 0xAD, 0xDE}));

    // The body starts without an id or a type, and Deserialise supplies both from the stream. The
    // type's CreateInstance is not involved.
    GMLObjectInstance* back = Detached(GMLObjectInstance::CreateUninitialised());
    GMLSaveReader in(bytes);
    ASSERT_TRUE(back->Deserialise(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_TRUE(back->IsAlive());
    EXPECT_EQ(back->GetId(), instance->GetId());
    EXPECT_EQ(back->GetObject(), instance->GetObject());
    EXPECT_EQ(back->GetRecord(), nullptr) << "the caller attaches a record";
    EXPECT_EQ(Var(back, kSlot_x).ToReal(), 12.5);
    EXPECT_EQ(Var(back, kSlot_image_index).ToReal(), 3.0) << "image_index comes back truncated";
    EXPECT_EQ(Var(back, kSlot_depth).ToInt(), -4);
    EXPECT_EQ(Var(back, kSlot_sprite_index).ToSprite(), SharedSprite(12));
    EXPECT_EQ(*Var(back, 60).ToString(), u"name");
    EXPECT_EQ(Var(back, 61).Index(1).ToInt(), 8);
    EXPECT_EQ(Var(back, kSlot_id).ToInstance(), back);
    EXPECT_EQ(back->GetAlarms()->GetInstanceId(), instance->GetId())
        << "the alarm array is read into the instance's own";

    // Truncating image_index does not upset this comparison: 3.7 was already written as 3 in the
    // first save, and 3 is written again.
    GMLSaveWriter again;
    back->Serialise(again);
    EXPECT_EQ(again.GetBytes(), bytes);
}

// A saved instance may leave a slot undefined that initialisation fills (a loaded state did so with image_speed):
// it reads back undefined, and saves so again, so the state saves to the same bytes after every load.
TEST_F(GMLSaveTest, AnInitialisedSlotLeftUndefinedSavesAndLoadsUndefined)
{
    for (const int32_t slot : {kSlot_image_speed, kSlot_image_blend, kSlot_delay_timer, kSlot_path_index,
                               kSlot_object_index, kSlot_id}) {
        SCOPED_TRACE(slot);
        // Id 7, object 3, then the one slot with kind 0, and the end marker. The slot number is
        // cast to a single byte, so this layout suits slots below 256.
        const B saved = {7, 0, 0, 0, 3, 0, 0, 0, uint8_t(slot), 0, 0, 0, 0, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE};
        B again = saved;
        for (int round = 0; round < 2; ++round) {
            GMLObjectInstance* back = Detached(GMLObjectInstance::CreateUninitialised());
            GMLSaveReader in(again);
            ASSERT_TRUE(back->Deserialise(in));
            EXPECT_EQ(Var(back, slot).GetType(), eGMLVarType_Undefined);
            GMLSaveWriter out;
            back->Serialise(out);
            const std::vector<int32_t> slots = SavedSlots(back);
            EXPECT_NE(std::find(slots.begin(), slots.end(), slot), slots.end()) << "saved, as undefined";
            // The handmade stream names one slot, whereas a real save also writes the built-ins,
            // so round 0 has nothing it could equal. Its output becomes the input of round 1, and
            // from then on the bytes must stay the same.
            if (round == 1) {
                EXPECT_EQ(out.GetBytes(), again) << "the second save is the first";
            }
            again = out.GetBytes();
        }
    }
}

TEST_F(GMLSaveTest, InstancesThatHoldEachOtherAreWrittenOnceAndReadBackAsACycle)
{
    GMLObjectInstance* a = GetGMLObject(3)->CreateInstance(-1);
    GMLObjectInstance* b = GetGMLObject(4)->CreateInstance(-1);
    HoldInstance(a, 50, b);
    HoldInstance(b, 50, a);
    // Writing a leads to b through slot 50, and b leads back to a. If the writer followed that
    // second mention as a new instance, the two would go on writing each other without end.
    GMLSaveWriter out;
    a->Serialise(out);

    GMLObjectInstance* a2 = Detached(GMLObjectInstance::CreateUninitialised());
    GMLSaveReader in(out.GetBytes());
    ASSERT_TRUE(a2->Deserialise(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    GMLObjectInstance* b2 = Var(a2, 50).ToInstance();
    ASSERT_NE(b2, nullptr);
    // b2 was made by the reader while it read a2, so the test has to pass it to Detached just like
    // the body it created itself.
    Detached(b2);
    EXPECT_EQ(b2->GetId(), b->GetId());
    EXPECT_EQ(b2->GetObjectIndex(), 4);
    // The pointers must be equal. A second instance with the same id would match by number and
    // still break the cycle.
    EXPECT_EQ(Var(b2, 50).ToInstance(), a2) << "the reference resolves to the instance read first";
}

TEST_F(GMLSaveTest, ASavedInstanceNamingAnUnknownObjectOrSlotIsRejected)
{
    // These streams start at the id, without a kind in front. 0x6C, 0x03 is 876 and 0x3D, 0x02 is
    // 573, both low byte first. The third row is well formed up to the int 5 in slot 60 and then
    // just ends.
    struct Row {
        const char* name;
        B bytes;
    } rows[] = {
        {"object 876", {1, 0, 0, 0, 0x6C, 0x03, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"slot 573", {1, 0, 0, 0, 3, 0, 0, 0, 0x3D, 0x02, 0, 0, 0, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"no end marker", {1, 0, 0, 0, 3, 0, 0, 0, 60, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Each row gets a new body, so that what one failed read did to its instance cannot affect
        // the next.
        GMLObjectInstance* instance = Detached(GMLObjectInstance::CreateUninitialised());
        GMLSaveReader in(row.bytes);
        // Failure shows in two places, the return value and the reader's flag, and the two must
        // agree.
        EXPECT_FALSE(instance->Deserialise(in)) << row.name;
        EXPECT_TRUE(in.Failed()) << row.name;
    }
}

} // namespace
