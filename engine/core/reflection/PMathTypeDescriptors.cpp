/*
 * Gives each vector and matrix type one class descriptor, built on demand. Each get() forwards to
 * a shared template, whose function-local static constructs the descriptor with its name and a
 * registration callback; the descriptor is then told to complete its members before its pointer is
 * handed out. The callback picks the script setters at compile time from the type.
 */
#include "engine/core/reflection/PMathTypeDescriptors.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PClassDescriptorWrapper.h"

namespace Quelm {

using namespace kvo::Vectormath::Scalar::Aos;

namespace {

// The float array, then the script setters: each stores one number as a float and returns the object.
template <typename T>
void registerMathMembers(PClassDescriptor& d)
{
    addMember<&T::m_elements>(d, "m_elements");
    // Discarded branches are not instantiated, so a type without these setters still compiles:
    // Vector3 and Point3 get three, Vector4 and Quat four.
    if constexpr (std::is_same_v<T, Vector3> || std::is_same_v<T, Point3> || std::is_same_v<T, Vector4> ||
                  std::is_same_v<T, Quat>) {
        addMethod<&T::setX>(d, "setX");
        addMethod<&T::setY>(d, "setY");
        addMethod<&T::setZ>(d, "setZ");
    }
    if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quat>)
        addMethod<&T::setW>(d, "setW");
    if constexpr (std::is_same_v<T, PMatrix4x3>)
        addMethod<&PMatrix4x3::setTranslation>(d, "setTranslation");
}

template <typename T>
PClassDescriptor* wrappedDescriptor(const char* name)
{
    // One static exists per T, so repeated calls return the same descriptor.
    static PClassDescriptorWrapper<T> descriptor(name, &registerMathMembers<T>);
    // Kept outside the static's initialisation: coming back here for the same T while the static
    // is still being constructed would be undefined behaviour.
    descriptor.ensureMembersRegistered();
    return &descriptor;
}

} // namespace

PClassDescriptor* PTypeDescriptorOf<Vector3>::get() { return wrappedDescriptor<Vector3>("Vector3"); }
PClassDescriptor* PTypeDescriptorOf<Point3>::get() { return wrappedDescriptor<Point3>("Point3"); }
PClassDescriptor* PTypeDescriptorOf<Vector4>::get() { return wrappedDescriptor<Vector4>("Vector4"); }
PClassDescriptor* PTypeDescriptorOf<Quat>::get() { return wrappedDescriptor<Quat>("Quat"); }
PClassDescriptor* PTypeDescriptorOf<Matrix3>::get() { return wrappedDescriptor<Matrix3>("Matrix3"); }
PClassDescriptor* PTypeDescriptorOf<Matrix4>::get() { return wrappedDescriptor<Matrix4>("Matrix4"); }
PClassDescriptor* PTypeDescriptorOf<PMatrix4>::get() { return wrappedDescriptor<PMatrix4>("PMatrix4"); }
PClassDescriptor* PTypeDescriptorOf<PMatrix4x3>::get() { return wrappedDescriptor<PMatrix4x3>("PMatrix4x3"); }

} // namespace Quelm
