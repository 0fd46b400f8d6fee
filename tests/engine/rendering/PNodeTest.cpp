/*
 * Checks a scene-graph node's starting state, reflected layout, child links, removal, destruction
 * and copying. Each test gets four fresh nodes from the fixture, while the class registration they
 * rely on runs once for the suite. Children hang off a first-child pointer and sibling links, so
 * the tests change the tree through a parent and then read the links on both sides to catch a
 * stale one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/PEngineModules.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PNode.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using Quelm::PScene::PNode;

namespace {

class Node : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        registerModule<PScene::PUtilityScene>().initialize();
    }
    PNode m_p;
    PNode m_q;
    PNode m_a;
    PNode m_b;
};

TEST_F(Node, ANewNodeIsAnUnnamedRootWithTheIdentity)
{
    EXPECT_EQ(m_a.getParent(), nullptr);
    EXPECT_EQ(m_a.getFirstChild(), nullptr);
    EXPECT_EQ(m_a.getNextSibling(), nullptr);
    EXPECT_EQ(m_a.getLocalToWorldMatrix(), nullptr);
    EXPECT_EQ(m_a.getName().c_str(), nullptr);
    // Indices divisible by 5 (0, 5, 10 and 15) are the diagonal of a 4 by 4 matrix held as 16
    // floats.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_a.getLocalMatrix().m_elements[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST_F(Node, TheReflectedPartLiesBehindTheSiblingLink)
{
    const PClassDescriptor* d = getTypeDescriptor<PNode>();
    EXPECT_EQ(d->m_offsetFromParent, int32_t(sizeof(PNode*)));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(reflectedFromObject(&m_a)) - reinterpret_cast<uint8_t*>(&m_a),
              int32_t(sizeof(PNode*)));
    EXPECT_EQ(objectFromReflected<PNode>(reflectedFromObject(&m_a)), &m_a);
    // Starts at a value that fails the check below, so a missing m_next member is caught too.
    uint32_t next = 1;
    for (const PClassMember* m = d->getDataMembers().first(); m; m = d->getDataMembers().next(m))
        if (std::string(m->m_name) == "m_next")
            next = static_cast<const PClassDataMember*>(m)->m_offset;
    EXPECT_EQ(next, 0u) << "member offsets count from the node's start";
}

TEST_F(Node, ChildrenListTheLatestFirstAndMoveBetweenParents)
{
    m_p.addChild(m_a);
    m_p.addChild(m_b);
    EXPECT_EQ(m_p.getFirstChild(), &m_b);
    EXPECT_EQ(m_b.getNextSibling(), &m_a);
    EXPECT_EQ(m_a.getNextSibling(), nullptr);

    // A node that already has a parent is unlinked there first: p's list goes from b, a to b
    // alone.
    m_q.addChild(m_a);
    EXPECT_EQ(m_a.getParent(), &m_q);
    EXPECT_EQ(m_q.getFirstChild(), &m_a);
    EXPECT_EQ(m_p.getFirstChild(), &m_b);
    EXPECT_EQ(m_b.getNextSibling(), nullptr) << "p no longer lists a";

    m_q.addChild(m_b);
    m_q.addChild(m_a); // again: to the front
    EXPECT_EQ(m_q.getFirstChild(), &m_a);
    EXPECT_EQ(m_a.getNextSibling(), &m_b);
    EXPECT_EQ(m_b.getNextSibling(), nullptr);
    EXPECT_EQ(m_p.getFirstChild(), nullptr);
}

TEST_F(Node, RemovingTakesOnlyTheParentsOwnChild)
{
    m_p.addChild(m_a);
    m_q.removeChild(m_a);
    EXPECT_EQ(m_a.getParent(), &m_p) << "q is not a's parent";
    EXPECT_EQ(m_p.getFirstChild(), &m_a);

    m_a.addChild(m_b);
    m_p.removeChild(m_a);
    EXPECT_EQ(m_p.getFirstChild(), nullptr);
    EXPECT_EQ(m_a.getParent(), nullptr);
    EXPECT_EQ(m_a.getNextSibling(), nullptr);
    EXPECT_EQ(m_a.getFirstChild(), &m_b) << "its own children stay";
}

TEST_F(Node, RemovingFromADamagedTreeClearsOnlyTheParentLink)
{
    m_p.addChild(m_b);
    // Written directly, since addChild would keep both sides in step. The removal finds no list
    // entry to unlink, so m_next and p's list must stay as they were.
    m_a.m_parent = &m_p; // names p, but p does not list it
    m_a.m_next = &m_q;
    m_p.removeChild(m_a);
    EXPECT_EQ(m_a.getParent(), nullptr);
    EXPECT_EQ(m_a.getNextSibling(), &m_q);
    EXPECT_EQ(m_p.getFirstChild(), &m_b);
    EXPECT_EQ(m_b.getNextSibling(), nullptr);
    m_a.m_next = nullptr;
}

TEST_F(Node, DestroyingANodeLeavesNoPointerToIt)
{
    auto middle = std::make_unique<PNode>();
    m_p.addChild(m_a);
    m_p.addChild(*middle);
    m_p.addChild(m_b);
    middle->addChild(m_q);
    // The list was b, middle, a, so the destructor has to join b to a.
    middle.reset();
    EXPECT_EQ(m_b.getNextSibling(), &m_a) << "taken out of its parent's list";
    EXPECT_EQ(m_q.getParent(), nullptr) << "its children are roots now";

    auto parent = std::make_unique<PNode>();
    PNode child;
    parent->addChild(child);
    // Declared after child, so it is destroyed first, while the node it points to still exists.
    PNode copy(*parent); // names the same child, which does not name the copy
    parent.reset();
    EXPECT_EQ(child.getParent(), nullptr);
}

TEST_F(Node, MatricesAndNamesAreSetAndRead)
{
    PWorldMatrix world;
    m_a.setLocalToWorldMatrix(&world);
    EXPECT_EQ(m_a.getLocalToWorldMatrix(), &world);
    PMatrix4 local;
    local.m_elements[3] = 7.0f;
    m_a.setLocalMatrix(local);
    EXPECT_EQ(m_a.getLocalMatrix().m_elements[3], 7.0f);
    char name[] = "lamp";
    m_a.setName(name);
    // Changing the caller's buffer shows that the node keeps its own characters.
    name[0] = 'r';
    EXPECT_STREQ(m_a.getName().c_str(), "lamp");
    PNode copy(m_a);
    EXPECT_STREQ(copy.getName().c_str(), "lamp");
    // A copied node gets its own name storage but shares the world matrix by pointer.
    EXPECT_NE(copy.getName().c_str(), m_a.getName().c_str());
    EXPECT_EQ(copy.getLocalToWorldMatrix(), &world);
}

} // namespace
