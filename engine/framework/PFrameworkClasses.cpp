/*
 * Registers the framework's classes with the engine's reflection in two stages.
 * installFrameworkClasses enters the classes in the registration list; once that list has run,
 * registerFrameworkClassMembers completes the members of ten of them. The stages are linked only
 * through the engine's registration of each class, so the second reports failure when it finds one
 * absent.
 */
#include "engine/framework/PFrameworkClasses.h"

#include "engine/core/PInstalledClass.h"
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


// Asks whether T is registered before fetching its descriptor, so an absent registration becomes a
// false result that the caller can gather, and the descriptor is not touched.
template <typename T>
bool complete()
{
    if (!isClassRegistered<T>())
        return false;
    getTypeDescriptor<T>()->ensureMembersRegistered();
    return true;
}

} // namespace

// The class and its name are both template arguments, so each class needs a call of its own and
// cannot come from a run-time table. A new framework class is added here first; it needs a step in
// registerFrameworkClassMembers as well if its members are to be completed there.
void installFrameworkClasses()
{
    installClass<PApplication, "PApplication", false>();
    installClass<PApplicationViewport, "PApplicationViewport", false>();
    installClass<PInputSource, "PInputSource", false>();
    installClass<PInputSourceKey, "PInputSourceKey", false>();
    installClass<PInputSourceJoypadButton, "PInputSourceJoypadButton", false>();
    installClass<PInputSourceJoypadAxis, "PInputSourceJoypadAxis", false>();
    installClass<PInputSourceMouseButton, "PInputSourceMouseButton", false>();
    installClass<PInputSourceMouseDeltaX, "PInputSourceMouseDeltaX", false>();
    installClass<PInputSourceMouseDeltaY, "PInputSourceMouseDeltaY", false>();
    // The touch and motion sources from here on are installed only; registerFrameworkClassMembers
    // has no step for them.
    installClass<PInputSourceTouchRotate, "PInputSourceTouchRotate", false>();
    installClass<PInputSourceTouchPinch, "PInputSourceTouchPinch", false>();
    installClass<PInputSourceTouchDragX, "PInputSourceTouchDragX", false>();
    installClass<PInputSourceTouchDragY, "PInputSourceTouchDragY", false>();
    installClass<PInputSourceTouchTwoFingerDragX, "PInputSourceTouchTwoFingerDragX", false>();
    installClass<PInputSourceTouchTwoFingerDragY, "PInputSourceTouchTwoFingerDragY", false>();
    installClass<PInputSourceMotionQuatX, "PInputSourceMotionQuatX", false>();
    installClass<PInputSourceMotionQuatY, "PInputSourceMotionQuatY", false>();
    installClass<PInputSourceMotionQuatZ, "PInputSourceMotionQuatZ", false>();
    installClass<PInputSourceMotionQuatW, "PInputSourceMotionQuatW", false>();
    installClass<PInputSourceMotionAngularVelocityX, "PInputSourceMotionAngularVelocityX", false>();
    installClass<PInputSourceMotionAngularVelocityY, "PInputSourceMotionAngularVelocityY", false>();
    installClass<PInputSourceMotionAngularVelocityZ, "PInputSourceMotionAngularVelocityZ", false>();
    installClass<PInputSourceMotionLinearAccelerationX, "PInputSourceMotionLinearAccelerationX", false>();
    installClass<PInputSourceMotionLinearAccelerationY, "PInputSourceMotionLinearAccelerationY", false>();
    installClass<PInputSourceMotionLinearAccelerationZ, "PInputSourceMotionLinearAccelerationZ", false>();
    installClass<PInputAction, "PInputAction", false>();
    installClass<PInputMapper, "PInputMapper", false>();
}

PResult registerFrameworkClassMembers()
{
    // In this order; each class's parent completes before it in any case (ensureMembersRegistered).
    using Step = bool (*)();
    // Every instantiation of complete has the same signature, whatever its T, which lets the
    // classes stand in one array and run in a loop.
    const Step steps[] = {&complete<PApplication>,           &complete<PInputMapper>,
                          &complete<PInputSource>,           &complete<PInputSourceKey>,
                          &complete<PInputSourceJoypadButton>, &complete<PInputSourceJoypadAxis>,
                          &complete<PInputSourceMouseButton>, &complete<PInputSourceMouseDeltaX>,
                          &complete<PInputSourceMouseDeltaY>, &complete<PInputAction>};
    bool all = true;
    // The step stands left of && so that it runs even after an earlier one failed; the other way
    // round, the first failure would skip the rest. If only PInputSource were unregistered, the
    // other nine steps would still run and the result would be PRESULT_NOT_INITIALIZED.
    for (Step step : steps)
        all = step() && all;
    // The result says that at least one class was not registered, not which one.
    return all ? PRESULT_OK : PRESULT_NOT_INITIALIZED;
}

} // namespace Quelm::PFramework
