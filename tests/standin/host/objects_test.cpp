// Objects as the conversions see them: world-state evaluation, conversion to a triangle mesh or
// a spline shape with the temporary rule, deforming meshes, and the other object kinds.
#include <gtest/gtest.h>

#include "platform/utf.h"
#include "standin/host/mesh_tools.h"
#include "standin/host/scene.h"

namespace {

using host::Interval;
using host::Point3;

// Open ends used when building expected Interval values.
constexpr host::TimeValue kNeg = host::kTimeNegInfinity;
constexpr host::TimeValue kPos = host::kTimePosInfinity;

// Converts the node's object at t to a triangle mesh the way the mesh extraction does, copies
// the mesh out, disposes of a temporary and tells whether there was one.
struct Converted {
    bool converted = false;
    bool temporary = false;
    host::Mesh mesh;
};

// Returns converted false when there is no world state (the root) or the object cannot become a
// triangle mesh. A result that is a different object than the evaluated one is a temporary owned
// by the caller. The mesh is copied before that temporary is deleted, so the copy must stay ahead
// of delete_this.
Converted convert_to_mesh(host::Node& node, host::TimeValue t) {
    Converted out;
    host::Object* object = node.eval_world_state(t);
    if (object == nullptr || !object->can_convert_to(host::kTriObjectClassId)) {
        return out;
    }
    host::Object* tri = object->convert_to_type(t, host::kTriObjectClassId);
    if (tri == nullptr || tri->as_tri_object() == nullptr) {
        return out;
    }
    out.converted = true;
    out.mesh = tri->as_tri_object()->mesh();
    out.temporary = tri != object;
    if (out.temporary) {
        tri->delete_this();
    }
    return out;
}

TEST(MeshConversion, EditableMeshIsItsOwnTriangleMesh) {
    standin::Scene scene;
    standin::Node& box = scene.add_mesh_node(u"Box", standin::make_box_mesh(Point3(1, 1, 1)));
    const Converted c = convert_to_mesh(box, 0);
    ASSERT_TRUE(c.converted);
    EXPECT_FALSE(c.temporary);
    // A box is 8 corners and 6 sides of two triangles each, giving 12 faces.
    EXPECT_EQ(c.mesh.vertex_count(), 8);
    EXPECT_EQ(c.mesh.face_count(), 12);
    EXPECT_EQ(scene.live_temporaries(), 0);
}

// A bone is geometry but not a triangle-mesh object. Converting it creates a new object that
// live_temporaries counts until delete_this releases it.
TEST(MeshConversion, OtherGeometryClassesConvertToTemporariesThatTheCallerDisposesOf) {
    standin::Scene scene;
    standin::Node& bone = scene.add_geometry_node(u"Bone", standin::make_box_mesh(Point3(1, 1, 1)),
                                                  host::kBoneClassId);
    host::Object* object = bone.eval_world_state(0);
    EXPECT_EQ(object->class_id(), host::kBoneClassId);
    EXPECT_EQ(object->super_class_id(), host::kGeomObjectSuperClass);
    EXPECT_EQ(object->as_tri_object(), nullptr);  // a bone is not a triangle-mesh object
    host::Object* tri = object->convert_to_type(0, host::kTriObjectClassId);
    ASSERT_NE(tri, nullptr);
    EXPECT_NE(tri, object);
    EXPECT_EQ(tri->class_id(), host::kTriObjectClassId);
    EXPECT_EQ(scene.live_temporaries(), 1);
    EXPECT_EQ(tri->as_tri_object()->mesh().face_count(), 12);
    tri->delete_this();
    EXPECT_EQ(scene.live_temporaries(), 0);
    // Disposing of an object of the scene does nothing.
    object->delete_this();
    // Calling delete_this on the scene's own object leaves it in place. Evaluating again returns
    // the same pointer.
    EXPECT_EQ(bone.eval_world_state(0), object);
}

// None of these four kinds converts to a mesh. The target still reports the geometry superclass,
// so superclass alone does not decide convertibility. The root has no world state at all.
TEST(MeshConversion, TargetsHelpersCamerasAndLightsDoNotBecomeMeshes) {
    standin::Scene scene;
    standin::Node* nodes[] = {
        &scene.add_target_node(u"Target"),
        &scene.add_helper_node(u"Helper"),
        &scene.add_camera_node(u"Camera", standin::CameraSettings{}),
        &scene.add_standard_light_node(u"Omni", standin::StandardLightSettings{}),
    };
    for (standin::Node* n : nodes) {
        SCOPED_TRACE(platform::utf16_to_utf8(n->name()));
        EXPECT_FALSE(convert_to_mesh(*n, 0).converted);
    }
    EXPECT_EQ(nodes[0]->eval_world_state(0)->class_id(), host::kTargetClassId);
    EXPECT_EQ(nodes[0]->eval_world_state(0)->super_class_id(), host::kGeomObjectSuperClass);
    EXPECT_EQ(scene.root().eval_world_state(0), nullptr);
}

TEST(MeshConversion, InconsistentMeshesAreRefusedWithTheReason) {
    standin::Scene scene;
    host::Mesh mesh = standin::make_box_mesh(Point3(1, 1, 1));
    // Index 8 is out of range for the box's vertices 0 to 7. The exception message carries the
    // face number, the bad index and the vertex count.
    mesh.faces[3].v[1] = 8;
    try {
        scene.add_mesh_node(u"Bad", mesh);
        FAIL() << "accepted a face naming a missing vertex";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("face 3 names vertex 8 of 8"), std::string::npos);
    }
    host::Mesh short_map = standin::make_box_mesh(Point3(1, 1, 1));
    // Map channel 1 now has 11 faces against the mesh's 12.
    short_map.maps[1].faces.pop_back();
    EXPECT_THROW(scene.add_mesh_node(u"Bad", short_map), std::invalid_argument);
    host::Mesh bad_normals = standin::make_box_mesh(Point3(1, 1, 1));
    bad_normals.normal_spec.emplace();
    bad_normals.normal_spec->normals = {Point3(0, 0, 1)};
    // Every face names normal id 1, while only one normal, id 0, is given.
    bad_normals.normal_spec->explicit_normal = {1};
    bad_normals.normal_spec->face_normal_ids.assign(12, {0, 0, 1});
    EXPECT_THROW(scene.add_mesh_node(u"Bad", bad_normals), std::invalid_argument);
    // None of the three refused adds leaves a node behind.
    EXPECT_TRUE(scene.nodes().empty());
}

