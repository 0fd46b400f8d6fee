#pragma once

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/maths/PMatrix4x3.h"
#include "engine/core/reflection/PType.h"
#include "engine/core/maths/Matrices.h"

// The vector and matrix types are reflected as value types: each has one member `m_elements`, its float array.
// Their descriptors are built and completed on the first call of getTypeDescriptor (engine start-up makes it).
#define QUELM_MATH_TYPE(T)                                                                                        \
    template <>                                                                                                   \
    struct Quelm::PTypeDescriptorOf<T> {                                                                          \
        static PClassDescriptor* get();                                                                           \
    }
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Vector3);
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Point3);
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Vector4);
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Quat);
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Matrix3);
QUELM_MATH_TYPE(kvo::Vectormath::Scalar::Aos::Matrix4);
QUELM_MATH_TYPE(Quelm::PMatrix4);
QUELM_MATH_TYPE(Quelm::PMatrix4x3);
#undef QUELM_MATH_TYPE
