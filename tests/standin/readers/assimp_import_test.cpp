// Import through assimp of files the tests write themselves: a glTF with a hierarchy, a node of
// two materials, texture coordinates, normals, a mesh without normals, an embedded texture, a
// camera, a point light and an animation; an OBJ of quads and a concave polygon; bad files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include <assimp/scene.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/utf.h"
#include "standin/host/png_file.h"
#include "standin/readers/assimp_import.h"
#include "tests/standin/readers/gltf_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;
using standin::Node;
using standin::Scene;

constexpr float kEps = 1e-5f;

void expect_point(const host::Point3& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test's glTF scene, y up as glTF is:
//   Parent (at 1, 2, 3; moves to 1, 2, 13 over one second)
//     Child (at 0, 0, 5 below it): a quad of material Red and a triangle of material Blue that
//            shares two of the quad's corners, with normals and texture coordinates
//   Plain: a quad without normals, texture coordinates or material
//   Eye: a camera;  Lamp: a point light
// Red's base colour texture is the file red.png beside the scene; Blue's is embedded.
// Without extras the scene holds only Parent, Child and Plain, without the animation.
std::string write_test_gltf(const vsf_test::TempFolder& folder, bool extras = true) {
    EXPECT_TRUE(
        standin::write_png(folder.file("red.png"), 2, 2, std::vector<std::uint8_t>(16, 200)));
    const std::string embedded_png = folder.file("blue_source.png");
    EXPECT_TRUE(standin::write_png(embedded_png, 1, 1, {0, 0, 255, 255}));

    standin_test::GltfBuffer b;
    const int quad_pos = b.add_floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 3);
    const int quad_nrm = b.add_floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, 3);
    const int quad_uv = b.add_floats({0, 0, 1, 0, 1, 1, 0.25f, 0.25f}, 2);
    const int quad_idx = b.add_indices({0, 1, 2, 0, 2, 3});
    const int tri_pos = b.add_floats({1, 0, 0, 1, 1, 0, 2, 0, 0}, 3);
    const int tri_nrm = b.add_floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, 3);
    const int tri_uv = b.add_floats({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2);
    const int tri_idx = b.add_indices({0, 1, 2});
    const int plain_pos = b.add_floats({0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0}, 3);
    const int plain_idx = b.add_indices({0, 1, 2, 0, 2, 3});
    const int times = b.add_floats({0, 1}, 1);
    const int moves = b.add_floats({1, 2, 3, 1, 2, 13}, 3);

    json doc;
    doc["asset"] = {{"version", "2.0"}};
    doc["scene"] = 0;
    doc["scenes"] = json::array({{{"nodes", {0, 2, 3, 4}}}});
    doc["nodes"] = json::array({
        {{"name", "Parent"}, {"translation", {1, 2, 3}}, {"children", {1}}},
        {{"name", "Child"}, {"mesh", 0}, {"translation", {0, 0, 5}}},
        {{"name", "Plain"}, {"mesh", 1}},
        {{"name", "Eye"}, {"camera", 0}, {"translation", {0, 0, 10}}},
        {{"name", "Lamp"},
         {"translation", {4, 0, 0}},
         {"extensions", {{"KHR_lights_punctual", {{"light", 0}}}}}},
    });
    doc["meshes"] = json::array({
        {{"name", "Two"},
         {"primitives",
          {{{"attributes", {{"POSITION", quad_pos}, {"NORMAL", quad_nrm}, {"TEXCOORD_0", quad_uv}}},
            {"indices", quad_idx},
            {"material", 0}},
           {{"attributes", {{"POSITION", tri_pos}, {"NORMAL", tri_nrm}, {"TEXCOORD_0", tri_uv}}},
            {"indices", tri_idx},
            {"material", 1}}}}},
        {{"name", "Bare"},
         {"primitives", {{{"attributes", {{"POSITION", plain_pos}}}, {"indices", plain_idx}}}}},
    });
    doc["materials"] = json::array({
        {{"name", "Red"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {1, 0, 0, 1}}, {"baseColorTexture", {{"index", 0}}}}}},
        {{"name", "Blue"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {0, 0, 1, 1}}, {"baseColorTexture", {{"index", 1}}}}}},
    });
    doc["textures"] = json::array({{{"source", 0}}, {{"source", 1}}});
    doc["images"] = json::array(
        {{{"uri", "red.png"}},
         {{"uri", "data:image/png;base64," + standin_test::base64(read_file(embedded_png))}}});
    if (extras) {
        doc["cameras"] =
            json::array({{{"type", "perspective"},
                          {"perspective",
                           {{"yfov", 0.8}, {"aspectRatio", 1.5}, {"znear", 0.1}, {"zfar", 100}}}}});
        doc["extensionsUsed"] = {"KHR_lights_punctual"};
        doc["extensions"] = {
            {"KHR_lights_punctual",
             {{"lights",
               json::array({{{"type", "point"}, {"color", {1, 0.5, 0.25}}, {"intensity", 2}}})}}}};
        doc["animations"] = json::array(
            {{{"samplers", {{{"input", times}, {"output", moves}, {"interpolation", "LINEAR"}}}},
              {"channels",
               {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}}});
    } else {
        doc["scenes"] = json::array({{{"nodes", {0, 2}}}});
        doc["nodes"].erase(4);
        doc["nodes"].erase(3);
    }
    b.finish(doc);
    return folder.write("scene.gltf", doc.dump(1));
}

