#pragma once

namespace Quelm::PScene {

class PNode;

// The first word of a scene node, ahead of its reflected part: the next sibling under the same parent.
struct PNodeSiblingLink {
    PNode* m_next = nullptr;
};

} // namespace Quelm::PScene
