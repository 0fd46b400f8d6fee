#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// How a shader samples a texture: filters, wrap modes, level range, anisotropy and depth comparison. The GL
// sampler object made from these values freezes them.
class PSamplerStateBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSamplerStateBase>;
    static void registerMembers(PClassDescriptor& d);

    enum PSamplerStateFilterFormatType : uint32_t {
        PSAMPLERSTATE_FILTER_NEAREST = 0,
        PSAMPLERSTATE_FILTER_LINEAR = 1,
        PSAMPLERSTATE_FILTER_NEAREST_MIPMAP_NEAREST = 2,
        PSAMPLERSTATE_FILTER_LINEAR_MIPMAP_NEAREST = 3,
        PSAMPLERSTATE_FILTER_NEAREST_MIPMAP_LINEAR = 4,
        PSAMPLERSTATE_FILTER_LINEAR_MIPMAP_LINEAR = 5,
    };
    enum PSamplerStateWrapFormatType : uint32_t {
        PSAMPLERSTATE_WRAP_CLAMP = 0,
        PSAMPLERSTATE_WRAP_REPEAT = 1,
        PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE = 2,
        PSAMPLERSTATE_WRAP_CLAMP_TO_BORDER = 3,
        PSAMPLERSTATE_WRAP_MIRRORED_REPEAT = 4,
    };

    // m_flags bits.
    static constexpr uint32_t kCompareEnabled = 0x40;
    static constexpr uint32_t kSamplerCreated = 0x80;

    // Defaults, also what a stored value outside its table is applied as.
    static constexpr uint8_t kDefaultMinFilter = PSAMPLERSTATE_FILTER_LINEAR_MIPMAP_LINEAR;
    static constexpr uint8_t kDefaultMagFilter = PSAMPLERSTATE_FILTER_LINEAR;
    static constexpr uint8_t kDefaultWrap = PSAMPLERSTATE_WRAP_REPEAT;

    // Every setter gives 22 and changes nothing once the GL sampler exists. A filter or wrap value outside its
    // table gives 5 (the magnification filter takes 0 and 1 only).
    PResult setMinFilter(PSamplerStateFilterFormatType value);
    PResult setMagFilter(PSamplerStateFilterFormatType value);
    PResult setWrapS(PSamplerStateWrapFormatType value);
    PResult setWrapT(PSamplerStateWrapFormatType value);
    PResult setWrapR(PSamplerStateWrapFormatType value);
    PResult setLodBias(float value);
    PResult setMaxAnisotropy(float value);
    PResult setBorderColor(uint32_t value);
    PResult setBaseLevel(uint32_t value);
    PResult setMaxLevel(uint32_t value);
    PResult setEnableCompare(bool enable);

    uint8_t m_minFilter = kDefaultMinFilter;
    uint8_t m_magFilter = kDefaultMagFilter;
    uint8_t m_wrapS = kDefaultWrap;
    uint8_t m_wrapT = kDefaultWrap;
    uint8_t m_wrapR = kDefaultWrap;
    float m_lodBias = 0.0f; // carried, never sent to GL
    float m_maxAnisotropy = 1.0f;
    uint32_t m_borderColor = 0; // carried, never sent to GL
    uint32_t m_baseLevel = 0;
    uint32_t m_maxLevel = 1024;
    uint32_t m_flags = 0;

private:
    bool isFrozen() const { return (m_flags & kSamplerCreated) != 0; }
    template <typename V>
    PResult setByte(uint8_t& field, V value, uint32_t limit);
};

} // namespace Quelm::PRendering

namespace Quelm {

// The two argument types of the setters: 4-byte unsigned words by their own names, for scripts.
template <>
struct PTypeDescriptorOf<PRendering::PSamplerStateBase::PSamplerStateFilterFormatType> {
    static PType* get();
};
template <>
struct PTypeDescriptorOf<PRendering::PSamplerStateBase::PSamplerStateWrapFormatType> {
    static PType* get();
};

} // namespace Quelm