class GltfImport : public ::testing::Test {
  protected:
    void SetUp() override {
        options.texture_folder = folder.file("textures");
        standin::import_with_assimp(scene, write_test_gltf(folder), options);
    }
    Node& node(const char16_t* name) {
        Node* n = scene.find_node(name);
        EXPECT_NE(n, nullptr) << platform::utf16_to_utf8(name);
        return *n;
    }

    vsf_test::TempFolder folder;
    standin::AssimpImportOptions options;
    Scene scene;
};

TEST_F(GltfImport, HierarchyAndTransformsArriveZUp) {
    // The root that assimp makes up for a scene of several top nodes is left out.
    host::Node* root = scene.root_node();
    ASSERT_EQ(root->child_count(), 4);
    EXPECT_EQ(root->child(0)->name(), u"Parent");
    EXPECT_EQ(root->child(1)->name(), u"Plain");
    EXPECT_EQ(root->child(2)->name(), u"Eye");
    EXPECT_EQ(root->child(3)->name(), u"Lamp");
    ASSERT_EQ(root->child(0)->child_count(), 1);
    EXPECT_EQ(root->child(0)->child(0)->name(), u"Child");

    // glTF's y up becomes z up: (x, y, z) lands at (x, -z, y).
    expect_point(node(u"Parent").node_tm(0, nullptr).translation(), 1, -3, 2);
    expect_point(node(u"Child").node_tm(0, nullptr).translation(), 1, -8, 2);
    expect_point(host::Point3(0, 1, 0) * node(u"Child").node_tm(0, nullptr), 1, -8, 3);
    // Relative to its parent the child keeps its own offset, now along -y.
    expect_point(node(u"Child").local_transform(0, nullptr).translation(), 0, 0, 5);
    // A helper carries the transform of a node without object.
    EXPECT_EQ(node(u"Parent").eval_world_state(0)->super_class_id(), host::kHelperSuperClass);
}

