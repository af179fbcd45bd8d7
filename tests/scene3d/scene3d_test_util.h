#pragma once
// Comparisons shared by the 3D scene tests.
#include "core/scene3d/mesh3d.h"
#include "core/scene3d/vector3.h"
#include "core/scene3d/vertices3d.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kiln::test {

inline void ExpectNear(const CVector3& v, double x, double y, double z, double eps = 1e-9) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

// The corner lists of every face, as {num corners...}.
inline std::vector<std::vector<int>> Corners(const CMesh3D& mesh) {
    std::vector<std::vector<int>> faces;
    for (const CFace3D& f : mesh) faces.emplace_back(f.idx, f.idx + f.num);
    return faces;
}

inline std::vector<std::array<double, 3>> Positions(const CVertices3D& vertices) {
    std::vector<std::array<double, 3>> out;
    for (const CVertex3D& v : vertices) out.push_back({v.pos.x, v.pos.y, v.pos.z});
    return out;
}

} // namespace kiln::test
