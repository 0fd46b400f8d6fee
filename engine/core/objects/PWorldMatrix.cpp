#include "engine/core/objects/PWorldMatrix.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm {

using namespace kvo::Vectormath::Scalar::Aos;

void PWorldMatrix::registerMembers(PClassDescriptor& d)
{
    addMethod<&PWorldMatrix::getMatrix>(d, "getMatrix");
    addMethod<&PWorldMatrix::setMatrix>(d, "setMatrix");
    addMember<&PWorldMatrix::m_matrix>(d, "m_matrix", PMEMBER_TOOL_10);
    addMethod<&PWorldMatrix::lookAtWorldMatrix>(d, "lookAtWorldMatrix");
}

void PWorldMatrix::setMatrix(const PMatrix4& matrix) { m_matrix = PMatrix4x3(matrix.toMatrix4()); }

void PWorldMatrix::lookAtWorldMatrix(const PWorldMatrix& target)
{
    Matrix4 m(m_matrix);
    Vector3 eye = m.getTranslation();
    Vector3 up = m.getCol3(1);
    Vector3 at = Matrix4(target.m_matrix).getTranslation();
    Vector3 u = normalize(up);
    Vector3 f = normalize(at - eye);
    Vector3 s = normalize(cross(f, u));
    Vector3 v = normalize(cross(s, f));
    m_matrix = PMatrix4x3(Matrix4::fromAffine3x4({s, v, -f, eye}));
}

} // namespace Quelm
