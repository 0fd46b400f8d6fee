/*
 * Checks how cameras turn their fields into projection, view and combined matrices, and how they
 * are reflected and copied. Changing a field does not alter a matrix by itself: updateProjection
 * rebuilds the projection, and updateMatrices derives the view from the attached world matrix and
 * multiplies it with the projection. Both steps are therefore run in that order after edits. The
 * matrices are judged by individual elements and by where known points land after the divide by w.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PCameraPerspective.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/objects/PWorldMatrix.h"

using namespace Quelm;
using namespace kvo::Vectormath::Scalar::Aos;

namespace {

class Cameras : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the descriptors are registered by the time
    // the reflection test asks for them.
    static void SetUpTestSuite() { runStaticRegistrations(); }
};

// Returns normalized device coordinates with w set to 1. The point must not have a clip w of zero,
// which a perspective matrix gives for z = 0.
Vector4 project(const Matrix4& m, const Point3& p)
{
    Vector4 clip = m * p;
    return {clip.getX() / clip.getW(), clip.getY() / clip.getW(), clip.getZ() / clip.getW(), 1.0f};
}

void expectSame(const Matrix4& actual, const Matrix4& expected, const char* what)
{
    // Exact equality is intended: it is used where values should be copied or multiplied by
    // identity, not merely come out close.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m_elements[i], expected.m_elements[i]) << what << ": element " << i;
}

} // namespace

TEST_F(Cameras, DefaultOrthographicCoversMinusOneToOneBetweenTheClipPlanes)
{
    PCameraOrthographic camera;
    const Matrix4& p = camera.m_projectionMatrix;
    // The same float constants and the same expressions as the projection formula, so the elements
    // below can be compared without a tolerance.
    const float n = 0.1f, f = 10000.0f;
    EXPECT_EQ(p.get(0, 0), 1.0f);
    EXPECT_EQ(p.get(1, 1), 1.0f);
    EXPECT_EQ(p.get(2, 2), 2.0f / (n - f));
    EXPECT_EQ(p.get(3, 3), 1.0f);
    EXPECT_EQ(p.get(2, 3), (n + f) / (n - f));
    expectSame(camera.m_viewProjectionMatrix, Matrix4::identity(), "view-projection waits for updateMatrices");
    EXPECT_EQ(camera.m_localToWorldMatrix, nullptr);
}

TEST_F(Cameras, OrthographicViewOfARoomMapsItsEdgesToClipSpaceEdges)
{
    PCameraOrthographic camera;
    // m_height is half of the visible height: 180 puts the top edge at y = 180, and the right edge
    // follows as 180 * 16 / 9 = 320.
    camera.m_height = 180.0f;
    camera.m_aspect = 16.0f / 9.0f;
    // Without this call the projection would still hold the constructor's -1 to 1 box, and the
    // point (320, 180) would map to (320, 180) instead of (1, 1).
    camera.updateProjection();
    struct Row {
        Point3 point;
        float x, y;
    };
    const Row rows[] = {{{320, 180, -1}, 1, 1}, {{-320, -180, -1}, -1, -1}, {{320, -180, -1}, 1, -1}, {{0, 0, -1}, 0, 0}};
    for (const Row& row : rows) {
        Vector4 ndc = project(camera.m_projectionMatrix, row.point);
        EXPECT_NEAR(ndc.getX(), row.x, 1e-6f) << row.point.getX();
        EXPECT_NEAR(ndc.getY(), row.y, 1e-6f) << row.point.getY();
    }
}

TEST_F(Cameras, ViewIsTheInverseOfTheAttachedWorldMatrix)
{
    PCameraOrthographic camera;
    camera.m_height = 180.0f;
    camera.m_aspect = 16.0f / 9.0f;
    camera.updateProjection();

    // No world matrix is attached yet, which is a valid state: the view becomes identity and the
    // combined matrix equals the projection exactly.
    camera.updateMatrices();
    Matrix4 view(camera.m_viewMatrix);
    expectSame(view, Matrix4::identity(), "no world matrix: the origin, unrotated");
    expectSame(camera.m_viewProjectionMatrix, camera.m_projectionMatrix, "projection * identity");

    PWorldMatrix world;
    world.m_matrix.setTranslation({100, 50, 0});
    // The camera keeps a pointer, not a copy, so world must stay alive while attached. Later edits
    // to it take effect at the next updateMatrices.
    camera.m_localToWorldMatrix = &world;
    camera.updateMatrices();
    view = Matrix4(camera.m_viewMatrix);
    EXPECT_EQ(view.getTranslation().getX(), -100.0f);
    EXPECT_EQ(view.getTranslation().getY(), -50.0f);
    EXPECT_EQ(view.getTranslation().getZ(), 0.0f);
    // The point lies straight ahead of the moved camera: the view takes it to (0, 0, -1), which is
    // the centre of the picture.
    Vector4 onAxis = project(camera.m_viewProjectionMatrix, Point3(100, 50, -1));
    EXPECT_EQ(onAxis.getX(), 0.0f);
    EXPECT_EQ(onAxis.getY(), 0.0f);

    // Rotated by 90 degrees about Z and scaled by 2: a world point 2 units along the camera's X axis is view x = 1.
    Matrix4 turned = Matrix4::identity();
    // Columns hold the images of the local axes: local X becomes (0, 2, 0), and local Y becomes
    // (-2, 0, 0).
    turned.setCol(0, {0, 2, 0, 0});
    turned.setCol(1, {-2, 0, 0, 0});
    turned.setCol(3, {10, 0, 0, 1});
    world.m_matrix = PMatrix4x3(turned);
    camera.updateMatrices();
    // Subtracting the translation (10, 0, 0) leaves (0, 2, 0), which is exactly one local X axis.
    // A view that transposed the rotation but kept the scale would give 4 here instead of 1.
    Vector4 local = Matrix4(camera.m_viewMatrix) * Point3(10, 2, 0);
    EXPECT_NEAR(local.getX(), 1.0f, 1e-6f);
    EXPECT_NEAR(local.getY(), 0.0f, 1e-6f);
}

TEST_F(Cameras, DefaultPerspectiveHasTheCotangentOfAnEighthTurnOnItsDiagonal)
{
    PCameraPerspective camera;
    // The default field of view is a quarter of pi, so half of it is pi / 8 and the cotangent
    // about 2.4142. Both diagonal elements match it, which means the default aspect is 1.
    const float expected = 1.0f + std::sqrt(2.0f); // 1 / tan(pi / 8)
    EXPECT_NEAR(camera.m_projectionMatrix.get(0, 0), expected, 1e-5f);
    EXPECT_NEAR(camera.m_projectionMatrix.get(1, 1), expected, 1e-5f);
    // Row 3, column 2: this makes clip w equal to -z, so points in front of the camera get a
    // positive w.
    EXPECT_EQ(camera.m_projectionMatrix.get(3, 2), -1.0f);
    EXPECT_NEAR(project(camera.m_projectionMatrix, Point3(0, 0, -0.1f)).getZ(), -1.0f, 1e-4f);

    camera.m_FOV = 1.0f;
    EXPECT_NEAR(camera.m_projectionMatrix.get(0, 0), expected, 1e-5f) << "nothing rebuilds the projection by itself";
}

TEST_F(Cameras, OrthoAttributesFromAnimation)
{
    PCameraOrthographic camera;
    camera.m_aspect = 2.0f;
    camera.setOrthoAttributesFromAnimation(nullptr);
    EXPECT_EQ(camera.m_aspect, 2.0f) << "a null vector changes nothing";
    EXPECT_EQ(camera.m_height, 1.0f);

    const Vector4 attributes(90.0f, 16.0f, 9.0f, 0.0f);
    camera.setOrthoAttributesFromAnimation(&attributes);
    EXPECT_EQ(camera.m_height, 90.0f);
    EXPECT_EQ(camera.m_aspect, 1.0f) << "kept: the aspect is the height over itself";
    // The projection is already rebuilt here although the test calls no updateProjection: setting
    // the attributes includes that step.
    EXPECT_EQ(camera.m_projectionMatrix.get(1, 1), 1.0f / 90.0f);
}

TEST_F(Cameras, CamerasAreRegisteredWithTheirMembers)
{
    PClassDescriptor* camera = getTypeDescriptor<PCamera>();
    PClassDescriptor* ortho = getTypeDescriptor<PCameraOrthographic>();
    // Member lists are completed on request, so this has to come before the findDataMember calls.
    // PCamera gets no request of its own, yet its members must be found once the derived classes
    // are complete.
    ortho->ensureMembersRegistered();
    getTypeDescriptor<PCameraPerspective>()->ensureMembersRegistered();
    EXPECT_EQ(ortho->getParent(), camera);
    EXPECT_EQ(getTypeDescriptor<PCameraPerspective>()->getParent(), camera);
    EXPECT_EQ(camera->findDataMember("m_projectionMatrix")->m_type, PType::findType("Matrix4"));
    EXPECT_EQ(camera->findDataMember("m_localToWorldMatrix")->m_flags, 0x12u);
    EXPECT_EQ(camera->findDataMember("m_localToWorldMatrix")->m_type, getTypeDescriptor<PWorldMatrix>());
    EXPECT_EQ(ortho->findDataMember("m_height")->m_offset, memberOffset(&PCameraOrthographic::m_height));
    EXPECT_NE(getTypeDescriptor<PCameraPerspective>()->findDataMember("m_FOV"), nullptr);

    PCameraOrthographic source, copy;
    source.m_height = 7.0f;
    source.m_farPlane = 5.0f;
    PWorldMatrix world;
    source.m_localToWorldMatrix = &world;
    // Assignment copies the pointer itself, so both cameras follow the same world matrix and
    // neither gets a private one.
    copy = source;
    EXPECT_EQ(copy.m_localToWorldMatrix, &world) << "a copy shares the world matrix";
    EXPECT_EQ(copy.m_height, 7.0f);
    EXPECT_EQ(copy.m_farPlane, 5.0f);
}
