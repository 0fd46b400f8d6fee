#include "engine/framework/PFrameworkClasses.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/PStaticRegistrations.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PApplicationViewport.h"
#include "engine/framework/PInputAction.h"
#include "engine/framework/PInputMapper.h"
#include "engine/framework/PInputSource.h"
#include "engine/framework/PInputSourceDeviceless.h"
#include "engine/framework/PInputSourceJoypadAxis.h"
#include "engine/framework/PInputSourceJoypadButton.h"
#include "engine/framework/PInputSourceKey.h"
#include "engine/framework/PInputSourceMouseButton.h"
#include "engine/framework/PInputSourceMouseDelta.h"

namespace Quelm::PFramework {

namespace {

// A class name usable as a template argument, so that each class gets plain step functions.
template <size_t N>
struct ClassName {
    constexpr ClassName(const char (&text)[N]) { std::copy_n(text, N, m_text); }
    char m_text[N];
};

template <typename T, ClassName Name>
void install()
{
    installRegistration(Name.m_text, [] { registerClass<T>(Name.m_text); });
}

template <typename T>
bool complete()
{
    if (!isClassRegistered<T>())
        return false;
    getTypeDescriptor<T>()->ensureMembersRegistered();
    return true;
}

} // namespace

void installFrameworkClasses()
{
    install<PApplication, "PApplication">();
    install<PApplicationViewport, "PApplicationViewport">();
    install<PInputSource, "PInputSource">();
    install<PInputSourceKey, "PInputSourceKey">();
    install<PInputSourceJoypadButton, "PInputSourceJoypadButton">();
    install<PInputSourceJoypadAxis, "PInputSourceJoypadAxis">();
    install<PInputSourceMouseButton, "PInputSourceMouseButton">();
    install<PInputSourceMouseDeltaX, "PInputSourceMouseDeltaX">();
    install<PInputSourceMouseDeltaY, "PInputSourceMouseDeltaY">();
    install<PInputSourceTouchRotate, "PInputSourceTouchRotate">();
    install<PInputSourceTouchPinch, "PInputSourceTouchPinch">();
    install<PInputSourceTouchDragX, "PInputSourceTouchDragX">();
    install<PInputSourceTouchDragY, "PInputSourceTouchDragY">();
    install<PInputSourceTouchTwoFingerDragX, "PInputSourceTouchTwoFingerDragX">();
    install<PInputSourceTouchTwoFingerDragY, "PInputSourceTouchTwoFingerDragY">();
    install<PInputSourceMotionQuatX, "PInputSourceMotionQuatX">();
    install<PInputSourceMotionQuatY, "PInputSourceMotionQuatY">();
    install<PInputSourceMotionQuatZ, "PInputSourceMotionQuatZ">();
    install<PInputSourceMotionQuatW, "PInputSourceMotionQuatW">();
    install<PInputSourceMotionAngularVelocityX, "PInputSourceMotionAngularVelocityX">();
    install<PInputSourceMotionAngularVelocityY, "PInputSourceMotionAngularVelocityY">();
    install<PInputSourceMotionAngularVelocityZ, "PInputSourceMotionAngularVelocityZ">();
    install<PInputSourceMotionLinearAccelerationX, "PInputSourceMotionLinearAccelerationX">();
    install<PInputSourceMotionLinearAccelerationY, "PInputSourceMotionLinearAccelerationY">();
    install<PInputSourceMotionLinearAccelerationZ, "PInputSourceMotionLinearAccelerationZ">();
    install<PInputAction, "PInputAction">();
    install<PInputMapper, "PInputMapper">();
}

PResult registerFrameworkClassMembers()
{
    // In this order; each class's parent completes before it in any case (ensureMembersRegistered).
    using Step = bool (*)();
    const Step steps[] = {&complete<PApplication>,           &complete<PInputMapper>,
                          &complete<PInputSource>,           &complete<PInputSourceKey>,
                          &complete<PInputSourceJoypadButton>, &complete<PInputSourceJoypadAxis>,
                          &complete<PInputSourceMouseButton>, &complete<PInputSourceMouseDeltaX>,
                          &complete<PInputSourceMouseDeltaY>, &complete<PInputAction>};
    bool all = true;
    for (Step step : steps)
        all = step() && all;
    return all ? PRESULT_OK : PRESULT_NOT_INITIALIZED;
}

} // namespace Quelm::PFramework
