#include "engine/core/semantics/PEngineSemantics.h"

#include <array>
#include <cstring>
#include <optional>

namespace Quelm {

namespace PRendering {

namespace {

PSceneRenderPassType* g_textPassTypes[7] = {};

} // namespace

void registerTextRenderPassTypes()
{
    static PSceneRenderPassType s_types[] = {
        PSceneRenderPassType("RenderText_AlphaBlend", 0), PSceneRenderPassType("RenderText_AlphaTest", 0),
        PSceneRenderPassType("RenderText_HardEdges", 0), PSceneRenderPassType("RenderText_SoftEdges", 0),
        PSceneRenderPassType("RenderText_SoftEdgesAndOutline", 0),
        PSceneRenderPassType("RenderText_SoftEdgesAndShadow", 0),
        PSceneRenderPassType("RenderText_SoftEdgesAndGlow", 0),
    };
    static_assert(std::size(s_types) == std::size(g_textPassTypes));
    for (size_t i = 0; i < std::size(s_types); ++i)
        g_textPassTypes[i] = &s_types[i];
}

std::span<PSceneRenderPassType* const> getTextRenderPassTypes() { return g_textPassTypes; }

void registerSceneRenderPassTypes()
{
    static PSceneRenderPassType s_types[] = {
        PSceneRenderPassType("Opaque", 0),         PSceneRenderPassType("Transparent", 0),
        PSceneRenderPassType("Shadow", 0),         PSceneRenderPassType("ShadowTransparent", 0),
        PSceneRenderPassType("ZPrePass", 0),       PSceneRenderPassType("DeferredRender", 0),
        PSceneRenderPassType("NULL", 0),
    };
    (void)s_types; // each type registers itself as it is built
}

void registerLightTypes()
{
    static PLightType s_types[] = {
        PLightType("PointLight", 0), PLightType("DirectionalLight", 1), PLightType("AmbientLight", 2),
        PLightType("SpotLight", 3),
    };
    for (PLightType& type : s_types)
        type.registerValue();
}

bool PLightType::isCompatibleWith(const PLightType* lightType, const PShadowCasterType* shadowType)
{
    if (!lightType || !shadowType || !lightType->m_name || !shadowType->m_name)
        return false;
    const auto is = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    if (is(lightType->m_name, "SpotLight"))
        return is(shadowType->m_name, "PCFShadowMap");
    if (is(lightType->m_name, "DirectionalLight"))
        return is(shadowType->m_name, "CascadedShadowMap") || is(shadowType->m_name, "CombinedCascadedShadowMap");
    return false;
}

void registerShadowCasterTypes()
{
    static PShadowCasterType s_casters[] = {
        PShadowCasterType("NoShadow", 0), PShadowCasterType("PCFShadowMap", 1),
        PShadowCasterType("CascadedShadowMap", 2), PShadowCasterType("CombinedCascadedShadowMap", 3),
    };
    for (PShadowCasterType& type : s_casters)
        type.registerValue();
}

} // namespace PRendering

namespace PGeometry {

namespace {

struct RenderDataTypeRow {
    const char* m_name;
    bool m_perInstance;
};

// Construction order.
constexpr RenderDataTypeRow kRenderDataTypes[] = {
    {"ScreenVertex", false}, {"WorldVertex", false}, {"WorldNormal", false}, {"SkinnableVertex", false},
    {"SkinnableNormal", false}, {"SkinnableTangent", false}, {"SkinnableBinormal", false}, {"SkinWeights", false},
    {"SkinIndices", false}, {"Vertex", false}, {"Normal", false}, {"ST", false}, {"LightMapST", false},
    {"Color", false}, {"Tangent", false}, {"Binormal", false}, {"TriangleVertexIndex", false},
    {"TriangleEdgeIndex", false}, {"EdgeVertexIndex", false}, {"EdgeFaceIndex", false},
    {"BoundaryTriangleVertexIndex", false}, {"VertexIndex", false}, {"VertexIndexWithRestart", false},
    {"InstanceTransform0", true}, {"InstanceTransform1", true}, {"InstanceTransform2", true}, {"NULL", false},
    {"QV_ColorMask", false}, {"QV_InstancePivot", true}, {"QV_InstanceColor0", true}, {"QV_InstanceColor1", true},
    {"QV_InstanceColor2", true}, {"QV_InstanceColor3", true},
};
constexpr size_t kRenderDataTypeCount = std::size(kRenderDataTypes);

// The geometry module's order: "LightMapST" before "ST", and "VertexIndexWithRestart" left out, as the
// engine has always registered them; a lookup of that one finds nothing.
constexpr const char* kRegisteredNames[] = {
    "ScreenVertex", "WorldVertex", "WorldNormal", "SkinnableVertex", "SkinnableNormal", "SkinnableTangent",
    "SkinnableBinormal", "SkinWeights", "SkinIndices", "Vertex", "Normal", "LightMapST", "ST", "Color", "Tangent",
    "Binormal", "TriangleVertexIndex", "TriangleEdgeIndex", "EdgeVertexIndex", "EdgeFaceIndex",
    "BoundaryTriangleVertexIndex", "VertexIndex", "InstanceTransform0", "InstanceTransform1", "InstanceTransform2",
    "NULL", "QV_ColorMask", "QV_InstancePivot", "QV_InstanceColor0", "QV_InstanceColor1", "QV_InstanceColor2",
    "QV_InstanceColor3",
};
static_assert(std::size(kRegisteredNames) == kRenderDataTypeCount - 1);

std::optional<PRenderDataType> g_renderDataTypes[kRenderDataTypeCount];

} // namespace

PResult registerRenderDataType(PRenderDataType* type)
{
    if (!type || !type->m_name)
        return PRESULT_INSUFFICIENT_DATA;
    if (!PNamedSemanticValues<PRenderDataType>::add(type))
        return PRESULT_ALREADY_EXISTS;
    return PRESULT_OK;
}

void unregisterRenderDataType(PRenderDataType* type) { PNamedSemanticValues<PRenderDataType>::remove(type); }

void constructRenderDataTypes()
{
    for (size_t i = 0; i < kRenderDataTypeCount; ++i)
        if (!g_renderDataTypes[i])
            g_renderDataTypes[i].emplace(kRenderDataTypes[i].m_name, kRenderDataTypes[i].m_perInstance);
}

PRenderDataType* getBuiltInRenderDataType(const char* name)
{
    for (auto& type : g_renderDataTypes)
        if (type && name && std::strcmp(type->m_name, name) == 0)
            return &*type;
    return nullptr;
}

std::span<const char* const> getRegisteredRenderDataTypeNames() { return kRegisteredNames; }

} // namespace PGeometry

namespace PLOD {

void registerLODTypes()
{
    static PLODMetricType s_metrics[] = {
        PLODMetricType("DistanceToNode"), PLODMetricType("DistanceToBoundBox"), PLODMetricType("ScreenSize")};
    static PLODBlendType s_blends[] = {PLODBlendType("Distance"), PLODBlendType("Time")};
    for (PLODMetricType& type : s_metrics)
        PNamedSemanticValues<PLODMetricType>::add(&type);
    for (PLODBlendType& type : s_blends)
        PNamedSemanticValues<PLODBlendType>::add(&type);
}

} // namespace PLOD

namespace PGameplay {

void registerTriggerTypes()
{
    static PTriggerType s_unset("UnsetTrigger", 0);
    PNamedSemanticValues<PTriggerType>::add(&s_unset);
    // No module starts the trigger classes, so the type joins the registry here: clusters name it.
    PType::registerType(getTypeDescriptor<PTriggerType>());
}

void registerTriggerReceiverTypes()
{
    static PTriggerReceiverType s_unset("UnsetTriggerReceiver", 0);
    PNamedSemanticValues<PTriggerReceiverType>::add(&s_unset);
    PType::registerType(getTypeDescriptor<PTriggerReceiverType>());
}

} // namespace PGameplay

namespace PDynamicGeometry {

namespace {

using PGeometry::getBuiltInRenderDataType;

// A morph modifier's streams: X inputs and one output of Y floats, without a meaning.
template <uint32_t Inputs, uint32_t Floats>
struct MorphStreams {
    static constexpr PModifierStream stream() { return {nullptr, Floats - 1, 0}; }
    inline static const std::array<PModifierStream, Inputs> s_inputs = [] {
        std::array<PModifierStream, Inputs> streams{};
        streams.fill(stream());
        return streams;
    }();
    inline static const PModifierStream s_outputs[1] = {stream()};
};

PModifier* g_modifiers[14] = {};

struct StreamRow {
    const char* m_type;
    uint32_t m_dataType;
};

template <size_t N>
std::array<PModifierStream, N> streams(const StreamRow (&rows)[N])
{
    std::array<PModifierStream, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = {getBuiltInRenderDataType(rows[i].m_type), rows[i].m_dataType, 0};
    return out;
}

} // namespace

void constructModifiers()
{
    static PModifier s_morph[] = {
        PModifier("Morph22", MorphStreams<2, 2>::s_inputs, MorphStreams<2, 2>::s_outputs),
        PModifier("Morph32", MorphStreams<3, 2>::s_inputs, MorphStreams<3, 2>::s_outputs),
        PModifier("Morph42", MorphStreams<4, 2>::s_inputs, MorphStreams<4, 2>::s_outputs),
        PModifier("Morph23", MorphStreams<2, 3>::s_inputs, MorphStreams<2, 3>::s_outputs),
        PModifier("Morph33", MorphStreams<3, 3>::s_inputs, MorphStreams<3, 3>::s_outputs),
        PModifier("Morph43", MorphStreams<4, 3>::s_inputs, MorphStreams<4, 3>::s_outputs),
        PModifier("Morph24", MorphStreams<2, 4>::s_inputs, MorphStreams<2, 4>::s_outputs),
        PModifier("Morph34", MorphStreams<3, 4>::s_inputs, MorphStreams<3, 4>::s_outputs),
        PModifier("Morph44", MorphStreams<4, 4>::s_inputs, MorphStreams<4, 4>::s_outputs),
    };
    // The skinning streams name render data types, which exist from their own step on.
    static const auto s_skinIn = streams<4>({{"SkinnableVertex", PDATA_FLOAT3}, {"SkinnableNormal", PDATA_FLOAT3},
                                             {"SkinWeights", PDATA_FLOAT4}, {"SkinIndices", PDATA_UBYTE4}});
    static const auto s_skinOut = streams<2>({{"WorldVertex", PDATA_FLOAT3}, {"WorldNormal", PDATA_FLOAT3}});
    static const auto s_localOut = streams<2>({{"Vertex", PDATA_FLOAT3}, {"Normal", PDATA_FLOAT3}});
    static const auto s_tangentIn = streams<5>({{"SkinnableVertex", PDATA_FLOAT3},
                                                {"SkinnableNormal", PDATA_FLOAT3},
                                                {"SkinnableTangent", PDATA_FLOAT3},
                                                {"SkinWeights", PDATA_FLOAT4},
                                                {"SkinIndices", PDATA_UBYTE4}});
    static const auto s_tangentOut =
        streams<3>({{"Vertex", PDATA_FLOAT3}, {"Normal", PDATA_FLOAT3}, {"Tangent", PDATA_FLOAT3}});
    static const auto s_vertexIn = streams<3>(
        {{"SkinnableVertex", PDATA_FLOAT3}, {"SkinWeights", PDATA_FLOAT4}, {"SkinIndices", PDATA_UBYTE4}});
    static const auto s_vertexOut = streams<1>({{"WorldVertex", PDATA_FLOAT3}});
    static const auto s_vertexLocalOut = streams<1>({{"Vertex", PDATA_FLOAT3}});
    static PModifier s_skin[] = {
        PModifier("Skin", s_skinIn, s_skinOut),
        PModifier("SkinLocal", s_skinIn, s_localOut),
        PModifier("SkinLocalTangent", s_tangentIn, s_tangentOut),
        PModifier("SkinVertex", s_vertexIn, s_vertexOut),
        PModifier("SkinVertexLocal", s_vertexIn, s_vertexLocalOut),
    };
    size_t n = 0;
    for (PModifier& modifier : s_morph)
        g_modifiers[n++] = &modifier;
    for (PModifier& modifier : s_skin)
        g_modifiers[n++] = &modifier;
}

std::span<PModifier* const> getBuiltInModifiers() { return g_modifiers; }

} // namespace PDynamicGeometry

} // namespace Quelm
