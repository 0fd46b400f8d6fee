/*
 * Blends two to four float streams by weight for the morph modifiers. The state function writes
 * one float per modifier input into a parameter block, and the code function later reads that
 * block as its parameters, so both must agree on the number of inputs. Weights come from the
 * instance's user data where it exists. The blend then drops inputs of weight zero and chooses a
 * loop by how many remain.
 */
#include "engine/geometry/PMorphModifiers.h"

#include <cstring>

#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"

namespace Quelm::PDynamicGeometry {

namespace {

// The network whose modifiers are being laid out: the instance's, else (no instance, or one without a network)
// the one the dynamic mesh gives the segment.
const PModifierNetwork* networkOf(const PModifierNetworkContext* context, bool& fromInstance)
{
    // The flag tells the caller whether the instance may be asked for user data, which it is only
    // when its own network is the one in use.
    fromInstance = context->m_networkInstance && context->m_networkInstance->m_modifierNetwork;
    if (fromInstance)
        return context->m_networkInstance->m_modifierNetwork;
    return context->m_dynamicMeshInstance ? context->m_dynamicMeshInstance->getSegmentNetwork(context->m_renderContext)
                                           : nullptr;
}

// Products of floats are exact in double: the sum is rounded to float once. M fixed, so the loop unrolls.
template <uint32_t M>
void blend(const float* weights, const float* const* streams, float* out, size_t floats)
{
    // The tests on M keep the reads inside the kept entries: with M = 2, weights[2] and streams[2]
    // are not touched, and the null s2 and s3 are never dereferenced.
    const double w0 = weights[0], w1 = weights[1], w2 = M > 2 ? weights[2] : 0.0, w3 = M > 3 ? weights[3] : 0.0;
    const float* s0 = streams[0];
    const float* s1 = streams[1];
    const float* s2 = M > 2 ? streams[2] : nullptr;
    const float* s3 = M > 3 ? streams[3] : nullptr;
    for (size_t j = 0; j < floats; ++j) {
        double sum = w0 * s0[j] + w1 * s1[j];
        if constexpr (M > 2)
            sum += w2 * s2[j];
        if constexpr (M > 3)
            sum += w3 * s3[j];
        out[j] = float(sum);
    }
}

// Packs the inputs with nonzero weight to the front, then dispatches on their number. With four
// inputs and weights {0, 0.5, 0, 0.25}, kept becomes {0.5, 0.25}, streams holds inputs 1 and 3,
// and blend<2> runs.
template <uint32_t Inputs, uint32_t Floats>
void morph(const void* parameters, uint32_t count, void* const* inputs, void* const* outputs, void**)
{
    if (count == 0)
        return;
    const auto* weights = static_cast<const float*>(parameters);
    const size_t floats = size_t(count) * Floats;
    float kept[Inputs];
    const float* streams[Inputs];
    uint32_t m = 0;
    for (uint32_t k = 0; k < Inputs; ++k)
        if (weights[k] != 0.0f) { // -0.0 is dropped, NaN kept
            kept[m] = weights[k];
            streams[m++] = static_cast<const float*>(inputs[k]);
        }
    auto* out = static_cast<float*>(outputs[0]);
    // With nothing to add up the output must still be written, or it would keep its former
    // contents.
    if (m == 0) {
        std::memset(out, 0, floats * sizeof(float));
    } else if (m == 1 && kept[0] == 1.0f) {
        // A lone weight of 1.0 passes the floats through bit for bit; memcpy requires that the
        // output does not overlap the input.
        std::memcpy(out, streams[0], floats * sizeof(float));
    } else if (m == 1) {
        const float w = kept[0];
        const float* in = streams[0];
        for (size_t j = 0; j < floats; ++j)
            out[j] = w * in[j];
    } else if (m == 2) {
        blend<2>(kept, streams, out, floats);
    } else if (m == 3) {
        blend<3>(kept, streams, out, floats);
    } else {
        // Only four inputs can bring m to 4, as m never exceeds Inputs; the smaller instantiations
        // compile this branch without reaching it.
        blend<4>(kept, streams, out, floats);
    }
}

} // namespace

uint32_t computeMorphWeights(void* destination, PModifierNetworkContext* context)
{
    bool fromInstance = false;
    const PModifierNetwork* network = networkOf(context, fromInstance);
    if (!network)
        return 0;
    const uint32_t a = context->m_modifierIndex;
    if (a >= network->m_modifiers.getCount())
        return 0;
    const PModifierAndInputs& entry = network->m_modifiers[a];
    if (!entry.m_modifier)
        return 0;
    const uint32_t n = entry.m_modifier->m_inputDescs.getCount();
    // A null destination asks for the size only: three inputs give 12 bytes. The checks above
    // answer 0 in both modes, so the size asked for and the size written agree.
    if (!destination)
        return 4 * n;
    auto* weights = static_cast<float*>(destination);
    PBase* userData = fromInstance ? context->m_networkInstance->getUserData(a) : nullptr;
    const auto* object = userData ? objectFromReflected<PMorphModifierWeightsUserDataObject>(userData) : nullptr;
    for (uint32_t i = 0; i < n; ++i) {
        if (!object) {
            weights[i] = 1.0f;
            continue;
        }
        if (i >= entry.m_inputs.getCount()) {
            weights[i] = 0.0f;
            continue;
        }
        const PRenderStreamInput& source = entry.m_inputs[i];
        if (source.m_source >= 0) {
            weights[i] = 1.0f;
        } else {
            // The cast turns a negative stream such as the default -1 into a huge index, so the
            // one comparison rejects it and the weight becomes 0.0.
            const uint32_t stream = uint32_t(source.m_stream);
            weights[i] = stream < network->m_inputs.getCount() ? object->getWeight(network->m_inputs[stream].m_info)
                                                                : 0.0f;
        }
    }
    return 4 * n;
}

PModifier::CodeFunction getMorphCodeFunction(uint32_t inputs, uint32_t floats)
{
    static constexpr PModifier::CodeFunction kTable[3][3] = {
        {&morph<2, 2>, &morph<2, 3>, &morph<2, 4>},
        {&morph<3, 2>, &morph<3, 3>, &morph<3, 4>},
        {&morph<4, 2>, &morph<4, 3>, &morph<4, 4>},
    };
    // The range test must precede the lookup, because the table starts at 2: three inputs of four
    // floats select kTable[1][2], which is morph<3, 4>.
    if (inputs < 2 || inputs > 4 || floats < 2 || floats > 4)
        return nullptr;
    return kTable[inputs - 2][floats - 2];
}

} // namespace Quelm::PDynamicGeometry
