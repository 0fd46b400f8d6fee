#pragma once

#include <cstdint>

namespace Quelm {

// Base of every entry of an intrusive red-black tree: {left, right, parent with the colour in bit 0 (1 red)}.
// A node in no tree has all three words pointing to itself.
class PRedBlackTreeNode {
public:
    PRedBlackTreeNode() { selfLink(); }
    PRedBlackTreeNode(const PRedBlackTreeNode&) = delete;
    PRedBlackTreeNode& operator=(const PRedBlackTreeNode&) = delete;

    PRedBlackTreeNode* parent() const { return reinterpret_cast<PRedBlackTreeNode*>(m_parentAndColour & ~uintptr_t(1)); }
    bool isRed() const { return (m_parentAndColour & 1) != 0; }
    bool isInTree() const { return m_left != this; }

    void setParent(PRedBlackTreeNode* parent) { m_parentAndColour = reinterpret_cast<uintptr_t>(parent) | (m_parentAndColour & 1); }
    void setRed(bool red) { m_parentAndColour = (m_parentAndColour & ~uintptr_t(1)) | (red ? 1 : 0); }
    void selfLink()
    {
        m_left = this;
        m_right = this;
        m_parentAndColour = reinterpret_cast<uintptr_t>(this);
    }

    PRedBlackTreeNode* m_left;
    PRedBlackTreeNode* m_right;
    uintptr_t m_parentAndColour;
};

// The tree: a nil node (the tree object itself; every empty child link points to it) followed by a header
// node whose first word is the root and which is the root's parent. The owner finds where a node belongs
// (its own key order), links it with linkLeaf and calls insertRebalance.
class PRedBlackTree {
public:
    PRedBlackTree();
    PRedBlackTree(const PRedBlackTree&) = delete;
    PRedBlackTree& operator=(const PRedBlackTree&) = delete;

    PRedBlackTreeNode* nil() { return &m_nil; }
    PRedBlackTreeNode* header() { return &m_header; }
    PRedBlackTreeNode* root() const { return m_header.m_left; }
    bool isEmpty() const { return m_header.m_left == &m_nil; }

    // Links a new red leaf under parent (the header when the tree is empty) on the given side.
    void linkLeaf(PRedBlackTreeNode* node, PRedBlackTreeNode* parent, bool left);
    void insertRebalance(PRedBlackTreeNode* node);
    // Removes the node and self-links it; a node in no tree is ignored.
    void erase(PRedBlackTreeNode* node);
    void clear();

    // The smallest node (nil when empty) and the next in key order (nil after the last).
    PRedBlackTreeNode* first();
    PRedBlackTreeNode* successor(PRedBlackTreeNode* node);

private:
    void rotateLeft(PRedBlackTreeNode* x);
    void rotateRight(PRedBlackTreeNode* x);
    void replaceChild(PRedBlackTreeNode* parent, PRedBlackTreeNode* old, PRedBlackTreeNode* replacement);
    PRedBlackTreeNode* minimum(PRedBlackTreeNode* node);
    void eraseFixup(PRedBlackTreeNode* x);

    PRedBlackTreeNode m_nil;
    PRedBlackTreeNode m_header;
};

} // namespace Quelm