TEST(MeshConversion, MapChannelsAndSpecifiedNormalsArriveWhole) {
    host::Mesh mesh = standin::make_box_mesh(Point3(1, 1, 1));
    // Channel 2 is added with a single texture point that every corner uses. Channel 0 is
    // unsupported in the box mesh, and channel 3 lies beyond maps.size() of 3.
    mesh.maps.resize(3);
    mesh.maps[2].verts = {Point3(0.5f, 0.5f, 0)};
    mesh.maps[2].faces.assign(12, {0, 0, 0});
    mesh.normal_spec.emplace();
    mesh.normal_spec->normals = {Point3(0, 0, 1), Point3(0, 0, -1)};
    mesh.normal_spec->explicit_normal = {1, 0};
    mesh.normal_spec->face_normal_ids.assign(12, {-1, -1, -1});
    mesh.normal_spec->face_normal_ids[2] = {0, 1, -1};
    standin::Scene scene;
    const Converted c = convert_to_mesh(scene.add_mesh_node(u"Box", mesh), 0);
    EXPECT_FALSE(c.mesh.map_support(0));
    EXPECT_TRUE(c.mesh.map_support(1));
    EXPECT_TRUE(c.mesh.map_support(2));
    EXPECT_FALSE(c.mesh.map_support(3));
    EXPECT_EQ(c.mesh.maps[1].faces[5], (std::array<std::uint32_t, 3>{2, 3, 0}));
    ASSERT_TRUE(c.mesh.normal_spec.has_value());
    EXPECT_EQ(c.mesh.normal_spec->face_normal_ids[2], (std::array<int, 3>{0, 1, -1}));
    EXPECT_EQ(c.mesh.normal_spec->explicit_normal, (std::vector<std::uint8_t>{1, 0}));
    // The box's per-face material id and smoothing group survive the conversion along with the
    // channels and normals.
    EXPECT_EQ(c.mesh.faces[7].material_id, 3);
    EXPECT_EQ(c.mesh.faces[7].smoothing_group, 1u);
}

