// The embedded demo scene holds every feature it promises, with image files that exist.
#include <gtest/gtest.h>

#include "platform/utf.h"
#include "standin/host/hair_scripts.h"
#include "standin/host/png_file.h"
#include "standin/readers/demo_scene.h"
#include "tests/support/temp_folder.h"

namespace {

using standin::Node;

// Each test gets its own scene, built in SetUp with its image files written under the folder's
// "images" path, and reaches its parts by looking nodes up by name.
class DemoScene : public ::testing::Test {
  protected:
    // folder is declared before scene, so it is constructed before this build writes into it and
    // destroyed only after the scene.
    void SetUp() override { standin::build_demo_scene(scene, folder.file("images")); }

    // A name that is not found is recorded as a failure that shows the name in UTF-8.
    Node& node(const char16_t* name) {
        Node* n = scene.find_node(name);
        EXPECT_NE(n, nullptr) << platform::utf16_to_utf8(name);
        return *n;
    }
    // The object this node evaluates to at time 0.
    host::Object& object(const char16_t* name) { return *node(name).eval_world_state(0); }
    // node_tm narrows valid to the span over which the time-0 transform holds; if that span does
    // not reach from 0 to the end of the animation range, the transform changes somewhere and the
    // node counts as animated.
    bool animated(const host::Node& n) {
        host::Interval valid;
        n.node_tm(0, &valid);
        return !valid.covers(0, scene.animation_range().end());
    }
    // Whether the bitmap map's file is a PNG image of that size.
    static void expect_png(host::Texmap* map, int width, int height) {
        // ASSERT here returns from this helper only, so a failed check skips the rest of the
        // helper while the calling test goes on; the pixels read back are not compared.
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->as_bitmap_tex(), nullptr);
        EXPECT_NE(map->as_bitmap_tex()->bitmap(0), nullptr);
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> rgba;
        // map_name is UTF-16 and read_png takes a UTF-8 path, so this reads the very file that the
        // bitmap texture names.
        ASSERT_TRUE(standin::read_png(platform::utf16_to_utf8(map->as_bitmap_tex()->map_name()), w,
                                      h, rgba));
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }

    vsf_test::TempFolder folder;
    standin::Scene scene;
};

// Stage sits under the root as a helper object, Pedestal under Stage and Globe under Pedestal,
// while Floor hangs from the root directly.
TEST_F(DemoScene, Hierarchy) {
    EXPECT_EQ(node(u"Pedestal").parent(), &node(u"Stage"));
    EXPECT_EQ(node(u"Globe").parent(), &node(u"Pedestal"));
    EXPECT_EQ(node(u"Stage").parent(), scene.root_node());
    EXPECT_EQ(node(u"Floor").parent(), scene.root_node());
    EXPECT_EQ(object(u"Stage").super_class_id(), host::kHelperSuperClass);
}

TEST_F(DemoScene, TwoMaterialsWithABitmapAndAProceduralMap) {
    host::StdMaterial* planks = node(u"Floor").material()->as_std_material();
    ASSERT_NE(planks, nullptr);
    expect_png(planks->sub_texmap(standin::kDiffuseSlot), 256, 256);
    // The floor's bitmap reads map channel 1, so the floor mesh must carry that channel.
    EXPECT_EQ(planks->sub_texmap(standin::kDiffuseSlot)->map_channel(), 1);
    EXPECT_TRUE(node(u"Floor").mesh_object()->base_mesh().map_support(1));

    host::StdMaterial* ceramic = node(u"Globe").material()->as_std_material();
    ASSERT_NE(ceramic, nullptr);
    EXPECT_NE(ceramic, planks);
    host::Texmap* tiles = ceramic->sub_texmap(standin::kDiffuseSlot);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->as_bitmap_tex(), nullptr);
    // The procedural map is rendered into an 8 by 8 bitmap; with four values per pixel, indices 0
    // and 16 are the same channel of pixels 0 and 4 of the first row, which a checker paints in
    // different colours.
    standin::Bitmap baked(8, 8);
    EXPECT_TRUE(tiles->render_bitmap(0, baked, 1.0f, false));
    EXPECT_NE(baked.rgba()[0], baked.rgba()[4 * 4]);  // two colours of the checker

    // The multi material holds the very two materials above, compared by pointer.
    host::Material* pedestal = node(u"Pedestal").material();
    EXPECT_EQ(pedestal->class_id(), host::kMultiMaterialClassId);
    ASSERT_EQ(pedestal->sub_material_count(), 2);
    EXPECT_EQ(pedestal->sub_material(0), planks);
    EXPECT_EQ(pedestal->sub_material(1), ceramic);
}