TEST_F(GltfImport, MeshesOfANodeMergeWithMaterialIdsUvsAndNormals) {
    const host::Mesh& m = node(u"Child").mesh_object()->base_mesh();
    // The triangle's two corners on the quad are welded with the quad's.
    EXPECT_EQ(m.vertex_count(), 5);
    ASSERT_EQ(m.face_count(), 3);
    EXPECT_EQ(m.faces[0].material_id, 0);
    EXPECT_EQ(m.faces[1].material_id, 0);
    EXPECT_EQ(m.faces[2].material_id, 1);
    EXPECT_EQ(m.faces[2].v[0], m.faces[0].v[1]);  // (1, 0, 0) in both
    for (const host::Face& f : m.faces) {
        EXPECT_EQ(f.smoothing_group, 1u);
    }
    expect_point(m.verts[m.faces[2].v[2]], 2, 0, 0);

    // Texture coordinate set 0 is map channel 1, with v running up.
    ASSERT_TRUE(m.map_support(1));
    const host::MapChannel& uv = m.maps[1];
    expect_point(uv.verts[uv.faces[1][2]], 0.25f, 0.75f, 0);
    expect_point(uv.verts[uv.faces[2][0]], 0.1f, 0.8f, 0);
    expect_point(uv.verts[uv.faces[0][1]], 1, 1, 0);

    // Normals are explicit specified normals, in the object's own space.
    ASSERT_TRUE(m.normal_spec.has_value());
    const host::MeshNormalSpec& normal_spec = *m.normal_spec;
    ASSERT_EQ(normal_spec.face_normal_ids.size(), 3u);
    for (const auto& ids : normal_spec.face_normal_ids) {
        for (int id : ids) {
            ASSERT_GE(id, 0);
            expect_point(normal_spec.normals[static_cast<std::size_t>(id)], 0, 0, 1);
            EXPECT_EQ(normal_spec.explicit_normal[static_cast<std::size_t>(id)], 1);
        }
    }
}

TEST_F(GltfImport, AMeshWithoutNormalsArrivesSmooth) {
    const host::Mesh& m = node(u"Plain").mesh_object()->base_mesh();
    EXPECT_EQ(m.vertex_count(), 4);
    ASSERT_EQ(m.face_count(), 2);
    EXPECT_FALSE(m.normal_spec.has_value());
    EXPECT_EQ(m.faces[0].smoothing_group, 1u);
    EXPECT_EQ(m.faces[1].smoothing_group, 1u);
    // The two triangles share their diagonal, so one smoothing group smooths across it.
    EXPECT_EQ(m.faces[0].v[0], m.faces[1].v[0]);
    EXPECT_EQ(m.faces[0].v[2], m.faces[1].v[1]);
    EXPECT_FALSE(m.map_support(1));
    // glTF gives a primitive without material its default material: white.
    host::Material* standard = node(u"Plain").material();
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(standard->as_std_material(), nullptr);
    EXPECT_EQ(standard->as_std_material()->diffuse_at(0), host::Color(1, 1, 1));
}

TEST_F(GltfImport, MaterialsAreStandardMaterialsWithTheirBitmaps) {
    host::Material* multi = node(u"Child").material();
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->class_id(), host::kMultiMaterialClassId);
    ASSERT_EQ(multi->sub_material_count(), 2);
    host::StdMaterial* red = multi->sub_material(0)->as_std_material();
    host::StdMaterial* blue = multi->sub_material(1)->as_std_material();
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(red->name(), u"Red");
    EXPECT_EQ(blue->name(), u"Blue");
    EXPECT_EQ(red->diffuse_at(0), host::Color(1, 0, 0));
    EXPECT_EQ(blue->diffuse_at(0), host::Color(0, 0, 1));

    host::Texmap* red_map = red->sub_texmap(standin::kDiffuseSlot);
    ASSERT_NE(red_map, nullptr);
    EXPECT_TRUE(red->map_enabled(standin::kDiffuseSlot));
    EXPECT_EQ(red_map->map_channel(), 1);
    ASSERT_NE(red_map->as_bitmap_tex(), nullptr);
    EXPECT_TRUE(std::filesystem::equivalent(
        platform::utf16_to_utf8(red_map->as_bitmap_tex()->map_name()), folder.file("red.png")));
    EXPECT_NE(red_map->as_bitmap_tex()->bitmap(0), nullptr);

    // The embedded texture is written out, and the map names that file.
    host::BitmapTex* blue_map = blue->sub_texmap(standin::kDiffuseSlot)->as_bitmap_tex();
    ASSERT_NE(blue_map, nullptr);
    const std::string written = platform::utf16_to_utf8(blue_map->map_name());
    EXPECT_EQ(std::filesystem::path(written).parent_path(),
              std::filesystem::path(options.texture_folder));
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(standin::read_png(written, w, h, rgba));
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_NE(blue_map->bitmap(0), nullptr);
}