// A 2 x 1 grid of quads whose texture points are numbered like its vertices.
host::Mesh strip_with_per_vertex_uv() {
    // Six vertices in two rows of three make four triangles. Channel 1's points are the vertices
    // scaled by 0.5 and its faces copy the mesh faces, so its indices match the mesh exactly.
    host::Mesh mesh;
    mesh.verts = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0),
                  Point3(0, 1, 0), Point3(1, 1, 0), Point3(2, 1, 0)};
    mesh.faces = {host::Face{{0, 1, 4}, 1, 0}, host::Face{{0, 4, 3}, 1, 0},
                  host::Face{{1, 2, 5}, 1, 0}, host::Face{{1, 5, 4}, 1, 0}};
    mesh.maps.resize(3);
    for (const Point3& p : mesh.verts) {
        mesh.maps[1].verts.push_back(p * 0.5f);
    }
    for (const host::Face& f : mesh.faces) {
        mesh.maps[1].faces.push_back(f.v);
    }
    mesh.maps[2] = mesh.maps[1];
    mesh.maps[2].faces[3] = {1, 5, 5};  // one corner differs: this channel keeps its own faces
    return mesh;
}

// share_map_faces marks channel 1 as sharing the mesh faces and empties its own face list.
// map_face(1, 3) then resolves through mesh face 3, giving {1, 5, 4}. Channel 2 differs at face 3,
// so it keeps all four faces.
TEST(MeshConversion, MapChannelsNumberedLikeTheVerticesShareTheMeshFaces) {
    host::Mesh mesh = strip_with_per_vertex_uv();
    standin::share_map_faces(mesh);

    EXPECT_TRUE(mesh.maps[1].shares_mesh_faces);
    EXPECT_TRUE(mesh.maps[1].faces.empty());
    EXPECT_FALSE(mesh.maps[2].shares_mesh_faces);
    EXPECT_EQ(mesh.maps[2].faces.size(), 4u);
    EXPECT_TRUE(mesh.map_support(1));
    EXPECT_EQ(mesh.map_face(1, 3), (std::array<std::uint32_t, 3>{1, 5, 4}));
    EXPECT_EQ(mesh.map_face(2, 3), (std::array<std::uint32_t, 3>{1, 5, 5}));
    EXPECT_EQ(standin::check_mesh(mesh), "");
    // Sharing changes the stored form even though every face resolves the same, so the mesh no
    // longer compares equal to the original.
    EXPECT_FALSE(standin::same_mesh(mesh, strip_with_per_vertex_uv()));

    // A shared channel needs a point for every vertex, and no faces of its own.
    host::Mesh few_points = mesh;
    few_points.maps[1].verts.pop_back();
    EXPECT_EQ(standin::check_mesh(few_points),
              "map channel 1 shares the mesh faces with 5 points for 6 vertices");
    host::Mesh both = mesh;
    both.maps[1].faces = both.maps[2].faces;
    // A channel marked as sharing must not also carry faces of its own.
    EXPECT_NE(standin::check_mesh(both), "");
    standin::Scene scene;
    EXPECT_THROW(scene.add_mesh_node(u"Bad", few_points), std::invalid_argument);
}

class DeformingMeshTest : public ::testing::Test {
  protected:
    standin::Scene scene;
    standin::Node& node = scene.add_mesh_node(u"Blob", standin::make_box_mesh(Point3(2, 2, 2)));

    // Copies the base vertices of the size-2 box, whose corners lie at plus or minus 1, and shifts
    // every z by dz.
    std::vector<Point3> moved_by(float dz) {
        std::vector<Point3> v = node.mesh_object()->base_mesh().verts;
        for (Point3& p : v) {
            p.z += dz;
        }
        return v;
    }
};

// Keys shift z by 0, 10 and 10. At 500, halfway to the second key, z = -1 + 5. The validity is a
// single instant there because the mesh is moving. From 1000 on the keys agree, giving [1000,
// +inf). Before 0 the first key holds, giving (-inf, 0].
TEST_F(DeformingMeshTest, VertexKeysInterpolateAndGiveTheValidity) {
    node.mesh_object()->add_vertex_key(0, moved_by(0));
    node.mesh_object()->add_vertex_key(1000, moved_by(10));
    node.mesh_object()->add_vertex_key(2000, moved_by(10));
    host::Object* object = node.eval_world_state(500);
    EXPECT_TRUE(object->is_deformable());
    EXPECT_FLOAT_EQ(object->as_tri_object()->mesh().verts[0].z, -1.0f + 5.0f);
    EXPECT_EQ(object->validity(500), Interval(500, 500));
    EXPECT_EQ(object->validity(1500), Interval(1000, kPos));
    EXPECT_EQ(object->validity(-10), Interval(kNeg, 0));
    // Each conversion sees the mesh at its own time.
    EXPECT_FLOAT_EQ(convert_to_mesh(node, 250).mesh.verts[0].z, -1.0f + 2.5f);
    EXPECT_FLOAT_EQ(convert_to_mesh(node, 1800).mesh.verts[0].z, -1.0f + 10.0f);
}

