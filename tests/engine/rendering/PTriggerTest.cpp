/*
 * Tests triggers, their receivers and the named types that both refer to. The early tests cover
 * fresh objects, a receiver list resized through its reflected member, and a callback record built
 * by its descriptor. The last one creates trigger types by name while a recorder counts the
 * warnings this causes. It adds to a list of types shared beyond the test, so its steps depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/geometry/PQuarryComponent.h"
#include "engine/geometry/PTrigger.h"
#include "engine/geometry/PTriggerReceiverComponent.h"
#include "engine/geometry/PTriggerReceiverTypeCallbackData.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PGameplay;

namespace {

class Triggers : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
};

TEST_F(Triggers, NewTriggerAnswersOnlyItsExactTypeName)
{
    PTrigger trigger;
    EXPECT_TRUE(trigger.isTriggerType("UnsetTrigger"));
    // This comparison respects case, unlike FindOrCreateDynamic, which finds the same type under
    // "unsettrigger".
    EXPECT_FALSE(trigger.isTriggerType("unsettrigger"));
    EXPECT_FALSE(trigger.isTriggerType(nullptr));
    EXPECT_EQ(trigger.m_triggerReceivers.getCount(), 0u);
    EXPECT_EQ(trigger.m_localToWorldMatrix, nullptr);
    const PMatrix4x3 identity = PMatrix4x3::identity();
    EXPECT_EQ(std::memcmp(&trigger.m_previousLocalToWorldMatrix.m_matrix, &identity, sizeof identity), 0);

    PTriggerReceiverComponent receiver;
    EXPECT_STREQ(receiver.m_receiverType->getName(), "UnsetTriggerReceiver");
    EXPECT_EQ(&receiver.getComponentType(), getTypeDescriptor<PTriggerReceiverComponent>());
    PQuarryComponent quarry;
    EXPECT_EQ(&quarry.getComponentType(), getTypeDescriptor<PQuarryComponent>());
}

TEST_F(Triggers, ReceiversResizeInPlaceForOneAndCopyIntoOwnStorage)
{
    PTrigger trigger;
    PTriggerReceiverComponent first;
    PTriggerReceiverComponent second;
    PClassDescriptor* descriptor = getTypeDescriptor<PTrigger>();
    // The members must be registered before the walk below, or the list might not yet contain the
    // one it looks for.
    descriptor->ensureMembersRegistered();
    PClassDataMemberArray* receivers = nullptr;
    const auto& members = descriptor->getDataMembers();
    for (const PClassMember* member = members.first(); member; member = members.next(member))
        if (std::strcmp(member->m_name, "m_triggerReceivers") == 0)
            receivers = static_cast<PClassDataMemberArray*>(const_cast<PClassMember*>(member));
    ASSERT_NE(receivers, nullptr);

    // The reflected member is given the trigger itself, not the array, and finds the array inside
    // it.
    ASSERT_EQ(receivers->resize(reflectedFromObject(&trigger), 1), PRESULT_OK);
    trigger.m_triggerReceivers[0] = &first;
    // With one entry the storage is the array's own m_u field, so no separate block is used.
    EXPECT_EQ(static_cast<void*>(trigger.m_triggerReceivers.storage()), static_cast<void*>(&trigger.m_triggerReceivers.m_u))
        << "one receiver stays in place";
    ASSERT_EQ(receivers->resize(reflectedFromObject(&trigger), 3), PRESULT_OK);
    EXPECT_EQ(trigger.m_triggerReceivers[0], &first);
    // Growing from 1 to 3 keeps the first pointer and sets the new entries to null.
    EXPECT_EQ(trigger.m_triggerReceivers[2], nullptr);
    trigger.m_triggerReceivers[1] = &second;

    PTrigger copy(trigger);
    ASSERT_EQ(copy.m_triggerReceivers.getCount(), 3u);
    EXPECT_NE(copy.m_triggerReceivers.storage(), trigger.m_triggerReceivers.storage());
    // Only the list is duplicated; the receivers themselves are shared between both triggers.
    EXPECT_EQ(copy.m_triggerReceivers[1], &second);
}

TEST_F(Triggers, CallbackRecordIsBuiltOnTheDefaultObjects)
{
    // Raw memory that is not cleared, so the zero count checked below must have been written by
    // constructInPlace.
    alignas(PTriggerReceiverTypeCallbackData) uint8_t memory[sizeof(PTriggerReceiverTypeCallbackData)];
    ASSERT_TRUE(getTypeDescriptor<PTriggerReceiverTypeCallbackData>()->constructInPlace(memory));
    const auto* record = reinterpret_cast<const PTriggerReceiverTypeCallbackData*>(memory);
    // The references start out at each type's default object and not at null.
    EXPECT_EQ(reflectedFromObject(record->m_trigger), getTypeDescriptor<PTrigger>()->getDefaultObject());
    EXPECT_EQ(reflectedFromObject(record->m_triggerReceiverComponent),
              getTypeDescriptor<PTriggerReceiverComponent>()->getDefaultObject());
    EXPECT_EQ(reflectedFromObject(record->m_quarryComponent), getTypeDescriptor<PQuarryComponent>()->getDefaultObject());
    EXPECT_EQ(record->m_entryCount, 0u);
}

TEST_F(Triggers, TypesAreCreatedByNameOnceWithOneWarningPerType)
{
    // Must exist before the first creation, as it counts only what is printed from here on.
    TTYRecorder tty;
    PTriggerType* unset = PNamedSemanticValues<PTriggerType>::find("UnsetTrigger");
    EXPECT_EQ(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic("unsettrigger"), unset);
    EXPECT_EQ(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic(nullptr), nullptr);
    EXPECT_EQ(tty.count(kCreationWarning), 0u);

    PTriggerType* door = PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->m_dynamic);
    // Expects "Door" to be the first trigger type created by name, since the warning comes once
    // per type and would otherwise already have been given.
    EXPECT_EQ(tty.count(kCreationWarning), 1u);
    EXPECT_EQ(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic("DOOR"), door);
    // A new type goes to the front of the list: "Door" is now first and the unset type follows it.
    EXPECT_EQ(PNamedSemanticValues<PTriggerType>::first(), door);
    EXPECT_EQ(door->m_nextValue, unset);
    ASSERT_NE(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic("Gate"), nullptr);
    EXPECT_EQ(tty.count(kCreationWarning), 1u) << "once per type";
    // The descriptor's look-up creates, unlike the level-of-detail types'.
    EXPECT_NE(getTypeDescriptor<PTriggerReceiverType>()->findValue("Lever"), nullptr);
    EXPECT_EQ(tty.count(kCreationWarning), 2u) << "the receiver type warns on its own";
    EXPECT_EQ(getTypeDescriptor<PLOD::PLODBlendType>()->findValue("Lever"), nullptr);

    // The limit is 63 characters: this name is accepted, and one more "T" makes 64, which is
    // refused below.
    const std::string longest(63, 'T');
    EXPECT_NE(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic(longest.c_str()), nullptr);
    // Starts as a valid type so that the null check afterwards proves the failed look-up cleared
    // it.
    void* slot = door;
    const std::string tooLong = longest + "T";
    // The length passed counts the terminating zero, so it is 65 for the 64 characters.
    EXPECT_EQ(getTypeDescriptor<PTriggerType>()->referenceFromBytes(
                  &slot, reinterpret_cast<const uint8_t*>(tooLong.c_str()), uint32_t(tooLong.size() + 1), nullptr),
              PRESULT_NOT_FOUND);
    EXPECT_EQ(slot, nullptr);

    // Past the first block of 256 records and names.
    std::vector<PTriggerType*> created;
    for (int i = 0; i < 300; ++i)
        created.push_back(PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic(("Many" + std::to_string(i)).c_str()));
    // Looked up only after all 300 exist, which shows that opening a further block neither moved
    // nor lost the earlier records.
    for (int i = 0; i < 300; ++i) {
        ASSERT_NE(created[i], nullptr) << i;
        EXPECT_EQ(PNamedSemanticValues<PTriggerType>::find(("Many" + std::to_string(i)).c_str()), created[i]);
    }
}

} // namespace