TEST_F(GltfImport, CamerasAndPointLights) {
    host::Object* eye = node(u"Eye").eval_world_state(0);
    ASSERT_NE(eye->as_camera_object(), nullptr);
    host::CameraState state;
    host::Interval valid;
    ASSERT_TRUE(eye->as_camera_object()->eval_camera_state(0, valid, state));
    EXPECT_NEAR(state.fov, 2.0f * std::atan(std::tan(0.4f) * 1.5f), 1e-5f);
    EXPECT_NEAR(state.hither, 0.1f, 1e-6f);
    EXPECT_NEAR(state.yon, 100.0f, 1e-4f);
    EXPECT_FALSE(state.is_ortho);
    // The camera looks down glTF's -z, which is the host's +y after the change of up axis.
    const host::Matrix3 tm = node(u"Eye").node_tm(0, nullptr);
    expect_point(tm.translation(), 0, -10, 0);
    expect_point(host::normalize(-tm.row(2)), 0, 1, 0);

    host::Object* lamp = node(u"Lamp").eval_world_state(0);
    EXPECT_EQ(lamp->class_id(), host::kOmniLightClassId);
    ASSERT_NE(lamp->as_gen_light(), nullptr);
    EXPECT_EQ(lamp->as_gen_light()->light_type(), host::kOmniLight);
    EXPECT_NEAR(lamp->as_gen_light()->intensity(0, nullptr), 2.0f, kEps);
    const host::Color c = lamp->as_gen_light()->rgb_color(0, nullptr);
    EXPECT_NEAR(c.r, 1.0f, kEps);
    EXPECT_NEAR(c.g, 0.5f, kEps);
    EXPECT_NEAR(c.b, 0.25f, kEps);
    expect_point(node(u"Lamp").node_tm(0, nullptr).translation(), 4, 0, 0);
}

TEST_F(GltfImport, NodeAnimationArrivesAsKeys) {
    Node& parent = node(u"Parent");
    host::Interval valid;
    parent.node_tm(0, &valid);
    EXPECT_FALSE(valid.covers(0, 4800));
    // One second is 4800 ticks; glTF's (1, 2, 13) is the host's (1, -13, 2).
    expect_point(parent.node_tm(4800, nullptr).translation(), 1, -13, 2);
    expect_point(parent.node_tm(2400, nullptr).translation(), 1, -8, 2);
    // The child follows; the range ends at the last key.
    expect_point(node(u"Child").node_tm(4800, nullptr).translation(), 1, -18, 2);
    EXPECT_EQ(scene.animation_range().end(), 4800);
    host::Interval still;
    node(u"Plain").node_tm(0, &still);
    EXPECT_TRUE(still.is_forever());
}

