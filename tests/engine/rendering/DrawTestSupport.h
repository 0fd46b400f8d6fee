#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/objects/PCamera.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceSegmentContext.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/CgRecorder.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/engine/rendering/EffectTestSupport.h"
#include "tests/support/Watchdog.h"

// One mesh instance drawn with one material: a shader of `passes` passes for a pass type of the test, one
// segment with a position block and six indices, and a material buffer with one texture record. The variant's
// selection is cached in the segment context, so no effect is needed. The render thread is not started: a
// submitted range runs on this thread over the GL and Cg recorders, and a release or rewrite that waits for a use
// no submitted command gives back waits for ever, which the watchdog turns into a failure naming the test.
struct DrawFixture : testing::Test {
    using Matrix4 = kvo::Vectormath::Scalar::Aos::Matrix4;

    // First: it outlasts the blocks and textures, whose destruction waits for their uses too.
    kit::Watchdog m_watchdog{"a release or rewrite waiting for a recorded command's use did not end"};

    static constexpr uint16_t kStreamOffset = 16;
    static constexpr uint16_t kLightValueOffset = 48;
    static constexpr uint16_t kLightBufferSize = 160;
    static constexpr uint16_t kTextureOffset = 32;
    static constexpr uint16_t kMaterialSize = 64;

    alignas(16) static inline uint8_t s_storage[Quelm::PRendering::PRenderer::kStorageSize];
    alignas(16) static inline uint8_t s_preprocess[524288];

    GLRecorder m_gl;
    CgRecorder m_cg;
    TTYRecorder m_tty;
    Quelm::PRendering::PRenderContext m_context;
    std::unique_ptr<Quelm::PRendering::PRenderer> m_renderer =
        std::make_unique<Quelm::PRendering::PRenderer>(&m_context);
    bool m_ownSceneWide = false;

    Quelm::PRendering::PSceneRenderPassType m_passType{"DrawFixturePass", 0};
    Quelm::PGeometry::PRenderDataType m_position{"DrawFixturePosition", false};
    Quelm::PGeometry::PRenderDataType m_offset{"DrawFixtureOffset", true};
    Quelm::PRendering::PEffectVariant m_variant;
    Quelm::PRendering::PMaterial m_material;
    Quelm::PGeometry::PMaterialSet m_materials;
    Quelm::PRendering::PTexture2D m_texture;
    std::unique_ptr<uint8_t[]> m_materialBytes;
    Quelm::PGeometry::PMesh m_mesh;
    std::unique_ptr<Quelm::PRendering::PMeshInstance> m_instance;
    Quelm::PCamera m_camera;

    void SetUp() override
    {
        using namespace Quelm;
        using namespace Quelm::PRendering;
        prepareRenderingClasses();
        PSceneWideParameters& sceneWide = PSceneWideParameters::getInstance();
        if (sceneWide.getBlockCount() == 0) {
            ASSERT_EQ(sceneWide.initialize(16), PRESULT_OK);
            m_ownSceneWide = true;
        }
        ASSERT_EQ(PPreprocessRingBuffer::getInstance().initialize(s_preprocess, sizeof s_preprocess), PRESULT_OK);
        PRenderInterface::getInstance().m_backBufferColour.m_width = 64;
        PRenderInterface::getInstance().m_backBufferColour.m_height = 64;
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);

        setPasses(1);
        // The material buffer: header, then a 2D texture record.
        ASSERT_EQ(m_variant.m_tweakableShaderParameterDefinitions.resize(1), PRESULT_OK);
        define(m_variant.m_tweakableShaderParameterDefinitions[0], "map", 66, 52, kTextureOffset, 24);
        m_materialBytes.reset(new uint8_t[kMaterialSize]());
        auto* buffer = ::new (m_materialBytes.get()) PParameterBuffer(&m_variant);
        buffer->m_parameterBufferSize = kMaterialSize;
        buffer->m_tweakableShaderParameterDefinitions.setExternal(m_variant.m_tweakableShaderParameterDefinitions.data(),
                                                                   1);
        PTextureBufferGL slots[2] = {};
        m_texture.m_buffers.setStorage(m_texture.m_buffers.allocateCopy(2, slots), 2);
        m_texture.m_currentSlot = 1;
        PShaderParameterCaptureBufferTexture2D record;
        record.m_parameterType = 66;
        record.m_texture = &m_texture;
        std::memcpy(m_materialBytes.get() + kTextureOffset, &record, sizeof record);
        m_variant.m_untweakableParameterBufferSize = 32;
        m_material.m_effectVariant = &m_variant;
        m_material.m_parameterBuffer = buffer;
        setMaterials({&m_material});

