/*
 * Keeps the links of the scene graph consistent while nodes are added, removed and destroyed.
 * Children form a singly linked list from m_firstChild through each m_next, with m_parent pointing
 * back. Both addChild and the destructor unlink a node through removeChild. Copying takes over the
 * link values alone, so a copy can name a parent whose list does not hold it.
 */
#include "engine/rendering/PNode.h"

#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm::PScene {

PNode::PNode()
{
    // Steps of 5 reach elements 0, 5, 10 and 15, the diagonal of the 4x4 matrix.
    for (int i = 0; i < 4; ++i)
        m_localMatrix.m_elements[i * 5] = 1.0f;
}

PNode::PNode(const PNode& other) : PNodeSiblingLink(), PNodeBody() { *this = other; }

PNode& PNode::operator=(const PNode& other)
{
    if (this == &other)
        return *this;
    m_next = other.m_next;
    m_parent = other.m_parent;
    m_firstChild = other.m_firstChild;
    m_worldMatrix = other.m_worldMatrix;
    m_localMatrix = other.m_localMatrix;
    if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
        m_name.set(nullptr);
    return *this;
}

PNode::~PNode()
{
    // For a copy that is not in the parent's list, removeChild finds no link to cut and only
    // clears m_parent.
    if (m_parent)
        m_parent->removeChild(*this);
    // A copy may list children that name another parent: those are not this node's to detach.
    PNode* child = m_firstChild;
    while (child) {
        // Read before the child is detached, since clearing its m_next would end the walk there.
        PNode* next = child->m_next;
        if (child->m_parent == this) {
            child->m_parent = nullptr;
            child->m_next = nullptr;
        }
        child = next;
    }
    m_firstChild = nullptr;
}

void PNode::addChild(PNode& child)
{
    // Has to come before m_next is overwritten, or the former list would run on into this one. It
    // also lets a child be added again: with children A, B, adding B gives B, A.
    if (child.m_parent)
        child.m_parent->removeChild(child);
    child.m_parent = this;
    child.m_next = m_firstChild;
    m_firstChild = &child;
}

void PNode::removeChild(PNode& child)
{
    if (child.m_parent != this)
        return;
    // The variable link holds the address of the pointer leading to the current child, so the
    // first child needs no case of its own: taking B out of A, B, C sets A's m_next to C.
    for (PNode** link = &m_firstChild; *link; link = &(*link)->m_next) {
        if (*link == &child) {
            *link = child.m_next;
            child.m_next = nullptr;
            break;
        }
    }
    child.m_parent = nullptr;
}

void PNode::registerMembers(PClassDescriptor& d)
{
    addMethod<&PNode::getParent>(d, "getParent");
    addMethod<&PNode::getFirstChild>(d, "getFirstChild");
    addMethod<&PNode::getNextSibling>(d, "getNextSibling");
    addMethod<&PNode::getLocalToWorldMatrix>(d, "getLocalToWorldMatrix");
    addMethod<&PNode::setLocalToWorldMatrix>(d, "setLocalToWorldMatrix");
    addMethod<&PNode::getLocalMatrix>(d, "getLocalMatrix");
    addMethod<&PNode::setLocalMatrix>(d, "setLocalMatrix");
    addMethod<&PNode::setName>(d, "setName");
    addMethod<&PNode::getName>(d, "getName");
    addMethod<&PNode::addChild>(d, "addChild");
    addMethod<&PNode::removeChild>(d, "removeChild");
    // The members of both parts, at their offsets from the node's start.
    addInheritedMember<PNode, &PNode::m_parent>(d, "m_parent", 16);
    addInheritedMember<PNode, &PNode::m_firstChild>(d, "m_firstChild", 16);
    addInheritedMember<PNode, &PNode::m_next>(d, "m_next", 16);
    addInheritedMember<PNode, &PNode::m_worldMatrix>(d, "m_worldMatrix", 16);
    addInheritedMember<PNode, &PNode::m_localMatrix>(d, "m_localMatrix", 16);
    addInheritedMember<PNode, &PNode::m_name>(d, "m_name", 16);
}

} // namespace Quelm::PScene