// Meshes of different topology are not blended; each key holds until the next one. At 50 the
// size-2 box applies (x = -1), at 150 the empty mesh, and at 250 the size-4 box (x = -2).
TEST_F(DeformingMeshTest, MeshKeysOfOtherTopologyHoldUntilTheNextKey) {
    node.mesh_object()->add_mesh_key(0, standin::make_box_mesh(Point3(2, 2, 2)));
    node.mesh_object()->add_mesh_key(100, host::Mesh{});  // empty in between
    node.mesh_object()->add_mesh_key(200, standin::make_box_mesh(Point3(4, 4, 4)));
    EXPECT_EQ(convert_to_mesh(node, 50).mesh.face_count(), 12);
    EXPECT_FLOAT_EQ(convert_to_mesh(node, 50).mesh.verts[0].x, -1.0f);
    EXPECT_EQ(convert_to_mesh(node, 150).mesh.face_count(), 0);
    EXPECT_FLOAT_EQ(convert_to_mesh(node, 250).mesh.verts[0].x, -2.0f);
}

TEST_F(DeformingMeshTest, StaticMeshIsValidForeverAndVertexKeysMustMatchTheMesh) {
    EXPECT_TRUE(node.eval_world_state(0)->validity(123).is_forever());
    // A vertex key with 1 point cannot match the box's 8 vertices.
    EXPECT_THROW(node.mesh_object()->add_vertex_key(0, {Point3()}), std::invalid_argument);
}

// Class id 0x5A01/0 is arbitrary. Such a shape converts only to a spline shape, never to a
// triangle mesh, and the result is a temporary. For the two-point polyline, knot 0's out vector
// lies a third of the way towards the next point: (1, 0, 0) / 3.
TEST(ShapeConversion, PrimitiveShapesConvertToTemporaryEditableSplines) {
    standin::Scene scene;
    standin::ShapeSettings circle;
    circle.class_id = host::ClassId(0x5A01, 0);
    circle.renderable = true;
    circle.thickness = 2.5f;
    circle.splines.push_back(standin::polyline_spline({Point3(0, 0, 0), Point3(1, 0, 0)}));
    standin::Node& node = scene.add_shape_node(u"Circle", circle);
    host::Object* object = node.eval_world_state(0);
    EXPECT_EQ(object->super_class_id(), host::kShapeSuperClass);
    EXPECT_TRUE(object->is_renderable());
    ASSERT_TRUE(object->can_convert_to(host::kSplineShapeClassId));
    EXPECT_FALSE(object->can_convert_to(host::kTriObjectClassId));
    host::Object* spline = object->convert_to_type(0, host::kSplineShapeClassId);
    ASSERT_NE(spline, object);
    EXPECT_EQ(scene.live_temporaries(), 1);
    host::ShapeObject* shape = spline->as_shape_object();
    ASSERT_NE(shape, nullptr);
    host::BezierShape bezier;
    shape->make_bezier(0, bezier);
    ASSERT_EQ(bezier.spline_count(), 1);
    EXPECT_EQ(bezier.splines[0].knot(0).out_vec, Point3(1.0f / 3.0f, 0, 0));
    EXPECT_FLOAT_EQ(shape->thickness(0, nullptr), 2.5f);
    spline->delete_this();
    EXPECT_EQ(scene.live_temporaries(), 0);
}