// The glTF scene written again by assimp as COLLADA and as FBX, formats whose root node assimp
// makes up: the file's own nodes arrive at the top, with their transforms, and the child's faces
// keep their two materials (FBX keeps each material's mesh on a node of its own below it).
TEST(AssimpImport, ColladaAndFbxArriveWithTheirHierarchyAndMaterials) {
    vsf_test::TempFolder folder;
    // Written without the camera, light and animation: assimp 5.2 stops at an assertion when it
    // copies the full scene for export.
    const std::string gltf = write_test_gltf(folder, false);
    Assimp::Importer reader;
    const aiScene* source = reader.ReadFile(gltf, 0);
    ASSERT_NE(source, nullptr) << reader.GetErrorString();
    const std::pair<const char*, const char*> formats[] = {{"collada", "dae"}, {"fbxa", "fbx"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.first);
        const std::string path = folder.file(std::string("again.") + format.second);
        Assimp::Exporter writer;
        ASSERT_EQ(writer.Export(source, format.first, path), aiReturn_SUCCESS)
            << writer.GetErrorString();
        Scene scene;
        standin::import_with_assimp(scene, path);

        std::set<std::u16string> top;
        for (int i = 0; i < scene.root_node()->child_count(); ++i) {
            top.insert(scene.root_node()->child(i)->name());
        }
        EXPECT_EQ(top.count(u"Parent"), 1u);
        EXPECT_EQ(top.count(u"Plain"), 1u);
        EXPECT_EQ(top.count(u"Child"), 0u);
        Node* child = scene.find_node(u"Child");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parent()->name(), u"Parent");
        expect_point(child->node_tm(0, nullptr).translation(), 1, -8, 2);

        // The faces of the child's subtree, by the name of the Standard material each uses.
        std::multiset<std::u16string> face_materials;
        std::vector<Node*> todo{child};
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            for (Node* c : n->children()) {
                todo.push_back(c);
            }
            if (n->mesh_object() == nullptr) {
                continue;
            }
            const host::Mesh& m = n->mesh_object()->base_mesh();
            EXPECT_TRUE(m.map_support(1));
            for (const host::Face& f : m.faces) {
                host::Material* mat = n->material();
                ASSERT_NE(mat, nullptr);
                if (mat->sub_material_count() > 0) {
                    mat = mat->sub_material(f.material_id % mat->sub_material_count());
                }
                face_materials.insert(mat->name());
            }
        }
        EXPECT_EQ(face_materials.count(u"Red"), 2u);
        EXPECT_EQ(face_materials.count(u"Blue"), 1u);
    }
}

TEST(AssimpImport, ATopNodeOfItsOwnIsKept) {
    vsf_test::TempFolder folder;
    standin_test::GltfBuffer b;
    const int pos = b.add_floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
    const int idx = b.add_indices({0, 1, 2});
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Solo"}, {"children", {1}}}, {{"name", "Leaf"}, {"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", pos}}}, {"indices", idx}}}}}}}};
    b.finish(doc);
    Scene scene;
    standin::AssimpImportOptions options;
    options.z_up = false;
    standin::import_with_assimp(scene, folder.write("solo.gltf", doc.dump()), options);
    ASSERT_EQ(scene.root_node()->child_count(), 1);
    host::Node* solo = scene.root_node()->child(0);
    EXPECT_EQ(solo->name(), u"Solo");
    ASSERT_EQ(solo->child_count(), 1);
    EXPECT_EQ(solo->child(0)->name(), u"Leaf");
    // Without the change of axes the transforms stay as they are.
    EXPECT_EQ(solo->node_tm(0, nullptr), host::Matrix3());
}

double triangle_area_z(const host::Point3& a, const host::Point3& b, const host::Point3& c) {
    return 0.5 * host::cross(b - a, c - a).z;
}

