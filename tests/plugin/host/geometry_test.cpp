/*
 * Checks the host geometry types against worked numbers. Matrix3 is built from scaling, rotation
 * and translation factors and composed with operator*, and the tests cover its inverse and
 * orthogonalize. They also cover the free Point3 functions, how Box3 grows and is transformed, and
 * Interval intersection. Points are row vectors multiplied on the left, so in a product the left
 * factor acts first, and the tests pin that convention down. They also fix what inverse returns
 * for a singular or NaN matrix. expect_near and expect_identity compare component by component
 * within a tolerance, because float rotations by kHalfPi are only approximate.
 */
#include "plugin/host/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plugin/host/interval.h"

namespace {

using host::Box3;
using host::Matrix3;
using host::Point3;

// The float value of pi/2 is not exact, so its sine and cosine are not exactly 1 and 0, and
// results built from it are compared with a tolerance.
constexpr float kHalfPi = 1.57079632679f;

void expect_near(const Point3& a, const Point3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The fourth row is checked too, so an identity must also carry a zero translation; with eps 0
// every entry must match exactly.
void expect_identity(const Matrix3& m, float eps = 1e-5f) {
    expect_near(m.row(0), Point3(1, 0, 0), eps);
    expect_near(m.row(1), Point3(0, 1, 0), eps);
    expect_near(m.row(2), Point3(0, 0, 1), eps);
    expect_near(m.row(3), Point3(0, 0, 0), eps);
}

// Scale, then rotate, then move: a transform with every part present.
Matrix3 busy_transform() {
    // Every factor is non-trivial and the scale is uneven, so the round trips below hold only if
    // scale, rotation and translation are all undone.
    return Matrix3::scaling(Point3(2, 3, 0.5f)) * Matrix3::rotation_z(0.7f) *
           Matrix3::rotation_x(-1.1f) * Matrix3::translation(Point3(4, -5, 6));
}

TEST(Matrix3, RowVectorConventionWithTranslationInTheFourthRow) {
    // A point is a row vector: p * M, and the fourth row moves it.
    const Matrix3 m = Matrix3::rotation_z(kHalfPi) * Matrix3::translation(Point3(10, 0, 0));
    // Worked: (1,0,0) turned a quarter turn about z becomes (0,1,0), and the fourth row then adds
    // (10,0,0), giving (10,1,0).
    expect_near(Point3(1, 0, 0) * m, Point3(10, 1, 0));
    EXPECT_EQ(m.translation(), Point3(10, 0, 0));
    // Directions ignore the translation.
    expect_near(host::transform_vector(Point3(1, 0, 0), m), Point3(0, 1, 0));
}

TEST(Matrix3, ProductAppliesTheLeftFactorFirst) {
    const Matrix3 move = Matrix3::translation(Point3(1, 0, 0));
    const Matrix3 turn = Matrix3::rotation_z(kHalfPi);
    // Worked: with move*turn the origin is first moved to (1,0,0) and then turned to (0,1,0); with
    // turn*move the turn leaves the origin in place and the move takes it to (1,0,0).
    expect_near(Point3() * (move * turn), Point3(0, 1, 0));
    expect_near(Point3() * (turn * move), Point3(1, 0, 0));
}

TEST(Matrix3, InverseUndoesTheTransformFromBothSides) {
    const Matrix3 m = busy_transform();
    // The tolerance is 1e-4 because the uneven scale and two rotations build up more float error
    // than the default 1e-5 allows.
    expect_identity(m * host::inverse(m), 1e-4f);
    expect_identity(host::inverse(m) * m, 1e-4f);
    const Point3 p(0.3f, -7, 2);
    expect_near((p * m) * host::inverse(m), p, 1e-4f);
}

TEST(Matrix3, InverseOfASingularMatrixIsTheIdentity) {
    // A node scaled to nothing must not spread NaN into its children.
    const Matrix3 flat = Matrix3::scaling(Point3(1, 0, 1)) * Matrix3::translation(Point3(3, 4, 5));
    // The zero y scale makes the matrix singular; eps 0 means the result must be the exact
    // identity, not merely close to it.
    expect_identity(host::inverse(flat), 0.0f);
    Matrix3 nan_matrix;
    // A single NaN entry in an otherwise default matrix is enough to get the identity back.
    nan_matrix.set_row(0, Point3(NAN, 0, 0));
    expect_identity(host::inverse(nan_matrix), 0.0f);
}

TEST(Matrix3, OrthogonalizeRemovesShearAndKeepsRowLengthsAndTranslation) {
    // Row 1 leans towards row 0, row 2 leans towards both, and the fourth row is a translation
    // that must come through unchanged.
    Matrix3 m(Point3(2, 0, 0), Point3(1, 1, 0), Point3(0.5f, 0.5f, 3), Point3(7, 8, 9));
    m.orthogonalize();
    EXPECT_NEAR(host::dot(m.row(0), m.row(1)), 0.0f, 1e-5f);
    EXPECT_NEAR(host::dot(m.row(0), m.row(2)), 0.0f, 1e-5f);
    EXPECT_NEAR(host::dot(m.row(1), m.row(2)), 0.0f, 1e-5f);
    // The expected lengths are those of the input rows: |(2,0,0)| = 2, |(1,1,0)| = sqrt 2,
    // |(0.5,0.5,3)| = sqrt(0.25+0.25+9) = sqrt 9.5.
    EXPECT_NEAR(host::length(m.row(0)), 2.0f, 1e-5f);
    EXPECT_NEAR(host::length(m.row(1)), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(host::length(m.row(2)), std::sqrt(9.5f), 1e-5f);
    // The first row keeps its direction; the others stay on their side.
    expect_near(host::normalize(m.row(0)), Point3(1, 0, 0));
    // Positive y and z show that rows 1 and 2 were not flipped to the opposite side when they were
    // made perpendicular.
    EXPECT_GT(m.row(1).y, 0.0f);
    EXPECT_GT(m.row(2).z, 0.0f);
    EXPECT_EQ(m.translation(), Point3(7, 8, 9));
}

TEST(Point3, CrossLengthAndNormalize) {
    expect_near(host::cross(Point3(1, 0, 0), Point3(0, 1, 0)), Point3(0, 0, 1));
    // Worked: sqrt(9 + 16 + 144) = sqrt 169 = 13, which is exact in float.
    EXPECT_FLOAT_EQ(host::length(Point3(3, 4, 12)), 13.0f);
    expect_near(host::normalize(Point3(0, 0, -5)), Point3(0, 0, -1));
    // A zero vector has no direction; it comes back unchanged rather than as NaN.
    EXPECT_EQ(host::normalize(Point3()), Point3());
}

TEST(Box3, StartsEmptyAndGrowsByPointsAndBoxes) {
    Box3 box;
    EXPECT_TRUE(box.is_empty());
    EXPECT_EQ(box.width(), Point3());
    // Adding an empty box must not turn it into a box around the origin.
    box += Box3();  // an empty box adds nothing
    EXPECT_TRUE(box.is_empty());
    box += Point3(1, 2, 3);
    EXPECT_FALSE(box.is_empty());
    // A single point gives a box that is not empty but has zero width.
    EXPECT_EQ(box.width(), Point3());
    box += Box3(Point3(-1, 0, 0), Point3(0, 5, 4));
    EXPECT_EQ(box.min(), Point3(-1, 0, 0));
    EXPECT_EQ(box.max(), Point3(1, 5, 4));
}

TEST(Box3, TransformedBoxHoldsAllEightCorners) {
    const Box3 unit(Point3(0, 0, 0), Point3(1, 1, 1));
    const Box3 turned =
        unit * (Matrix3::rotation_z(kHalfPi * 0.5f) * Matrix3::translation(Point3(0, 0, 10)));
    // The unit cube turned 45 degrees about z reaches x = -d at corner (0,1,0), x = +d at (1,0,0)
    // and y = 2d at (1,1,0), with d = sqrt 0.5; z is then shifted by 10.
    const float d = std::sqrt(0.5f);
    expect_near(turned.min(), Point3(-d, 0, 10));
    expect_near(turned.max(), Point3(d, 2 * d, 11));
    // An empty box stays empty under any transform rather than becoming a box at the moved origin.
    EXPECT_TRUE((Box3() * busy_transform()).is_empty());
}

TEST(Interval, IntersectionAndCover) {
    host::Interval valid;  // forever
    EXPECT_TRUE(valid.is_forever());
    // The default forever interval is neutral for &=: forever & [0,100] = [0,100], and & [50,200]
    // then gives [50,100].
    valid &= host::Interval(0, 100);
    valid &= host::Interval(50, 200);
    EXPECT_EQ(valid, host::Interval(50, 100));
    // covers needs the whole range inside: 60..100 lies within 50..100, but 0..100 starts before
    // 50.
    EXPECT_TRUE(valid.covers(60, 100));
    EXPECT_FALSE(valid.covers(0, 100));
    // [150,300] does not overlap [50,100], so the intersection is empty.
    valid &= host::Interval(150, 300);
    EXPECT_TRUE(valid.empty());
    EXPECT_TRUE(host::Interval::never().empty());
    EXPECT_TRUE(host::Interval::instant(5).contains(5));
}

}  // namespace
