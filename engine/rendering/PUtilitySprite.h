#pragma once

#include "engine/core/base/PUtility.h"
#include "engine/rendering/PMesh.h"

namespace Quelm::PSprite {

// The sprite module: completes the sprite classes at engine start and owns the unit quad that every sprite
// collection draws, one square of side 1 centred on the origin.
class PUtilitySprite : public PUtility {
public:
    PUtilitySprite() : PUtility("Sprite", kDefaultPriority) {}

    // Completes PSpriteCollection, PSpriteAttributes, PSubTextureInfo, PTextureAtlasInfo and PSpriteAnimationInfo,
    // in that order. 0.
    PResult initialize() override;

    // Writes the unit quad into the module's mesh (one segment, a triangle strip of four vertices and four 16-bit
    // indices) and uploads it into the next ring slots; a second call reuses the segment and blocks. Null, the
    // mesh left empty and an error message printed, when an allocation or a map fails.
    PGeometry::PMesh* buildQuadMesh();
    // Releases the quad's GL buffers and empties the mesh; the next build starts afresh.
    void releaseQuadMesh();

    PGeometry::PMesh m_quadMesh;
};

} // namespace Quelm::PSprite
