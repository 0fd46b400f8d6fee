#pragma once

#include <cstdint>

#include "engine/core/semantics/PModifierNetworkContext.h"

namespace Quelm::PDynamicGeometry {

// The skinning modifiers' functions. The state functions write the segment's bone palette (one 4x4 matrix per
// skin bone, 64 bytes each), in world space or in the mesh's local space; a bone whose hierarchy or skeleton
// index lies past its matrices gets the identity. The code functions blend each vertex's position over its four
// bones (weights as given, every term evaluated) and move normals and tangents by the first bone alone, writing
// exactly 12 bytes per element.
uint32_t computeSkinMatrices(void* destination, PModifierNetworkContext* context);
uint32_t computeLocalSkinMatrices(void* destination, PModifierNetworkContext* context);
// Inputs {positions, weights, indices}; outputs {positions}.
void skinPositions(const void* palette, uint32_t count, void* const* inputs, void* const* outputs, void** persistent);
// Inputs {positions, normals, weights, indices}; outputs {positions, normals}.
void skinPositionsNormals(const void* palette, uint32_t count, void* const* inputs, void* const* outputs,
                          void** persistent);
// Inputs {positions, normals, tangents, weights, indices}; outputs {positions, normals, tangents}.
void skinPositionsNormalsTangents(const void* palette, uint32_t count, void* const* inputs, void* const* outputs,
                                  void** persistent);

} // namespace Quelm::PDynamicGeometry