// The free-area light's class differs from the photometric class id, yet is_subclass_of still
// places it in that family.
TEST(Lights, PhotometricLightsBelongToTheFamilyAndCarryTheirWebParameters) {
    standin::Scene scene;
    standin::PhotometricLightSettings s;
    s.type = host::kPhotometricFreeArea;
    s.distribution = host::kDistributionWeb;
    s.shape = {Point3(-1, -1, 0), Point3(1, -1, 0), Point3(1, 1, 0), Point3(-1, 1, 0)};
    s.web_file = u"lamp.IES";
    s.web_rotation = Point3(10, 20, 30);
    host::Object* object = scene.add_photometric_light_node(u"Area", s).eval_world_state(0);
    EXPECT_TRUE(object->is_subclass_of(host::kPhotometricLightClassId));
    EXPECT_NE(object->class_id(), host::kPhotometricLightClassId);
    host::PhotometricLight* light = object->as_photometric_light();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type(), host::kPhotometricFreeArea);
    // Asking with a null buffer and size 0 returns the corner count, 4. The next call copies only
    // the two that fit, so corners[1] is the second point, yet it still reports 4.
    ASSERT_EQ(light->shape(nullptr, 0), 4);
    Point3 corners[2];
    EXPECT_EQ(light->shape(corners, 2), 4);  // copies what fits, reports all
    EXPECT_EQ(corners[1], Point3(1, -1, 0));
    host::ParamBlock* web = object->param_block_by_id(3);
    ASSERT_NE(web, nullptr);
    // Parameter block 3 is the same block whether reached by id or by index.
    EXPECT_EQ(object->param_block(3), web);
    std::u16string file;
    ASSERT_TRUE(web->get_string(standin::kWebFileParam, 0, file));
    EXPECT_EQ(file, u"lamp.IES");
    float z = 0;
    ASSERT_TRUE(web->get_float(standin::kWebRotationZParam, 0, z));
    EXPECT_FLOAT_EQ(z, 30.0f);
}

TEST(Lights, StandardLightsReportTheirTypeAndClass) {
    standin::Scene scene;
    standin::StandardLightSettings spot;
    spot.type = host::kTargetSpotLight;
    host::Object* s = scene.add_standard_light_node(u"Spot", spot).eval_world_state(0);
    // A target spot reports its light type, and its class is not the omni class.
    EXPECT_EQ(s->as_gen_light()->light_type(), host::kTargetSpotLight);
    EXPECT_NE(s->class_id(), host::kOmniLightClassId);
    standin::StandardLightSettings omni;
    omni.multiplier = 2.5f;
    omni.color = host::Color(1, 0.5f, 0);
    host::Object* o = scene.add_standard_light_node(u"Omni", omni).eval_world_state(0);
    EXPECT_EQ(o->class_id(), host::kOmniLightClassId);
    EXPECT_FALSE(o->is_subclass_of(host::kPhotometricLightClassId));
    // The settings' multiplier is reported as the intensity, and its colour as the RGB colour.
    EXPECT_FLOAT_EQ(o->as_gen_light()->intensity(0, nullptr), 2.5f);
    EXPECT_EQ(o->as_gen_light()->rgb_color(0, nullptr), host::Color(1, 0.5f, 0));
}

TEST(Lights, SkyLightKeepsItsMapInAParameterBlock) {
    standin::Scene scene;
    standin::BitmapTexture& sky = scene.add_bitmap_texture(u"Sky", u"sky.hdr");
    standin::SkyLightSettings s;
    s.map = &sky;
    host::Object* object = scene.add_sky_light_node(u"Sky", s).eval_world_state(0);
    EXPECT_EQ(object->class_id(), host::kSkyLightClassId);
    EXPECT_EQ(object->super_class_id(), host::kLightSuperClass);
    // The sky light has exactly one parameter block, at index 0, holding the map.
    ASSERT_EQ(object->param_block_count(), 1);
    host::Texmap* map = nullptr;
    ASSERT_TRUE(object->param_block(0)->get_texmap(standin::kSkyMapParam, 0, map));
    EXPECT_EQ(map, &sky);
}

TEST(Cameras, CameraStateCarriesFieldOfViewAndClipping) {
    standin::Scene scene;
    standin::CameraSettings s;
    s.fov = 1.0f;
    s.manual_clip = true;
    s.near_clip = 1.5f;
    s.far_clip = 90.0f;
    host::Object* object = scene.add_camera_node(u"Cam", s).eval_world_state(0);
    host::CameraState state;
    Interval valid;
    ASSERT_TRUE(object->as_camera_object()->eval_camera_state(0, valid, state));
    EXPECT_FLOAT_EQ(state.fov, 1.0f);
    EXPECT_TRUE(state.manual_clip);
    // near_clip and far_clip come back as hither and yon. With no animation, the state is valid
    // forever.
    EXPECT_FLOAT_EQ(state.hither, 1.5f);
    EXPECT_FLOAT_EQ(state.yon, 90.0f);
    EXPECT_TRUE(valid.is_forever());
}

}  // namespace
