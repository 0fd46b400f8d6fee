/*
 * Generates sixteen source kinds from one template, told apart by the character array given as its
 * argument. The array makes each instantiation a distinct type, and its text selects the type
 * semantic when an object is constructed. The kinds add no fields, so their state is entirely that
 * of the base class.
 */
#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// The touch and motion kinds, named like their type semantic ("TouchRotate" is PInputSourceTouchRotate). They
// read the m_id-th touch or motion device; this platform has none, so they always read 0.
template <const char* TypeName>
class PInputSourceDeviceless : public PInputSource {
public:
    using PDescriptor = PClassDescriptorConcrete<PInputSourceDeviceless>;
    using PReflectedParent = PInputSource;
    // Empty because there are no fields beyond the base's. Without this declaration the name would
    // resolve to PInputSource::registerMembers, which lists the base's own members.
    static void registerMembers(PClassDescriptor&) {}

    // Each instantiation passes its own descriptor address, so the kinds differ in m_class as well
    // as in type semantic. With kTouchPinch the base looks up "TouchPinch" and stores the value
    // found, or null before registration.
    PInputSourceDeviceless() : PInputSource(inputSourceClass<PInputSourceDeviceless>(), TypeName) {}
    // Copies the type semantic pointer and does not repeat the lookup, so the clone of a source
    // built before registration has a null one too.
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }
};

namespace PInputSourceNames {
// Named arrays are needed because a string literal cannot be a template argument. Being inline,
// each has one address in the whole program, so an alias means the same type in every translation
// unit. The text must match a registered type name.
inline constexpr char kTouchRotate[] = "TouchRotate";
inline constexpr char kTouchPinch[] = "TouchPinch";
inline constexpr char kTouchDragX[] = "TouchDragX";
inline constexpr char kTouchDragY[] = "TouchDragY";
inline constexpr char kTouchTwoFingerDragX[] = "TouchTwoFingerDragX";
inline constexpr char kTouchTwoFingerDragY[] = "TouchTwoFingerDragY";
inline constexpr char kMotionQuatX[] = "MotionQuatX";
inline constexpr char kMotionQuatY[] = "MotionQuatY";
inline constexpr char kMotionQuatZ[] = "MotionQuatZ";
inline constexpr char kMotionQuatW[] = "MotionQuatW";
inline constexpr char kMotionAngularVelocityX[] = "MotionAngularVelocityX";
inline constexpr char kMotionAngularVelocityY[] = "MotionAngularVelocityY";
inline constexpr char kMotionAngularVelocityZ[] = "MotionAngularVelocityZ";
inline constexpr char kMotionLinearAccelerationX[] = "MotionLinearAccelerationX";
inline constexpr char kMotionLinearAccelerationY[] = "MotionLinearAccelerationY";
inline constexpr char kMotionLinearAccelerationZ[] = "MotionLinearAccelerationZ";
} // namespace PInputSourceNames

using PInputSourceTouchRotate = PInputSourceDeviceless<PInputSourceNames::kTouchRotate>;
using PInputSourceTouchPinch = PInputSourceDeviceless<PInputSourceNames::kTouchPinch>;
using PInputSourceTouchDragX = PInputSourceDeviceless<PInputSourceNames::kTouchDragX>;
using PInputSourceTouchDragY = PInputSourceDeviceless<PInputSourceNames::kTouchDragY>;
using PInputSourceTouchTwoFingerDragX = PInputSourceDeviceless<PInputSourceNames::kTouchTwoFingerDragX>;
using PInputSourceTouchTwoFingerDragY = PInputSourceDeviceless<PInputSourceNames::kTouchTwoFingerDragY>;
using PInputSourceMotionQuatX = PInputSourceDeviceless<PInputSourceNames::kMotionQuatX>;
using PInputSourceMotionQuatY = PInputSourceDeviceless<PInputSourceNames::kMotionQuatY>;
using PInputSourceMotionQuatZ = PInputSourceDeviceless<PInputSourceNames::kMotionQuatZ>;
using PInputSourceMotionQuatW = PInputSourceDeviceless<PInputSourceNames::kMotionQuatW>;
using PInputSourceMotionAngularVelocityX = PInputSourceDeviceless<PInputSourceNames::kMotionAngularVelocityX>;
using PInputSourceMotionAngularVelocityY = PInputSourceDeviceless<PInputSourceNames::kMotionAngularVelocityY>;
using PInputSourceMotionAngularVelocityZ = PInputSourceDeviceless<PInputSourceNames::kMotionAngularVelocityZ>;
using PInputSourceMotionLinearAccelerationX = PInputSourceDeviceless<PInputSourceNames::kMotionLinearAccelerationX>;
using PInputSourceMotionLinearAccelerationY = PInputSourceDeviceless<PInputSourceNames::kMotionLinearAccelerationY>;
using PInputSourceMotionLinearAccelerationZ = PInputSourceDeviceless<PInputSourceNames::kMotionLinearAccelerationZ>;

} // namespace Quelm::PFramework
