/*
 * Builds the engine's built-in named values and modifiers in static storage and links some of them
 * into their registries. Registration functions hold their values in function-local statics, so
 * the first call constructs them and their addresses stay valid until exit. Render passes, light
 * and shadow kinds, level-of-detail types and the unset triggers are listed here, whereas render
 * data types and modifiers are constructed and wait for a later registration. Order matters
 * between two steps: constructModifiers resolves render data types by name and keeps the pointers,
 * so constructRenderDataTypes has to run before it.
 */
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
    // The loop below runs to the size of s_types, so a longer list would write past the pointer
    // table without this check.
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
    // The second argument is the slot in the type's table of 32 and also the bit of its mask:
    // SpotLight takes slot 3 and gets mask 1 << 3 = 8. Two kinds must not share an index, since
    // registerValue refuses a taken slot.
    static PLightType s_types[] = {
        PLightType("PointLight", 0), PLightType("DirectionalLight", 1), PLightType("AmbientLight", 2),
        PLightType("SpotLight", 3),
    };
    // Slot and mask are set here, not by construction. On a repeated call the slots are already
    // taken, so registerValue returns false and nothing changes.
    for (PLightType& type : s_types)
        type.registerValue();
}

// Decides by name, not by index or mask, so the answer doesn't depend on registration.
// DirectionalLight with CombinedCascadedShadowMap gives true, with PCFShadowMap false. Names are
// checked for null first because strcmp needs two real strings.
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
    // NoShadow is a real value with slot 0 and mask 1; a mask of 0 means that a value is not
    // registered, not that there is no shadow.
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
// Compares sizes only, 32 against 33 - 1. That each name also occurs in kRenderDataTypes has to be
// kept by hand, as getBuiltInRenderDataType returns null for one that doesn't.
static_assert(std::size(kRegisteredNames) == kRenderDataTypeCount - 1);

// Empty optionals reserve the storage, so no value exists before constructRenderDataTypes runs;
// each is then built in place and keeps its address.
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
    // Filled entries are skipped because emplace would first destroy the old value, whose
    // destructor takes it off the registered list, and then build a new one in its place.
    for (size_t i = 0; i < kRenderDataTypeCount; ++i)
        if (!g_renderDataTypes[i])
            g_renderDataTypes[i].emplace(kRenderDataTypes[i].m_name, kRenderDataTypes[i].m_perInstance);
}

// Searches the table of constructed values, not the registered list, so it works ahead of
// registration and also finds VertexIndexWithRestart.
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
    // The values are already built, but a lookup by name finds them only once they are added;
    // their destructors take them off the list again.
    for (PLODMetricType& type : s_metrics)
        PNamedSemanticValues<PLODMetricType>::add(&type);
    for (PLODBlendType& type : s_blends)
        PNamedSemanticValues<PLODBlendType>::add(&type);
}

} // namespace PLOD

