/*
 * Builds a 4×4 rotation matrix from three angles given in degrees. The angles become one matrix
 * about each axis, and the three are multiplied as rx·ry·rz. Matrices are flat arrays of 16
 * doubles in row-major order, so element (row, col) sits at index row*4 + col.
 */
#include <array>
#include <cmath>

#include "exporter/lights/light_converter.h"

namespace vsf {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

using Matrix = std::array<double, 16>;

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                // Standard row-by-column product: for example, entry (1, 2) sums a[4+k] * b[k*4+2]
                // over k = 0..3.
                sum += a[static_cast<std::size_t>(row * 4 + k)] *
                       b[static_cast<std::size_t>(k * 4 + col)];
            }
            m[static_cast<std::size_t>(row * 4 + col)] = sum;
        }
    }
    return m;
}

}  // namespace

zyl::Matrix4d euler_web_rotation(double a, double b, double c) {
    const double ca = std::cos(a * kRadiansPerDegree), sa = std::sin(a * kRadiansPerDegree);
    const double cb = std::cos(b * kRadiansPerDegree), sb = std::sin(b * kRadiansPerDegree);
    const double cc = std::cos(c * kRadiansPerDegree), sc = std::sin(c * kRadiansPerDegree);
    const Matrix rx{1, 0, 0, 0, 0, ca, sa, 0, 0, -sa, ca, 0, 0, 0, 0, 1};
    const Matrix ry{cb, 0, -sb, 0, 0, 1, 0, 0, sb, 0, cb, 0, 0, 0, 0, 1};
    const Matrix rz{cc, sc, 0, 0, -sc, cc, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Order matters: the result is (rx·ry)·rz, and swapping the factors gives a different rotation
    // whenever two or more angles are non-zero.
    return multiply(multiply(rx, ry), rz);
}

}  // namespace vsf