        setSegments(1);
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, 64, 0, 64, -1, 1);
        m_renderer->setCamera(&m_camera);
        m_renderer->m_sceneRenderPassType = &m_passType;
        ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
        m_gl.take();
        m_cg.take();
    }
    void TearDown() override
    {
        runPending();
        m_renderer->finish();
        Quelm::PRendering::PPreprocessRingBuffer::getInstance().terminate();
        if (m_ownSceneWide)
            Quelm::PRendering::PSceneWideParameters::getInstance().terminate();
    }

    static void define(Quelm::PRendering::PShaderParameterDefinition& d, const char* name, uint8_t type,
                       uint8_t dataType, uint16_t offset, uint16_t size)
    {
        d.m_name.set(name);
        d.m_parameterType = type;
        d.m_dataType = dataType;
        d.m_bufferLoc.m_offset = offset;
        d.m_bufferLoc.m_size = size;
    }

    Quelm::PRendering::PShader& shader() { return m_variant.m_sceneRenderPasses[0].m_shaders[0]; }

    // The variant draws the fixture's pass type with one shader of n passes and one position input.
    void setPasses(uint32_t n)
    {
        using namespace Quelm::PRendering;
        if (m_variant.m_sceneRenderPasses.getCount() == 0) {
            ASSERT_EQ(m_variant.m_sceneRenderPasses.resize(1), Quelm::PRESULT_OK);
            m_variant.m_sceneRenderPasses[0].m_passType = &m_passType;
            ASSERT_EQ(m_variant.m_sceneRenderPasses[0].m_shaders.resize(1), Quelm::PRESULT_OK);
        }
        PShader& s = shader();
        ASSERT_EQ(s.m_passes.resize(n), Quelm::PRESULT_OK);
        s.m_parameterBufferSize = kLightBufferSize;
        if (s.m_streamDefinitionsForPasses.getCount() == 0) {
            ASSERT_EQ(s.m_streamDefinitionsForPasses.resize(1), Quelm::PRESULT_OK);
            s.m_streamDefinitionsForPasses[0].m_renderType = &m_position;
            s.m_streamDefinitionsForPasses[0].m_name.set("position");
            s.m_streamDefinitionsForPasses[0].m_bufferLoc.m_offset = kStreamOffset;
        }
    }

    // A light-frequency value of the shader at the fixture's value offset.
    void addLightValue(uint8_t code, uint8_t dataType = 3, uint16_t size = 16, uint16_t lightSlot = 0)
    {
        auto& definitions = shader().m_parameterDefinitionsForPasses;
        const uint32_t at = definitions.getCount();
        ASSERT_EQ(definitions.resize(at + 1), Quelm::PRESULT_OK);
        define(definitions[at], "light", code, dataType, kLightValueOffset, uint16_t(size | (lightSlot << 13)));
    }

    void setMaterials(std::vector<Quelm::PRendering::PMaterial*> materials)
    {
        m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(uint32_t(materials.size()),
                                                                                materials.data()),
                                           uint32_t(materials.size()));
    }

    // Executes what was recorded and reopens the pass: recorded draws keep their blocks from being freed.
    void runPending()
    {
        const bool open = m_renderer->isRenderingOpen();
        if (open)
            m_renderer->endRendering();
        m_renderer->submit();
        if (open)
            m_renderer->beginRendering(0);
    }

    // n segments of the same geometry, each with a position block of four vertices and six indices; the
    // instance is made anew, its contexts caching the variant's shader 0.
    void setSegments(uint32_t n, uint32_t nodes = 0)
    {
        using namespace Quelm;
        using namespace Quelm::PRendering;
        if (m_renderer->hasUnsubmittedCommands())
            runPending();
        ASSERT_EQ(m_mesh.m_meshSegments.resize(n), PRESULT_OK);
        for (uint32_t i = 0; i < n; ++i) {
            PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[i];
            segment.m_primitiveType = 2;
            segment.m_materialIndex = 0;
            ASSERT_EQ(segment.m_vertexData.resize(1), PRESULT_OK);
            PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
            ASSERT_EQ(block.setLayout(8, 4, 1), PRESULT_OK);
            block.m_streams[0].m_renderDataType = &m_position;
            block.m_streams[0].m_type = 1;
            segment.m_matrixIndex = -1;
            segment.m_indexData.m_elementCount = 6;
            // Buffers as the cluster loader's GL stage leaves them: one shared GL name.
            segment.m_indexData.attachSharedBuffer(7);
            block.attachSharedBuffer(8);
        }
        ASSERT_EQ(m_mesh.m_defaultPose.resize(nodes), PRESULT_OK);
        ASSERT_EQ(m_mesh.m_matrixParents.resize(nodes), PRESULT_OK);
        for (uint32_t i = 0; i < nodes; ++i) {
            m_mesh.m_defaultPose[i] = PMatrix4(Matrix4::identity());
            m_mesh.m_matrixParents[i] = int32_t(i) - 1;
        }
        m_instance = std::make_unique<PMeshInstance>(&m_mesh);
        ASSERT_EQ(m_instance->setMesh(&m_mesh), PRESULT_OK);
        for (uint32_t i = 0; i < n; ++i) {
            m_instance->m_segmentContext[i].m_cachedEffectVariant = &m_variant;
            m_instance->m_segmentContext[i].m_cachedContextVariantIndex = 0;
        }
    }

    Quelm::PResult draw(Quelm::PGeometry::PMeshSegment* instanceSegment = nullptr)
    {
        return m_renderer->renderMeshInstance(m_instance.get(), &m_materials, instanceSegment);
    }

    // The draw records written since the last submit.
    std::vector<const Quelm::PRendering::PRenderCommand*> draws() const
    {
        std::vector<const Quelm::PRendering::PRenderCommand*> result;
        const auto* first = m_renderer->getFirstCommand();
        const auto* end = reinterpret_cast<const Quelm::PRendering::PRenderCommand*>(m_renderer->getCommandsEnd());
        for (const auto* c = first; c && c != end; ++c)
            if (c->m_kind == Quelm::PRendering::PRENDER_COMMAND_DRAW ||
                c->m_kind == Quelm::PRendering::PRENDER_COMMAND_DRAW_INSTANCED)
                result.push_back(c);
        return result;
    }

    int32_t sceneWideCount() const
    {
        auto* block = static_cast<uint8_t*>(m_renderer->m_sceneWideParameterBlock);
        return block ? *Quelm::PRendering::PSceneWideParameters::getUseCount(block) : 0;
    }
    int32_t indexCount(uint32_t segment = 0) { return m_mesh.m_meshSegments[segment].m_indexData.m_buffers[0].m_useCount; }
    int32_t vertexCount(uint32_t segment = 0)
    {
        return m_mesh.m_meshSegments[segment].m_vertexData[0].m_buffers[0].m_useCount;
    }
    int32_t textureCount() { return m_texture.m_buffers[1].m_useCount; }

    // The light buffer value of the first draw at the fixture's value offset.
    std::vector<float> lightValue(uint32_t floats = 4) const
    {
        const uint8_t* light = Quelm::PRendering::getDrawCaptureBuffer(*draws().at(0), 3);
        std::vector<float> values(floats);
        std::memcpy(values.data(), light + kLightValueOffset, floats * 4);
        return values;
    }

    // Runs what was recorded, as the render thread would.
    void execute()
    {
        ASSERT_EQ(m_renderer->endRendering(), Quelm::PRESULT_OK);
        ASSERT_EQ(m_renderer->submit(), Quelm::PRESULT_OK);
    }
};
