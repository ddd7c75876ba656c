// The mesh the benchmarks export: a gently waving grid of cells_x by cells_y cells, two triangles
// each, one smoothing group, texture coordinates per vertex on channel 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "plugin/host/mesh.h"

namespace vsf_bench {

inline host::Mesh make_grid(int cells_x, int cells_y) {
    host::Mesh mesh;
    // Each row holds side vertices, and vertex (x, y) sits at index y * side + x.
    const int side = cells_x + 1;
    mesh.verts.reserve(static_cast<std::size_t>(side) * (cells_y + 1));
    host::MapChannel uv;
    uv.verts.reserve(mesh.verts.capacity());
    for (int y = 0; y <= cells_y; ++y) {
        for (int x = 0; x < side; ++x) {
            // The remainder modulo 11 runs from 0 to 10, so heights range from 0 to 0.10; x 1, y 1
            // gives 10, which is 0.10.
            mesh.verts.emplace_back(float(x), float(y), 0.01f * float((x * 7 + y * 3) % 11));
            // UVs run from 0 to 1 across the grid.
            uv.verts.emplace_back(float(x) / float(cells_x), float(y) / float(cells_y), 0.0f);
        }
    }
    mesh.faces.reserve(2 * static_cast<std::size_t>(cells_x) * cells_y);
    uv.faces.reserve(mesh.faces.capacity());
    for (int y = 0; y < cells_y; ++y) {
        for (int x = 0; x < cells_x; ++x) {
            // a is the cell's lower corner, b the next in its row, c the one above and d the
            // diagonal. With cells_x 2, cell (1, 0) gives 1, 2, 4, 5.
            const auto a = static_cast<std::uint32_t>(y * side + x);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(side);
            const std::uint32_t d = c + 1;
            mesh.faces.push_back(host::Face{{a, b, d}, 1u, 0});
            mesh.faces.push_back(host::Face{{a, d, c}, 1u, 0});
            // UV vertices match mesh vertices one to one, so the same indices serve.
            uv.faces.push_back({a, b, d});
            uv.faces.push_back({a, d, c});
        }
    }
    // Two entries put the UVs on channel 1; channel 0 is left default.
    mesh.maps.resize(2);
    mesh.maps[1] = std::move(uv);
    return mesh;
}

}  // namespace vsf_bench
