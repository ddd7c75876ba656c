// Triangle meshes: validation findings, the written object with its binary arrays and material,
// and the define-once, reference-by-id form.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "importers/sceneapi/dev/sceneapi.h"
#include "scene_capture.h"

namespace {

using objects_test::array_entry;
using objects_test::SceneCapture;
using zyl::Float3;
using zyl::TriangleObject;

// The material a mesh carries when none is set: the inline diffuse material named default. It is
// expected right after the geometry block of every emitted mesh here that keeps it.
const std::string kDefaultMaterial =
    "material \"default\" {\nsurface \"zyl_diffuse\" {\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
    "flags 4096\n}\n";

// A unit quad: four vertices, two triangles.
void make_quad(TriangleObject& mesh) {
    // Vertices are indexed 0 to 3 in the order added. That gives 12 vertex floats and, with the
    // two triangles sharing the 0-2 diagonal, 6 vertex indices. These are the counts that the
    // findings below quote.
    mesh.add_vertex(0, 0, 0);
    mesh.add_vertex(1, 0, 0);
    mesh.add_vertex(1, 1, 0);
    mesh.add_vertex(0, 1, 0);
    mesh.add_triangle(0, 1, 2);
    mesh.add_triangle(0, 2, 3);
}

// One validation row: how the mesh is filled, whether validate() must call it writable, and the
// exact findings text expected.
struct ValidationCase {
    const char* what;
    std::function<void(TriangleObject&)> fill;
    bool writable;
    std::string findings;
};

class Validation : public testing::TestWithParam<ValidationCase> {};

// Writability and findings are separate results. Several rows have findings yet stay writable; in
// this table only the rows without triangles are reported as not writable.
TEST_P(Validation, ReportsItsFindingsRunTogether) {
    const ValidationCase& c = GetParam();
    TriangleObject mesh("m");
    c.fill(mesh);
    EXPECT_EQ(mesh.validate(), c.writable) << c.what;
    EXPECT_EQ(mesh.error_text(), c.findings) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    TriangleObject, Validation,
    testing::Values(ValidationCase{"consistent quad with per-vertex uv, normals and colours",
                                   [](TriangleObject& m) {
                                       // Exactly one uv pair, normal and colour per vertex, so
                                       // every count matches and there are no findings.
                                       make_quad(m);
                                       for (int i = 0; i < 4; ++i) {
                                           m.add_uv(0.5f, 0.5f);
                                           m.add_normal(0, 0, 1);
                                           m.vcolors().push_back({1, 1, 1});
                                       }
                                   },
                                   true, ""},
                    ValidationCase{
                        "normals of the wrong length and no triangles: two messages, no separator",
                        [](TriangleObject& m) {
                            // Two vertices with one normal and no triangles. Both messages appear,
                            // joined with nothing between them.
                            m.add_vertex(0, 0, 0);
                            m.add_vertex(1, 0, 0);
                            m.add_normal(0, 0, 1);
                        },
                        false,
                        "Number of normals does not equal number of vertices"
                        "No triangles defined"},
                    ValidationCase{"3 uv pairs for 4 vertices: element counts",
                                   [](TriangleObject& m) {
                                       // The counts are element counts, not pairs or vertices: 3
                                       // uv pairs are 6 floats against 4 vertices' 12 floats. The
                                       // message, including its double space, is compared as
                                       // written.
                                       make_quad(m);
                                       m.add_uv(0, 0);
                                       m.add_uv(1, 0);
                                       m.add_uv(1, 1);
                                   },
                                   true, "Number of uvs(6)  does not match vertex count(12)"},
                    ValidationCase{"normal indices of another length than the triangle indices",
                                   [](TriangleObject& m) {
                                       // A third triangle makes 9 vertex indices, while only 6
                                       // normal indices are given. The message reports them as 6
                                       // vs 9.
                                       make_quad(m);
                                       m.add_triangle(1, 2, 3);
                                       m.add_normal(0, 0, 1);
                                       m.triangles_norm() = {0, 0, 0, 0, 0, 0};
                                   },
                                   true, "Normals count does not match number of triangles 6 vs 9"},
                    ValidationCase{"normal indices without normals",
                                   [](TriangleObject& m) {
                                       // Normal indices with no normals at all get their own
                                       // finding, separate from the length check.
                                       make_quad(m);
                                       m.triangles_norm() = {0, 0, 0, 0, 0, 0};
                                   },
                                   true, "No normals defined for index"},
                    ValidationCase{"per-corner uv with indices of another length",
                                   [](TriangleObject& m) {
                                       // Once triangles_uv is non-empty, its length (3) is
                                       // compared with the triangle index count (6).
                                       make_quad(m);
                                       for (int i = 0; i < 4; ++i) {
                                           m.add_uv(0, 0);
                                       }
                                       m.triangles_uv() = {0, 1, 2};
                                   },
                                   true, "UV index count does not match triangle count"},
                    ValidationCase{"per-corner uv: any number of uv pairs",
                                   [](TriangleObject& m) {
                                       // With per-corner indices the uv count no longer has to
                                       // match the vertex count. Two pairs for four vertices pass,
                                       // because every index is below 2.
                                       make_quad(m);
                                       m.add_uv(0, 0);
                                       m.add_uv(1, 1);
                                       m.triangles_uv() = {0, 1, 1, 0, 1, 0};
                                   },
                                   true, ""},
                    ValidationCase{"vertex colours of another count",
                                   [](TriangleObject& m) {
                                       // Five colours for four vertices. The message is compared
                                       // as written.
                                       make_quad(m);
                                       m.vcolors().push_back({1, 0, 0});
                                   },
                                   true, "VetexColor count does not match number of vertices"},
                    ValidationCase{"findings that occur together keep their fixed order",
                                   [](TriangleObject& m) {
                                       // One vertex, two normals, two uv pairs (4 floats against
                                       // 3) and two colours, with no triangles. This yields four
                                       // findings in fixed order: normals, uvs, colours, then
                                       // missing triangles.
                                       m.add_vertex(0, 0, 0);
                                       m.add_normal(0, 0, 1);
                                       m.add_normal(0, 0, 1);
                                       m.add_uv(0, 0);
                                       m.add_uv(1, 1);
                                       m.vcolors().push_back({1, 0, 0});
                                       m.vcolors().push_back({1, 0, 0});
                                   },
                                   false,
                                   "Number of normals does not equal number of vertices"
                                   "Number of uvs(4)  does not match vertex count(3)"
                                   "VetexColor count does not match number of vertices"
                                   "No triangles defined"},
                    ValidationCase{"vertex index past the last vertex",
                                   [](TriangleObject& m) {
                                       // Index 4 equals the vertex count, so the bound is
                                       // exclusive.
                                       make_quad(m);
                                       m.add_triangle(2, 3, 4);
                                   },
                                   true, "triangles index 4 out of range (4 vertices)"},
                    ValidationCase{"negative vertex index: the first offender is named",
                                   [](TriangleObject& m) {
                                       // In the triangle 1, -1, 9, only -1 is named. It is the
                                       // first offender, and one message covers the whole index
                                       // array.
                                       make_quad(m);
                                       m.add_triangle(1, -1, 9);
                                   },
                                   true, "triangles index -1 out of range (4 vertices)"},
                    ValidationCase{"offenders far past the end and deep inside a long index run",
                                   [](TriangleObject& m) {
                                       // The quad's 6 indices plus 20 more triangles make 66
                                       // indices, so positions 37 and 50 lie inside the run. The
                                       // largest int at 37 comes first and is named. The smallest
                                       // int at 50 is not reported.
                                       make_quad(m);
                                       for (int i = 0; i < 20; ++i) {
                                           m.add_triangle(0, 1, 2);
                                       }
                                       m.triangles()[37] = 2147483647;
                                       m.triangles()[50] = -2147483647 - 1;
                                   },
                                   true, "triangles index 2147483647 out of range (4 vertices)"},
                    ValidationCase{"uv and normal indices are checked against their own arrays",
                                   [](TriangleObject& m) {
                                       // The last uv index 2 is checked against 2 uvs, and normal
                                       // index 1 against 1 normal. Each message names its own
                                       // array and count, with the uv finding first.
                                       make_quad(m);
                                       m.add_uv(0, 0);
                                       m.add_uv(1, 1);
                                       m.triangles_uv() = {0, 1, 1, 0, 1, 2};
                                       m.add_normal(0, 0, 1);
                                       m.triangles_norm() = {0, 0, 0, 0, 1, 0};
                                   },
                                   true,
                                   "triangles_uv index 2 out of range (2 uvs)"
                                   "triangles_norm index 1 out of range (1 normals)"},
                    ValidationCase{"indices filled in bulk that are not whole triangles",
                                   [](TriangleObject& m) {
                                       // Pushing a single index straight into the array leaves 7
                                       // indices, which is not whole triangles. This is reported
                                       // but the mesh stays writable.
                                       make_quad(m);
                                       m.triangles().push_back(0);
                                   },
                                   true, "Triangle index count 7 is not a multiple of 3"}));

// Every array is written as one binary block in a fixed order: vertices, triangles, triangles_uv,
// uv_tex, triangles_norm, normals, vcolors. The kind letter is c for vertices, normals and
// colours, i for index arrays, and f for the uv floats.
TEST(TriangleObjectEmit, WritesEveryArrayAsOneBinaryBlockThenTheMaterial) {
    TriangleObject mesh("Box");
    make_quad(mesh);
    // The red component steps 0, 0.25, 0.5, 0.75 across the vertices, so a misordered or truncated
    // colour block would not match.
    for (int i = 0; i < 4; ++i) {
        mesh.add_normal(0, 0, 1);
        mesh.vcolors().push_back({0.25f * static_cast<float>(i), 0.5f, 1.0f});
    }
    // Three uv pairs for four vertices are valid here, because per-corner indices are given and
    // none is above 2.
    mesh.add_uv(0, 0);
    mesh.add_uv(1, 0);
    mesh.add_uv(0.5f, 1);
    mesh.triangles_uv() = {0, 1, 2, 0, 2, 1};
    mesh.triangles_norm() = {0, 1, 2, 0, 2, 3};

    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_EQ(capture.scene(), "object \"Box\" {\ngeometry \"triangles\" {\n" +
                                   array_entry("vertices", 'c', mesh.vertices()) +
                                   array_entry("triangles", 'i', mesh.triangles()) +
                                   array_entry("triangles_uv", 'i', mesh.triangles_uv()) +
                                   array_entry("uv_tex", 'f', mesh.uv()) +
                                   array_entry("triangles_norm", 'i', mesh.triangles_norm()) +
                                   array_entry("normals", 'c', mesh.normals()) +
                                   array_entry("vcolors", 'c', mesh.vcolors()) + "}\n" +
                                   kDefaultMaterial + "}\n");
}

// Optional arrays that are empty are left out entirely, rather than written as empty blocks.
TEST(TriangleObjectEmit, OptionalArraysAreLeftOutWhenEmpty) {
    TriangleObject mesh("Plain");
    make_quad(mesh);
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_EQ(capture.scene(), "object \"Plain\" {\ngeometry \"triangles\" {\n" +
                                   array_entry("vertices", 'c', mesh.vertices()) +
                                   array_entry("triangles", 'i', mesh.triangles()) + "}\n" +
                                   kDefaultMaterial + "}\n");
}

// The mesh is still written even though validation fails. Its finding follows the object's closing
// brace as one #error line with the text in quotes. The GenericMaterial that is set replaces the
// default and writes its numbered shader form.
TEST(TriangleObjectEmit, InconsistentMeshIsWrittenAndItsFindingsFollowTheObject) {
    TriangleObject mesh("Odd");
    make_quad(mesh);
    mesh.add_uv(0, 0);
    // The mesh takes the material through a shared pointer, so the material can be shared between
    // meshes.
    auto material = std::make_shared<zyl::GenericMaterial>("paint");
    mesh.set_material(material);
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_EQ(capture.scene(),
              "object \"Odd\" {\ngeometry \"triangles\" {\n" +
                  array_entry("vertices", 'c', mesh.vertices()) +
                  array_entry("triangles", 'i', mesh.triangles()) +
                  array_entry("uv_tex", 'f', mesh.uv()) + "}\n" +
                  "material \"paint\" {\n#define shader 1 zyl_diffuse {\n"
                  "\"diffuse\" 0.75 0.5 0.5,\n}\nsurface 1\nflags 4096\n}\n"
                  "}\n"
                  "#error \"Number of uvs(2)  does not match vertex count(12)\"\n");
}

// With no triangles nothing of the object is written, only the #error line carrying both findings
// joined together.
TEST(TriangleObjectEmit, MeshWithoutTrianglesWritesOnlyTheErrorLine) {
    TriangleObject mesh("Empty");
    mesh.add_vertex(0, 0, 0);
    mesh.add_normal(0, 0, 1);
    mesh.add_normal(0, 0, 1);
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_EQ(capture.scene(),
              "#error \"Number of normals does not equal number of vertices"
              "No triangles defined\"\n");
}

// Every emit validates again, so error_text follows the mesh's latest state. Adding three more uv
// pairs makes 4 pairs for 4 vertices, and the second emit finds nothing.
TEST(TriangleObjectEmit, EachEmitValidatesAgain) {
    TriangleObject mesh("Fixed");
    make_quad(mesh);
    mesh.add_uv(0, 0);
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_FALSE(mesh.error_text().empty());
    for (int i = 1; i < 4; ++i) {
        mesh.add_uv(0, 0);
    }
    mesh.set_name("Fixed again");
    capture.api().emit(mesh);
    EXPECT_EQ(mesh.error_text(), "");
    const std::string text = capture.scene();
    const std::size_t second = text.find("object \"Fixed again\" {\n");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.find("#error", second), std::string::npos);
    // The first #error is also the last, so the only error line is the one from the first emit.
    EXPECT_EQ(text.find("#error"), text.rfind("#error"));
}

