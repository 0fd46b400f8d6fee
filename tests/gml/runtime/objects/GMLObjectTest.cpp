/*
 * Checks object types and the instances they own: linking into ancestor lists, reuse of instance
 * bodies, and access to a variable through the type. Parent and pooling settings are written to
 * the records first, because GetGMLObject reads them when it builds a type. Instances then pass
 * through CreateInstance and DestroyInstance, and values taken earlier are read again to see what
 * they still reach. Bodies are reused at the same address, so much of this concerns telling an old
 * life from a new one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/gml/runtime/GMLWorldSupport.h"
#include "gml/runtime/values/GMLOperators.h"

namespace {

using namespace gml;
using gmltest::GMLWorldTest;

class GMLObjectTest : public GMLWorldTest {
protected:
    // Copies the list, so that it can be compared with a vector written out in the test.
    static std::vector<GMLObjectInstance*> Listed(const GMLInstanceList& list) { return {list.begin(), list.end()}; }
    static void SetVariable(GMLObjectInstance* instance, int32_t slot, int32_t value) { *instance->GetVariable(slot) = value; }
    static int32_t ReadVariable(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
};

constexpr int32_t kGrandparent = 0, kParent = 1, kChild = 2;

TEST_F(GMLObjectTest, LinkingReachesEveryAncestorAndTheAllInstancesListInLinkOrder)
{
    Record(kParent).parentIndex = kGrandparent;
    Record(kChild).parentIndex = kParent;
    // Just the child is asked for. The parent and grandparent are then read straight from
    // g_objects, which shows that building the child filled in their entries too.
    GMLObject* child = GetGMLObject(kChild);
    ASSERT_NE(g_objects[kParent], nullptr) << "the whole ancestor chain is made at once";
    GMLObject* parent = g_objects[kParent];
    GMLObject* grandparent = g_objects[kGrandparent];
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(parent->GetParent(), grandparent);
    EXPECT_EQ(grandparent->GetParent(), nullptr);

    // The types are mixed on purpose: c1, p1, g1, c2 get the ids 100001 to 100004, and each list
    // must keep that order while leaving out the instances that do not descend from its type.
    GMLObjectInstance* c1 = child->CreateInstance(-1);
    GMLObjectInstance* p1 = parent->CreateInstance(-1);
    GMLObjectInstance* g1 = grandparent->CreateInstance(-1);
    GMLObjectInstance* c2 = child->CreateInstance(-1);
    EXPECT_EQ(c1->GetId(), 100001) << "id -1 takes the object manager's next id";
    EXPECT_EQ(Listed(child->GetInstances()), (std::vector{c1, c2}));
    EXPECT_EQ(Listed(parent->GetInstances()), (std::vector{c1, p1, c2}));
    EXPECT_EQ(Listed(grandparent->GetInstances()), (std::vector{c1, p1, g1, c2}));
    EXPECT_EQ(Listed(g_allInstances), (std::vector{c1, p1, g1, c2}));
    EXPECT_TRUE(ObjectListsInstance(grandparent, c2));
    // The run's count of each type's own instances, placed or made: a descendant's are not its ancestors'.
    EXPECT_EQ(child->GetCreatedCount(), 2u);
    // The parent's list holds three instances at this point (c1, p1, c2), yet its count is 1, as
    // just p1 was created through it.
    EXPECT_EQ(parent->GetCreatedCount(), 1u);
    EXPECT_EQ(grandparent->GetCreatedCount(), 1u);

    // Unlinking and freeing are done as two steps here, so that the lists can be checked while the
    // body of c1 still exists. One call on the instance's own type takes it out of the ancestors'
    // lists and the list of all instances as well.
    child->UnlinkInstance(c1);
    EXPECT_EQ(Listed(child->GetInstances()), (std::vector{c2}));
    EXPECT_EQ(Listed(parent->GetInstances()), (std::vector{p1, c2}));
    EXPECT_EQ(Listed(grandparent->GetInstances()), (std::vector{p1, g1, c2}));
    EXPECT_EQ(Listed(g_allInstances), (std::vector{p1, g1, c2}));
    child->FreeInstance(c1); // unlinked already: only the body goes back

    // Values compare an instance with an object type by membership, so an ancestor equals it too.
    GMLVarHandle instance(c2);
    EXPECT_TRUE(*instance == *GMLVarHandle(grandparent));
    EXPECT_FALSE(*GMLVarHandle(p1) == *GMLVarHandle(child));
    // c2 was the fourth instance made, so its id is 100004 and the sum is 100009.
    EXPECT_EQ((5 + *instance).ToInt(), 5 + c2->GetId()) << "5 + an instance value adds its id";
    EXPECT_TRUE(*GMLVarHandle(c2->GetId()) == *instance) << "an int equals an instance by its id";
}

TEST_F(GMLObjectTest, AParentChainThatLoopsBackIsCutWithAnError)
{
    Record(10).parentIndex = 11;
    Record(11).parentIndex = 10;
    Record(12).parentIndex = 12;
    // Building 10 asks for its parent 11, which asks for 10 again while that is still being built.
    // The chain is cut there: 10 keeps 11 as its parent, and 11 ends up with none.
    GMLObject* a = GetGMLObject(10);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetParent()->GetParent(), nullptr) << "the link back to the object being built is cut";
    EXPECT_EQ(GetGMLObject(12)->GetParent(), nullptr) << "an object type that is its own parent";
    // One message for each loop: the pair 10 and 11 gives one, and 12 gives the other.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].second.find("Object 10: its parent chain loops back"), std::string::npos);
    EXPECT_EQ(messages[0].first, Quelm::PTTY_ERROR);
    EXPECT_EQ(GetGMLObject(876), nullptr) << "an index outside the table names no object type";
}

TEST_F(GMLObjectTest, APooledObjectTypeHandsBackItsBodiesMostRecentFirstWithTheirOldValues)
{
    // A pooledInstances of 1 makes the type a GMLObjectPooled. It does not limit the pool to one
    // body, as two are parked and handed back below.
    Record(20).pooledInstances = 1;
    GMLObject* object = GetGMLObject(20);
    ASSERT_NE(dynamic_cast<GMLObjectPooled*>(object), nullptr);
    GMLObjectInstance* a = object->CreateInstance(-1);
    GMLObjectInstance* b = object->CreateInstance(-1);
    SetVariable(a, 60, 111);
    SetVariable(b, 60, 222);
    *a->GetVariable(kSlot_x) = 5.5;
    GMLVarHandle oldA(a);

    // Bodies are parked like a stack: a goes in first and b on top of it, so the next instance
    // gets b's body with id 100003 and the one after gets a's body with id 100004.
    object->DestroyInstance(a);
    object->DestroyInstance(b);
    EXPECT_TRUE(object->GetInstances().empty());
    EXPECT_EQ(oldA->ToInstance(), nullptr) << "a parked body is no instance";

    GMLObjectInstance* first = object->CreateInstance(-1);
    GMLObjectInstance* second = object->CreateInstance(-1);
    EXPECT_EQ(first, b) << "the body freed last comes back first";
    EXPECT_EQ(second, a);
    EXPECT_EQ(first->GetId(), 100003) << "the new id";
    EXPECT_EQ(ReadVariable(first, 60), 222) << "kept as the game has it: the previous life's variables";
    EXPECT_EQ(ReadVariable(second, 60), 111);
    EXPECT_EQ(second->GetVariable(kSlot_x)->ToReal(), 5.5);
    EXPECT_EQ(object->GetCreatedCount(), 4u) << "a body handed back counts as a new instance";
    EXPECT_EQ(second->GetAlarms()->GetInstanceId(), 100004)
        << "the alarm array follows the new id";

    // second occupies the very body oldA was made from, so the address alone cannot tell the two
    // lives apart.
    EXPECT_EQ(oldA->ToInstance(), nullptr) << "a value of the old life does not reach the new one";
    EXPECT_EQ(second->GetVariable(kSlot_id)->ToInstance(), second) << "the id slot follows the new life";
    EXPECT_EQ(second->AsValue().ToInt(), 100004);

    // Parks one body again, so that the purge has something to drop. second stays linked and does
    // not count as recycled.
    object->DestroyInstance(first);
    static_cast<GMLObjectPooled*>(object)->PurgeRecycled();
    EXPECT_EQ(static_cast<GMLObjectPooled*>(object)->GetRecycledCount(), 0u);
}

TEST_F(GMLObjectTest, ADestroyedInstanceValueReadsAsNoInstanceEvenWhenItsBodyIsReused)
{
    GMLObject* object = GetGMLObject(30);
    GMLObjectInstance* a = object->CreateInstance(-1);
    SetVariable(a, 60, 7);
    GMLVarHandle held(a);
    ASSERT_EQ(held->ToInstance(), a);
    ASSERT_EQ(held->Member(60).ToInt(), 7);

    object->DestroyInstance(a);
    GMLObjectInstance* b = object->CreateInstance(-1);
    // The checks that follow mean something just when the address is the same, so the test stops
    // here if it is not.
    ASSERT_EQ(b, a) << "the pool hands the same body out again";
    SetVariable(b, 60, 9);

    EXPECT_EQ(held->ToInstance(), nullptr);
    EXPECT_EQ(held->ToObject(), nullptr);
    EXPECT_EQ(held->ToInt(), -1) << "the id of no instance";
    GMLVarHandle member = held->Member(60);
    EXPECT_EQ(member.ToInt(), 0) << "a member of no instance is a new int 0";
    // Comparing body addresses would give true here. The held value belongs to the earlier life,
    // so it equals neither the new instance nor, on the next line, the type that lists it.
    EXPECT_FALSE(*held == *GMLVarHandle(b));
    EXPECT_FALSE(*held == *GMLVarHandle(object));
    // Reading the member through the dead value has left the new life's variable alone.
    EXPECT_EQ(ReadVariable(b, 60), 9);
}

TEST_F(GMLObjectTest, ObjectVariableIsTheFrontInstancesOwnOrAProxyWhileThereIsNone)
{
    GMLObject* object = GetGMLObject(40);
    // With no instance linked, the type hands out a proxy that refers to the type and the slot and
    // holds no value of its own. That is why this same handle comes to life further down, once
    // instances exist.
    GMLVarHandle proxy = *object->GetVariable(60);
    EXPECT_EQ(proxy.GetType(), eGMLVarType_Undefined);
    EXPECT_EQ(proxy.ToInt(), 0);
    EXPECT_EQ(proxy.ToReal(), 0.0);
    EXPECT_EQ(proxy.ToString(), nullptr);
    EXPECT_EQ(proxy.Index(2).GetType(), eGMLVarType_Undefined);
    // The assignment goes through the proxy to its target and does not rebind the handle, which
    // later still follows the type.
    proxy = 5; // no instance: changes nothing
    EXPECT_EQ(proxy.ToInt(), 0);

    GMLObjectInstance* a = object->CreateInstance(-1);
    GMLObjectInstance* b = object->CreateInstance(-1);
    SetVariable(a, 60, 1);
    SetVariable(b, 60, 2);
    // Fetched while instances exist, the handle is the front instance's own cell. It is therefore
    // bound to a, unlike the proxy above.
    GMLVarHandle viaObject = GMLVarHandle(object).Member(60);
    EXPECT_TRUE(viaObject.SharesWith(*a->GetVariable(60))) << "with instances, object.variable is the front's";
    viaObject = 10;
    EXPECT_EQ(ReadVariable(a, 60), 10);
    EXPECT_EQ(ReadVariable(b, 60), 2) << "a write through object.variable changes only the front instance";

    // A proxy held from before the instances existed reads the front and writes to every linked instance.
    EXPECT_EQ(proxy.ToInt(), 10);
    // The addition is worked out for each instance from its own value: a goes from 10 to 15 and b
    // from 2 to 7.
    proxy += 5;
    EXPECT_EQ(ReadVariable(a, 60), 15);
    EXPECT_EQ(ReadVariable(b, 60), 7);
    object->DestroyInstance(a);
    object->DestroyInstance(b);
    // Through the proxy a write to a built-in goes through the instance's setter.
    GMLObjectInstance* c = object->CreateInstance(-1);
    // A proxy built by hand, in a cell from the value pool, because the type would give out the
    // instance's own cell now that c is linked.
    GMLVarHandle xProxy(new (NewVarBodyCell()) RefGMLVar<GMLObject>(object, kSlot_x));
    xProxy = 4;
    EXPECT_EQ(c->GetVariable(kSlot_x)->GetType(), eGMLVarType_Real) << "x keeps its real kind";
    EXPECT_EQ(c->GetRecord()->x, 4.0) << "and the record follows";
}

// The teardown retires the types: their proxies go back to the value pool, and the type, which instances and
// values may still point at, reads as a member of nothing while it has no instance.
TEST_F(GMLObjectTest, ARetiredTypeGivesItsProxiesBackAndStillServesWhatPointsAtIt)
{
    GMLObject* object = GetGMLObject(40);
    GMLVarHandle held = *object->GetVariable(60); // a proxy still held at the teardown
    // Counted after held was taken, so the figure includes all of the type's proxies. The release
    // lowers it by one less than the slot count, as held keeps its cell in use.
    const int32_t used = VarBodyPool().GetUsedCount();
    object->ReleaseVariables();
    EXPECT_EQ(VarBodyPool().GetUsedCount(), used - (kInstanceSlotCount - 1)) << "every proxy but the held one";
    // After the release the slot pointer is null and must not be followed. The Member call below
    // still works and gives 0.
    EXPECT_EQ(object->GetVariable(60), nullptr);
    EXPECT_EQ(GMLVarHandle(object).Member(60).ToInt(), 0);
    EXPECT_EQ(held.ToInt(), 0);

    // A retired type can still create and link instances, and the proxy kept from before finds the
    // new front.
    GMLObjectInstance* a = object->CreateInstance(-1);
    SetVariable(a, 60, 3);
    EXPECT_EQ(GMLVarHandle(object).Member(60).ToInt(), 3) << "a linked instance is still the front";
    EXPECT_EQ(held.ToInt(), 3);
    object->DestroyInstance(a);
}

} // namespace
