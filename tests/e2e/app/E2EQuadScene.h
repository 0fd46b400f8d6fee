#pragma once

#include <memory>

#include "engine/core/base/PResult.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/objects/PCamera.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"

// The e2e application's -e2e-quad scene: a texture cluster and an effect cluster written at build time, a quad
// drawn with them into a 4x4 target and the target drawn as a quad into the middle of the back buffer.
class E2EQuadScene {
public:
    // Loads both clusters and makes the target, the materials and the quad; a failure prints its reason.
    Quelm::PResult load(Quelm::PRendering::PRenderer& renderer);
    // Records both passes; the back buffer is cleared to the colour given first.
    Quelm::PResult render(Quelm::PRendering::PRenderer& renderer, const float (&clearColour)[3]);
    // Gives back the GL objects while the device lives.
    void release();

private:
    std::unique_ptr<Quelm::PCluster> m_textureCluster, m_effectCluster;
    Quelm::PRendering::PTexture2D m_targetTexture;
    std::unique_ptr<Quelm::PRendering::PRenderTarget> m_target;
    Quelm::PGeometry::PMesh m_mesh;
    std::unique_ptr<Quelm::PRendering::PMeshInstance> m_instance;
    Quelm::PGeometry::PMaterialSet m_targetMaterials, m_screenMaterials;
    Quelm::PCamera m_targetCamera, m_screenCamera;
    bool m_buffersMade = false;
};
