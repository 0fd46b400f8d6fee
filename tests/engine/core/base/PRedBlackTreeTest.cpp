/*
 * Tests the intrusive red-black tree through a small owner keyed by int. The tree knows nothing of
 * keys: the owner walks down to find the place, links the node as a leaf and then asks for
 * rebalancing. Structure checks and an in-order walk are compared with std::set over many random
 * insertions and erasures. The entries belong to the tests, so they must leave the tree before
 * they are destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/core/base/PRedBlackTree.h"

using namespace Quelm;

namespace {

// The links are part of the entry, so the tree allocates nothing and a node pointer can be cast
// straight back to its entry.
struct Entry : PRedBlackTreeNode {
    int key = 0;
};

// An owner keyed by int, the way the registries use the tree.
struct IntTree {
    PRedBlackTree tree;

    void insert(Entry* entry)
    {
        // In an empty tree the loop doesn't run, and the entry is linked to the left of the
        // header.
        PRedBlackTreeNode* parent = tree.header();
        PRedBlackTreeNode* node = tree.root();
        bool left = true;
        while (node != tree.nil()) {
            parent = node;
            // Strictly less goes left, so an equal key would go to the right and be kept as a
            // duplicate.
            left = entry->key < static_cast<Entry*>(node)->key;
            node = left ? node->m_left : node->m_right;
        }
        tree.linkLeaf(entry, parent, left);
        tree.insertRebalance(entry);
    }

    std::vector<int> keys()
    {
        std::vector<int> out;
        for (PRedBlackTreeNode* n = tree.first(); n != tree.nil(); n = tree.successor(n))
            out.push_back(static_cast<Entry*>(n)->key);
        return out;
    }

    // Black height of the subtree, or -1 when a red node has a red child or the black heights differ.
    int blackHeight(PRedBlackTreeNode* n)
    {
        // Nil counts as 1, so a lone black root has height 2, and any valid subtree gives a
        // positive number.
        if (n == tree.nil())
            return 1;
        if (n->isRed() && (n->m_left->isRed() || n->m_right->isRed()))
            return -1;
        // Only real children are checked for their link back; nil stands in for each absent child
        // and can't name one parent.
        if (n->m_left != tree.nil() && n->m_left->parent() != n)
            return -1;
        if (n->m_right != tree.nil() && n->m_right->parent() != n)
            return -1;
        int l = blackHeight(n->m_left);
        int r = blackHeight(n->m_right);
        // A failure on the left is caught by the sign. One on the right alone gives -1 against a
        // positive height, so the comparison catches it.
        if (l < 0 || l != r)
            return -1;
        return l + (n->isRed() ? 0 : 1);
    }

    bool valid()
    {
        if (tree.isEmpty())
            return true;
        return !tree.root()->isRed() && tree.root()->parent() == tree.header() && blackHeight(tree.root()) > 0;
    }
};

} // namespace

TEST(PRedBlackTree, NewTreeAndNodesAreSelfLinked)
{
    PRedBlackTree tree;
    auto* words = reinterpret_cast<void**>(&tree);
    // The six pointer-sized words are read raw, so this also fixes the object's layout: a new
    // field, or one that doesn't start out pointing at the tree, fails here.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(words[i], static_cast<void*>(&tree)) << "word " << i;
    Entry loose;
    EXPECT_FALSE(loose.isInTree());
    EXPECT_FALSE(loose.isRed());
    tree.erase(&loose); // a node in no tree is ignored
    tree.clear();       // clearing an empty tree does nothing
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_FALSE(loose.isInTree());
}

TEST(PRedBlackTree, RandomInsertAndEraseMatchStdSet)
{
    // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
    std::mt19937 random(1973);
    IntTree owner;
    std::vector<std::unique_ptr<Entry>> entries;
    std::set<int> expected;
    for (int round = 0; round < 4000; ++round) {
        // With 500 keys over 4000 rounds most keys come up several times, and each repeat switches
        // between inserting and erasing.
        int key = int(random() % 500);
        auto found = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->key == key; });
        if (found == entries.end()) {
            auto entry = std::make_unique<Entry>();
            entry->key = key;
            owner.insert(entry.get());
            entries.push_back(std::move(entry));
            expected.insert(key);
        } else {
            // The node leaves the tree before entries.erase() destroys it; the other order would
            // leave links to freed memory.
            owner.tree.erase(found->get());
            EXPECT_FALSE((*found)->isInTree()) << "an erased node is self-linked again";
            entries.erase(found);
            expected.erase(key);
        }
        // The check walks the whole tree, so it runs only on rounds 0, 97, 194 and so on, and once
        // more after the loop.
        if (round % 97 == 0) {
            ASSERT_TRUE(owner.valid()) << "red-black properties after round " << round;
            ASSERT_EQ(owner.keys(), std::vector<int>(expected.begin(), expected.end()));
        }
    }
    ASSERT_TRUE(owner.valid());
    ASSERT_EQ(owner.keys(), std::vector<int>(expected.begin(), expected.end()));
    owner.tree.clear();
    EXPECT_TRUE(owner.tree.isEmpty());
    for (auto& entry : entries)
        EXPECT_FALSE(entry->isInTree());
}

TEST(PRedBlackTree, AscendingInsertionStaysBalanced)
{
    IntTree owner;
    // Sized once and never grown: the tree holds the addresses of these elements, which a
    // reallocation would move.
    std::vector<Entry> entries(1024);
    for (int i = 0; i < 1024; ++i) {
        entries[i].key = i;
        owner.insert(&entries[i]);
    }
    ASSERT_TRUE(owner.valid());
    // By this count a height of 12 needs at least 2^11 - 1 = 2047 entries, so a valid tree of 1024
    // stays below the limit.
    EXPECT_LE(owner.blackHeight(owner.tree.root()), 12);
    // The entries are destroyed before the owner, being declared after it, so they are unlinked
    // first.
    owner.tree.clear();
}
