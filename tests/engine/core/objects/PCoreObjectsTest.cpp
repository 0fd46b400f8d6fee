/*
 * Checks the entity and component object model: class registration, typed object references,
 * component lookup, list removal, destruction and world matrices. Components form a singly linked
 * list that starts at the entity, and each linked component also points back to its entity, so
 * both directions have to stay consistent. Lookup relies on the class descriptor recorded in a
 * component or typed object, which is why constructors pass the descriptor of the most derived
 * class up to PComponent. The suite registers its own two component classes before the first test
 * runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/objects/PEntity.h"
#include "engine/core/objects/PInstancesComponent.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PTypedObject.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

using namespace Quelm;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

// Components two levels below PComponent, each passing its own descriptor as derived components do.
struct PTestChildComponent : PComponent {
    using PDescriptor = PClassDescriptorConcrete<PTestChildComponent>;
    using PReflectedParent = PComponent;
    static void registerMembers(PClassDescriptor& d) { addMember<&PTestChildComponent::m_value>(d, "m_value"); }
    PTestChildComponent() : PComponent(getTypeDescriptor<PTestChildComponent>()) {}
    // Lets a derived class hand its own descriptor through to PComponent. With the default
    // constructor alone, a grandchild would be recorded as a PTestChildComponent.
    explicit PTestChildComponent(PClassDescriptor* type) : PComponent(type) {}
    int32_t m_value = 0;
};

struct PTestGrandchildComponent : PTestChildComponent {
    using PDescriptor = PClassDescriptorConcrete<PTestGrandchildComponent>;
    using PReflectedParent = PTestChildComponent;
    static void registerMembers(PClassDescriptor& d) { addMember<&PTestGrandchildComponent::m_more>(d, "m_more"); }
    // The descriptor travels through two constructors, so m_componentType names the grandchild
    // from the start.
    PTestGrandchildComponent() : PTestChildComponent(getTypeDescriptor<PTestGrandchildComponent>()) {}
    float m_more = 0.0f;
};

const PRegistrationStep kObjectsTestRegistrations[] = {
    [] { registerClass<PTestChildComponent>("PTestChildComponent"); },
    [] { registerClass<PTestGrandchildComponent>("PTestGrandchildComponent"); },
};

class CoreObjects : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerTestClasses(kObjectsTestRegistrations);
    }

    // Returns the descriptor with its member list filled in. Tests that look up members or their
    // flags go through here, since obtaining the descriptor does not by itself promise that list.
    template <typename T>
    static PClassDescriptor* complete()
    {
        PClassDescriptor* d = getTypeDescriptor<T>();
        d->ensureMembersRegistered();
        return d;
    }

    // Links components into an entity the way a loaded cluster leaves them.
    static void link(PEntity& entity, std::vector<PComponent*> components)
    {
        // Writes the links directly, with the vector order as list order: {a, b, c} gives a -> b
        // -> c -> null. Earlier links of the entity are overwritten without being detached, so
        // call it on an entity whose list is empty.
        entity.m_firstComponent = components.empty() ? nullptr : components.front();
        for (size_t i = 0; i < components.size(); ++i) {
            components[i]->m_entity = &entity;
            components[i]->m_next = i + 1 < components.size() ? components[i + 1] : nullptr;
        }
    }
};

std::vector<std::string> memberNames(const PClassDescriptor* d)
{
    std::vector<std::string> names;
    // Walks the linked member list from its head, so the names come out in list order and the
    // expected vectors below check that order as well.
    for (const PClassMember* m = d->getDataMembers().first(); m; m = d->getDataMembers().next(m))
        names.push_back(m->getName());
    return names;
}

} // namespace

TEST_F(CoreObjects, ClassesAreRegisteredWithTheirParentsMembersAndFlags)
{
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    PClassDescriptor* component = complete<PComponent>();
    EXPECT_EQ(component->getParent(), base);
    EXPECT_EQ(complete<PInstancesComponent>()->getParent(), component);
    EXPECT_EQ(memberNames(component), (std::vector<std::string>{"m_entity", "m_next", "m_componentType"}));
    EXPECT_EQ(component->findDataMember("m_next")->m_flags, 0x12u);

    PClassDescriptor* entity = complete<PEntity>();
    EXPECT_EQ(entity->findDataMember("m_firstComponent")->m_flags, 0x0Au);
    EXPECT_EQ(entity->findDataMember("m_firstComponent")->m_type, component);

    PClassDescriptor* typed = complete<PTypedObject>();
    EXPECT_EQ(memberNames(typed), (std::vector<std::string>{"m_object", "m_classDescriptor"}));
    // The mask keeps the low four bits, so flags in higher bits do not affect this comparison.
    EXPECT_EQ(typed->getFlags() & 0xF, uint32_t(PCLASS_NO_DEFAULT_CONSTRUCTOR));
    EXPECT_EQ(typed->findDataMember("m_classDescriptor")->m_flags, 0x12u);

    PClassDescriptor* world = complete<PWorldMatrix>();
    EXPECT_EQ(world->findDataMember("m_matrix")->m_type, PType::findType("PMatrix4x3"));
    EXPECT_EQ(world->findDataMember("m_matrix")->m_flags, 0x10u);
    // Lookup by name must give the very same descriptor object, not an equal one, because classes
    // are compared by pointer here.
    EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor("PEntity"), entity);
}

TEST_F(CoreObjects, TypedObjectStartsEmptyAlsoWhenConstructedInPlace)
{
    PTypedObject plain;
    EXPECT_EQ(plain.m_object, nullptr);
    EXPECT_EQ(plain.m_classDescriptor, PClassDescriptorBase::getInstance());

    alignas(PTypedObject) unsigned char memory[sizeof(PTypedObject)];
    // Fills the buffer with a non-zero pattern so that a field the constructor leaves untouched
    // shows up; zeroed memory could pass for a null m_object.
    std::memset(memory, 0xA5, sizeof memory);
    // Construction through the descriptor has to work even though the class carries the flag
    // checked above, PCLASS_NO_DEFAULT_CONSTRUCTOR.
    ASSERT_TRUE(getTypeDescriptor<PTypedObject>()->constructInPlace(memory));
    auto* placed = reinterpret_cast<PTypedObject*>(memory);
    EXPECT_EQ(placed->m_object, nullptr);
    EXPECT_EQ(placed->m_classDescriptor, PClassDescriptorBase::getInstance());
}

TEST_F(CoreObjects, InstanceOfTypeTestsTheRecordedClassInArrayOrder)
{
    PInstancesComponent instances;
    EXPECT_EQ(instances.m_componentType, getTypeDescriptor<PInstancesComponent>());
    EXPECT_EQ(instances.getInstanceCount(), 0u);
    PTypedObject miss = instances.getInstanceOfType(getTypeDescriptor<PComponent>());
    EXPECT_EQ(miss.m_object, nullptr);
    EXPECT_EQ(miss.m_classDescriptor, PClassDescriptorBase::getInstance()) << "an empty array misses with PBase";

    // The objects are plain PBase instances tagged with other classes. A match can thus come only
    // from the descriptor recorded beside the pointer, not from the object.
    PBase a, b, c;
    PTypedObject elements[] = {{&a, getTypeDescriptor<PWorldMatrix>()},
                               {&b, getTypeDescriptor<PTestGrandchildComponent>()},
                               {&c, getTypeDescriptor<PTestChildComponent>()}};
    // The component borrows this stack array instead of owning it, so the elements must remain
    // valid for the lookups and must not be freed by the component.
    instances.m_instances.setExternal(elements, 3);
    EXPECT_EQ(instances.getInstanceCount(), 3u) << "the not-owned bit is not counted";
    // Comparing addresses shows that getInstance refers to the element in place and does not
    // return a copy.
    EXPECT_EQ(&instances.getInstance(2), &elements[2]);

    // Element 0 is a PWorldMatrix and does not derive from the class; element 1 is a grandchild
    // and does, so the search ends there and the exact match at index 2 is not reached.
    PTypedObject hit = instances.getInstanceOfType(getTypeDescriptor<PTestChildComponent>());
    EXPECT_EQ(hit.m_object, &b) << "the first element deriving from the class wins over a later exact one";
    EXPECT_EQ(hit.m_classDescriptor, getTypeDescriptor<PTestGrandchildComponent>()) << "returned unchanged";

    EXPECT_EQ(instances.getInstanceOfType(getTypeDescriptor<PEntity>()).m_object, nullptr);
    // Asking for a null class is allowed and gives the same empty result as a class that is not
    // present.
    EXPECT_EQ(instances.getInstanceOfType(nullptr).m_classDescriptor, PClassDescriptorBase::getInstance());
}

TEST_F(CoreObjects, EntityFindsComponentsByClassAndMissesWithTheRequestedClass)
{
    PEntity entity;
    PTestChildComponent child;
    PTestGrandchildComponent grandchild;
    PInstancesComponent instances;
    // The order decides the results below: the grandchild stands ahead of the exact child, and the
    // instances component leads the list.
    link(entity, {&instances, &grandchild, &child});

    PTypedObject hit = entity.getComponent(*getTypeDescriptor<PTestChildComponent>());
    // m_object is a PBase pointer, so the component's address is converted to its base before the
    // comparison.
    EXPECT_EQ(hit.m_object, static_cast<PBase*>(&grandchild));
    EXPECT_EQ(hit.m_classDescriptor, getTypeDescriptor<PTestGrandchildComponent>());
    // Each of the three components derives from PComponent, so the head of the list is returned.
    EXPECT_EQ(entity.getComponent(*getTypeDescriptor<PComponent>()).m_object, static_cast<PBase*>(&instances));

    PClassDescriptor* absent = getTypeDescriptor<PWorldMatrix>();
    // Callers have to test m_object to detect a miss. The descriptor is no indicator, as here it
    // equals the requested class although nothing was found.
    PTypedObject miss = entity.getComponent(*absent);
    EXPECT_EQ(miss.m_object, nullptr);
    EXPECT_EQ(miss.m_classDescriptor, absent) << "a miss names the requested class, not PBase";
}

TEST_F(CoreObjects, RemoveComponentRefusesAnotherEntitysComponent)
{
    PEntity first, second;
    PComponent a, b, c;
    link(first, {&a, &b});
    link(second, {&c});

    // Ownership is decided by the component's m_entity. The refusal must come before any change,
    // so the checks below look at both lists and the back pointer.
    EXPECT_EQ(first.removeComponent(&c), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(c.m_entity, &second);
    EXPECT_EQ(second.m_firstComponent, &c);
    EXPECT_EQ(first.m_firstComponent, &a);
    EXPECT_EQ(a.m_next, &b);

    // Removing the tail has to clear the predecessor's link as well as the back pointer; otherwise
    // a would still lead to a detached b.
    EXPECT_EQ(first.removeComponent(&b), PRESULT_OK);
    EXPECT_EQ(a.m_next, nullptr);
    EXPECT_EQ(b.m_entity, nullptr);

    // Claims the entity but is not in its list: only its entity is cleared.
    PComponent stray;
    // The ownership check passes because of this back pointer, so the list is searched to its end
    // without a match and must come out unchanged.
    stray.m_entity = &first;
    EXPECT_EQ(first.removeComponent(&stray), PRESULT_OK);
    EXPECT_EQ(stray.m_entity, nullptr);
    EXPECT_EQ(first.m_firstComponent, &a);
}

TEST_F(CoreObjects, DestroyingEitherSideDetachesWithoutDestroying)
{
    // Declared outside the block so that they outlive the entity and can be inspected after its
    // destruction.
    PComponent a, b, c;
    {
        PEntity entity;
        link(entity, {&a, &b, &c});
    }
    // Both pointers must be null. A walk that clears m_next has to read it first, or it would stop
    // after a and leave b and c attached.
    for (PComponent* component : {&a, &b, &c}) {
        EXPECT_EQ(component->m_entity, nullptr);
        EXPECT_EQ(component->m_next, nullptr);
    }

    PEntity entity;
    {
        // Locals are destroyed in reverse order: middle goes first, from between two nodes,
        // leaving first -> c; then first goes from the head, leaving c. One block thus covers both
        // kinds of unlinking.
        PComponent first, middle;
        link(entity, {&first, &middle, &c});
    }
    EXPECT_EQ(entity.m_firstComponent, &c) << "destroyed components leave the list";
    EXPECT_EQ(c.m_entity, &entity);
}

TEST_F(CoreObjects, LoadedComponentsLearnTheirExactClass)
{
    PClassDescriptor* grandchild = complete<PTestGrandchildComponent>();
    PTestGrandchildComponent block[3];
    // Overwrites the class the constructor recorded, so the check afterwards can succeed only if
    // setLoadedComponentTypes writes it again.
    for (PTestGrandchildComponent& component : block)
        component.m_componentType = PClassDescriptorBase::getInstance(); // a file stores no descriptor
    // The call gets one start address, a count and the descriptor, so the step from one component
    // to the next must be the size of the concrete class. Stepping by the size of PComponent would
    // miss the second and third elements.
    PComponent::setLoadedComponentTypes(grandchild->reflectedFromStart(&block[0]), 3, grandchild);
    for (PTestGrandchildComponent& component : block)
        EXPECT_EQ(component.m_componentType, grandchild);
}

TEST_F(CoreObjects, WorldMatrixStartsAsIdentityAndLooksAtTargets)
{
    PWorldMatrix eye, target;
    const PMatrix4x3 identity = PMatrix4x3::identity();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(eye.m_matrix.m_elements[i], identity.m_elements[i]);

    // An unrotated matrix faces -Z, so a target at (0, 0, -5) is already straight ahead and the
    // result should remain identity.
    target.m_matrix.setTranslation({0, 0, -5});
    eye.lookAtWorldMatrix(target);
    Matrix4 m(eye.m_matrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m_elements[i], Matrix4::identity().m_elements[i], 1e-6f) << "already facing it: element " << i;

    // Towards +X from (1, 2, 3): -Z turns to +X, Y stays up, X becomes +Z; the position stays.
    eye.m_matrix.setTranslation({1, 2, 3});
    // The direction is target minus eye, (5, 0, 0), normalized to (1, 0, 0). The distance of 5
    // must not end up as a scale in the axes.
    target.m_matrix.setTranslation({6, 2, 3});
    eye.lookAtWorldMatrix(target);
    m = Matrix4(eye.m_matrix);
    // Listed column by column: X is (0, 0, 1), Y is (0, 1, 0), Z is (-1, 0, 0), then the position
    // (1, 2, 3).
    const float expected[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m_elements[i], expected[i], 1e-6f) << "element " << i;

    // Element 0 of the full matrix is the x scale and goes to packed slot 3, while element 13, the
    // y translation, goes to slot 9. Reading them back there shows that setMatrix stores the
    // packed layout.
    Matrix4 scaled = Matrix4::identity();
    scaled.m_elements[0] = 2.0f;
    scaled.m_elements[13] = 7.0f;
    eye.setMatrix(PMatrix4(scaled));
    EXPECT_EQ(eye.getMatrix().m_elements[3], 2.0f);
    EXPECT_EQ(eye.getMatrix().m_elements[9], 7.0f);
}
