/*
 * Turns a shader description into a cluster file: one effect with one variant, its render passes,
 * a shader for each context key, and the vertex and fragment programs with the buffer locations of
 * their parameters. Build::run makes the objects in order of need: effect, context keys, compiler
 * defines, variant, render passes. The buffer layouts are settled in variant and shader before
 * program looks offsets up in them. Steps report failure by filling the shared error string and
 * returning false, and build hands bytes over only when all of them succeed; write then puts those
 * bytes on disk.
 */
#include "tools/shaders/ShaderClusterBuilder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamWriterFileAtomic.h"
#include "engine/core/objects/PParameterLayoutPacker.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture3D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureCubeMap.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "engine/rendering/PStreamNameHash.h"
#include "tools/cluster/ClusterWriter.h"

namespace ShaderTool {

using namespace Quelm;
using namespace Quelm::PRendering;
using Description = ShaderDescription;

namespace {

// Whether the GLSL text names the identifier as a whole word.
bool mentions(const std::string& text, const std::string& name)
{
    // Plain ASCII ranges, so the result depends on no locale and a negative char is simply not
    // part of an identifier.
    auto identifier = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    // Goes on one character after each rejected match. Looking for "Color" in "BaseColor * Color",
    // the match at 4 fails because of the "e" before it, and the one at 12 is taken. The text is
    // not parsed, so a name inside a GLSL comment counts as well.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !identifier(text[at - 1])) && (end >= text.size() || !identifier(text[end])))
            return true;
    }
    return false;
}

// Works for any alignment above zero, not only powers of two: 13 aligned to 4 gives 16, and 16
// stays 16.
uint32_t alignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Everything that goes into one cluster; the objects stay put while the writer reads them.
class Build {
public:
    // Keeps references to both arguments, so they must outlive the object. Use one Build for one
    // run: the defines and programs are appended to and not cleared.
    Build(const Description& description, std::string& error) : m_description(description), m_error(error) {}

    // Leaves file alone when a making step fails; when the writer fails, file ends up empty.
    bool run(std::vector<uint8_t>& file)
    {
        const PClassLayoutInterface& layout = *PClassLayoutInterface::getInstance();
        // Texture values are measured by their record classes, which must be known types.
        PType::registerType(getTypeDescriptor<PShaderParameterCaptureBufferTexture2D>());
        PType::registerType(getTypeDescriptor<PShaderParameterCaptureBufferTexture3D>());
        PType::registerType(getTypeDescriptor<PShaderParameterCaptureBufferTextureCubeMap>());
        // The order matters. Listing the keys reads the effect's switches, defines walks the keys
        // word by word, and renderPasses needs the keys, the defines and the variant's layouts.
        if (!effect() || !ShaderClusterBuilder::listContextKeys(*m_effect, m_keys, m_error) || !keys() ||
            !defines() || !variant(layout) || !renderPasses(layout))
            return false;

        ClusterTool::ClusterWriter writer;
        add(writer, *m_effect);
        add(writer, *m_variant);
        // Made last, when the variant's material layout is complete. The parameter buffer is an
        // object of its own and has to be added beside the material.
        if (m_description.m_material) {
            PMaterial* material = m_variant->createMaterial(&m_materials);
            if (!material)
                return fail(0, "out of memory");
            add(writer, *material);
            add(writer, *material->m_parameterBuffer);
        }
        for (PShaderVertexProgram& program : m_vertexPrograms)
            add(writer, program);
        for (PShaderFragmentProgram& program : m_fragmentPrograms)
            add(writer, program);
        // Each distinct text is added once, because code() gives equal texts the same string.
        for (PString& code : m_codes)
            add(writer, code);
        file = writer.write();
        if (file.empty())
            return fail(0, "the cluster writer failed: " + writer.getError());
        return true;
    }

private:
    template <typename T>
    static void add(ClusterTool::ClusterWriter& writer, T& object)
    {
        // The type descriptor comes from the static type T, so pass an object as exactly the type
        // it should be recorded as.
        writer.addObject(*getTypeDescriptor<T>(), reflectedFromObject(&object));
    }

    bool fail(uint32_t line, const std::string& message)
    {
        m_error = (m_description.m_sourceName.empty() ? std::string("description") : m_description.m_sourceName) +
                  (line ? ":" + std::to_string(line) : std::string()) + ": " + message;
        return false;
    }