TEST_F(DemoScene, PhotometricAreaAndPointLightsOmniAndSkyWithItsImage) {
    host::PhotometricLight* softbox = object(u"Softbox").as_photometric_light();
    ASSERT_NE(softbox, nullptr);
    EXPECT_EQ(softbox->type(), host::kPhotometricFreeArea);
    EXPECT_EQ(softbox->shape(nullptr, 0), 4);
    host::PhotometricLight* bulb = object(u"Bulb").as_photometric_light();
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->type(), host::kPhotometricFreePoint);
    // Bulb and softbox are told apart by their colour temperature at time 0.
    EXPECT_NE(bulb->kelvin(0, nullptr), softbox->kelvin(0, nullptr));

    EXPECT_EQ(object(u"Fill").class_id(), host::kOmniLightClassId);
    EXPECT_EQ(object(u"Fill").as_gen_light()->light_type(), host::kOmniLight);

    host::Object& sky = object(u"Sky");
    EXPECT_EQ(sky.class_id(), host::kSkyLightClassId);
    host::Texmap* env = nullptr;
    // The sky's map is parameter 2 of its first parameter block, read at time 0, and must be a 512
    // by 256 PNG.
    ASSERT_TRUE(sky.param_block(0)->get_texmap(2, 0, env));
    expect_png(env, 512, 256);

    std::vector<host::Node*> lights;
    // Layer 1 of the three holds the four lights, in the order listed.
    ASSERT_EQ(scene.layers().layer_count(), 3);
    scene.layers().layer(1)->nodes(lights);
    EXPECT_EQ(lights, (std::vector<host::Node*>{&node(u"Softbox"), &node(u"Bulb"), &node(u"Fill"),
                                                &node(u"Sky")}));
}

TEST_F(DemoScene, AnimatedCameraAndNode) {
    ASSERT_NE(object(u"Camera").as_camera_object(), nullptr);
    EXPECT_TRUE(animated(node(u"Camera")));
    const host::TimeValue end = scene.animation_range().end();
    EXPECT_NE(node(u"Camera").node_tm(0, nullptr).translation(),
              node(u"Camera").node_tm(end, nullptr).translation());
    // The camera looks at the stage all along.
    for (host::TimeValue t : {0, end / 2, end}) {
        const host::Matrix3 tm = node(u"Camera").node_tm(t, nullptr);
        // The view direction is the negated third row of the camera's transform; a dot product
        // above 0.99 between unit vectors keeps it within about 8 degrees of the line to (0, 0, 1)
        // at the start, middle and end.
        const host::Point3 look = host::normalize(-tm.row(2));
        const host::Point3 to_stage = host::normalize(host::Point3(0, 0, 1) - tm.translation());
        EXPECT_GT(host::dot(look, to_stage), 0.99f) << t;
    }

    EXPECT_TRUE(animated(node(u"Globe")));
    // Pedestal keeps one transform over the whole range, while the first row of Globe's transform
    // differs between 0 and a quarter of the range.
    EXPECT_FALSE(animated(node(u"Pedestal")));
    EXPECT_NE(node(u"Globe").node_tm(0, nullptr).row(0),
              node(u"Globe").node_tm(end / 4, nullptr).row(0));
}

TEST_F(DemoScene, DeformingMesh) {
    host::Object& flag = object(u"Flag");
    EXPECT_TRUE(flag.is_deformable());
    // A time-0 validity that ends before the animation does shows that the Flag's shape changes
    // within the range.
    EXPECT_FALSE(flag.validity(0).covers(0, scene.animation_range().end()));
    std::vector<host::Point3> first;
    host::Object* a = flag.convert_to_type(0, host::kTriObjectClassId);
    // first takes a copy of the vertices, so they stay readable after a is released with
    // delete_this.
    first = a->as_tri_object()->mesh().verts;
    a->delete_this();
    // At time 800 the same number of vertices sits in other places, so the mesh deforms without a
    // change of vertex count.
    host::Object* b = flag.convert_to_type(800, host::kTriObjectClassId);
    EXPECT_EQ(b->as_tri_object()->mesh().vertex_count(), static_cast<int>(first.size()));
    EXPECT_NE(b->as_tri_object()->mesh().verts, first);
    b->delete_this();
}

TEST_F(DemoScene, RenderableSpline) {
    host::ShapeObject* ribbon = object(u"Ribbon").as_shape_object();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbon->is_renderable());
    host::BezierShape shape;
    // At time 0 the ribbon yields exactly one spline with at least one segment.
    ribbon->make_bezier(0, shape);
    ASSERT_EQ(shape.spline_count(), 1);
    EXPECT_GT(shape.splines[0].segment_count(), 0);
}

TEST_F(DemoScene, HairWhoseRootAndTipColoursDiffer) {
    const auto& hair = node(u"Furball").mesh_object()->hair();
    ASSERT_TRUE(hair.has_value());
    EXPECT_NE(hair->root_color, hair->tip_color);
    EXPECT_FALSE(hair->strands.empty());
    // The host's hair script turns it into a shape carrying the hair attribute.
    ASSERT_TRUE(scene.execute_script(standin::hair_conversion_script(), false));
    // Every node is scanned, and the count must be exactly 1: one Furball node with a shape object
    // whose object at time 0 carries one custom attribute.
    int hair_shapes = 0;
    for (Node* n : scene.nodes()) {
        if (n->shape_object() != nullptr && n->name() == u"Furball") {
            ++hair_shapes;
            EXPECT_EQ(n->eval_world_state(0)->custom_attribute_count(), 1);
        }
    }
    EXPECT_EQ(hair_shapes, 1);
}

}  // namespace
