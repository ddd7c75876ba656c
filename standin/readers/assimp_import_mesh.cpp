/*
 * Merges a node's mesh parts into one host mesh in separate passes. The first pass validates the
 * parts and counts vertices and triangles. Then positions, texture points per UV set and normals
 * are each welded into their own arrays. position_of, point_of and normal_of map every source
 * vertex (all parts in a row, offset by base) to its welded index. The final pass emits triangles
 * whose corners index those arrays, and cuts larger polygons with PolygonTriangulator.
 */
#include "standin/readers/assimp_import_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <assimp/mesh.h>

#include "standin/host/mesh_tools.h"
#include "standin/readers/polygon_triangulation.h"
#include "standin/readers/scene_json_error.h"

namespace standin::assimp_import {

namespace {

// Marks an empty welder slot, a missing normal or a missing zero point. Every real index must stay
// below it.
constexpr std::uint32_t kEmptySlot = std::numeric_limits<std::uint32_t>::max();

// The bits of f, with -0 taken as 0 so that equal values hash alike.
std::uint32_t float_bits(float f) {
    // +0 and -0 compare equal but differ in bits. Mapping both to 0 puts equal points in the same
    // hash chain, so the welder finds them.
    if (f == 0.0f) {
        return 0;
    }
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

std::uint32_t point_hash(const host::Point3& p) {
    // Mixes each coordinate's bits by multiplying and rotating, then shifts and multiplies again
    // so the low bits the table masks depend on all inputs.
    std::uint32_t h = float_bits(p.x) * 0x9E3779B1u;
    h = ((h << 13) | (h >> 19)) ^ (float_bits(p.y) * 0x85EBCA77u);
    h = ((h << 13) | (h >> 19)) ^ (float_bits(p.z) * 0xC2B2AE3Du);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

// Welds equal points (exact comparison) into one: an open-addressing table over the output
// array, sized once for the most points it will be given, so it never rehashes.
class PointWelder {
  public:
    PointWelder(std::size_t max_points, std::vector<host::Point3>& out) : out_(out) {
        std::size_t size = 16;
        // A power of two, at least 16 and at least twice max_points, keeps the table at most half
        // full and lets the mask replace a modulo. For example, 100 points give 256 slots.
        while (size < 2 * max_points) {
            size *= 2;
        }
        table_.assign(size, kEmptySlot);
        mask_ = size - 1;
    }

    // The index in the output of p, appended when it is new.
    std::uint32_t add(const host::Point3& p) {
        // Linear probing: equal points (exact ==) return the index already stored, and new ones
        // take the first empty slot.
        std::size_t i = point_hash(p) & mask_;
        while (table_[i] != kEmptySlot) {
            if (out_[table_[i]] == p) {
                return table_[i];
            }
            i = (i + 1) & mask_;
        }
        const auto index = static_cast<std::uint32_t>(out_.size());
        table_[i] = index;
        out_.push_back(p);
        return index;
    }

  private:
    std::vector<host::Point3>& out_;
    std::vector<std::uint32_t> table_;
    std::size_t mask_ = 0;
};

host::Point3 to_point(const aiVector3D& v) {
    return host::Point3(v.x, v.y, v.z);
}

bool is_finite(const host::Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string mesh_label(const aiMesh& m) {
    return "mesh \"" + std::string(m.mName.C_Str()) + "\"";
}

}  // namespace

host::Mesh merge_meshes(const std::vector<MeshPart>& parts, const std::string& where) {
    std::size_t vertex_total = 0;
    std::size_t triangle_total = 0;
    bool any_normals = false;
    unsigned channel_count = 0;  // texture coordinate sets used by any part
    for (const MeshPart& part : parts) {
        const aiMesh& m = *part.mesh;
        // A part that claims vertices or faces but has no array for them is rejected before
        // anything reads them.
        if ((m.mNumVertices > 0 && m.mVertices == nullptr) ||
            (m.mNumFaces > 0 && m.mFaces == nullptr)) {
            throw SceneFileError(where, mesh_label(m) + " lacks its vertices or faces");
        }
        vertex_total += m.mNumVertices;
        for (unsigned f = 0; f < m.mNumFaces; ++f) {
            const unsigned n = m.mFaces[f].mNumIndices;
            // Each polygon of n corners yields n - 2 triangles, so a quad gives 2. Faces skipped
            // later add none. The total only reserves room.
            triangle_total += n >= 3 && m.mFaces[f].mIndices != nullptr ? n - 2 : 0;
        }
        any_normals = any_normals || m.HasNormals();
        for (unsigned k = 0; k < AI_MAX_NUMBER_OF_TEXTURECOORDS; ++k) {
            if (m.HasTextureCoords(k)) {
                // channel_count is the highest set used plus one. Parts using sets 0 and 2 give 3
                // channels, and set 1 then holds only zero points.
                channel_count = std::max(channel_count, k + 1);
            }
        }
    }
    // Keeps every welded index below the kEmptySlot sentinel, so an index never reads as empty.
    if (vertex_total >= kEmptySlot || triangle_total >= kEmptySlot) {
        throw SceneFileError(where, "a node holds more than 4294967294 vertices or triangles");
    }

    host::Mesh mesh;
    // Per source vertex (all parts in a row): its welded position, texture point and normal.
    std::vector<std::uint32_t> position_of(vertex_total);
    {
        PointWelder welder(vertex_total, mesh.verts);
        std::size_t base = 0;
        for (const MeshPart& part : parts) {
            const aiMesh& m = *part.mesh;
            for (unsigned i = 0; i < m.mNumVertices; ++i) {
                const host::Point3 p = to_point(m.mVertices[i]);
                // A non-finite position throws and names the mesh and the vertex.
                if (!is_finite(p)) {
                    throw SceneFileError(where, mesh_label(m) + " vertex " + std::to_string(i) +
                                                    " has a position that is not a finite number");
                }
                position_of[base + i] = welder.add(p);
            }
            base += m.mNumVertices;
        }
    }
    mesh.verts.shrink_to_fit();

    // Channel 0 stays empty and set k fills channel k + 1. Two sets give three map channels.
    mesh.maps.resize(channel_count == 0 ? 0 : channel_count + 1);
    std::vector<std::vector<std::uint32_t>> point_of(channel_count);
    std::vector<std::uint32_t> zero_point_of(channel_count, kEmptySlot);
    for (unsigned k = 0; k < channel_count; ++k) {
        host::MapChannel& map = mesh.maps[k + 1];
        point_of[k].resize(vertex_total);
        // One slot more than the vertices, for the zero point of parts that lack this set.
        PointWelder welder(vertex_total + 1, map.verts);
        std::size_t base = 0;
        for (const MeshPart& part : parts) {
            const aiMesh& m = *part.mesh;
            if (m.HasTextureCoords(k)) {
                // A two-component set gets w = 0, so welding does not depend on the unused z.
                const bool has_w = m.mNumUVComponents[k] >= 3;
                for (unsigned i = 0; i < m.mNumVertices; ++i) {
                    const aiVector3D& t = m.mTextureCoords[k][i];
                    point_of[k][base + i] = welder.add(host::Point3(t.x, t.y, has_w ? t.z : 0.0f));
                }
            } else if (zero_point_of[k] == kEmptySlot) {
                // One zero point per channel, shared by every part without the set, and added only
                // when such a part exists.
                zero_point_of[k] = welder.add(host::Point3());
            }
            base += m.mNumVertices;
        }
        map.verts.shrink_to_fit();
        map.faces.reserve(triangle_total);
    }

    std::vector<std::uint32_t> normal_of;
    if (any_normals) {
        mesh.normal_spec.emplace();
        host::MeshNormalSpec& normal_spec = *mesh.normal_spec;
        // A vertex left at kEmptySlot has no usable normal and becomes id -1 on its corners.
        normal_of.assign(vertex_total, kEmptySlot);
        PointWelder welder(vertex_total, normal_spec.normals);
        std::size_t base = 0;
        for (const MeshPart& part : parts) {
            const aiMesh& m = *part.mesh;
            if (m.HasNormals()) {
                for (unsigned i = 0; i < m.mNumVertices; ++i) {
                    // A normal that is not a number is dropped: the corner is smoothed instead.
                    const host::Point3 n = to_point(m.mNormals[i]);
                    if (is_finite(n)) {
                        normal_of[base + i] = welder.add(n);
                    }
                }
            }
            base += m.mNumVertices;
        }
        // Normal ids are stored as int, so their count must fit in one.
        if (normal_spec.normals.size() >
            static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw SceneFileError(where, "a node holds more than 2147483647 distinct normals");
        }
        normal_spec.normals.shrink_to_fit();
        // Every welded normal is flagged explicit.
        normal_spec.explicit_normal.assign(normal_spec.normals.size(), 1);
        normal_spec.face_normal_ids.reserve(triangle_total);
    }

    mesh.faces.reserve(triangle_total);
    PolygonTriangulator triangulator;
    std::vector<host::Point3> polygon;  // the corners of one polygon, for its triangulation
    std::size_t base = 0;
    for (const MeshPart& part : parts) {
        const aiMesh& m = *part.mesh;
        const bool part_normals = m.HasNormals();
        for (unsigned f = 0; f < m.mNumFaces; ++f) {
            const aiFace& face = m.mFaces[f];
            const unsigned n = face.mNumIndices;
            // Faces of fewer than 3 corners or without indices are skipped, as in the count above.
            if (n < 3 || face.mIndices == nullptr) {
                continue;
            }
            for (unsigned c = 0; c < n; ++c) {
                // Every corner is checked before the lambda below indexes position_of with it.
                if (face.mIndices[c] >= m.mNumVertices) {
                    throw SceneFileError(where, mesh_label(m) + " face " + std::to_string(f) +
                                                    " names vertex " +
                                                    std::to_string(face.mIndices[c]) + " of " +
                                                    std::to_string(m.mNumVertices));
                }
            }
            // Adds one position face, one map face per channel and one normal id triple, so all
            // face arrays stay parallel to mesh.faces.
            const auto add_triangle = [&](unsigned a, unsigned b, unsigned c) {
                const std::size_t corner[3] = {base + face.mIndices[a], base + face.mIndices[b],
                                               base + face.mIndices[c]};
                host::Face out;
                out.v = {position_of[corner[0]], position_of[corner[1]], position_of[corner[2]]};
                // Group 1 on every face makes corners without an explicit normal smooth.
                out.smoothing_group = 1;
                out.material_id = part.material_id;
                mesh.faces.push_back(out);
                for (unsigned k = 0; k < channel_count; ++k) {
                    if (m.HasTextureCoords(k)) {
                        mesh.maps[k + 1].faces.push_back({point_of[k][corner[0]],
                                                          point_of[k][corner[1]],
                                                          point_of[k][corner[2]]});
                    } else {
                        mesh.maps[k + 1].faces.push_back(
                            {zero_point_of[k], zero_point_of[k], zero_point_of[k]});
                    }
                }
                if (any_normals) {
                    // Parts without normals get -1 on all three corners when others have them.
                    std::array<int, 3> ids = {-1, -1, -1};
                    if (part_normals) {
                        for (int i = 0; i < 3; ++i) {
                            ids[i] = normal_of[corner[i]] == kEmptySlot
                                         ? -1
                                         : static_cast<int>(normal_of[corner[i]]);
                        }
                    }
                    mesh.normal_spec->face_normal_ids.push_back(ids);
                }
            };
            // Triangles skip the triangulator.
            if (n == 3) {
                add_triangle(0, 1, 2);
                continue;
            }
            polygon.clear();
            for (unsigned c = 0; c < n; ++c) {
                // Cut from the welded positions. The triangulator returns corner numbers within
                // the face, which add_triangle maps back through face.mIndices.
                polygon.push_back(mesh.verts[position_of[base + face.mIndices[c]]]);
            }
            for (const auto& t : triangulator.triangulate(polygon.data(), polygon.size())) {
                add_triangle(t[0], t[1], t[2]);
            }
        }
        base += m.mNumVertices;
    }
    share_map_faces(mesh);
    return mesh;
}

}  // namespace standin::assimp_import
