/*
 * Pins down the save format of values and object instances. Values are first compared with exact
 * bytes, then written, read and written again, and damaged streams must make the reader fail.
 * Instances follow the same path: the slots in the stream are listed, a full instance is read back
 * and saved again, and two instances that refer to each other must come back as the same cycle.
 * The helpers in the fixture do the writing and reading, so the tests mostly state data and
 * expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GMLWorldSupport.h"
#include "gml/runtime/GMLColour.h"
#include "gml/runtime/GMLOperators.h"
#include "gml/runtime/GMLRecords.h"

namespace {

using namespace gml;
using gmltest::GMLWorldTest;

class GMLSaveTest : public GMLWorldTest {
protected:
    static std::vector<uint8_t> Bytes(GMLVarHandle value)
    {
        GMLSaveWriter out;
        value->Serialise(out);
        return out.GetBytes();
    }
    // Reads one value and checks the reader's verdict against expectOk. The remaining bytes are
    // checked only after a good read, as a failed one may stop anywhere.
    static GMLVarHandle Read(const std::vector<uint8_t>& bytes, bool expectOk = true)
    {
        GMLSaveReader in(bytes);
        GMLVarHandle value;
        value->Deserialise(in);
        EXPECT_EQ(in.Failed(), !expectOk);
        if (expectOk) {
            EXPECT_EQ(in.GetRemaining(), 0u) << "the reader stops just behind the value";
        }
        return value;
    }
    static GMLVarHandle& Var(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    static void HoldInstance(GMLObjectInstance* holder, int32_t slot, GMLObjectInstance* held)
    {
        static_cast<GMLVar&>(**holder->GetVariable(slot)).SetInstanceValue(held);
    }
    // The slots of a saved instance, in stream order.
    static std::vector<int32_t> SavedSlots(GMLObjectInstance* instance);
};

using B = std::vector<uint8_t>;

TEST_F(GMLSaveTest, ValuesHaveTheirExactBytes)
{
    // Each stream opens with the kind as four bytes. A string then has its length in characters,
    // two bytes per character and a two-byte zero: "abc" has length 3 and eight bytes of text. The
    // empty string ends right after its length of 0.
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
             // Touching index 1 grows the array to two elements, so the stream holds a count of 2
             // and two undefined values.
             GMLVarHandle a(eGMLVarType_Array);
             a->Index(1);
             return a;
         }, {4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"table with slot 7", [] {
             // A table has no count: slot 7 and its value are followed directly by the four-byte
             // end marker.
             GMLVarHandle t(eGMLVarType_VariableTable);
             t->Member(7) = 1;
             return t;
         }, {8, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"no path", [] { return GMLVarHandle(static_cast<GMLPath*>(nullptr)); }, {14, 0, 0, 0, 0}},
        {"surface -1", [] {
             // Index -1 is written as 0; ValuesReadBackEqual checks that the same bytes give -1
             // again.
             GMLVarHandle s;
             s->SetSurface(new GMLResourceRef(-1));
             return s;
         }, {16, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Bytes(row.make()), row.bytes) << row.name;
}

TEST_F(GMLSaveTest, ValuesReadBackEqual)
{
    GMLVarHandle array(eGMLVarType_Array);
    array->Index(0) = u"x";
    // Index 1 is skipped on purpose, so the array also carries an undefined gap.
    array->Index(2) = 2.5;
    GMLVarHandle list;
    list->SetList(new GMLList());
    list.ToList()->emplace_back(7);
    list.ToList()->emplace_back(u"y");
    GMLVarHandle table(eGMLVarType_VariableTable);
    // Slot 784 is accepted, while DamagedStreamsAreRejected expects 785 to be refused.
    table->Member(784) = -3;
    GMLVarHandle pair;
    pair->SetIntPair(new GMLIntPair{4, 9});
    GMLVarHandle values[] = {GMLVarHandle(-17), GMLVarHandle(0.1), GMLVarHandle(u"\u00e9t\u00e9"), array, list,
                             GMLVarHandle(GMLColour(0.5, 2.0, -1.0)), table, pair};
    for (GMLVarHandle& value : values) {
        SCOPED_TRACE(value.GetType());
        GMLVarHandle back = Read(Bytes(value));
        // Comparing the serialised forms works alike for each kind in the list, whatever its own
        // equality does.
        EXPECT_EQ(Bytes(back), Bytes(value));
    }
    // Position 5 is the colour, so this index has to follow any change to the list above.
    EXPECT_TRUE(*Read(Bytes(values[5])) == *values[5]) << "colours by component";
    EXPECT_EQ(Read(Bytes(pair))->ToIntPair()->first, 4);

    GMLVarHandle surface = Read({16, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(surface.ToSurface()->GetIndex(), -1) << "a surface without id reads back as id -1";
}

TEST_F(GMLSaveTest, DamagedStreamsAreRejected)
{
    // The length claims 16 characters, but only one is there.
    Read({3, 0, 0, 0, 0x10, 0, 0, 0, 'a', 0}, false);          // a string longer than the stream
    Read({4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}, false);         // an element count larger than the stream
    Read({22, 0, 0, 0}, false);                                // an unknown kind
    Read({1, 0, 0}, false);                                    // a cut int
    Read({6, 0, 0, 0, 0x6C, 0x03, 0, 0}, false);               // object 876
    // The slot bytes 11 03 are 0x0311, which is 785; the object bytes 6C 03 above are 0x036C,
    // which is 876.
    Read({8, 0, 0, 0, 0x11, 0x03, 0, 0, 0, 0, 0, 0}, false);   // table slot 785
}

// Walks an instance stream by hand and collects the slot numbers. It has to consume each payload
// exactly, because the next slot number is read from wherever the previous payload ended.
std::vector<int32_t> GMLSaveTest::SavedSlots(GMLObjectInstance* instance)
{
    GMLSaveWriter out;
    instance->Serialise(out);
    GMLSaveReader in(out.GetBytes());
    // Two ints come before the slots; the second is the object index.
    in.ReadInt32();
    in.ReadInt32();
    std::vector<int32_t> slots;
    GMLVarHandle scratch;
    // The check for failure ends the loop on a cut stream, where the marker would never turn up.
    for (uint32_t entry = in.ReadUInt32(); entry != kSaveEndMarker && !in.Failed(); entry = in.ReadUInt32()) {
        slots.push_back(int32_t(entry));
        // The twenty built-ins are raw payloads: read them with a scratch instance's proxies.
        GMLVarHandle* target = instance->GetBuiltinHandle(int32_t(entry)) ? nullptr : &scratch;
        // Slots without a built-in handle hold a full value with its kind in front, which can read
        // itself.
        if (target) {
            (*target)->Deserialise(in);
            if (GMLAlarmArray* alarms = target->ToAlarmArray())
                DeleteAlarmArray(alarms); // a value does not own the array it read
        }
        else {
            // Built-in payloads carry no kind, so their width must be known here: these slots take
            // an int, the others a real. A slot in the wrong group would shift everything read
            // after it.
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
    // Compared as a sequence, so a change in the stream order fails this test just as a missing
    // slot does.
    std::vector<int32_t> expected = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 21, 24, 25, 26, 27, 28, 29,
                                     33, 34, 35, 36, 37, 38, 39, 133};
    EXPECT_EQ(SavedSlots(instance), expected) << "the id slot is made again by initialisation";
}

TEST_F(GMLSaveTest, AnInstanceReadsBackWithItsIdObjectTypeAndValues)
{
    // Set before the instance is made, so that it starts with sprite 12, which is looked up again
    // after reading.
    Record(3).spriteIndex = 12;
    GMLObjectInstance* instance = GetGMLObject(3)->CreateInstance(-1);
    Var(instance, kSlot_x) = 12.5;
    Var(instance, kSlot_image_index) = 3.7;
    Var(instance, kSlot_depth) = -4;
    Var(instance, 60) = u"name";
    Var(instance, 61)->Index(1) = 8;
    GMLSaveWriter out;
    instance->Serialise(out);
    const B& bytes = out.GetBytes();
    // Two leading ints and the end marker make 12 bytes; the check also keeps the step back from
    // the end in range.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(B(bytes.end() - 4, bytes.end()), (B{0xEF, 0xBE, 0xAD, 0xDE}));

    GMLObjectInstance* back = Detached(GMLObjectInstance::CreateUninitialised());
    GMLSaveReader in(bytes);
    ASSERT_TRUE(back->Deserialise(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_TRUE(back->IsAlive());
    EXPECT_EQ(back->GetId(), instance->GetId());
    EXPECT_EQ(back->GetObject(), instance->GetObject());
    EXPECT_EQ(back->GetRecord(), nullptr) << "the caller attaches a record";
    EXPECT_EQ(Var(back, kSlot_x).ToReal(), 12.5);
    // 3.7 is stored as an int, so the fraction is already lost in the stream.
    EXPECT_EQ(Var(back, kSlot_image_index).ToReal(), 3.0) << "image_index comes back truncated";
    EXPECT_EQ(Var(back, kSlot_depth).ToInt(), -4);
    EXPECT_EQ(Var(back, kSlot_sprite_index).ToSprite(), SharedSprite(12));
    EXPECT_EQ(*Var(back, 60).ToString(), u"name");
    EXPECT_EQ(Var(back, 61).Index(1).ToInt(), 8);
    // The id slot is not in the stream, and it must refer to the new instance, not to the one that
    // was saved.
    EXPECT_EQ(Var(back, kSlot_id).ToInstance(), back);
    EXPECT_EQ(back->GetAlarms()->GetInstanceId(), instance->GetId())
        << "the alarm array is read into the instance's own";

    // Saving the copy gives identical bytes even though image_index changed from 3.7 to 3, since
    // both are written as 3.
    GMLSaveWriter again;
    back->Serialise(again);
    EXPECT_EQ(again.GetBytes(), bytes);
}

TEST_F(GMLSaveTest, InstancesThatHoldEachOtherAreWrittenOnceAndReadBackAsACycle)
{
    GMLObjectInstance* a = GetGMLObject(3)->CreateInstance(-1);
    GMLObjectInstance* b = GetGMLObject(4)->CreateInstance(-1);
    HoldInstance(a, 50, b);
    HoldInstance(b, 50, a);
    GMLSaveWriter out;
    // Only a is saved. Its slot 50 brings b into the stream, and b's slot 50 leads back to a, so
    // writing must recognise a instead of starting over.
    a->Serialise(out);

    GMLObjectInstance* a2 = Detached(GMLObjectInstance::CreateUninitialised());
    GMLSaveReader in(out.GetBytes());
    ASSERT_TRUE(a2->Deserialise(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    GMLObjectInstance* b2 = Var(a2, 50).ToInstance();
    ASSERT_NE(b2, nullptr);
    Detached(b2);
    EXPECT_EQ(b2->GetId(), b->GetId());
    EXPECT_EQ(b2->GetObjectIndex(), 4);
    // Compares pointers: a second copy of a with the same id would not be enough.
    EXPECT_EQ(Var(b2, 50).ToInstance(), a2) << "the reference resolves to the instance read first";
}

TEST_F(GMLSaveTest, ASavedInstanceNamingAnUnknownObjectOrSlotIsRejected)
{
    // Apart from the slot number 0x023D, which is 573, the second row is complete: it has a known
    // object, an undefined value and the end marker. The third row holds a good int in slot 60 and
    // then simply stops.
    struct Row {
        const char* name;
        B bytes;
    } rows[] = {
        {"object 876", {1, 0, 0, 0, 0x6C, 0x03, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"slot 573", {1, 0, 0, 0, 3, 0, 0, 0, 0x3D, 0x02, 0, 0, 0, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
        {"no end marker", {1, 0, 0, 0, 3, 0, 0, 0, 60, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh instance, so nothing from an earlier failed read can affect the
        // next.
        GMLObjectInstance* instance = Detached(GMLObjectInstance::CreateUninitialised());
        GMLSaveReader in(row.bytes);
        // The failure must show both in the return value and in the reader's own state.
        EXPECT_FALSE(instance->Deserialise(in)) << row.name;
        EXPECT_TRUE(in.Failed()) << row.name;
    }
}

} // namespace