TEST(AssimpImport, ObjQuadsAndConcavePolygonsBecomeTrianglesOnSharedVertices) {
    vsf_test::TempFolder folder;
    const std::string path = folder.write("shapes.obj",
                                          "o Flat\n"
                                          "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nv 9 9 9\nv 3 1 0\n"
                                          "f 1 2 3 4\n"
                                          "f 2 6 3\n"
                                          "o Notch\n"
                                          "v 0 0 1\nv 4 0 1\nv 4 4 1\nv 2 1 1\nv 0 4 1\n"
                                          "f 7 8 9 10 11\n"
                                          "o Dart\n"
                                          "v 0 0 2\nv 2 1 2\nv 0 2 2\nv 1 1 2\n"
                                          "f 12 13 14 15\n");
    Scene scene;
    standin::import_with_assimp(scene, path);

    // Without a material library the faces have no material (not assimp's placeholder).
    EXPECT_EQ(scene.find_node(u"Flat")->material(), nullptr);
    const host::Mesh& flat = scene.find_node(u"Flat")->mesh_object()->base_mesh();
    EXPECT_EQ(flat.vertex_count(), 5);  // the file's positions in use, shared again
    EXPECT_EQ(flat.face_count(), 3);
    EXPECT_FALSE(flat.normal_spec.has_value());
    for (const host::Face& f : flat.faces) {
        EXPECT_EQ(f.smoothing_group, 1u);
    }

    // The concave pentagon (area 10), and a quad (area 1) concave at its last corner whose
    // diagonal from the first corner runs outside it, are cut into triangles inside them.
    for (const auto& [name, triangles, expected] :
         {std::tuple<std::u16string, int, double>{u"Notch", 3, 10.0}, {u"Dart", 2, 1.0}}) {
        SCOPED_TRACE(platform::utf16_to_utf8(name));
        const host::Mesh& m = scene.find_node(name)->mesh_object()->base_mesh();
        ASSERT_EQ(m.face_count(), triangles);
        double area = 0.0;
        for (const host::Face& f : m.faces) {
            const double a = triangle_area_z(m.verts[f.v[0]], m.verts[f.v[1]], m.verts[f.v[2]]);
            EXPECT_GT(a, 0.0);
            area += a;
        }
        EXPECT_NEAR(area, expected, 1e-4);
    }
    // The file's z is the host's y; with y up turned to z up, the node carries that turn.
    expect_point(host::Point3(0, 1, 0) * scene.find_node(u"Flat")->node_tm(0, nullptr), 0, 0, 1);
}