    // Resolves the names in the description to the engine's own switch and type objects. An
    // unknown or repeated name is an error at its own line.
    bool effect()
    {
        const Description& d = m_description;
        if (d.m_effectFile.empty())
            return fail(0, "the effect has no name");
        m_effect = std::make_unique<PEffect>();
        PEffect& e = *m_effect;
        if (e.m_effectFile.set(d.m_effectFile.c_str()) != PRESULT_OK)
            return fail(0, "out of memory");

        if (e.m_contextSwitches.resize(uint32_t(d.m_switches.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (size_t i = 0; i < d.m_switches.size(); ++i) {
            PContextSwitch* found = PContextSwitch::findNoCase(d.m_switches[i].m_name.c_str());
            if (!found)
                return fail(d.m_switches[i].m_line, "unknown context switch '" + d.m_switches[i].m_name + "'");
            // Compares the switches found, not the names, so two spellings that lead to the same
            // switch count as a repeat.
            for (size_t j = 0; j < i; ++j)
                if (e.m_contextSwitches[uint32_t(j)] == found)
                    return fail(d.m_switches[i].m_line, "context switch '" + d.m_switches[i].m_name + "' is listed twice");
            // The order of the description is kept, and it fixes the order of the words in every
            // context key.
            e.m_contextSwitches[uint32_t(i)] = found;
        }

        if (e.m_supportedLightTypes.resize(uint32_t(d.m_lightTypes.size())) != PRESULT_OK ||
            e.m_supportedShadowCasterTypes.resize(uint32_t(d.m_shadowTypes.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (size_t i = 0; i < d.m_lightTypes.size(); ++i) {
            PLightType* type = PLightType::find(d.m_lightTypes[i].m_name.c_str());
            if (!type)
                return fail(d.m_lightTypes[i].m_line, "unknown light type '" + d.m_lightTypes[i].m_name + "'");
            // The mask gathered so far doubles as the check for repeats: a type whose bit is
            // already in it has been listed before.
            if (e.m_supportedLightMask & type->m_mask)
                return fail(d.m_lightTypes[i].m_line, "light type '" + d.m_lightTypes[i].m_name + "' is listed twice");
            e.m_supportedLightTypes[uint32_t(i)] = type;
            e.m_supportedLightMask |= type->m_mask;
        }
        for (size_t i = 0; i < d.m_shadowTypes.size(); ++i) {
            PShadowCasterType* type = PShadowCasterType::find(d.m_shadowTypes[i].m_name.c_str());
            if (!type)
                return fail(d.m_shadowTypes[i].m_line, "unknown shadow-caster type '" + d.m_shadowTypes[i].m_name + "'");
            if (e.m_supportedShadowCasterMask & type->m_mask)
                return fail(d.m_shadowTypes[i].m_line,
                            "shadow-caster type '" + d.m_shadowTypes[i].m_name + "' is listed twice");
            e.m_supportedShadowCasterTypes[uint32_t(i)] = type;
            e.m_supportedShadowCasterMask |= type->m_mask;
        }
        // A draw's light selection holds four lights.
        if (d.m_maxLightCount > 4)
            return fail(0, "an effect takes at most 4 lights");
        e.m_maxLightCount = d.m_maxLightCount;
        return true;
    }

    // Copies the keys into the effect, where entry i holds the words of key i.
    bool keys()
    {
        PEffect& e = *m_effect;
        const uint32_t count = uint32_t(m_keys.size());
        if (e.m_contextVariantSwitches.resize(count) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < count; ++i) {
            PSharray<uint32_t>& words = e.m_contextVariantSwitches[i].m_packedSwitches;
            const uint32_t n = uint32_t(m_keys[i].size());
            // The effect gets its own copy, so it doesn't depend on m_keys. An effect without
            // switches has one key of no words; null storage is then no failure, which is why n is
            // tested as well.
            uint32_t* storage = words.allocateCopy(n, m_keys[i].data());
            if (n && !storage)
                return fail(0, "out of memory");
            words.setStorage(storage, n);
        }
        return true;
    }

    // Per key, the compiler arguments its switches give, then the material switches'.
    bool defines()
    {
        for (const std::vector<uint32_t>& key : m_keys) {
            std::vector<std::string> texts;
            // Each switch reads its own words through the cursor and moves it on. The switches
            // must therefore be visited in the order in which listContextKeys appended their
            // words.
            const uint32_t* cursor = key.data();
            for (PContextSwitch* contextSwitch : m_effect->m_contextSwitches) {
                PArray<PString> switchDefines;
                if (contextSwitch->getDefines(&cursor, switchDefines) != PRESULT_OK)
                    return fail(0, "out of memory");
                // A std::string can't be made from a null pointer, so a string without text
                // becomes an empty argument.
                for (const PString& text : switchDefines)
                    texts.emplace_back(text.c_str() ? text.c_str() : "");
            }
            // The same for every key: a switch FOG with value 1 gives "-DFOG=1".
            for (const Description::MaterialSwitch& materialSwitch : m_description.m_materialSwitches)
                texts.push_back("-D" + materialSwitch.m_name + "=" + materialSwitch.m_value);
            // Entry k belongs to key k; program() picks its arguments by that number.
            m_defines.push_back(std::move(texts));
        }
        return true;
    }

    // Definitions of one frequency laid out from `start`; the end offset out.
    bool layOut(uint32_t frequency, uint32_t start, PArray<PShaderParameterDefinition>& out, uint32_t& end,
                const PClassLayoutInterface& layout)
    {
        // Pointers into the description, in its order; that is also the order in which the
        // definitions are handed to the packer.
        std::vector<const Description::Parameter*> chosen;
        for (const Description::Parameter& parameter : m_description.m_parameters)
            if (getParameterFrequency(parameter.m_parameterType) == frequency)
                chosen.push_back(&parameter);
        if (out.resize(uint32_t(chosen.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < chosen.size(); ++i) {
            PShaderParameterDefinition& definition = out[i];
            if (definition.m_name.set(chosen[i]->m_name.c_str()) != PRESULT_OK)
                return fail(0, "out of memory");
            definition.m_parameterType = chosen[i]->m_parameterType;
            definition.m_dataType = chosen[i]->m_dataType;
            definition.m_arrayElementCount = chosen[i]->m_arrayElementCount;
            // Only slots 0 to 3 pass, in line with the limit of four lights that effect() sets.
            if (chosen[i]->m_lightSlot > 3)
                return fail(chosen[i]->m_line, "a light slot is 0 to 3");
            // The slot goes into the top three bits of the 16-bit size: slot 3 gives 24576, or
            // 0x6000. It is in place before packParameterLayout gets the definitions.
            definition.m_bufferLoc.m_size = uint16_t(chosen[i]->m_lightSlot << 13);
        }
        // Callers go on from end even when no parameter was chosen, so they count on it being set
        // for an empty list too. An overflow is reported at the first parameter of the group, as
        // no single one is to blame.
        if (packParameterLayout(start, out.data(), out.getCount(), &end, layout) != PRESULT_OK)
            return fail(chosen.empty() ? 0 : chosen[0]->m_line,
                        "the parameters of frequency " + std::to_string(frequency) + " do not fit a capture buffer");
        return true;
    }

    // Fills in the single variant: its material switches and the layouts of the material and
    // instance buffers. It has to run before any shader is made, since locate() looks offsets up
    // in these layouts.
    bool variant(const PClassLayoutInterface& layout)
    {
        m_variant = std::make_unique<PEffectVariant>();
        PEffectVariant& v = *m_variant;
        v.m_effect = m_effect.get();
        if (m_effect->m_effectVariants.resize(1) != PRESULT_OK)
            return fail(0, "out of memory");
        // Effect and variant point at each other. Both are held by unique_ptr, so their addresses
        // stay the same until the writer is done.
        m_effect->m_effectVariants[0] = &v;

        const auto& switches = m_description.m_materialSwitches;
        if (v.m_switches.resize(uint32_t(switches.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < switches.size(); ++i)
            if (v.m_switches[i].m_name.set(switches[i].m_name.c_str()) != PRESULT_OK ||
                v.m_switches[i].m_value.set(switches[i].m_value.c_str()) != PRESULT_OK)
                return fail(0, "out of memory");

        // Scene-wide values get no layout here; their places come from the engine's own table,
        // where they are matched by type and not by name. Checking all of them now also catches
        // one that no program mentions.
        for (const Description::Parameter& parameter : m_description.m_parameters)
            if (getParameterFrequency(parameter.m_parameterType) == kFrequencySceneWide &&
                !sceneWideDefinition(parameter.m_parameterType))
                return fail(parameter.m_line, "no scene-wide value has the type of '" + parameter.m_name + "'");

        uint32_t end = 0;
        if (!layOut(kFrequencyMaterial, PParameterBuffer::kHeaderSize, v.m_tweakableShaderParameterDefinitions, end,
                    layout))
            return false;
        // Without material parameters the size is 0, not that of a bare header. Otherwise the end
        // is rounded up to 4 bytes, so an end of 45 gives 48.
        v.m_tweakableParameterBufferSize =
            uint16_t(v.m_tweakableShaderParameterDefinitions.getCount() ? alignUp(end, 4) : 0);
        // Starts at byte 4 to leave room for the size word, as the light values do in shader().
        // There is no zero case here: the size is taken from end even without instance parameters.
        if (!layOut(kFrequencyInstance, 4, v.m_untweakableShaderParameterDefinitions, end, layout))
            return false;
        v.m_untweakableParameterBufferSize = uint16_t(alignUp(end, 4));
        return true;
    }

    const PShaderParameterDefinition* sceneWideDefinition(uint32_t parameterType) const
    {
        // The result points into the engine's table, so the caller must not free it; null means
        // that no value has this type. If several had it, the first would win.
        for (const PShaderParameterDefinition& definition : PSceneWideParameters::getInstance().getDefinitions())
            if (definition.m_parameterType == parameterType)
                return &definition;
        return nullptr;
    }

    bool renderPasses(const PClassLayoutInterface& layout)
    {
        // Pass types in order of first appearance, each with its passes.
        std::vector<PSceneRenderPassType*> types;
        // Runs parallel to types: entry i holds the passes of types[i]. Passes of types A, B, A
        // give the types A, B and the lists {first, third} and {second}.
        std::vector<std::vector<const Description::Pass*>> passesOfType;
        for (const Description::Pass& pass : m_description.m_passes) {
            PSceneRenderPassType* type = PSceneRenderPassType::findNoCase(pass.m_passType.c_str());
            if (!type)
                return fail(pass.m_line, "unknown scene render pass type '" + pass.m_passType + "'");
            // One empty text is fine, and the pass then has only the other stage.
            if (pass.m_vertexText.empty() && pass.m_fragmentText.empty())
                return fail(pass.m_line, "the pass has no program");
            const auto at = std::find(types.begin(), types.end(), type);
            if (at == types.end()) {
                types.push_back(type);
                passesOfType.push_back({&pass});
            } else {
                passesOfType[size_t(at - types.begin())].push_back(&pass);
            }
        }
        // Checked here once, because shader() stores the result of the same search without testing
        // it.
        for (const Description::Stream& stream : m_description.m_streams)
            if (!PNamedSemanticValues<PGeometry::PRenderDataType>::find(stream.m_renderDataType.c_str()))
                return fail(stream.m_line, "unknown render data type '" + stream.m_renderDataType + "'");

        PEffectVariant& v = *m_variant;
        if (v.m_sceneRenderPasses.resize(uint32_t(types.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t t = 0; t < types.size(); ++t) {
            PSceneRenderPass& renderPass = v.m_sceneRenderPasses[t];
            renderPass.m_passType = types[t];
            // One shader for each context key, in key order, so shader k belongs to key k of the
            // effect.
            if (renderPass.m_shaders.resize(uint32_t(m_keys.size())) != PRESULT_OK)
                return fail(0, "out of memory");
            // Keeps the maximum over all pass types: types with 2, 3 and 1 passes leave 3.
            v.m_largestShaderPassCount =
                std::max<uint16_t>(v.m_largestShaderPassCount, uint16_t(passesOfType[t].size()));
            for (uint32_t k = 0; k < m_keys.size(); ++k)
                if (!shader(renderPass.m_shaders[k], passesOfType[t], k, layout))
                    return false;
        }
        return true;
    }

    // Gives equal texts one shared string. Its address then identifies the text in shareProgram,
    // so the strings must neither move nor change once handed out.
    const PString& code(const std::string& text)
    {
        for (PString& existing : m_codes)
            if (text == existing.c_str())
                return existing;
        // Adding at the end of a deque leaves references to its earlier elements valid; a vector
        // here would break the pointers already held.
        m_codes.emplace_back();
        m_codes.back().set(text.c_str());
        return m_codes.back();
    }

    // Lays out the light buffer of one shader, with its light values first and its stream records
    // behind them, then makes the passes. The layout must come first because the passes copy
    // offsets from it.
    bool shader(PShader& shader, const std::vector<const Description::Pass*>& passes, uint32_t key,
                const PClassLayoutInterface& layout)
    {
        // Light values from after the size word, then the stream records.
        uint32_t end = 0;
        if (!layOut(kFrequencyLight, 4, shader.m_parameterDefinitionsForPasses, end, layout))
            return false;
        const auto& streams = m_description.m_streams;
        if (shader.m_streamDefinitionsForPasses.resize(uint32_t(streams.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < streams.size(); ++i) {
            PShaderStreamDefinition& definition = shader.m_streamDefinitionsForPasses[i];
            // Each record starts at its own type's alignment. If that were 8, light values ending
            // at 20 would put the first record at 24.
            end = alignUp(end, alignof(PShaderParameterCaptureBufferStream));
            if (definition.m_name.set(streams[i].m_name.c_str()) != PRESULT_OK)
                return fail(0, "out of memory");
            definition.m_renderType =
                PNamedSemanticValues<PGeometry::PRenderDataType>::find(streams[i].m_renderDataType.c_str());
            // The offset is cut to 16 bits here, before the range check. As end only grows, the
            // check after the loop still catches every offset that did not fit.
            definition.m_bufferLoc.m_offset = uint16_t(end);
            definition.m_bufferLoc.m_size = uint16_t(sizeof(PShaderParameterCaptureBufferStream));
            definition.m_nameHash = hashStreamName(streams[i].m_name.c_str());
            definition.m_dataType = streams[i].m_dataType;
            definition.m_index = streams[i].m_index;
            end += uint32_t(sizeof(PShaderParameterCaptureBufferStream));
        }
        if (end > 0xFFFF)
            return fail(0, "the streams do not fit a capture buffer");
        shader.m_parameterBufferSize = alignUp(end, 4);

        // Stream records lie in the light buffer, so a shader with streams needs that buffer even
        // without a light parameter. This is an assignment, so it must come before the passes,
        // whose programs add the bits of the frequencies they read.
        shader.m_parameterBufferFrequenciesRequired = streams.empty() ? 0 : 1u << kFrequencyLight;
        if (shader.m_passes.resize(uint32_t(passes.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t p = 0; p < passes.size(); ++p)
            if (!pass(shader, shader.m_passes[p], *passes[p], key))
                return false;
        return true;
    }

    // The value's place in the capture buffer of its frequency, and the type it is sent with.
    bool locate(const PShader& shader, const Description::Parameter& parameter,
                PShaderParameterCaptureBufferLocationType& location)
    {
        const PShaderParameterDefinition* definition = nullptr;
        // Compares by name. Null means that the layout has no such parameter, and locate() turns
        // that into an error.
        auto byName = [&](const PArray<PShaderParameterDefinition>& definitions) {
            for (const PShaderParameterDefinition& at : definitions)
                if (parameter.m_name == at.m_name.c_str())
                    return &at;
            return static_cast<const PShaderParameterDefinition*>(nullptr);
        };
        switch (getParameterFrequency(parameter.m_parameterType)) {
        // Looked up by type, because the scene-wide table has names of its own; the parameter's
        // name in the description plays no part.
        case kFrequencySceneWide: definition = sceneWideDefinition(parameter.m_parameterType); break;
        case kFrequencyMaterial: definition = byName(m_variant->m_tweakableShaderParameterDefinitions); break;
        case kFrequencyInstance: definition = byName(m_variant->m_untweakableShaderParameterDefinitions); break;
        default: definition = byName(shader.m_parameterDefinitionsForPasses); break;
        }
        if (!definition)
            return fail(parameter.m_line, "no capture buffer holds '" + parameter.m_name + "'");
        // Only the offset and data type are copied. The offset counts from the start of the buffer
        // of that frequency, so it means nothing without knowing which frequency it belongs to.
        location.m_offset = definition->m_bufferLoc.m_offset;
        location.m_type = definition->m_dataType;
        return true;
    }

    // One program's parameters (those its text names, frequency by frequency), its binding entries and the
    // pass's two location tables for it.
    template <typename Program>
    bool program(PShader& shader, Program& program, const std::string& text, uint32_t key,
                 PShaderPassParameterLocationTypes& values, PShaderPassParameterLocationTypes& textures,
                 bool vertex)
    {
        // Fills the program itself, then the two location tables of the pass, and adds to the
        // shader's required frequencies. Calling it again for the same text and key declares the
        // same things, which shareProgram relies on.
        PShaderSource& source = program.m_source;
        if (source.m_entry.set("main") != PRESULT_OK)
            return fail(0, "out of memory");
        source.m_profile = PShaderSource::kUnknownProfile;
        const std::vector<std::string>& keyDefines = m_defines[key];
        // The arguments belong to the context key, so one text under two keys needs two programs.
        if (source.m_compileOptions.allocateElements(uint32_t(keyDefines.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < keyDefines.size(); ++i)
            if (source.m_compileOptions[i].set(keyDefines[i].c_str()) != PRESULT_OK)
                return fail(0, "out of memory");

        // Collected in description order. The stable sort below keeps that order within a
        // frequency, so the result is the same from run to run.
        std::vector<const Description::Parameter*> used;
        for (const Description::Parameter& parameter : m_description.m_parameters)
            if (mentions(text, parameter.m_name))
                used.push_back(&parameter);
        // Each frequency's parameters make one run of the binding's entries of their kind.
        std::stable_sort(used.begin(), used.end(), [](const auto* a, const auto* b) {
            return getParameterFrequency(a->m_parameterType) < getParameterFrequency(b->m_parameterType);
        });
        // Stays empty for a fragment program, whose binding then holds parameters only.
        std::vector<const Description::Stream*> streams;
        if (vertex)
            for (const Description::Stream& stream : m_description.m_streams)
                if (mentions(text, stream.m_name))
                    streams.push_back(&stream);

        PShaderProgramParamsAndStreamsGL& declared = program.m_paramsAndStreams;
        if (declared.m_parameterDefinitions.resize(uint32_t(used.size())) != PRESULT_OK ||
            declared.m_streamDefinitions.allocateElements(uint32_t(streams.size())) != PRESULT_OK ||
            program.m_binding.m_streamsAndParameters.resize(uint32_t(streams.size() + used.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        for (uint32_t i = 0; i < streams.size(); ++i) {
            if (declared.m_streamDefinitions[i].set(streams[i]->m_name.c_str()) != PRESULT_OK)
                return fail(0, "out of memory");
            // Streams take the first entries of the binding and carry the unknown type, as they
            // are not parameters.
            program.m_binding.m_streamsAndParameters[i].m_shaderParameterType = toCode(PShaderParameterType::unknown);
        }

        // Indexed by whether the parameter is a texture, false for 0 and true for 1. Both arrays
        // grow together, so entry i of each describes the same parameter.
        std::vector<PShaderParameterCaptureBufferLocationType> locations[2]; // values, textures
        std::vector<uint32_t> frequencies[2];
        for (uint32_t i = 0; i < used.size(); ++i) {
            PShaderParameterDefinitionGL& definition = declared.m_parameterDefinitions[i];
            if (definition.m_name.set(used[i]->m_name.c_str()) != PRESULT_OK)
                return fail(0, "out of memory");
            definition.m_parameterType = used[i]->m_parameterType;
            definition.m_arrayElementCount = used[i]->m_arrayElementCount;
            const bool texture = isTextureParameterType(used[i]->m_parameterType);
            PShaderParameterCaptureBufferLocationType location;
            if (!locate(shader, *used[i], location))
                return false;
            locations[texture].push_back(location);
            frequencies[texture].push_back(getParameterFrequency(used[i]->m_parameterType));
            // One bit for each frequency, gathered over all programs of the shader: reading
            // frequency 2 adds 4.
            shader.m_parameterBufferFrequenciesRequired |= 1u << frequencies[texture].back();
        }
        // The binding's order: non-texture parameters, then texture ones.
        uint32_t entry = uint32_t(streams.size());
        // Two rounds over the same sorted list, so each kind stays in the order of its location
        // table. With 2 streams and the parameters value, texture, value, the values take entries
        // 2 and 3 and the texture takes 4.
        for (int kind = 0; kind < 2; ++kind)
            for (uint32_t i = 0; i < used.size(); ++i)
                if (isTextureParameterType(used[i]->m_parameterType) == bool(kind))
                    program.m_binding.m_streamsAndParameters[entry++].m_shaderParameterType = used[i]->m_parameterType;

        PShaderPassParameterLocationTypes* tables[2] = {&values, &textures};
        for (int kind = 0; kind < 2; ++kind) {
            PShaderPassParameterLocationTypes& table = *tables[kind];
            const uint32_t count = uint32_t(locations[kind].size());
            if (table.m_parameterLocations.resize(count) != PRESULT_OK)
                return fail(0, "out of memory");
            for (uint32_t i = 0; i < count; ++i)
                table.m_parameterLocations[i] = locations[kind][i];
            // Turns the sorted frequencies into a start and a count for each. For {0, 0, 2},
            // frequency 0 gets start 0 and count 2, and frequency 2 gets start 2 and count 1.
            // Frequency 1 is absent, so it gets start 3, the end of the list, and count 0. This
            // works only because the list is sorted, so that each frequency is one unbroken run.
            for (uint32_t f = 0; f < kFrequencyCount; ++f) {
                const auto first = std::find(frequencies[kind].begin(), frequencies[kind].end(), f);
                table.m_parameterStart[f] = uint16_t(first - frequencies[kind].begin());
                table.m_parameterCount[f] = uint16_t(std::count(frequencies[kind].begin(), frequencies[kind].end(), f));
            }
        }
        // A fragment program must leave the streams of the vertex program in place, since pass()
        // reads them after both stages.
        if (!vertex)
            return true;
        m_vertexStreams = streams;
        return true;
    }

    // The program of that stage for the text and key, made once: passes that draw the same text under one key
    // share it. The pass's location tables are filled either way (from a scratch program when shared).
    template <typename Program>
    bool shareProgram(PShader& shader, const std::string& text, uint32_t key, std::deque<Program>& programs,
                      std::map<std::pair<const PString*, uint32_t>, Program*>& made, Program*& target,
                      PShaderPassParameterLocationTypes& values, PShaderPassParameterLocationTypes& textures,
                      bool vertex)
    {
        // Equal texts share one string, so its address together with the key number is enough to
        // find a program already made.
        const PString& source = code(text);
        const auto found = made.find({&source, key});
        if (found != made.end()) {
            // The tables can't be copied from the earlier pass, as that pass may belong to another
            // shader. Running program() on a throwaway object fills this pass's tables, adds the
            // frequency bits to this shader and sets the vertex streams again.
            Program scratch(source);
            target = found->second;
            return program(shader, scratch, text, key, values, textures, vertex);
        }
        Program& created = programs.emplace_back(source);
        // Entered before the program is filled. That does no harm, since a failure ends the whole
        // build and nothing looks it up again.
        made[{&source, key}] = &created;
        target = &created;
        return program(shader, created, text, key, values, textures, vertex);
    }

    bool pass(PShader& shader, PShaderPass& pass, const Description::Pass& description, uint32_t key)
    {
        // Without this, a pass that has no vertex text would take over the streams of the pass
        // before it.
        m_vertexStreams.clear();
        // An empty text skips the stage. The vertex stage goes first, but the streams it leaves
        // behind are read only after the fragment stage.
        if (!description.m_vertexText.empty() &&
            !shareProgram(shader, description.m_vertexText, key, m_vertexPrograms, m_madeVertex, pass.m_vertexProgram,
                          pass.m_vertexParameterLocation, pass.m_vertexTexParameterLocation, true))
            return false;
        if (!description.m_fragmentText.empty() &&
            !shareProgram(shader, description.m_fragmentText, key, m_fragmentPrograms, m_madeFragment,
                          pass.m_fragmentProgram, pass.m_fragmentParameterLocation,
                          pass.m_fragmentTexParameterLocation, false))
            return false;
        // Each vertex input's stream record, in the vertex program's stream order.
        if (pass.m_streamLocations.resize(uint32_t(m_vertexStreams.size())) != PRESULT_OK)
            return fail(0, "out of memory");
        // The names match because both lists come from the description's streams. The offset is
        // that of the record in this shader's light buffer.
        for (uint32_t i = 0; i < m_vertexStreams.size(); ++i)
            for (const PShaderStreamDefinition& definition : shader.m_streamDefinitionsForPasses)
                if (m_vertexStreams[i]->m_name == definition.m_name.c_str())
                    pass.m_streamLocations[i].m_offset = definition.m_bufferLoc.m_offset;

        using State = PShaderPassStateGL;
        State& state = pass.m_state;
        // Keeps "not stated" apart from "turned off". A state the pass doesn't set changes
        // nothing; one set to off adds its group bit and clears its flag; one set to on adds both.
        auto set = [&state](bool sets, bool on, uint32_t group, uint32_t flag) {
            if (!sets)
                return;
            state.m_importantState |= group;
            state.m_flags = on ? state.m_flags | flag : state.m_flags & ~flag;
        };
        set(description.m_setsBlend, description.m_blend, State::kStateBlend, State::kBlend);
        // Copied even when the pass doesn't set blending, with no state bit of their own. Colour
        // and alpha get the same factors.
        state.m_blendSourceColor = state.m_blendSourceAlpha = description.m_blendSource;
        state.m_blendDestinationColor = state.m_blendDestinationAlpha = description.m_blendDestination;
        // The equation has its own group bit, so a pass can set it without stating whether
        // blending is on.
        if (description.m_setsBlendEquation) {
            state.m_importantState |= State::kStateBlendEquation;
            state.m_blendEquationColor = state.m_blendEquationAlpha = description.m_blendEquation;
        }
        set(description.m_setsDepthTest, description.m_depthTest, State::kStateDepthTest, State::kDepthTest);
        set(description.m_setsDepthWrite, description.m_depthWrite, State::kStateDepthWrite, State::kDepthWrite);
        set(description.m_setsCull, description.m_cull, State::kStateCullFace, State::kCullFace);
        // Copied without a condition, like the blend factors; only m_setsCull decides whether the
        // cull bit is added.
        state.m_cullFaceMode = description.m_cullFaceMode;
        return true;
    }

    const Description& m_description;
    std::string& m_error;
    std::unique_ptr<PEffect> m_effect;
    // Declared before m_materials, so that on destruction the material made from this variant goes
    // first.
    std::unique_ptr<PEffectVariant> m_variant;
    // Holds the material and its parameter buffer while the writer reads them.
    PCluster m_materials;
    // The position of a key here is the key number used everywhere else: in the effect's variant
    // switches, in m_defines and in the shaders of each render pass.
    std::vector<std::vector<uint32_t>> m_keys;
    std::vector<std::vector<std::string>> m_defines;
    // Deques: the writer and the passes point at these, so they never move.
    std::deque<PString> m_codes;
    std::deque<PShaderVertexProgram> m_vertexPrograms;
    std::deque<PShaderFragmentProgram> m_fragmentPrograms;
    // Programs already made, by the address of their shared text and the key number. The pointers
    // lead into the deques above, so those must only ever grow at the end.
    std::map<std::pair<const PString*, uint32_t>, PShaderVertexProgram*> m_madeVertex;
    std::map<std::pair<const PString*, uint32_t>, PShaderFragmentProgram*> m_madeFragment;
    // Carries the streams of the current vertex program from program() to pass(); it holds for one
    // pass only.
    std::vector<const Description::Stream*> m_vertexStreams;
};

} // namespace

// Lists every combination of the switches' values. Each switch replaces every key so far with one
// copy for each of its values, with the words of that value appended, so switches with 2 and 3
// values give 6 keys. On failure keys holds an unfinished list and must not be used.
bool ShaderClusterBuilder::listContextKeys(const PEffect& effect, std::vector<std::vector<uint32_t>>& keys,
                                           std::string& error)
{
    // Starts from one key without words, so an effect without switches still gets one key and with
    // it one shader for each pass type.
    keys.assign(1, {});
    for (PContextSwitch* contextSwitch : effect.m_contextSwitches) {
        if (!contextSwitch)
            continue;
        PArray<PArray<uint32_t>> values;
        if (contextSwitch->getPossibleValues(&effect, values) != PRESULT_OK) {
            error = std::string("the switch ") + contextSwitch->m_name + " cannot list its values";
            return false;
        }
        // Tested before the keys are multiplied out, so a large effect fails without using the
        // memory. The product is taken in 64 bits so that it can't wrap, and it counts duplicates
        // that would be dropped later.
        if (uint64_t(keys.size()) * values.getCount() > kMaxVariants) {
            error = "the effect would have more than " + std::to_string(kMaxVariants) + " context variants";
            return false;
        }
        // Built aside because the loop still reads keys. A switch that lists no values leaves no
        // key at all.
        std::vector<std::vector<uint32_t>> longer;
        for (const std::vector<uint32_t>& key : keys)
            for (const PArray<uint32_t>& value : values) {
                longer.push_back(key);
                longer.back().insert(longer.back().end(), value.begin(), value.end());
            }
        keys = std::move(longer);
    }
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        // Shorter keys come first, and equal lengths are compared word by word: {5}, then {0, 1},
        // then {0, 2}. This gives a fixed order and brings equal keys together, which std::unique
        // needs.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // Different choices can append up to the same words; such a key is kept once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return true;
}

bool ShaderClusterBuilder::build(const ShaderDescription& description, std::vector<uint8_t>& file, std::string& error)
{
    // Cleared first, so that after a failure the caller finds an empty file and not the bytes of
    // an earlier build.
    file.clear();
    std::vector<uint8_t> built;
    // The Build is a temporary, and every object it made is gone after this line; only the
    // finished bytes remain.
    if (!Build(description, error).run(built))
        return false;
    file = std::move(built);
    return true;
}

bool ShaderClusterBuilder::write(const ShaderDescription& description, const std::string& path, std::string& error)
{
    std::vector<uint8_t> file;
    // The cluster is complete in memory before the path is touched, so a bad description leaves a
    // file already there as it was.
    if (!build(description, file, error))
        return false;
    if (PSerialization::PStreamWriterFileAtomic::writeWhole(path.c_str(), file.data(), file.size()) != PRESULT_OK) {
        // Starts with the output path, while errors from the build start with the source name of
        // the description.
        error = path + ": cannot write the cluster";
        return false;
    }
    return true;
}

} // namespace ShaderTool
