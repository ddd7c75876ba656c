// Every kind of light, converted from the stand-in host into a real scene file and read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exporter/common/options.h"
#include "exporter/lights/light_converter.h"
#include "standin/host/scene.h"
#include "tests/support/written_scene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One light object as written: its name, geometry arrays, material name and surface shader.
struct LightView {
    // Each view is a copy of what objects() found for one "object" block; fields the object lacks
    // stay empty.
    std::string name;
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<std::int32_t> triangles;
    std::vector<double> transform;  // empty without a transform line
    std::string material;
    // Points into the document that objects() stores in the fixture, so it is only usable while
    // that document is kept.
    const vsf::Block* surface = nullptr;  // the inline surface shader; args[0] is its type

    // With no inline surface shader this gives an empty string, so a type comparison fails instead
    // of dereferencing null.
    std::string shader_type() const { return surface ? surface->name() : std::string(); }
    // The numbers of a surface parameter.
    std::vector<double> numbers(const std::string& param) const {
        // A missing surface or a missing parameter gives an empty list, so ElementsAre checks fail
        // cleanly rather than crash.
        std::vector<double> out;
        const vsf::Param* p = surface ? surface->param(param) : nullptr;
        for (const vsf::Value& v : p ? p->values : std::vector<vsf::Value>{}) {
            out.push_back(v.number);
        }
        return out;
    }
    // Null when there is no surface or no such parameter; tests ASSERT_NE on it before
    // dereferencing.
    const vsf::Value* value(const std::string& param) const {
        const vsf::Param* p = surface ? surface->param(param) : nullptr;
        return p ? p->value() : nullptr;
    }
};

// One scene, one option set and one converter per test; every convert call in a test goes to the
// same converter and the same file, so its light counter and environment path build up across
// calls.
class LightConversion : public testing::Test {
  protected:
    // converter_ receives options_ and scene_, which are declared before it and so already
    // constructed; options_ is shared, so a test that switches an option after construction still
    // changes what the converter sees.
    LightConversion() : options_(std::make_shared<vsf::Options>()), converter_(options_, scene_) {}

    // Converts node as the exporter does (at time 0) and remembers what it reported.
    bool convert(standin::Node& node) { return converter_.convert_light(node, file_.api(), 0); }

    // Each call adds a new node, even when the name repeats, and hands back that node to pass to
    // convert.
    standin::Node& photometric(const std::u16string& name, standin::PhotometricLightSettings s) {
        return scene_.add_photometric_light_node(name, std::move(s));
    }
    // Only the type is set; intensity, kelvin, shape and distribution keep the settings' defaults
    // unless a test sets them.
    static standin::PhotometricLightSettings of_type(int type) {
        standin::PhotometricLightSettings s;
        s.type = type;
        return s;
    }

    // Every object written, in file order. Closes the file.
    std::vector<LightView> objects() {
        // Reading closes the written file, so every convert call must come before this; the
        // document is kept in the fixture so the shader pointers in the views stay valid.
        document_ = file_.read();
        std::vector<LightView> views;
        for (const vsf::Block* object : document_.root.find_all("object")) {
            LightView view;
            view.name = object->name();
            // Without a transform parameter the vector stays empty, which the tests read as "no
            // transform line".
            if (const vsf::Param* t = object->param("transform")) {
                for (const vsf::Value& v : t->values) {
                    view.transform.push_back(v.number);
                }
            }
            // Vertex, normal and triangle arrays are copied as flat lists, three numbers per
            // vertex and three indices per triangle.
            if (const vsf::Block* geometry = object->block("geometry")) {
                if (const vsf::Param* p = geometry->param("vertices")) {
                    view.vertices = p->array()->floats;
                }
                if (const vsf::Param* p = geometry->param("normals")) {
                    view.normals = p->array()->floats;
                }
                if (const vsf::Param* p = geometry->param("triangles")) {
                    view.triangles = p->array()->ints;
                }
            }
            // The material block's name is the node name followed by the converter's light
            // counter, e.g. "Bulb0".
            if (const vsf::Block* material = object->block("material")) {
                view.material = material->name();
                const vsf::Param* surface = material->param("surface");
                // Only a surface whose value carries an inline shader sets surface; anything else
                // leaves it null.
                if (surface && surface->value() && surface->value()->shader) {
                    view.surface = surface->value()->shader.get();
                }
            }
            // Views follow file order, which is the order of the convert calls that wrote
            // something.
            views.push_back(view);
        }
        return views;
    }
    // The #error lines of the file (after objects()).
    std::vector<std::string> errors() const {
        // Reads document_, so it returns nothing until objects() has read the file.
        std::vector<std::string> out;
        for (const vsf::Message& m : document_.root.messages) {
            if (m.error) {
                out.push_back(m.text);
            }
        }
        return out;
    }

