/*
 * Describes sampler settings to the reflection system and guards every change made through the
 * setters. Each setter ends in one of two helpers, which first look at the kSamplerCreated bit of
 * m_flags and refuse once it is set. Filter and wrap values are also checked against the last
 * entry of their table, while the other settings are stored as given.
 */
#include "engine/rendering/PSamplerStateBase.h"

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PCallerTemplates.h"

namespace Quelm {

PType* PTypeDescriptorOf<PRendering::PSamplerStateBase::PSamplerStateFilterFormatType>::get()
{
    // Built on the first call and kept for the whole run, so every caller gets the same address
    // for this type.
    static PTypeDefault<uint32_t> type("Quelm::PRendering::PSamplerStateBase::PSamplerStateFilterFormatType");
    return &type;
}

PType* PTypeDescriptorOf<PRendering::PSamplerStateBase::PSamplerStateWrapFormatType>::get()
{
    static PTypeDefault<uint32_t> type("Quelm::PRendering::PSamplerStateBase::PSamplerStateWrapFormatType");
    return &type;
}

} // namespace Quelm

namespace Quelm::PRendering {

void PSamplerStateBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PSamplerStateBase::m_minFilter>(d, "m_minFilter");
    addMember<&PSamplerStateBase::m_magFilter>(d, "m_magFilter");
    addMember<&PSamplerStateBase::m_wrapS>(d, "m_wrapS");
    addMember<&PSamplerStateBase::m_wrapT>(d, "m_wrapT");
    addMember<&PSamplerStateBase::m_wrapR>(d, "m_wrapR");
    addMember<&PSamplerStateBase::m_lodBias>(d, "m_lodBias");
    addMember<&PSamplerStateBase::m_maxAnisotropy>(d, "m_maxAnisotropy");
    addMember<&PSamplerStateBase::m_borderColor>(d, "m_borderColor");
    addMember<&PSamplerStateBase::m_baseLevel>(d, "m_baseLevel");
    addMember<&PSamplerStateBase::m_maxLevel>(d, "m_maxLevel");
    addMember<&PSamplerStateBase::m_flags>(d, "m_flags");
    // The filter and wrap setters take the two enum types described above, so their arguments
    // appear under those names.
    addMethod<&PSamplerStateBase::setMinFilter>(d, "setMinFilter");
    addMethod<&PSamplerStateBase::setMagFilter>(d, "setMagFilter");
    addMethod<&PSamplerStateBase::setWrapS>(d, "setWrapS");
    addMethod<&PSamplerStateBase::setWrapT>(d, "setWrapT");
    addMethod<&PSamplerStateBase::setWrapR>(d, "setWrapR");
    addMethod<&PSamplerStateBase::setLodBias>(d, "setLodBias");
    addMethod<&PSamplerStateBase::setMaxAnisotropy>(d, "setMaxAnisotropy");
    addMethod<&PSamplerStateBase::setBorderColor>(d, "setBorderColor");
    addMethod<&PSamplerStateBase::setBaseLevel>(d, "setBaseLevel");
    addMethod<&PSamplerStateBase::setMaxLevel>(d, "setMaxLevel");
    addMethod<&PSamplerStateBase::setEnableCompare>(d, "setEnableCompare");
}

template <typename V>
PResult PSamplerStateBase::setByte(uint8_t& field, V value, uint32_t limit)
{
    // Tested before the range, so a frozen sampler gives 22 even when the value is also invalid.
    if (isFrozen())
        return PRESULT_ALREADY_SET;
    // The comparison uses the full 32 bits, before the value is narrowed. Otherwise 256 would be
    // cut to 0 and stored as a valid entry. The limit itself is allowed.
    if (uint32_t(value) > limit)
        return PRESULT_INVALID_ARGUMENT;
    field = uint8_t(value);
    return PRESULT_OK;
}

PResult PSamplerStateBase::setMinFilter(PSamplerStateFilterFormatType value)
{
    return setByte(m_minFilter, value, PSAMPLERSTATE_FILTER_LINEAR_MIPMAP_LINEAR);
}

PResult PSamplerStateBase::setMagFilter(PSamplerStateFilterFormatType value)
{
    // The limit is 1 here, so the mipmap filters are refused: 5 is accepted by setMinFilter, but 5
    // > 1 gives PRESULT_INVALID_ARGUMENT.
    return setByte(m_magFilter, value, PSAMPLERSTATE_FILTER_LINEAR);
}

PResult PSamplerStateBase::setWrapS(PSamplerStateWrapFormatType value)
{
    return setByte(m_wrapS, value, PSAMPLERSTATE_WRAP_MIRRORED_REPEAT);
}

PResult PSamplerStateBase::setWrapT(PSamplerStateWrapFormatType value)
{
    return setByte(m_wrapT, value, PSAMPLERSTATE_WRAP_MIRRORED_REPEAT);
}

PResult PSamplerStateBase::setWrapR(PSamplerStateWrapFormatType value)
{
    return setByte(m_wrapR, value, PSAMPLERSTATE_WRAP_MIRRORED_REPEAT);
}

namespace {

// A free function cannot call the private isFrozen, so the caller passes the answer in.
template <typename T>
PResult setUnlessFrozen(bool frozen, T& field, T value)
{
    if (frozen)
        return PRESULT_ALREADY_SET;
    field = value;
    return PRESULT_OK;
}

} // namespace

PResult PSamplerStateBase::setLodBias(float value) { return setUnlessFrozen(isFrozen(), m_lodBias, value); }
PResult PSamplerStateBase::setMaxAnisotropy(float value) { return setUnlessFrozen(isFrozen(), m_maxAnisotropy, value); }
PResult PSamplerStateBase::setBorderColor(uint32_t value) { return setUnlessFrozen(isFrozen(), m_borderColor, value); }
PResult PSamplerStateBase::setBaseLevel(uint32_t value) { return setUnlessFrozen(isFrozen(), m_baseLevel, value); }
PResult PSamplerStateBase::setMaxLevel(uint32_t value) { return setUnlessFrozen(isFrozen(), m_maxLevel, value); }

PResult PSamplerStateBase::setEnableCompare(bool enable)
{
    // Only the compare bit changes: 0x40 becomes 0 when disabling, and 0 becomes 0x40 when
    // enabling. The new word is worked out first but stored only if the sampler is not frozen.
    const uint32_t flags = enable ? (m_flags | kCompareEnabled) : (m_flags & ~kCompareEnabled);
    return setUnlessFrozen(isFrozen(), m_flags, flags);
}

} // namespace Quelm::PRendering
