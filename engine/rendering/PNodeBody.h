#pragma once

#include "engine/core/base/PString.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/reflection/PBase.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::PScene {

class PNode;

// A scene node behind its sibling link: the reflected part, which pointers to a node refer to.
struct PNodeBody : public PBase {
    PNode* m_parent = nullptr;
    PNode* m_firstChild = nullptr;
    PWorldMatrix* m_worldMatrix = nullptr; // kept elsewhere, not owned
    PMatrix4 m_localMatrix;
    PString m_name;
};

} // namespace Quelm::PScene