    standin::Scene scene_;
    std::shared_ptr<vsf::Options> options_;
    // Keeps the light counter and the environment map path between calls.
    vsf::LightConverter converter_;
    // Its api() is what convert_light writes into; read() gives back the parsed document.
    exporter_test::WrittenScene file_;
    vsf::Document document_;
};

// ASSERT_EQ on the size only returns from this helper, so the calling test continues after a
// wrong-length colour.
void expect_colour(const std::vector<double>& actual, const zyl::Float3& expected) {
    ASSERT_EQ(actual.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "channel " << i;
    }
}

// Both point types write the same carrier triangle; the two nodes share the name "Bulb", and only
// the counter suffix in the material name (0, then 1) tells them apart.
TEST_F(LightConversion, PhotometricPointLightIsACarrierTriangleWithALumenPointLight) {
    for (int type : {host::kPhotometricTargetPoint, host::kPhotometricFreePoint}) {
        standin::PhotometricLightSettings s = of_type(type);
        s.intensity = 1500.9f;
        s.kelvin = 2700.0f;
        EXPECT_TRUE(convert(photometric(u"Bulb", s)));
    }
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 2u);
    const LightView& bulb = lights[0];
    EXPECT_EQ(bulb.name, "Bulb");
    // 1500.9 lm becomes 1500, and the colour is the black-body colour of 2700 K, not a stored RGB.
    EXPECT_EQ(bulb.material, "Bulb0");
    EXPECT_EQ(lights[1].material, "Bulb1");
    // A point light is written without a transform line; its three vertices sit 0.001 apart on the
    // diagonal.
    EXPECT_TRUE(bulb.transform.empty());
    EXPECT_THAT(bulb.vertices,
                ElementsAre(0.0f, 0.0f, 0.0f, 0.001f, 0.001f, 0.001f, 0.002f, 0.002f, 0.002f));
    EXPECT_THAT(bulb.triangles, ElementsAre(0, 1, 2));
    EXPECT_EQ(bulb.shader_type(), "zyl_point_light");
    ASSERT_NE(bulb.value("lumen"), nullptr);
    EXPECT_TRUE(bulb.value("lumen")->as_bool());
    EXPECT_THAT(bulb.numbers("power"), ElementsAre(1500.0));  // truncated toward zero
    expect_colour(bulb.numbers("color"), vsf::kelvin_to_color(2700.0f));
}

// A standard omni light is not in lumens: its multiplier 2.9 is written as power 2.0, and its
// colour goes through unchanged.
TEST_F(LightConversion, OmniLightSendsItsMultiplierAndColourAsRead) {
    standin::StandardLightSettings s;
    s.multiplier = 2.9f;
    s.color = {0.5f, 0.25f, 1.0f};
    EXPECT_TRUE(convert(scene_.add_standard_light_node(u"Omni", s)));
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].shader_type(), "zyl_point_light");
    EXPECT_THAT(lights[0].triangles, ElementsAre(0, 1, 2));
    ASSERT_NE(lights[0].value("lumen"), nullptr);
    EXPECT_FALSE(lights[0].value("lumen")->as_bool());
    EXPECT_THAT(lights[0].numbers("power"), ElementsAre(2.0));
    expect_colour(lights[0].numbers("color"), {0.5f, 0.25f, 1.0f});
}

// Each of these four light types returns false and writes no object, yet each call still advances
// the counter, which ends at 4.
TEST_F(LightConversion, SpotAndDirectionalStandardLightsAreNotExported) {
    for (int type : {host::kTargetSpotLight, host::kDirectionalLight, host::kFreeSpotLight,
                     host::kTargetDirectionalLight}) {
        standin::StandardLightSettings s;
        s.type = type;
        EXPECT_FALSE(convert(scene_.add_standard_light_node(u"Spot", s))) << type;
    }
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(converter_.light_counter(), 4);
}