// Clearing the material removes the material block entirely; the object closes straight after its
// geometry.
TEST(TriangleObjectEmit, ClearedMaterialWritesTheObjectWithoutOne) {
    TriangleObject mesh("Bare");
    make_quad(mesh);
    mesh.set_material(nullptr);
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_EQ(capture.scene(), "object \"Bare\" {\ngeometry \"triangles\" {\n" +
                                   array_entry("vertices", 'c', mesh.vertices()) +
                                   array_entry("triangles", 'i', mesh.triangles()) + "}\n}\n");
}

TEST(TriangleObjectEmit, LargeMeshArraysArriveWhole) {
    // A 300 x 300 grid: 90,000 vertices, 178,802 triangles; every value must reach the file.
    TriangleObject mesh("Grid");
    // With n = 300 there are 90,000 vertices. Each of the 299 × 299 cells gives two triangles,
    // 178,802 in all.
    const int n = 300;
    mesh.vertices().reserve(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // z grows with x*y, so the values differ throughout and a lost or repeated chunk of
            // the array would show in the comparison.
            mesh.add_vertex(static_cast<float>(x), static_cast<float>(y), 0.001f * x * y);
        }
    }
    for (int y = 0; y + 1 < n; ++y) {
        for (int x = 0; x + 1 < n; ++x) {
            // c is the cell's corner (x, y), and both triangles run along the c to c+n+1 diagonal.
            // The largest index is c+n+1 for the last cell: 298*300+298+301 = 89,999, the last
            // vertex.
            const int c = y * n + x;
            mesh.add_triangle(c, c + 1, c + n + 1);
            mesh.add_triangle(c, c + n + 1, c + n);
        }
    }
    SceneCapture capture;
    capture.api().emit(mesh);
    EXPECT_TRUE(mesh.error_text().empty());
    EXPECT_EQ(capture.scene(), "object \"Grid\" {\ngeometry \"triangles\" {\n" +
                                   array_entry("vertices", 'c', mesh.vertices()) +
                                   array_entry("triangles", 'i', mesh.triangles()) + "}\n" +
                                   kDefaultMaterial + "}\n");
}

