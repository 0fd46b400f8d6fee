#pragma once

#include <cstdint>

#include "engine/core/semantics/PModifier.h"

namespace Quelm::PDynamicGeometry {

// The morph modifiers' shared state function: one float weight per input of the context's modifier. An input fed
// by a network input buffer weighs the entry its m_info selects in the instance's weights object (0.0 past the
// weights, past the network's inputs or missing from the modifier's entry); any other input, and every input
// without user data, weighs 1.0. A null network instance, or one without a network, gives weights 1.0 over the
// segment's network.
uint32_t computeMorphWeights(void* destination, PModifierNetworkContext* context);

// The code function of "Morph" with `inputs` blended inputs of `floats` floats per element; null outside 2..4.
PModifier::CodeFunction getMorphCodeFunction(uint32_t inputs, uint32_t floats);

} // namespace Quelm::PDynamicGeometry