// Adds a scratch folder holding lamp.IES, a file with an IES header line that the web lookup can
// find.
class IesLight : public LightConversion {
  protected:
    IesLight() : webs_("exporter-webs") {
        std::ofstream(webs_.path() / "lamp.IES") << "IESNA:LM-63-2002\n";
    }
    // A free point light with the web distribution, the given file name and a rotation of 10, 20,
    // 30.
    standin::PhotometricLightSettings web_light(const std::u16string& file) {
        standin::PhotometricLightSettings s = of_type(host::kPhotometricFreePoint);
        s.distribution = host::kDistributionWeb;
        s.web_file = file;
        s.web_rotation = {10.0f, 20.0f, 30.0f};
        return s;
    }
    vsf_test::TempFolder webs_;
};

// The first asset folder does not exist and is passed over; the file is found in the second, and
// its upper-case ".IES" suffix is accepted.
TEST_F(IesLight, UpperCaseSuffixIsFoundThroughTheSearchFolders) {
    scene_.add_asset_folder(host::kPhotometricAsset, u"/no/such/folder");
    scene_.add_asset_folder(host::kPhotometricAsset, webs_.wide());
    EXPECT_EQ(vsf::find_photometric_file(scene_, u"lamp.IES"), webs_.wide() + u"/lamp.IES");
    EXPECT_TRUE(convert(photometric(u"Web", web_light(u"lamp.IES"))));

    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].shader_type(), "zyl_ies_light");
    ASSERT_NE(lights[0].value("file"), nullptr);
    // The file parameter holds the resolved native path, not the name given in the settings.
    EXPECT_EQ(lights[0].value("file")->text, (webs_.path() / "lamp.IES").string());
    // The expected transform uses 100 for the first angle where the settings say 10, i.e. the
    // first web angle is offset by 90.
    const zyl::Matrix4d rotation = vsf::euler_web_rotation(100.0, 20.0, 30.0);
    ASSERT_EQ(lights[0].transform.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(lights[0].transform[i], rotation[i], 1e-6) << i;
    }
    EXPECT_THAT(lights[0].triangles, ElementsAre(0, 1, 2));
}

// Three lights that ask for a web all fall back: a name found in no folder (lookup gives ""), a
// file without the IES suffix, and a web file under the isotropic distribution; each is written as
// a plain point light without a transform.
TEST_F(IesLight, FileFoundNowhereOrWithoutIesSuffixGivesAPlainPointLight) {
    scene_.add_asset_folder(host::kPhotometricAsset, webs_.wide());
    std::ofstream(webs_.path() / "lamp.txt") << "not a web";
    EXPECT_EQ(vsf::find_photometric_file(scene_, u"missing.ies"), u"");
    convert(photometric(u"Missing", web_light(u"missing.ies")));
    convert(photometric(u"Text", web_light(u"lamp.txt")));
    // A web file given without the web distribution is not looked at.
    standin::PhotometricLightSettings isotropic = web_light(u"lamp.IES");
    isotropic.distribution = host::kDistributionIsotropic;
    convert(photometric(u"Isotropic", isotropic));
    for (const LightView& light : objects()) {
        EXPECT_EQ(light.shader_type(), "zyl_point_light") << light.name;
        EXPECT_TRUE(light.transform.empty()) << light.name;
    }
}

// Area lights become mesh lights in lumens; with the diffuse distribution 100 lm is written as
// 400, while isotropic and spot keep 100.
TEST_F(LightConversion, AreaLightPowerIsFourfoldForTheDiffuseDistribution) {
    struct Case {
        int type;
        int distribution;
        std::vector<host::Point3> shape;
        double power;
        std::vector<std::int32_t> triangles;
    } cases[] = {
        {host::kPhotometricFreeArea,
         host::kDistributionDiffuse,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         400.0,
         {0, 1, 2, 0, 2, 3}},
        {host::kPhotometricTargetArea,
         host::kDistributionIsotropic,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         100.0,
         {0, 1, 2, 0, 2, 3}},
        {host::kPhotometricFreeArea,
         host::kDistributionSpot,
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         100.0,
         {0, 1, 2}},
    };
    // All three nodes are named "Panel", so the materials are Panel0, Panel1 and Panel2 in call
    // order.
    for (const Case& c : cases) {
        standin::PhotometricLightSettings s = of_type(c.type);
        s.distribution = c.distribution;
        s.intensity = 100.0f;
        s.kelvin = 4000.0f;
        s.shape = c.shape;
        EXPECT_TRUE(convert(photometric(u"Panel", s)));
    }
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lights[i].shader_type(), "zyl_mesh_light");
        EXPECT_EQ(lights[i].material, "Panel" + std::to_string(i));
        EXPECT_THAT(lights[i].numbers("power"), ElementsAre(cases[i].power)) << i;
        EXPECT_TRUE(lights[i].value("lumen")->as_bool());
        EXPECT_EQ(lights[i].triangles, cases[i].triangles) << i;
        EXPECT_EQ(lights[i].vertices.size(), 3 * cases[i].shape.size()) << i;
        expect_colour(lights[i].numbers("color"), vsf::kelvin_to_color(4000.0f));
    }
}