namespace PGameplay {

void registerTriggerTypes()
{
    // The 0 becomes m_dynamic = false; the constructor's default is true.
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

// A morph modifier's streams: X inputs and one output, any stream, each of format 1 (the component count is
// the modifier's own).
template <uint32_t Inputs>
struct MorphStreams {
    static constexpr PModifierStreamDesc stream() { return {nullptr, PMODIFIER_FORMAT_FLOATS, 0}; }
    // There is one table per input count, shared by the modifiers built from it: Morph22, Morph23
    // and Morph24 all point at the two-input table, so changing a descriptor changes it for all
    // three.
    inline static std::array<PModifierStreamDesc, Inputs> s_inputs = [] {
        std::array<PModifierStreamDesc, Inputs> streams{};
        streams.fill(stream());
        return streams;
    }();
    inline static PModifierStreamDesc s_outputs[1] = {stream()};
};

PModifier* g_modifiers[14] = {};

struct StreamRow {
    const char* m_type;
    uint32_t m_format;
};

// Turns rows of type names into descriptors holding pointers. With N written out by the caller,
// too many rows fail to compile, but missing ones are zero-filled and give a descriptor with a
// null type and format 0.
template <size_t N>
std::array<PModifierStreamDesc, N> streams(const StreamRow (&rows)[N])
{
    std::array<PModifierStreamDesc, N> out{};
    // The lookup happens once, when the static table is initialised. A type not constructed by
    // then leaves a null pointer in the table, and calling constructModifiers again doesn't
    // replace it.
    for (size_t i = 0; i < N; ++i)
        out[i] = {getBuiltInRenderDataType(rows[i].m_type), rows[i].m_format, 0};
    return out;
}

} // namespace

// The state and code functions live above the core: the dynamic-geometry module attaches them when it starts.
void constructModifiers()
{
    // The first digit of the name is the number of inputs, so Morph42 takes the four-input table.
    // The two nulls are the state and code functions, which must be set before a modifier can
    // process vertices.
    static PModifier s_morph[] = {
        PModifier("Morph22", nullptr, nullptr, MorphStreams<2>::s_inputs, MorphStreams<2>::s_outputs),
        PModifier("Morph32", nullptr, nullptr, MorphStreams<3>::s_inputs, MorphStreams<3>::s_outputs),
        PModifier("Morph42", nullptr, nullptr, MorphStreams<4>::s_inputs, MorphStreams<4>::s_outputs),
        PModifier("Morph23", nullptr, nullptr, MorphStreams<2>::s_inputs, MorphStreams<2>::s_outputs),
        PModifier("Morph33", nullptr, nullptr, MorphStreams<3>::s_inputs, MorphStreams<3>::s_outputs),
        PModifier("Morph43", nullptr, nullptr, MorphStreams<4>::s_inputs, MorphStreams<4>::s_outputs),
        PModifier("Morph24", nullptr, nullptr, MorphStreams<2>::s_inputs, MorphStreams<2>::s_outputs),
        PModifier("Morph34", nullptr, nullptr, MorphStreams<3>::s_inputs, MorphStreams<3>::s_outputs),
        PModifier("Morph44", nullptr, nullptr, MorphStreams<4>::s_inputs, MorphStreams<4>::s_outputs),
    };
    // The skinning streams name render data types, which exist from their own step on.
    static auto s_skinIn = streams<4>({{"SkinnableVertex", PMODIFIER_FORMAT_FLOAT3},
                                       {"SkinnableNormal", PMODIFIER_FORMAT_FLOAT3},
                                       {"SkinWeights", PMODIFIER_FORMAT_FLOAT4},
                                       {"SkinIndices", PMODIFIER_FORMAT_UBYTE4}});
    static auto s_skinOut =
        streams<2>({{"WorldVertex", PMODIFIER_FORMAT_FLOAT3}, {"WorldNormal", PMODIFIER_FORMAT_FLOAT3}});
    static auto s_localOut = streams<2>({{"Vertex", PMODIFIER_FORMAT_FLOAT3}, {"Normal", PMODIFIER_FORMAT_FLOAT3}});
    // Row order matters, since a code function receives one pointer per description. SkinWeights
    // is input 2 in s_skinIn, 3 here and 1 in s_vertexIn.
    static auto s_tangentIn = streams<5>({{"SkinnableVertex", PMODIFIER_FORMAT_FLOAT3},
                                          {"SkinnableNormal", PMODIFIER_FORMAT_FLOAT3},
                                          {"SkinnableTangent", PMODIFIER_FORMAT_FLOAT3},
                                          {"SkinWeights", PMODIFIER_FORMAT_FLOAT4},
                                          {"SkinIndices", PMODIFIER_FORMAT_UBYTE4}});
    static auto s_tangentOut = streams<3>({{"Vertex", PMODIFIER_FORMAT_FLOAT3},
                                           {"Normal", PMODIFIER_FORMAT_FLOAT3},
                                           {"Tangent", PMODIFIER_FORMAT_FLOAT3}});
    static auto s_vertexIn = streams<3>({{"SkinnableVertex", PMODIFIER_FORMAT_FLOAT3},
                                         {"SkinWeights", PMODIFIER_FORMAT_FLOAT4},
                                         {"SkinIndices", PMODIFIER_FORMAT_UBYTE4}});
    static auto s_vertexOut = streams<1>({{"WorldVertex", PMODIFIER_FORMAT_FLOAT3}});
    static auto s_vertexLocalOut = streams<1>({{"Vertex", PMODIFIER_FORMAT_FLOAT3}});
    // Each modifier refers to its tables instead of copying them, which is why they are static and
    // why s_skinIn can serve two modifiers.
    static PModifier s_skin[] = {
        PModifier("Skin", nullptr, nullptr, s_skinIn, s_skinOut),
        PModifier("SkinLocal", nullptr, nullptr, s_skinIn, s_localOut),
        PModifier("SkinLocalTangent", nullptr, nullptr, s_tangentIn, s_tangentOut),
        PModifier("SkinVertex", nullptr, nullptr, s_vertexIn, s_vertexOut),
        PModifier("SkinVertexLocal", nullptr, nullptr, s_vertexIn, s_vertexLocalOut),
    };
    // The index carries on from one loop to the next, so Skin lands at 9 and SkinVertexLocal at
    // 13.
    size_t n = 0;
    for (PModifier& modifier : s_morph)
        g_modifiers[n++] = &modifier;
    for (PModifier& modifier : s_skin)
        g_modifiers[n++] = &modifier;
}

// Entries are null until constructModifiers has run. Constructed doesn't mean registered:
// PModifier::find meets these modifiers only after registerModifier has linked them.
std::span<PModifier* const> getBuiltInModifiers() { return g_modifiers; }

} // namespace PDynamicGeometry

} // namespace Quelm
