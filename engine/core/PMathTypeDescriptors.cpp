/*
 * Gives each vector, quaternion and matrix type the class descriptor that reflection finds through
 * PTypeDescriptorOf. The get functions share one template, which exposes a type's storage as the
 * single member m_elements.
 */
#include "engine/core/PMathTypeDescriptors.h"

#include "engine/core/PClassDescriptorTemplates.h"
#include "engine/core/PClassDescriptorWrapper.h"

namespace Quelm {

namespace {

template <typename T>
PClassDescriptor* wrappedDescriptor(const char* name)
{
    // The static belongs to one T, so each type has its own descriptor, built on the first call.
    // The name counts on that call only; a later call gets the same object back.
    static PClassDescriptorWrapper<T> descriptor(name, [](PClassDescriptor& d) { addMember<&T::m_elements>(d, "m_elements"); });
    descriptor.ensureMembersRegistered();
    return &descriptor;
}

} // namespace

using namespace kvo::Vectormath::Scalar::Aos;

// The script setters (setX ... setW, setTranslation) join these registrations with the script-method records.
PClassDescriptor* PTypeDescriptorOf<Vector3>::get() { return wrappedDescriptor<Vector3>("Vector3"); }
PClassDescriptor* PTypeDescriptorOf<Point3>::get() { return wrappedDescriptor<Point3>("Point3"); }
PClassDescriptor* PTypeDescriptorOf<Vector4>::get() { return wrappedDescriptor<Vector4>("Vector4"); }
PClassDescriptor* PTypeDescriptorOf<Quat>::get() { return wrappedDescriptor<Quat>("Quat"); }
PClassDescriptor* PTypeDescriptorOf<Matrix3>::get() { return wrappedDescriptor<Matrix3>("Matrix3"); }
PClassDescriptor* PTypeDescriptorOf<Matrix4>::get() { return wrappedDescriptor<Matrix4>("Matrix4"); }
PClassDescriptor* PTypeDescriptorOf<PMatrix4>::get() { return wrappedDescriptor<PMatrix4>("PMatrix4"); }
PClassDescriptor* PTypeDescriptorOf<PMatrix4x3>::get() { return wrappedDescriptor<PMatrix4x3>("PMatrix4x3"); }

} // namespace Quelm