// A five-point outline is not triangulated: convert returns false, no object is written and the
// file carries the error "No triangles defined".
TEST_F(LightConversion, AreaLightWithAnOddOutlineIsReportedNotWritten) {
    standin::PhotometricLightSettings s = of_type(host::kPhotometricFreeArea);
    s.shape = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}};
    EXPECT_FALSE(convert(photometric(u"Odd", s)));
    EXPECT_TRUE(objects().empty());
    EXPECT_THAT(errors(), ElementsAre("No triangles defined"));
}

// The sphere is a 30 by 30 grid of vertices, 900 in all; 29 by 29 quads, two triangles each, give
// 1682 triangles.
TEST_F(LightConversion, SphereLightIs900VerticesAnd1682TrianglesOnItsRadius) {
    standin::PhotometricLightSettings s = of_type(host::kPhotometricSphere);
    s.radius = 2.5f;
    s.intensity = 100.0f;
    s.distribution = host::kDistributionDiffuse;  // no factor for spheres
    EXPECT_TRUE(convert(photometric(u"Ball", s)));
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 1u);
    const LightView& ball = lights[0];
    ASSERT_EQ(ball.vertices.size(), 900u * 3);
    ASSERT_EQ(ball.normals.size(), 900u * 3);
    ASSERT_EQ(ball.triangles.size(), 1682u * 3);
    // Each vertex lies at distance 2.5 from the centre and its normal is the unit vector towards
    // it, so position equals normal times radius.
    for (std::size_t v = 0; v < 900; ++v) {
        const float* p = &ball.vertices[3 * v];
        const float* n = &ball.normals[3 * v];
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 2.5f, 1e-5) << v;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], n[i] * 2.5f, 1e-5) << v;
        }
    }
    // Poles at -r and +r on y; the seam column repeats the first one.
    EXPECT_NEAR(ball.vertices[1], -2.5f, 1e-5);
    // Vertex 0 is the pole at y = -2.5 and vertex 899 the pole at y = +2.5.
    EXPECT_NEAR(ball.vertices[3 * 899 + 1], 2.5f, 1e-5);
    // Vertex 30*row + 29 ends each row of 30 and must coincide with 30*row, the start of that row,
    // closing the seam.
    for (int row = 0; row < 30; ++row) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(ball.vertices[3 * (30 * row + 29) + i], ball.vertices[3 * (30 * row) + i],
                        1e-5);
        }
    }
    for (std::int32_t index : ball.triangles) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 900);
    }
    // The first quad joins vertices 0 and 1 of row 0 with 31 and 30 of row 1 (index = 30*row +
    // column).
    EXPECT_THAT(std::vector<std::int32_t>(ball.triangles.begin(), ball.triangles.begin() + 6),
                ElementsAre(0, 1, 31, 0, 31, 30));
    // The diffuse distribution adds no fourfold factor for spheres: 100 lm stays 100.
    EXPECT_THAT(ball.numbers("power"), ElementsAre(100.0));
}

// The outline is two rings of four points, at y = 0 (vertices 0..3) and at y = 3 (vertices 4..7).
TEST_F(LightConversion, CylinderLightClosesBothEndsAndTheSide) {
    standin::PhotometricLightSettings s = of_type(host::kPhotometricCylinder);
    s.intensity = 250.0f;
    for (float y : {0.0f, 3.0f}) {
        s.shape.insert(s.shape.end(), {{1, y, 0}, {0, y, 1}, {-1, y, 0}, {0, y, -1}});
    }
    EXPECT_TRUE(convert(photometric(u"Tube", s)));
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].vertices.size(), 8u * 3);
    // Fourteen triangles: each end is a fan from its ring's first vertex whose first triangle
    // repeats that vertex, three side quads give two triangles each, and the last pair joins
    // vertices 3 and 7 back to 0 and 4.
    EXPECT_THAT(lights[0].triangles,
                ElementsAreArray(std::vector<std::int32_t>{0, 0, 1, 0, 1, 2, 0, 2, 3,  // first end
                                                           4, 4, 5, 4, 5, 6, 4, 6, 7,  // second end
                                                           0, 4, 5, 5, 1, 0, 1, 5, 6,
                                                           6, 2, 1, 2, 6, 7, 7, 3, 2,  // side
                                                           3, 4, 0, 4, 3, 7}));  // closing the side
    EXPECT_THAT(lights[0].numbers("power"), ElementsAre(250.0));
}

