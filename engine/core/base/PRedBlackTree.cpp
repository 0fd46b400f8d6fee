/*
 * Balances nodes that their owner has already placed in key order; no key is ever compared here.
 * An insertion is linkLeaf followed by insertRebalance, while erase unlinks a node and repairs the
 * colours itself. Both rely on two built-in nodes: the header, which stands above the root so that
 * the root has a parent like other nodes, and the black nil node, which ends every branch and
 * briefly carries a parent link during erase.
 */
#include "engine/core/base/PRedBlackTree.h"

namespace Quelm {

PRedBlackTree::PRedBlackTree()
{
    m_header.m_left = &m_nil;
    m_header.m_right = &m_nil;
    m_header.m_parentAndColour = reinterpret_cast<uintptr_t>(&m_nil);
}

void PRedBlackTree::linkLeaf(PRedBlackTreeNode* node, PRedBlackTreeNode* parent, bool left)
{
    node->m_left = &m_nil;
    node->m_right = &m_nil;
    // New nodes start red, which leaves the number of black nodes on each path unchanged. Bit 0 is
    // free for the colour because nodes hold pointers and so have even addresses.
    node->m_parentAndColour = reinterpret_cast<uintptr_t>(parent) | 1;
    if (parent == &m_header)
        m_header.m_left = node;
    else if (left)
        parent->m_left = node;
    else
        parent->m_right = node;
}

void PRedBlackTree::replaceChild(PRedBlackTreeNode* parent, PRedBlackTreeNode* old, PRedBlackTreeNode* replacement)
{
    if (parent == &m_header)
        m_header.m_left = replacement;
    else if (parent->m_left == old)
        parent->m_left = replacement;
    else
        parent->m_right = replacement;
}

void PRedBlackTree::rotateLeft(PRedBlackTreeNode* x)
{
    PRedBlackTreeNode* y = x->m_right;
    x->m_right = y->m_left;
    if (y->m_left != &m_nil)
        y->m_left->setParent(x);
    // x's old parent must be used here and in replaceChild before x is put under y. setParent
    // keeps the colour bit, so a rotation never recolours and callers do that themselves.
    y->setParent(x->parent());
    replaceChild(x->parent(), x, y);
    y->m_left = x;
    x->setParent(y);
}

void PRedBlackTree::rotateRight(PRedBlackTreeNode* x)
{
    PRedBlackTreeNode* y = x->m_left;
    x->m_left = y->m_right;
    if (y->m_right != &m_nil)
        y->m_right->setParent(x);
    y->setParent(x->parent());
    replaceChild(x->parent(), x, y);
    y->m_right = x;
    x->setParent(y);
}

void PRedBlackTree::insertRebalance(PRedBlackTreeNode* node)
{
    // The header is black, so the loop ends at the root.
    while (node->parent()->isRed()) {
        PRedBlackTreeNode* parent = node->parent();
        PRedBlackTreeNode* grand = parent->parent();
        if (parent == grand->m_left) {
            PRedBlackTreeNode* uncle = grand->m_right;
            // With a red uncle, recolouring is enough at this level, but grand is now red and may
            // clash with its own parent, so the check resumes two levels up.
            if (uncle->isRed()) {
                parent->setRed(false);
                uncle->setRed(false);
                grand->setRed(true);
                node = grand;
                continue;
            }
            // An inner child is first turned into an outer one. With 30, 10, 20 inserted in that
            // order, rotating 10 left puts 20 above it, and rotating 30 right then makes 20 the
            // root.
            if (node == parent->m_right) {
                node = parent;
                rotateLeft(node);
                parent = node->parent();
            }
            parent->setRed(false);
            grand->setRed(true);
            rotateRight(grand);
        } else {
            PRedBlackTreeNode* uncle = grand->m_left;
            if (uncle->isRed()) {
                parent->setRed(false);
                uncle->setRed(false);
                grand->setRed(true);
                node = grand;
                continue;
            }
            if (node == parent->m_left) {
                node = parent;
                rotateRight(node);
                parent = node->parent();
            }
            parent->setRed(false);
            grand->setRed(true);
            rotateLeft(grand);
        }
    }
    // The root may be a new leaf or a grand that was just reddened.
    root()->setRed(false);
}

PRedBlackTreeNode* PRedBlackTree::minimum(PRedBlackTreeNode* node)
{
    while (node->m_left != &m_nil)
        node = node->m_left;
    return node;
}

PRedBlackTreeNode* PRedBlackTree::first() { return isEmpty() ? &m_nil : minimum(root()); }

PRedBlackTreeNode* PRedBlackTree::successor(PRedBlackTreeNode* node)
{
    // The node must be linked in this tree. Erasing self-links a node, so a walk that erases has
    // to fetch the successor beforehand.
    if (node->m_right != &m_nil)
        return minimum(node->m_right);
    PRedBlackTreeNode* parent = node->parent();
    // Climbing out of right subtrees reaches the first larger ancestor. With root 20 over 10 and
    // 30, node 10 gives 20, while 30 climbs to the header and gives nil.
    while (parent != &m_header && node == parent->m_right) {
        node = parent;
        parent = parent->parent();
    }
    return parent == &m_header ? &m_nil : parent;
}

void PRedBlackTree::erase(PRedBlackTreeNode* z)
{
    if (!z->isInTree())
        return;
    PRedBlackTreeNode* x;
    bool removedRed;
    if (z->m_left == &m_nil || z->m_right == &m_nil) {
        x = z->m_left == &m_nil ? z->m_right : z->m_left;
        removedRed = z->isRed();
        x->setParent(z->parent()); // may write the nil node's parent: the fix-up reads it
        replaceChild(z->parent(), z, x);
    } else {
        // The successor takes z's place, links and colour.
        PRedBlackTreeNode* y = minimum(z->m_right);
        // y takes over z's colour, so the colour that disappears from the tree is the one at y's
        // old position.
        removedRed = y->isRed();
        x = y->m_right;
        if (y->parent() == z) {
            // x already hangs under y, but when x is nil its parent still has to be set for the
            // fix-up.
            x->setParent(y);
        } else {
            x->setParent(y->parent());
            y->parent()->m_left = x;
            y->m_right = z->m_right;
            y->m_right->setParent(y);
        }
        replaceChild(z->parent(), z, y);
        y->setParent(z->parent());
        y->m_left = z->m_left;
        y->m_left->setParent(y);
        y->setRed(z->isRed());
    }
    // Losing a red node leaves the black counts equal; losing a black one leaves the paths through
    // x one short.
    if (!removedRed)
        eraseFixup(x);
    m_nil.selfLink();
    z->selfLink();
}

void PRedBlackTree::eraseFixup(PRedBlackTreeNode* x)
{
    // When the last node is erased, x and the root are both nil, so the loop is not entered.
    while (x != root() && !x->isRed()) {
        PRedBlackTreeNode* parent = x->parent();
        if (x == parent->m_left) {
            PRedBlackTreeNode* w = parent->m_right;
            // A red sibling is rotated above the parent, which gives x a black sibling for the
            // cases below.
            if (w->isRed()) {
                w->setRed(false);
                parent->setRed(true);
                rotateLeft(parent);
                w = parent->m_right;
            }
            if (!w->m_left->isRed() && !w->m_right->isRed()) {
                // Reddening w makes its side equally short and moves the shortage up to parent.
                // Erasing 10 from an all-black 20 over 10 and 30 reddens 30 and ends at the root.
                w->setRed(true);
                x = parent;
            } else {
                if (!w->m_right->isRed()) {
                    w->m_left->setRed(false);
                    w->setRed(true);
                    rotateRight(w);
                    w = parent->m_right;
                }
                // The red outer child of w turns black and the rotation adds a black node above x,
                // so the shortage is gone; setting x to the root ends the loop.
                w->setRed(parent->isRed());
                parent->setRed(false);
                w->m_right->setRed(false);
                rotateLeft(parent);
                x = root();
            }
        } else {
            PRedBlackTreeNode* w = parent->m_left;
            if (w->isRed()) {
                w->setRed(false);
                parent->setRed(true);
                rotateRight(parent);
                w = parent->m_left;
            }
            if (!w->m_right->isRed() && !w->m_left->isRed()) {
                w->setRed(true);
                x = parent;
            } else {
                if (!w->m_left->isRed()) {
                    w->m_right->setRed(false);
                    w->setRed(true);
                    rotateLeft(w);
                    w = parent->m_left;
                }
                w->setRed(parent->isRed());
                parent->setRed(false);
                w->m_left->setRed(false);
                rotateRight(parent);
                x = root();
            }
        }
    }
    x->setRed(false);
}

void PRedBlackTree::clear()
{
    // Nodes are unlinked one by one but not freed, so each is self-linked afterwards and can be
    // inserted again.
    while (!isEmpty())
        erase(root());
}

} // namespace Quelm