// A triangle skinned to a bone whose keys start a second before frame 0.
std::string write_skinned_gltf(const vsf_test::TempFolder& folder) {
    standin_test::GltfBuffer b;
    const int positions = b.add_floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
    const int joints = b.add_indices({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const int weights = b.add_floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 4);
    const int times = b.add_floats({-1, 1}, 1);
    const int moves = b.add_floats({0, 0, 0, 0, 0, 5}, 3);
    // assimp 5.2 crashes on a skin without inverse bind matrices, though glTF allows it.
    const int bind = b.add_floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1);
    json doc;
    doc["asset"] = {{"version", "2.0"}};
    doc["scene"] = 0;
    doc["scenes"] = json::array({{{"nodes", {0, 1}}}});
    doc["nodes"] = json::array({{{"name", "Skinned"}, {"mesh", 0}, {"skin", 0}},
                                {{"name", "Bone"}, {"translation", {0, 0, 0}}}});
    doc["skins"] = json::array({{{"joints", {1}}, {"inverseBindMatrices", bind}}});
    doc["meshes"] = json::array(
        {{{"name", "Skin"},
          {"primitives",
           {{{"attributes",
              {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}}}}}});
    doc["animations"] = json::array(
        {{{"samplers", {{{"input", times}, {"output", moves}, {"interpolation", "LINEAR"}}}},
          {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}});
    b.finish(doc);
    doc["accessors"][joints]["type"] = "VEC4";  // four 16-bit joint numbers per vertex
    doc["accessors"][joints]["count"] = 3;
    doc["accessors"][bind]["type"] = "MAT4";
    doc["accessors"][bind]["count"] = 1;
    return folder.write("skinned.gltf", doc.dump(1));
}

TEST(AssimpImport, SkinningIsToldAndKeysBeforeFrameZeroStayInTheRange) {
    vsf_test::TempFolder folder;
    std::vector<std::string> warnings;
    standin::AssimpImportOptions options;
    options.warning = [&](const std::string& message) { warnings.push_back(message); };
    Scene scene;
    standin::import_with_assimp(scene, write_skinned_gltf(folder), options);

    ASSERT_NE(scene.find_node(u"Skinned"), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("1 skinned mesh (the first: mesh \"Skin\")"));
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("bind pose"));
    // One second before frame 0 is -4800 ticks: the range starts there, so no key is left out.
    EXPECT_EQ(scene.animation_range().start(), -4800);
    EXPECT_EQ(scene.animation_range().end(), 4800);
}

// A triangle with sets UV sets whose material maps red.png on UV set tex_coord.
std::string write_uv_gltf(const vsf_test::TempFolder& folder, int sets, int tex_coord) {
    EXPECT_TRUE(standin::write_png(folder.file("red.png"), 1, 1, {255, 0, 0, 255}));
    standin_test::GltfBuffer b;
    json attributes = {{"POSITION", b.add_floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3)}};
    for (int k = 0; k < sets; ++k) {
        const float f = static_cast<float>(k);
        attributes["TEXCOORD_" + std::to_string(k)] =
            b.add_floats({f, 0.25f, 0.5f, f, 0.75f, 0.5f}, 2);
    }
    json doc;
    doc["asset"] = {{"version", "2.0"}};
    doc["scene"] = 0;
    doc["scenes"] = json::array({{{"nodes", {0}}}});
    doc["nodes"] = json::array({{{"name", "Tri"}, {"mesh", 0}}});
    doc["meshes"] = json::array(
        {{{"name", "TriMesh"}, {"primitives", {{{"attributes", attributes}, {"material", 0}}}}}});
    doc["materials"] =
        json::array({{{"name", "Red"},
                      {"pbrMetallicRoughness",
                       {{"baseColorTexture", {{"index", 0}, {"texCoord", tex_coord}}}}}}});
    doc["textures"] = json::array({{{"source", 0}}});
    doc["images"] = json::array({{{"uri", "red.png"}}});
    b.finish(doc);
    return folder.write("uv.gltf", doc.dump(1));
}

TEST(AssimpImport, AMapOnAMissingUvSetTakesTheOnlySetOrIsTold) {
    struct Case {
        int sets;
        int tex_coord;
        std::string warning;
    } cases[] = {
        {1, 1,
         "map \"red.png\" names UV set 1, which mesh \"TriMesh\" lacks; its only set is "
         "used instead"},
        {2, 3, "map \"red.png\" names UV set 3, which mesh \"TriMesh\" lacks"},
        {2, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        vsf_test::TempFolder folder;
        std::vector<std::string> warnings;
        standin::AssimpImportOptions options;
        options.warning = [&](const std::string& message) { warnings.push_back(message); };
        Scene scene;
        standin::import_with_assimp(scene, write_uv_gltf(folder, c.sets, c.tex_coord), options);
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.warning});
        const host::Mesh& m = scene.find_node(u"Tri")->mesh_object()->base_mesh();
        if (c.sets == 1) {
            // The map's channel (set + 1) holds the only set's points.
            ASSERT_GT(m.maps.size(), 2u);
            EXPECT_EQ(m.maps[2].verts, m.maps[1].verts);
            EXPECT_FALSE(m.maps[2].verts.empty());
        }
    }
}

TEST(AssimpImport, ASkeletonWithoutMeshesPassesTheValidation) {
    vsf_test::TempFolder folder;
    const std::string bvh =
        folder.write("walk.bvh",
                     "HIERARCHY\nROOT Hips\n{\n  OFFSET 0 0 0\n"
                     "  CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
                     "  End Site\n  {\n    OFFSET 0 10 0\n  }\n}\n"
                     "MOTION\nFrames: 3\nFrame Time: 0.5\n0 0 0 0 0 0\n1 0 0 0 0 0\n2 0 0 0 0 0\n");
    Scene scene;
    standin::import_with_assimp(scene, bvh);
    ASSERT_NE(scene.find_node(u"Hips"), nullptr);
    EXPECT_EQ(scene.animation_range().end(), 4800);  // 2 frames of half a second
}

