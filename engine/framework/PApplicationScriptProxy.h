#pragma once

#include "engine/core/PMemoryBase.h"

namespace Quelm::PFramework {

// The command-script player that drives the frames while a script plays; the application owns it. The script
// commands live with the player.
class PApplicationScriptProxy : public PMemoryBase {
public:
    virtual ~PApplicationScriptProxy() = default;
};

} // namespace Quelm::PFramework