TEST(TriangleObjectDefine, DefinitionThenReferencesById) {
    TriangleObject mesh("Bolt");
    make_quad(mesh);
    // The uv count is wrong for the vertices, but define still writes it because a definition is
    // not validated.
    mesh.add_uv(0, 0);  // inconsistent, but a definition is not validated
    const std::string geometry = array_entry("vertices", 'c', mesh.vertices()) +
                                 array_entry("triangles", 'i', mesh.triangles()) +
                                 array_entry("uv_tex", 'f', mesh.uv());
    SceneCapture capture;
    // This call writes "id 1" into the scene, so the definition that follows receives 2.
    capture.api().new_id();  // ids are the front end's: the definition takes the next one
    mesh.define(capture.api());
    EXPECT_TRUE(mesh.is_defined());
    EXPECT_EQ(mesh.instance_id(), 2);
    // After define the mesh no longer holds its geometry. Every array is emptied and data_size
    // drops to 0.
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_EQ(mesh.data_size(), 0);

    capture.api().emit(mesh);
    mesh.set_name("Bolt 2");
    capture.api().emit(mesh);
    // With its arrays emptied, the defined mesh validates cleanly even though its geometry had
    // been inconsistent.
    EXPECT_TRUE(mesh.validate());
    EXPECT_EQ(mesh.error_text(), "");
    const std::string instance = "geometry \"instance\" {\n\"id\" 2,\n}\n";
    // Each emit after define writes an instance geometry that refers to id 2, followed by the
    // default material. The rename to "Bolt 2" shows in the second object line.
    EXPECT_EQ(capture.scene(),
              "id 1\n"
              "#define object \"Bolt\" {\nid 2\ngeometry \"triangles\" {\n" +
                  geometry + "}\n}\n" + "object \"Bolt\" {\n" + instance + kDefaultMaterial +
                  "}\n" + "object \"Bolt 2\" {\n" + instance + kDefaultMaterial + "}\n");
}

// data_size counts 4 bytes for each element of every array, without checking consistency:
// 12+6+2+1+3+2+3 = 29 elements, so 116 bytes.
TEST(TriangleObjectData, SizeCountsFourBytesPerElementOfEveryArray) {
    TriangleObject mesh("m");
    make_quad(mesh);                      // 12 + 6
    mesh.add_uv(0, 0);                    // 2
    mesh.triangles_uv() = {0};            // 1
    mesh.add_normal(0, 0, 1);             // 3
    mesh.triangles_norm() = {0, 0};       // 2
    mesh.vcolors().push_back({1, 1, 1});  // 3
    EXPECT_EQ(mesh.data_size(), 4 * (12 + 6 + 2 + 1 + 3 + 2 + 3));
    // A new mesh already carries a material, the one named default, so material() is not null.
    ASSERT_NE(mesh.material(), nullptr);
    EXPECT_EQ(mesh.material()->name(), "default");
}

}  // namespace
