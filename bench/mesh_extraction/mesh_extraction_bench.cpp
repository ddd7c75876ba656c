// Mesh extraction of a 2,000,000-triangle grid (one smoothing group, one texture channel): vertex
// normals and the split of every corner into output vertices, from the host mesh to the triangle
// object's arrays. The baseline, in the same run, is meshoptimizer's meshopt_generateVertexRemap
// plus the vertex and index remap of the same 6,000,000 corners (position and texture coordinate,
// already laid out one corner after the other), which does less: no normals at all. Prints the
// ratio (target: at most 1.25) and, beside it, the baseline with the corner layout counted too.
//
// usage: mesh_extraction_bench [REPEATS]
#include <meshoptimizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/grid_mesh.h"
#include "exporter/materials/material_table.h"
#include "exporter/mesh/mesh_extraction_normals.h"
#include "exporter/mesh/mesh_extraction_slots.h"
#include "importers/sceneapi/dev/generic_material.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCells = 1000;  // 1001 x 1001 vertices, 2,000,000 triangles

// One material whose diffuse map reads channel 1.
vsf::MaterialTable make_table() {
    vsf::MaterialTable table;
    table.count = 1;
    table.slot_record[0] = 0;
    table.records[0] = std::make_unique<vsf::MaterialRecord>();
    table.records[0]->diffuse_channel = 1;
    table.records[0]->material = std::make_shared<zyl::GenericMaterial>("grid");
    return table;
}

struct Corner {
    float px, py, pz, u, v;
};

std::vector<Corner> lay_out_corners(const host::Mesh& mesh) {
    const host::MapChannel& uv = mesh.maps[1];
    std::vector<Corner> corners;
    corners.reserve(3 * mesh.faces.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const host::Point3& p = mesh.verts[mesh.faces[f].v[static_cast<std::size_t>(k)]];
            const host::Point3& t = uv.verts[uv.faces[f][static_cast<std::size_t>(k)]];
            corners.push_back({p.x, p.y, p.z, t.x, t.y});
        }
    }
    return corners;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ours: normals, then the slot object with its split vertices. Returns the output vertex count.
std::size_t extract(const host::Mesh& mesh, const vsf::MaterialTable& table, double& seconds) {
    const auto start = Clock::now();
    const vsf::VertexNormals normals = vsf::compute_vertex_normals(mesh);
    vsf::SlotObjectBuilder builder(mesh, normals, table);
    const std::shared_ptr<zyl::TriangleObject> object =
        builder.build("grid", 0, host::Matrix3::identity());
    seconds = seconds_since(start);
    return object ? object->vertices().size() : 0;
}

// meshoptimizer: remap of the laid-out corners, then the vertex and index buffers.
std::size_t remap(const std::vector<Corner>& corners, double& seconds) {
    const auto start = Clock::now();
    const std::size_t n = corners.size();
    std::vector<unsigned int> table(n);
    const std::size_t unique =
        meshopt_generateVertexRemap(table.data(), nullptr, n, corners.data(), n, sizeof(Corner));
    std::vector<Corner> vertices(unique);
    meshopt_remapVertexBuffer(vertices.data(), corners.data(), n, sizeof(Corner), table.data());
    std::vector<unsigned int> indices(n);
    meshopt_remapIndexBuffer(indices.data(), nullptr, n, table.data());
    seconds = seconds_since(start);
    return unique;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const host::Mesh mesh = vsf_bench::make_grid(kCells, kCells);
    const vsf::MaterialTable table = make_table();

    double best_ours = 1e30;
    double best_remap = 1e30;
    double best_layout = 1e30;
    std::size_t ours_vertices = 0;
    std::size_t remap_vertices = 0;
    // Interleaved runs, best of each, so both see the same machine state.
    for (int i = 0; i < repeats; ++i) {
        double t = 0;
        ours_vertices = extract(mesh, table, t);
        best_ours = std::min(best_ours, t);
        const auto layout_start = Clock::now();
        const std::vector<Corner> corners = lay_out_corners(mesh);
        best_layout = std::min(best_layout, seconds_since(layout_start));
        remap_vertices = remap(corners, t);
        best_remap = std::min(best_remap, t);
    }

    const double corners = 3.0 * static_cast<double>(mesh.faces.size());
    std::printf("grid: %zu triangles, %.0f corners; output vertices: ours %zu, meshoptimizer %zu\n",
                mesh.faces.size(), corners, ours_vertices, remap_vertices);
    std::printf("extraction (normals + split): %.4f s, %.1f M corners/s (best of %d)\n", best_ours,
                corners / best_ours * 1e-6, repeats);
    std::printf("meshoptimizer remap + vertex/index remap: %.4f s, %.1f M corners/s\n", best_remap,
                corners / best_remap * 1e-6);
    std::printf("ratio ours/meshoptimizer: %.3f (target <= 1.25)\n", best_ours / best_remap);
    std::printf("with meshoptimizer's corner layout counted (%.4f s): ratio %.3f\n", best_layout,
                best_ours / (best_remap + best_layout));
    return ours_vertices == remap_vertices ? 0 : 1;
}