TEST(AssimpImport, CountsAFileCannotHoldAreRefusedBeforeAnythingIsAllocated) {
    vsf_test::TempFolder folder;
    const std::string cube_rest =
        "-0.5 -0.5 0.5\n0.5 -0.5 0.5\n-0.5 0.5 0.5\n0.5 0.5 0.5\n"
        "-0.5 0.5 -0.5\n0.5 0.5 -0.5\n-0.5 -0.5 -0.5\n0.5 -0.5 -0.5\n"
        "4 0 1 3 2\n4 2 3 5 4\n4 4 5 7 6\n4 6 7 1 0\n4 1 7 5 3\n4 6 0 2 4\n";
    struct Case {
        const char* name;
        std::string text;
        std::string claim;
    } cases[] = {
        // Without the check, assimp reserves room for the claimed vertices and runs out of memory.
        {"huge.off", "OFF\n353535235358 6 0\n" + cube_rest, "claims 353535235358 vertices"},
        {"faces.off", "OFF 8 99999999 0\n" + cube_rest, "claims 99999999 faces"},
        {"huge.ply",
         "ply\nformat ascii 1.0\nelement vertex 4000000000\nproperty float x\n"
         "property float y\nproperty float z\nend_header\n0 0 0\n",
         "claims 4000000000 vertex elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(c.name, c.text);
        Scene scene;
        try {
            standin::import_with_assimp(scene, path);
            ADD_FAILURE() << "no error";
        } catch (const standin::SceneFileError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + c.claim + " in a " +
                                                 std::to_string(c.text.size()) + "-byte file");
        }
    }
}

TEST(AssimpImport, NonFiniteNumbersNeverReachTheScene) {
    vsf_test::TempFolder folder;
    // A normal that is not a number is left out: its corner is smoothed like one without.
    const std::string nan_normal =
        folder.write("nan_normal.obj",
                     "o Tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn nan 0 1\nf 1//1 2//2 3//1\n");
    Scene scene;
    standin::import_with_assimp(scene, nan_normal);
    const host::Mesh& tri = scene.find_node(u"Tri")->mesh_object()->base_mesh();
    ASSERT_TRUE(tri.normal_spec.has_value());
    for (const host::Point3& n : tri.normal_spec->normals) {
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
    ASSERT_EQ(tri.normal_spec->face_normal_ids.size(), 1u);
    EXPECT_EQ(tri.normal_spec->face_normal_ids[0][1], -1);
    EXPECT_GE(tri.normal_spec->face_normal_ids[0][0], 0);

    // A position that is not a finite number is an error naming the mesh and the vertex.
    const std::string inf_position =
        folder.write("inf_position.obj", "o Tri\nv 0 0 0\nv inf 0 0\nv 0 1 0\nf 1 2 3\n");
    Scene broken;
    try {
        standin::import_with_assimp(broken, inf_position);
        ADD_FAILURE() << "no error";
    } catch (const standin::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("vertex 1 has a position that is "
                                                                "not a finite number"));
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("mesh \""));
    }
}

TEST(AssimpImport, UnreadableFilesGiveOneErrorNamingTheFile) {
    vsf_test::TempFolder folder;
    const std::string garbage = folder.write("garbage.gltf", "{\"asset\": 12, \"nodes\": [[[");
    const std::string missing = folder.file("missing.obj");
    for (const std::string& path : {garbage, missing}) {
        Scene scene;
        try {
            standin::import_with_assimp(scene, path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const standin::SceneFileError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
            EXPECT_GT(message.size(), path.size() + 2) << message;
        }
    }
}

}  // namespace
