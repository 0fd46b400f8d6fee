/*
 * Tests class descriptors from registration to use: parent links and offsets, member lookup,
 * namespaces, the default, validation and write-mask images, and byte swapping. Small reflected
 * classes are registered once for the suite from one ordered table, and a test completes the
 * classes it needs before asking for their members or images. Descriptors outlive the single test,
 * while the message recorder is replaced for every test so that messages can be counted. Much of
 * the code converts between an object's start and its reflected PBase pointer, which differ once a
 * virtual table is involved, so check which of the two a call expects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PTTYCallback.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

using namespace Quelm;

namespace {

// ---- Small reflected classes, each showing one shape the engine's classes take.

struct PTestPoint : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestPoint>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestPoint::m_x>(d, "m_x");
        addMember<&PTestPoint::m_y>(d, "m_y");
    }
    // The defaults 3 and 0.5 are what the construction test expects to find in zeroed storage, and
    // the swap test relies on 3 becoming 0x03000000.
    int32_t m_x = 3;
    float m_y = 0.5f;
};

// Padding after m_b is described by no member.
struct PTestParent : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestParent>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestParent::m_a>(d, "m_a");
        addMember<&PTestParent::m_b>(d, "m_b");
    }
    // All bytes of the two values differ, so a swap or a misplaced copy shows up. Together they
    // fill bytes 0 to 5 of an 8-byte object, which leaves bytes 6 and 7 as the padding that the
    // fill test looks at.
    int32_t m_a = 0x01020304;
    uint16_t m_b = 0x0506;
};

// A virtual table ahead of the parent's part: the parent's part and PBase do not start the object.
struct PTestVirtual : PTestParent {
    using PDescriptor = PClassDescriptorConcrete<PTestVirtual>;
    using PReflectedParent = PTestParent;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestVirtual::m_point>(d, "m_point");
        addMember<&PTestVirtual::m_floats>(d, "m_floats");
        addMember<&PTestVirtual::m_items>(d, "m_items");
        addMember<&PTestVirtual::m_next>(d, "m_next");
        addMember<&PTestVirtual::m_c>(d, "m_c");
    }
    // This destructor is what gives the class a virtual table. The parent has none, so its part
    // moves behind the table pointer.
    virtual ~PTestVirtual() = default;
    PTestPoint m_point;
    float m_floats[4] = {1, 2, 3, 4};
    PArray<int32_t> m_items;
    PTestPoint* m_next = nullptr;
    int16_t m_c = 7;
};

// Cannot be instantiated because of the pure virtual run, so the initial value of m_value never
// reaches the default image, which keeps its fill bytes.
struct PTestAbstract : PBase {
    using PDescriptor = PClassDescriptorAbstract<PTestAbstract>;
    static void registerMembers(PClassDescriptor& d) { addMember<&PTestAbstract::m_value>(d, "m_value"); }
    virtual ~PTestAbstract() = default;
    virtual void run() = 0;
    int32_t m_value = 1;
};

// Built from its parts: the parent's image, then the images of its class members.
struct PTestNoDefault : PTestParent {
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PTestNoDefault>;
    using PReflectedParent = PTestParent;
    static void registerMembers(PClassDescriptor& d) { addMember<&PTestNoDefault::m_point>(d, "m_point"); }
    // Declaring this constructor suppresses the implicit default one, so the descriptor has no way
    // to create an object by itself.
    explicit PTestNoDefault(int32_t) {}
    PTestPoint m_point;
};

// The object stores its own address, so its bytes depend on where it was constructed. A byte copy
// of such an image would point at the place where the image was built and not at the copy.
struct PTestSelfPointer : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestSelfPointer>;
    static void registerMembers(PClassDescriptor&) {}
    PTestSelfPointer* m_self = this;
};

// Has a value but no described member.
struct PTestUndescribed : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestUndescribed>;
    static void registerMembers(PClassDescriptor&) {}
    int32_t m_hidden = 0x0BADF00D;
};

// A second record claims bytes 2..5, half of m_first's.
struct PTestOverlap : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestOverlap>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestOverlap::m_first>(d, "m_first");
        // Static because the descriptor keeps the record linked in its member list after this
        // function returns. Four bytes from offset 2 also reach into m_second, which starts at
        // byte 4.
        static PClassDataMember overlapping(&d, getTypeDescriptor<int32_t>(), "m_overlapping", 2, 0);
    }
    int32_t m_first = 0;
    int32_t m_second = 0;
};

// A type whose swaps are recorded, to see the order of a member walk.
std::vector<std::string> g_swapped;
// The swap leaves the value alone and only records a name. Since the stored index stays valid, the
// same object can be walked again in the other direction.
struct RecordingType : PType {
    RecordingType() : PType("TestRecording", 4, 4) {}
    bool endianSwap(void* object, bool) override
    {
        g_swapped.push_back(m_names[*static_cast<int32_t*>(object)]); // each member holds its own index
        return true;
    }
    const char* m_names[4] = {"p1", "p2", "c1", "c2"};
};
RecordingType g_recording;

struct PTestSwapParent : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestSwapParent>;
    static void registerMembers(PClassDescriptor& d)
    {
        // The records name g_recording as their type instead of int32_t, so a member walk calls
        // the recorder above.
        static PClassDataMember p1(&d, &g_recording, "m_p1", memberOffset(&PTestSwapParent::m_p1), 0);
        static PClassDataMember p2(&d, &g_recording, "m_p2", memberOffset(&PTestSwapParent::m_p2), 0);
    }
    int32_t m_p1 = 0;
    int32_t m_p2 = 1;
};

struct PTestSwapChild : PTestSwapParent {
    using PDescriptor = PClassDescriptorConcrete<PTestSwapChild>;
    using PReflectedParent = PTestSwapParent;
    static void registerMembers(PClassDescriptor& d)
    {
        static PClassDataMember c1(&d, &g_recording, "m_c1", memberOffset(&PTestSwapChild::m_c1), 0);
        static PClassDataMember c2(&d, &g_recording, "m_c2", memberOffset(&PTestSwapChild::m_c2), 0);
    }
    int32_t m_c1 = 2;
    int32_t m_c2 = 3;
};

} // namespace

// An engine array reflected the way the array classes are: a count with a write mask and a pointer buffer.
template <>
struct Quelm::PClassTraits<PArray<int32_t>> {
    using Descriptor = PClassDescriptorConcrete<PArray<int32_t>>;
    static void registerMembers(PClassDescriptor& d)
    {
        using A = PArray<int32_t>;
        // The mask narrows what counts as writable in m_count, whose top bit marks storage the
        // array does not own. The image test sees this as 0x7F in the top byte.
        addWriteMask<&A::m_count>(addMember<&A::m_count>(d, "m_count"), kArrayCountMask);
        // The callbacks give the element count, leave the element lookup empty so that the stored
        // pointer is used, and install a new buffer. No resize is provided, so a resize through
        // this member is unsupported.
        addBufferMember<&A::m_els>(d, "m_els", getTypeDescriptor<int32_t>(), alignof(int32_t),
                                   {[](const A& a) { return a.getCount(); }, nullptr,
                                    [](A& a, void* buffer, int32_t count) {
                                        // Keeps a negative count out of the conversion below,
                                        // where -1 would turn into 4294967295 elements.
                                        if (count >= 0)
                                            a.setExternal(static_cast<int32_t*>(buffer), uint32_t(count));
                                        return PResult(PRESULT_OK);
                                    }});
    }
};

namespace {

// The test program's registration list: its order is the order of the class indices.
const PRegistrationStep kTestRegistrations[] = {
    [] { registerClass<PTestPoint>("PTestPoint"); },
    [] { registerClass<PTestVirtual>("PTestVirtual"); }, // names a parent registered further down
    [] { registerClass<PTestParent>("PTestParent"); },
    [] { registerClass<PArray<int32_t>>("PArray<PInt32>"); },
    [] { registerClass<PTestAbstract>("PTestAbstract"); },
    [] { registerClass<PTestNoDefault>("PTestNoDefault"); },
    [] { registerClass<PTestSelfPointer>("PTestSelfPointer"); },
    [] { registerClass<PTestUndescribed>("PTestUndescribed"); },
    [] { registerClass<PTestOverlap>("PTestOverlap"); },
    [] { registerClass<PTestSwapParent>("PTestSwapParent"); },
    [] { registerClass<PTestSwapChild>("PTestSwapChild"); },
};

// Keeps the level and a copy of the text of each message, so the texts can be compared after the
// print call has returned.
struct DescriptorRecorder : PTTYCallback {
    std::vector<std::pair<int32_t, std::string>> messages;
    void print(int32_t level, const char* text) override { messages.emplace_back(level, text); }
};

class Reflection : public ::testing::Test {
protected:
    // Runs once for the whole suite, because the descriptors are shared by its tests. Completing a
    // class is left to the tests.
    static void SetUpTestSuite()
    {
        registerTestClasses(kTestRegistrations);
    }
    // The recorder is a member of the fixture and goes away with it, so TearDown has to put the
    // previous callback back; otherwise the engine would keep a dangling pointer.
    void SetUp() override { m_previous = setTTYCallback(&m_messages); }
    void TearDown() override { setTTYCallback(m_previous); }

    // Returns the descriptor with its members registered. Several tests complete the same class,
    // so a repeated call has to leave the members as they are.
    template <typename T>
    static PClassDescriptor* complete()
    {
        PClassDescriptor* d = getTypeDescriptor<T>();
        d->ensureMembersRegistered();
        return d;
    }

    DescriptorRecorder m_messages;
    PTTYCallback* m_previous = nullptr;
};

// Translates a field of a live object into the same position in an image: a field 8 bytes into the
// object gives image + 8. The object argument must be the start of the object, not its reflected
// pointer, because the images begin there.
const uint8_t* imageAt(const uint8_t* image, const void* object, const void* field)
{
    return image + (static_cast<const uint8_t*>(field) - static_cast<const uint8_t*>(object));
}

} // namespace

TEST_F(Reflection, RegistrationBuildsDescriptorsInListOrderAndCompletesThemIntoTheGlobalNamespace)
{
    PClassDescriptor* point = getTypeDescriptor<PTestPoint>();
    PClassDescriptor* virt = getTypeDescriptor<PTestVirtual>();
    PClassDescriptor* parent = getTypeDescriptor<PTestParent>();
    EXPECT_LT(point->m_classIndex, virt->m_classIndex);
    EXPECT_LT(virt->m_classIndex, parent->m_classIndex) << "indices follow the list, not the parent chain";
    EXPECT_EQ(virt->getParent(), parent);
    EXPECT_EQ(point->getParent(), PClassDescriptorBase::getInstance());
    EXPECT_EQ(virt->getSize(), sizeof(PTestVirtual));
    EXPECT_EQ(virt->getAlignment(), alignof(PTestVirtual));

    PClassDescriptor* noDefault = getTypeDescriptor<PTestNoDefault>();
    // Only the low four bits are compared, so other flags that the descriptor has gathered do not
    // affect the result.
    EXPECT_EQ(noDefault->getFlags() & 0xF, uint32_t(PCLASS_NO_DEFAULT_CONSTRUCTOR));
    EXPECT_EQ(getTypeDescriptor<PTestAbstract>()->getFlags() & 0xF, uint32_t(PCLASS_ABSTRACT));
    EXPECT_EQ(point->getFlags() & 0xF, 0u);

    complete<PTestVirtual>();
    EXPECT_TRUE(virt->areMembersRegistered());
    EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor("PTestVirtual"), virt);
    EXPECT_EQ(PType::findType("PTestVirtual"), virt);
    // The relation includes the class itself and runs upwards: the child is of its parent's type,
    // but not the other way round.
    EXPECT_TRUE(virt->isTypeOf(*parent));
    EXPECT_TRUE(virt->isTypeOf(*virt));
    EXPECT_FALSE(parent->isTypeOf(*virt));
    EXPECT_FALSE(virt->isTypeOf(*point));

    // The root class takes no room and has no parent, which is where a walk up the parent chain
    // ends.
    PClassDescriptorBase* base = PClassDescriptorBase::getInstance();
    EXPECT_EQ(base->getSize(), 0u);
    EXPECT_EQ(base->getAlignment(), 1u);
    EXPECT_EQ(base->getParent(), nullptr);
}

TEST_F(Reflection, BaseOffsetsFollowTheLayoutOfAClassWithAVirtualTable)
{
    PClassDescriptor* virt = complete<PTestVirtual>();
    PTestVirtual object;
    PBase* reflected = reflectedFromObject(&object);
    // Measured on a real object instead of written as a number, so the test follows the layout of
    // the platform.
    int32_t parentOffset = int32_t(reinterpret_cast<uint8_t*>(static_cast<PTestParent*>(&object)) -
                                   reinterpret_cast<uint8_t*>(&object));
    ASSERT_NE(parentOffset, 0) << "the virtual table comes before the parent's part";
    EXPECT_EQ(virt->m_offsetFromParent, parentOffset);
    // The parent's PBase sits at the parent's own start, so it adds 0 and the distance to the base
    // equals the distance to the parent.
    EXPECT_EQ(virt->m_offsetToBase, parentOffset);
    EXPECT_EQ(virt->m_offsetToBaseInAllocatedBlock, parentOffset);
    EXPECT_EQ(virt->reflectedFromStart(&object), reflected);

    // Members of the class and of its parent are found through the same reflected pointer.
    struct Case {
        const char* name;
        void* field;
        PClassDescriptor* owner;
    } const cases[] = {
        {"m_a", &object.m_a, getTypeDescriptor<PTestParent>()},
        {"m_b", &object.m_b, getTypeDescriptor<PTestParent>()},
        {"m_point", &object.m_point, virt},
        {"m_floats", &object.m_floats, virt},
        {"m_items", &object.m_items, virt},
        {"m_next", &object.m_next, virt},
        {"m_c", &object.m_c, virt},
    };
    // The owner differs between the rows, yet one reflected pointer serves them all, because
    // member addresses are taken relative to PBase and not to the start of the owning class.
    for (const Case& c : cases) {
        PClassDataMember* member = virt->findDataMember(c.name);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->m_classDescriptor, c.owner) << c.name;
        EXPECT_EQ(member->getAddress(reflected), c.field) << c.name;
    }
    EXPECT_EQ(virt->findDataMember("m_x"), nullptr) << "members of member classes are not the class's own";
    EXPECT_EQ(virt->findDataMember(nullptr), nullptr);
}

TEST_F(Reflection, MemberKindsFollowTheirCppTypes)
{
    PClassDescriptor* virt = complete<PTestVirtual>();
    PTestVirtual object;
    // The array gets a block it owns, giving the resize below real elements to keep.
    object.m_items.adoptOwned(PArray<int32_t>::allocateBlock(2), 2);
    PBase* reflected = reflectedFromObject(&object);

    PClassDataMember* floats = virt->findDataMember("m_floats");
    ASSERT_NE(floats->asArrayMember(), nullptr);
    EXPECT_EQ(floats->getArrayKind(), uint32_t(PARRAY_FIXED));
    EXPECT_EQ(floats->asArrayMember()->getCount(reflected), 4u);
    // The length of a fixed array is part of its C++ type, so there is nothing a resize could
    // change.
    EXPECT_EQ(floats->asArrayMember()->resize(reflected, 2), PRESULT_UNSUPPORTED);

    PClassDataMemberArray* items = virt->findDataMember("m_items")->asArrayMember();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->m_arrayKind, uint32_t(PARRAY_QUELM_ARRAY));
    EXPECT_EQ(items->m_type, getTypeDescriptor<PArray<int32_t>>()) << "the type of a PArray member is the array class";
    EXPECT_EQ(items->getElementType(), getTypeDescriptor<int32_t>());
    EXPECT_EQ(items->getCount(reflected), 2u);
    object.m_items[0] = 41;
    ASSERT_EQ(items->resize(reflected, 3), PRESULT_OK);
    EXPECT_EQ(object.m_items.getCount(), 3u);
    EXPECT_EQ(object.m_items[0], 41) << "resizing keeps the first elements";
    // This storage lives on the stack. The array must record that it does not own it, or it would
    // later try to free it.
    int32_t external[2] = {8, 9};
    EXPECT_EQ(items->setExternalBuffer(reflected, external, -1), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(items->setExternalBuffer(reflected, external, 2), PRESULT_OK);
    EXPECT_FALSE(object.m_items.isOwned()) << "external storage is never freed by the array";
    EXPECT_EQ(items->getElements(reflected), external);

    PClassDataMember* next = virt->findDataMember("m_next");
    EXPECT_TRUE(next->isPointer());
    EXPECT_EQ(next->m_type, getTypeDescriptor<PTestPoint>());

    // The array class's own element member reaches its storage through the callbacks.
    PClassDescriptor* arrayClass = complete<PArray<int32_t>>();
    PClassDataMemberArray* els = arrayClass->findDataMember("m_els")->asArrayMember();
    // The array is now treated as an object in its own right, with its own reflected pointer, and
    // the storage installed through the outer member is visible here too.
    PBase* array = reflectedFromObject(&object.m_items);
    EXPECT_EQ(els->m_arrayKind, uint32_t(PARRAY_POINTER_BUFFER));
    EXPECT_EQ(els->getCount(array), 2u);
    EXPECT_EQ(els->getElements(array), external) << "without an elements callback the stored pointer is used";
    EXPECT_EQ(els->resize(array, 1), PRESULT_UNSUPPORTED);
}

TEST_F(Reflection, AddDataMemberRefusesOverrunsMissingNamesAndDuplicatesAlsoInherited)
{
    PClassDescriptor* virt = complete<PTestVirtual>();
    PType* int32Type = getTypeDescriptor<int32_t>();
    const uint32_t size = virt->getSize();
    // The size limit is exact for a 4-byte value: size - 3 would end at size + 1 and is refused,
    // while size - 4 ends at size and fits. The duplicate rows use offset 0, which is within
    // range, so it is the name that gets them refused.
    struct Case {
        const char* label;
        const char* name;
        uint32_t offset;
        PResult expected;
    } const cases[] = {
        {"ends one byte past the class", "m_late", size - 3, PRESULT_INVALID_ARGUMENT},
        {"ends exactly at the class end", "m_last", size - 4, PRESULT_OK},
        {"no name", nullptr, 0, PRESULT_NOT_INITIALIZED},
        {"own name again", "m_c", 0, PRESULT_ALREADY_EXISTS},
        {"name of a parent's member", "m_a", 0, PRESULT_ALREADY_EXISTS},
    };
    for (const Case& c : cases) {
        // Constructed without a descriptor, the record does not register itself, so the result of
        // addDataMember can be observed. The owner is then set by hand.
        PClassDataMember probe(nullptr, int32Type, c.name, c.offset, 0); // built unowned, added by hand
        probe.m_classDescriptor = virt;
        EXPECT_EQ(virt->addDataMember(&probe, 4), c.expected) << c.label;
        // A refused record must stay out of the list; only the accepted one may be linked.
        EXPECT_EQ(probe.PSimpleDoubleListElement<PClassMember>::isLinked(), c.expected == PRESULT_OK) << c.label;
    } // each probe leaves the class again as it is destroyed
    // The accepted probe was a local of the loop. Had it stayed linked after its destruction, the
    // class would hold a dangling record and later tests would see it.
    EXPECT_EQ(virt->findDataMember("m_last"), nullptr);
}

TEST_F(Reflection, NamespacesRefuseSecondClassesOfANameAndWarnAfterInitialisation)
{
    // The overrides exist only to make the class instantiable; the test is about names, parents
    // and list positions.
    struct LocalClass : PClassDescriptor {
        using PClassDescriptor::PClassDescriptor;
        bool destructInPlace(PBase*) override { return true; }
        void registerMembers() override {}
    };
    // Declared before the classes, so it is destroyed after them.
    PNamespace cluster;
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    LocalClass parent(&cluster, "TestClusterParent", 8, 4, base, 0);
    LocalClass child(&cluster, "TestClusterChild", 16, 4, &parent, 8);
    LocalClass other(&cluster, "TestClusterOther", 4, 4, base, 0);
    // Same name and shape as the first class but a different object, which is the case addClass
    // has to refuse.
    LocalClass twin(&cluster, "TestClusterParent", 8, 4, base, 0);

    EXPECT_EQ(cluster.addClass(&parent), PRESULT_OK);
    EXPECT_EQ(cluster.addClass(&other), PRESULT_OK);
    EXPECT_EQ(cluster.addClass(&child), PRESULT_OK);
    // The resulting order is other, parent, child. A class whose parent is not in this namespace
    // goes to the front, so other ends up ahead of parent, and child is inserted directly behind
    // its parent.
    EXPECT_EQ(cluster.getClasses().first(), &other);
    EXPECT_EQ(cluster.getClasses().next(&parent), &child) << "a class follows its parent";
    EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor("TestClusterChild"), &child)
        << "a cluster namespace is reached through the global one";

    EXPECT_EQ(cluster.addClass(&parent), PRESULT_OK) << "the same class again changes nothing";
    EXPECT_EQ(cluster.addClass(&twin), PRESULT_ALREADY_EXISTS);
    EXPECT_EQ(cluster.getClassDescriptor("TestClusterParent"), &parent);
    // Exactly one message shows that adding the same object again was silent and that only the
    // twin was reported.
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].first, PTTY_INFO);
    EXPECT_EQ(m_messages.messages[0].second,
              "A class descriptor with the name \"TestClusterParent\" already exists in this namespace\n");

    // Classes added after initialisation get their base offsets at once, with a warning.
    cluster.removeClass(&child);
    cluster.initializeClasses();
    EXPECT_EQ(cluster.addClass(&child), PRESULT_OK);
    // The parent contributes 0 and the child its own 8. No separate call computes this; adding the
    // class was enough.
    EXPECT_EQ(child.m_offsetToBase, 8);
    ASSERT_EQ(m_messages.messages.size(), 2u);
    EXPECT_EQ(m_messages.messages[1].first, PTTY_WARNING);
    EXPECT_EQ(m_messages.messages[1].second, "Adding class 'TestClusterChild' to namespace after initialization\n");

    // The classes are locals of this test, so they are unlinked before the global namespace can be
    // searched by another one.
    cluster.removeAllClasses();
    EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor("TestClusterChild"), nullptr)
        << "an emptied namespace leaves the global child list";
    EXPECT_TRUE(cluster.getClasses().isEmpty());
}

TEST_F(Reflection, ComputeBaseOffsetsSumsTheParentChainAndKeepsNegativeOffsetsOutOfTheBlock)
{
    struct LocalClass : PClassDescriptor {
        using PClassDescriptor::PClassDescriptor;
        bool destructInPlace(PBase*) override { return true; }
        void registerMembers() override {}
    };
    PNamespace space;
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    // The last argument is the offset from the parent. Summed along the chain this gives 4, then 4
    // + 8 = 12, then 12 - 24 = -12. In the allocated block the -24 counts as 0, so that value
    // stays at 12.
    LocalClass root(&space, "TestRoot", 16, 4, base, 4);
    LocalClass middle(&space, "TestMiddle", 24, 4, &root, 8);
    LocalClass dynamicLike(&space, "TestDynamicLike", 32, 4, &middle, -24); // own part after the parent's
    // Called on the last class only; the checks on root and middle show that the ancestors'
    // offsets are filled in along the way.
    dynamicLike.computeBaseOffsets();
    EXPECT_EQ(root.m_offsetToBase, 4);
    EXPECT_EQ(middle.m_offsetToBase, 12);
    EXPECT_EQ(middle.m_offsetToBaseInAllocatedBlock, 12);
    EXPECT_EQ(dynamicLike.m_offsetToBase, 12 - 24);
    EXPECT_EQ(dynamicLike.m_offsetToBaseInAllocatedBlock, 12) << "a negative offset adds nothing in the block";
}

// ---- Images

TEST_F(Reflection, DefaultImageIsAFreshObjectAndTheValidationImageMarksDescribedBytes)
{
    PClassDescriptor* virt = complete<PTestVirtual>();
    const uint8_t* image = virt->getDefaultBuffer();
    const uint8_t* validation = virt->getValidationBuffer();
    const uint8_t* writeMask = virt->getWriteMaskBuffer();
    ASSERT_NE(image, nullptr);
    // Serves as the reference for the expected values and as the ruler with which imageAt finds
    // the fields.
    PTestVirtual fresh;
    int32_t a;
    // The image is a plain byte buffer, so the value is copied out instead of read through an
    // int32_t pointer.
    std::memcpy(&a, imageAt(image, &fresh, &fresh.m_a), 4);
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(std::memcmp(imageAt(image, &fresh, &fresh.m_floats), fresh.m_floats, sizeof fresh.m_floats), 0);
    EXPECT_EQ(std::memcmp(imageAt(image, &fresh, &fresh.m_point), &fresh.m_point, sizeof fresh.m_point), 0);

    // Every member span is 0 in the validation image; the virtual table pointer and padding are not.
    for (const char* name : {"m_a", "m_b", "m_point", "m_floats", "m_items", "m_next", "m_c"}) {
        PClassDataMember* member = virt->findDataMember(name);
        // Looks at the first byte of each member, where 0 means described. The last element of
        // m_floats is checked further down to show that a whole array is covered.
        EXPECT_EQ(*imageAt(validation, &fresh, member->getAddress(reflectedFromObject(&fresh))), 0) << name;
    }
    EXPECT_EQ(validation[0], 0xFF) << "the virtual table pointer is described by no member";
    // A single byte that no member describes is enough to keep this flag off, and the table
    // pointer always leaves some.
    EXPECT_FALSE(virt->getFlags() & PCLASS_FULLY_DESCRIBED);

    // Write masks: 0xFF over values, the array count's annotation over its count, nothing over pointers.
    const uint8_t* count = imageAt(writeMask, &fresh, &fresh.m_items.m_count);
    EXPECT_EQ(count[0], 0xFF);
    EXPECT_EQ(count[3], 0x7F) << "the not-owned bit of an array count is never written";
    EXPECT_EQ(*imageAt(writeMask, &fresh, &fresh.m_items.m_els), 0x00) << "the element pointer is not a value";
    EXPECT_EQ(*imageAt(writeMask, &fresh, &fresh.m_next), 0x00);
    EXPECT_EQ(*imageAt(writeMask, &fresh, &fresh.m_floats[3]), 0xFF);
    EXPECT_EQ(*imageAt(validation, &fresh, &fresh.m_floats[3]), 0x00) << "a fixed array covers all its elements";
}

TEST_F(Reflection, AbstractClassesKeepA5AndClassesWithoutDefaultConstructorAreBuiltFromParts)
{
    PClassDescriptor* abstract = complete<PTestAbstract>();
    // No constructor can run for this class, so every byte keeps the fill value, including those
    // of m_value, which is declared with an initial value of 1.
    const uint8_t* image = abstract->getDefaultBuffer();
    for (uint32_t i = 0; i < abstract->getSize(); ++i)
        ASSERT_EQ(image[i], 0xA5) << "byte " << i;

    PClassDescriptor* noDefault = complete<PTestNoDefault>();
    image = noDefault->getDefaultBuffer();
    const uint8_t* parentImage = getTypeDescriptor<PTestParent>()->getDefaultBuffer();
    // Six bytes cover m_a and m_b and stop before the parent's padding.
    EXPECT_EQ(std::memcmp(image, parentImage, 6), 0) << "the parent's part comes from the parent's image";
    PTestPoint point;
    // The class has no virtual table, so the member's offset can be used directly as a position in
    // the image.
    uint32_t at = memberOffset(&PTestNoDefault::m_point);
    EXPECT_EQ(std::memcmp(image + at, &point, sizeof point), 0) << "a class member comes from its class's image";
    // A default object exists even though the class cannot construct one, because it was put
    // together from the images of its parts.
    EXPECT_NE(noDefault->getDefaultObject(), nullptr);
    EXPECT_TRUE(noDefault->getFlags() & PCLASS_DEFAULT_OBJECT_GIVEN);
}

TEST_F(Reflection, PositionDependentConstructorIsReportedOnceWhenTheImagesAreBuilt)
{
    PClassDescriptor* self = complete<PTestSelfPointer>();
    // The images are built on the first request and kept, so the second call must not repeat the
    // warning. The count of one depends on this being the first request for this class.
    self->getDefaultBuffer();
    self->getDefaultBuffer();
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].first, PTTY_WARNING);
    EXPECT_EQ(m_messages.messages[0].second,
              "Class 'PTestSelfPointer' has a position dependant constructor and should be marked as having no "
              "default constructor to avoid usage of the default buffer\n");
}

TEST_F(Reflection, OverlappingMembersFailTheValidationImageNamingTheLaterMember)
{
    PClassDescriptor* overlap = complete<PTestOverlap>();
    ASSERT_NE(overlap->findDataMember("m_overlapping"), nullptr) << "registration itself does not see overlaps";
    overlap->getDefaultBuffer();
    // Only the last message is compared, so the test does not depend on what else was printed
    // while the images were built.
    ASSERT_FALSE(m_messages.messages.empty());
    EXPECT_EQ(m_messages.messages.back().second,
              "Data Member m_overlapping on class PTestOverlap overlaps existing data members\n");
    // The overlap is a property of the records, so building again fails again, and the class is
    // never marked as fully described.
    EXPECT_FALSE(overlap->buildValidationBuffer());
    EXPECT_FALSE(overlap->getFlags() & PCLASS_FULLY_DESCRIBED);
}

TEST_F(Reflection, FillUndescribedBytesTakesDefaultsOnlyWhereNoMemberLies)
{
    PClassDescriptor* parent = complete<PTestParent>();
    PTestParent objects[2];
    // The pattern replaces the members as well as the padding, so any byte that still reads 0x11
    // afterwards was left alone by the fill.
    std::memset(static_cast<void*>(objects), 0x11, sizeof objects);
    ASSERT_TRUE(parent->fillUndescribedBytes(reflectedFromObject(&objects[0]), 2));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(objects);
    const uint8_t* image = parent->getDefaultBuffer();
    for (size_t i = 0; i < sizeof objects; ++i) {
        // Repeats the expectation for the second object: byte 14 is its byte 6, which is padding
        // and must equal image[6], while byte 13 is its byte 5, part of m_b, and keeps 0x11.
        size_t inObject = i % sizeof(PTestParent);
        uint8_t expected = inObject < 6 ? 0x11 : image[inObject];
        ASSERT_EQ(bytes[i], expected) << "byte " << i;
    }
    EXPECT_FALSE(parent->fillUndescribedBytes(reflectedFromObject(&objects[0]), 0)) << "no objects";

    // A class without members is all undescribed: the whole default image is copied.
    PClassDescriptor* undescribed = complete<PTestUndescribed>();
    PTestUndescribed object;
    // Cleared first, so the old value can only come back from the default image.
    object.m_hidden = 0;
    ASSERT_TRUE(undescribed->fillUndescribedBytes(reflectedFromObject(&object), 1));
    EXPECT_EQ(object.m_hidden, 0x0BADF00D);
    EXPECT_FALSE(undescribed->getFlags() & PCLASS_FULLY_DESCRIBED);
}

TEST_F(Reflection, ConstructObjectCopiesTheDefaultImage)
{
    PClassDescriptor* point = complete<PTestPoint>();
    alignas(PTestPoint) uint8_t storage[sizeof(PTestPoint)];
    // Zeroed so that the 3 and 0.5 found below must have come from the construction.
    std::memset(storage, 0, sizeof storage);
    PBase* object = point->reflectedFromStart(storage);
    ASSERT_EQ(point->constructObject(object), object);
    PTestPoint* made = objectFromReflected<PTestPoint>(object);
    EXPECT_EQ(made->m_x, 3);
    EXPECT_EQ(made->m_y, 0.5f);
}

TEST_F(Reflection, EndianSwapVisitsTheClassBeforeItsAncestorsInListOrderOrReversed)
{
    PClassDescriptor* child = complete<PTestSwapChild>();
    // The parent's members are in the expected sequence too, so its records have to exist before
    // the walk.
    complete<PTestSwapParent>();
    PTestSwapChild object;
    // The log is a global shared by both walks and has to be emptied before each of them.
    g_swapped.clear();
    child->endianSwapMembers(reflectedFromObject(&object), true);
    EXPECT_EQ(g_swapped, (std::vector<std::string>{"c1", "c2", "p1", "p2"}));
    g_swapped.clear();
    child->endianSwapMembers(reflectedFromObject(&object), false);
    // The flag turns round the order inside a class but not the order of the classes: the child's
    // members still come before the parent's.
    EXPECT_EQ(g_swapped, (std::vector<std::string>{"c2", "c1", "p2", "p1"}));
}

TEST_F(Reflection, EndianSwapReversesEveryValueAndSkipsPointersAndBuffers)
{
    PClassDescriptor* virt = complete<PTestVirtual>();
    PTestVirtual object;
    // One element gives a count of 1, which reads 0x01000000 after the swap.
    object.m_items.adoptOwned(PArray<int32_t>::allocateBlock(1), 1);
    PTestPoint target;
    // A real target, so that a swapped pointer would no longer compare equal to its address.
    object.m_next = &target;
    int32_t* elements = object.m_items.m_els;
    // After this call the object holds reversed values. The array now claims 16777216 elements, so
    // it must not be used as an array until the second swap has restored its count.
    ASSERT_TRUE(virt->endianSwap(&object, false)) << "the class's own swap takes the object's start";
    EXPECT_EQ(object.m_a, 0x04030201);
    EXPECT_EQ(object.m_b, 0x0605);
    EXPECT_EQ(object.m_c, int16_t(0x0700));
    EXPECT_EQ(object.m_point.m_x, 0x03000000) << "class members are swapped through their own members";
    EXPECT_EQ(object.m_items.m_count, 0x01000000u) << "an array's count is swapped as a value";
    EXPECT_EQ(object.m_items.m_els, elements) << "pointers are never swapped";
    EXPECT_EQ(object.m_next, &target);
    uint32_t floatBits;
    float four = 4.0f;
    // The swapped float is compared as raw bits. Read as a number, the reversed bytes of 4.0 would
    // be an unrelated tiny value.
    std::memcpy(&floatBits, &four, 4);
    floatBits = __builtin_bswap32(floatBits);
    EXPECT_EQ(std::memcmp(&object.m_floats[3], &floatBits, 4), 0) << "fixed arrays are swapped element by element";
    // Swapping twice restores the values, whichever direction the walk takes. This call expects
    // the reflected pointer, unlike endianSwap above, and for a class with a virtual table the two
    // addresses differ.
    virt->endianSwapMembers(reflectedFromObject(&object), true);
    EXPECT_EQ(object.m_a, 0x01020304);
    EXPECT_EQ(object.m_floats[3], 4.0f);
    EXPECT_EQ(object.m_items.getCount(), 1u);
}