// The counter rises on every convert call, whatever its outcome, so the one omni light, fourth in
// line, gets material "L13".
TEST_F(LightConversion, MaterialNamesCountEveryLightAlsoTheSkippedOnes) {
    // Changed after the converter was built; it still applies, because options_ is shared with the
    // converter.
    options_->photometric_lights = false;
    convert(photometric(u"L1", of_type(host::kPhotometricFreePoint)));  // skipped: counter 0
    standin::StandardLightSettings spot;
    spot.type = host::kTargetSpotLight;
    convert(scene_.add_standard_light_node(u"L1", spot));             // not exported: 1
    convert(scene_.add_photometric_light_node(u"L1", of_type(999)));  // unknown type: 2
    EXPECT_TRUE(convert(scene_.add_standard_light_node(u"L1", {})));  // omni: 3
    EXPECT_EQ(converter_.light_counter(), 4);
    const std::vector<LightView> lights = objects();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].name, "L1");
    EXPECT_EQ(lights[0].material, "L13");
}

// Adds a scratch folder holding sky.hdr, a file the bitmap textures point at.
class SkyLight : public LightConversion {
  protected:
    SkyLight() : images_("exporter-sky") { std::ofstream(images_.path() / "sky.hdr") << "hdr"; }
    // The map may be null; the node is added to the scene each time.
    standin::Node& sky(host::Texmap* map) {
        standin::SkyLightSettings s;
        s.map = map;
        return scene_.add_sky_light_node(u"Sky", s);
    }
    // Each call adds a new bitmap texture, all pointing at the same sky.hdr file.
    standin::BitmapTexture& sky_bitmap() {
        return scene_.add_bitmap_texture(u"Sky", (images_.path() / "sky.hdr").u16string());
    }
    vsf_test::TempFolder images_;
};

// A sky light with a loaded bitmap returns false and writes nothing, but stores the image path as
// the environment map and still counts as a light.
TEST_F(SkyLight, BitmapBecomesTheEnvironmentMapAndNothingIsWritten) {
    EXPECT_FALSE(convert(sky(&sky_bitmap())));
    EXPECT_EQ(converter_.environment_map_path(), (images_.path() / "sky.hdr").string());
    EXPECT_EQ(converter_.light_counter(), 1);
    EXPECT_TRUE(objects().empty());
}

// record_environment stores the same path as convert without touching the counter, and returns
// false for lights that are not sky lights.
TEST_F(SkyLight, PrePassRecordsTheMapWithoutCounting) {
    standin::Node& node = sky(&sky_bitmap());
    EXPECT_TRUE(converter_.record_environment(node, 0));
    EXPECT_EQ(converter_.environment_map_path(), (images_.path() / "sky.hdr").string());
    EXPECT_EQ(converter_.light_counter(), 0);
    // Only sky lights qualify.
    EXPECT_FALSE(converter_.record_environment(scene_.add_standard_light_node(u"Omni", {}), 0));
}

// With sky lights switched off neither convert nor record_environment stores a path, so it stays
// empty.
TEST_F(SkyLight, SwitchedOffLeavesThePathEmpty) {
    options_->sky_lights = false;
    standin::Node& node = sky(&sky_bitmap());
    EXPECT_FALSE(convert(node));
    EXPECT_FALSE(converter_.record_environment(node, 0));
    EXPECT_EQ(converter_.environment_map_path(), "");
    EXPECT_TRUE(objects().empty());
}

// After a first path is stored, an unloaded bitmap, a checker map and a null map each leave it
// unchanged.
TEST_F(SkyLight, MapThatIsNotALoadedBitmapLeavesThePathAsItWas) {
    convert(sky(&sky_bitmap()));
    const std::string first = converter_.environment_map_path();
    ASSERT_FALSE(first.empty());
    standin::BitmapTexture& unloaded = sky_bitmap();
    unloaded.set_loaded(false);
    convert(sky(&unloaded));
    convert(sky(&scene_.add_checker_map(u"Checker")));
    convert(sky(nullptr));
    EXPECT_EQ(converter_.environment_map_path(), first);
}

}  // namespace
