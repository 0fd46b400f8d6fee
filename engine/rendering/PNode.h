#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PNodeBody.h"
#include "engine/rendering/PNodeSiblingLink.h"

namespace Quelm::PScene {

// A named scene-graph node: parent, children as a list through their sibling links (the latest added first), a
// local transform and a world matrix kept elsewhere. It computes nothing from them. The reflected part lies
// behind the sibling link, so the class's offset from its parent is that part's place in the node; member
// offsets count from the node's start.
class PNode : public PNodeSiblingLink, public PNodeBody {
public:
    using PDescriptor = PClassDescriptorConcrete<PNode>;
    static void registerMembers(PClassDescriptor& d);

    // No links, no world matrix, the identity as local matrix, no name.
    PNode();
    // Every field; links and the world matrix as they are, the name as text of the copy's own.
    PNode(const PNode& other);
    PNode& operator=(const PNode& other);
    // Leaves no pointer to itself behind: takes itself out of its parent's children and detaches its own.
    ~PNode();

    // Script methods.
    PNode* getParent() { return m_parent; }
    PNode* getFirstChild() { return m_firstChild; }
    PNode* getNextSibling() { return m_next; }
    PWorldMatrix* getLocalToWorldMatrix() { return m_worldMatrix; }
    void setLocalToWorldMatrix(PWorldMatrix* matrix) { m_worldMatrix = matrix; }
    const PMatrix4& getLocalMatrix() const { return m_localMatrix; }
    void setLocalMatrix(const PMatrix4& matrix) { m_localMatrix = matrix; }
    void setName(const char* name) { m_name.set(name); }
    const PString& getName() const { return m_name; }
    // Makes child this node's first child, taking it from its former parent first.
    void addChild(PNode& child);
    // Takes child out of this node's children; nothing when this is not its parent. Its own children stay.
    void removeChild(PNode& child);
};

} // namespace Quelm::PScene
