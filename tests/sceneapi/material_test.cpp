// Byte-exact output of the materials, their define/reference forms and their colour rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "importers/sceneapi/dev/sceneapi.h"
#include "scene_capture.h"

namespace {

using objects_test::SceneCapture;
using zyl::Float3;

// Gives each call its own fresh capture. The capture's scene() leaves out what the front end wrote
// when it was bound, so the returned string is exactly the bytes of this one emit.
std::string emitted(zyl::Material& material) {
    SceneCapture capture;
    capture.api().emit(material);
    return capture.scene();
}

// An inline material writes its quoted name, then the quoted shader type after surface. Colour
// components are printed in their shortest form, so 1.0f, 0.0f and 0.25f appear as 1 0 0.25.
TEST(DiffuseMaterial, WritesAnInlineDiffuseShaderAsTheSurface) {
    zyl::Diffuse material("red");
    material.set_color(1.0f, 0.0f, 0.25f);
    EXPECT_EQ(emitted(material),
              "material \"red\" {\n"
              "surface \"zyl_diffuse\" {\n\"diffuse\" 1 0 0.25,\n}\n"
              "flags 4096\n"
              "}\n");
}

// No colour is set here, so the plain colour written first is 0.75 0.5 0.5, which every untouched
// material in these tests writes. The vertex lookup follows as a second "diffuse" entry,
// introduced by ! and carrying its own default_color of 0.8 0.8 0.8.
TEST(DiffuseMaterial, VertexColourNestsTheLookupInsideTheDiffuseShader) {
    zyl::Diffuse material("painted");
    material.set_vertex_color(true);
    EXPECT_EQ(emitted(material),
              "material \"painted\" {\n"
              "surface \"zyl_diffuse\" {\n"
              "\"diffuse\" 0.75 0.5 0.5,\n"
              "\"diffuse\" ! \"vertex_color\" {\n\"default_color\" 0.8 0.8 0.8,\n},\n"
              "}\n"
              "flags 4096\n"
              "}\n");
}

// Both materials go through one front end and one capture. The expected text is therefore the two
// complete blocks back to back, with nothing of the first one's lookup left over in the second.
TEST(DiffuseMaterial, TwoVertexColourMaterialsInARowEachWriteTheirOwnShaders) {
    // The nested capture must end outside capture mode, so that the next material's shaders are
    // written whole and in their own material block.
    zyl::Diffuse first("a");
    first.set_vertex_color(true);
    zyl::Diffuse second("b");
    second.set_vertex_color(true);
    // Only the second material gets a colour, so the blocks can be told apart: "diffuse" 0 1 0
    // must appear under b, and 0.75 0.5 0.5 under a.
    second.set_color(0.0f, 1.0f, 0.0f);
    SceneCapture capture;
    capture.api().emit(first);
    capture.api().emit(second);
    // The nested lookup text is the same in both blocks. Sharing it means any mismatch between the
    // two can only come from the name or the outer colour.
    const std::string inner =
        "\"diffuse\" ! \"vertex_color\" {\n\"default_color\" 0.8 0.8 0.8,\n},\n";
    EXPECT_EQ(capture.scene(),
              "material \"a\" {\nsurface \"zyl_diffuse\" {\n\"diffuse\" 0.75 0.5 0.5,\n" + inner +
                  "}\nflags 4096\n}\n"
                  "material \"b\" {\nsurface \"zyl_diffuse\" {\n\"diffuse\" 0 1 0,\n" +
                  inner + "}\nflags 4096\n}\n");
}

// One row of the clamping table: the three components passed to a colour setter, and the colour
// its getter must then return.
struct ClampCase {
    float in[3];
    Float3 out;
};

class ColourClamping : public testing::TestWithParam<ClampCase> {};

// Each row drives three setters: Diffuse's colour and GenericMaterial's diffuse and specular
// colours. All three must therefore follow the same clamping rule.
TEST_P(ColourClamping, DiffuseAndGenericColoursStayWithinZeroToOne) {
    const ClampCase& c = GetParam();
    zyl::Diffuse diffuse("d");
    diffuse.set_color(c.in[0], c.in[1], c.in[2]);
    EXPECT_EQ(diffuse.color(), c.out);

    zyl::GenericMaterial generic("g");
    generic.set_diffuse_color(c.in[0], c.in[1], c.in[2]);
    generic.set_specular_color(c.in[0], c.in[1], c.in[2]);
    EXPECT_EQ(generic.diffuse_color(), c.out);
    EXPECT_EQ(generic.specular_color(), c.out);
}

// Non-finite inputs for the table below. In the rows, NaN must come back as 0, positive infinity
// as 1 and negative infinity as 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Finite values outside the range go to the nearer bound, so 1.5 becomes 1 and -0.2 becomes 0.
// In-range values such as 0.999 pass unchanged, and the two ends 0 and 1 are kept as given.
INSTANTIATE_TEST_SUITE_P(Materials, ColourClamping,
                         testing::Values(ClampCase{{1.5f, -0.2f, 0.5f}, {1.0f, 0.0f, 0.5f}},
                                         ClampCase{{0.0f, 1.0f, 0.999f}, {0.0f, 1.0f, 0.999f}},
                                         ClampCase{{kInf, -kInf, 2.0f}, {1.0f, 0.0f, 1.0f}},
                                         // A colour that is not a number would be written as "nan",
                                         // which no reader takes for a colour.
                                         ClampCase{{kNaN, 0.25f, kNaN}, {0.0f, 0.25f, 0.0f}}));

// Light colours and curve hue and value are not clamped: 2, -1, -3 and 7.5 all come back exactly
// as set, unlike the Diffuse and GenericMaterial colours above.
TEST(EmitterColours, AreaLightAndCurveMaterialsTakeAnyValue) {
    zyl::AreaLightMaterial light("lamp");
    light.set_color(2.0f, -1.0f, 0.5f);
    EXPECT_EQ(light.color(), (Float3{2.0f, -1.0f, 0.5f}));
    zyl::CurveMaterial hair("hair");
    hair.set_hue(-3.0f);
    hair.set_value(7.5f);
    EXPECT_EQ(hair.hue(), -3.0f);
    EXPECT_EQ(hair.value(), 7.5f);
}

// With no setter called, the mesh light writes white, lumen off and power 100.
TEST(AreaLightMaterial, WritesAnInlineMeshLight) {
    zyl::AreaLightMaterial plain("panel");
    EXPECT_EQ(emitted(plain),
              "material \"panel\" {\n"
              "surface \"zyl_mesh_light\" {\n\"color\" 1 1 1,\n\"lumen\" off,\n\"power\" 100,\n}\n"
              "flags 4096\n"
              "}\n");

    // set_lumen switches "lumen" on and also puts its value into "power", so 1700 replaces the
    // default 100. The colour is written as given.
    zyl::AreaLightMaterial photometric("bulb");
    photometric.set_color(1.0f, 0.5f, 0.25f);
    photometric.set_lumen(1700.0f);
    EXPECT_EQ(emitted(photometric),
              "material \"bulb\" {\n"
              "surface \"zyl_mesh_light\" {\n\"color\" 1 0.5 0.25,\n\"lumen\" on,\n"
              "\"power\" 1700,\n}\n"
              "flags 4096\n"
              "}\n");
}

// A curve material always uses the numbered define form and always defines vertex_color as shader
// 1. Without vertex colour, the randomizer's "map" is the plain colour 0.75 0.5 0.5. The defaults
// write hue and value as 0.1, and the diffuse shader 3 takes its colour from shader 2 through ! 2.
TEST(CurveMaterial, MapIsAColourWithoutVertexColourAndTheVertexShaderWithIt) {
    zyl::CurveMaterial plain("hair");
    EXPECT_EQ(emitted(plain),
              "material \"hair\" {\n"
              "#define shader 1 vertex_color {\n}\n"
              "#define shader 2 zyl_curve_randomize {\n\"map\" 0.75 0.5 0.5,\n\"hue\" 0.1,\n"
              "\"value\" 0.1,\n}\n"
              "#define shader 3 zyl_diffuse {\n\"diffuse\" ! 2,\n}\n"
              "surface 3\n"
              "flags 4096\n"
              "}\n");

    // With vertex colour on, "map" becomes the reference ! 1 to the vertex_color shader. The hue
    // 0.01 and value 0.5 appear as set.
    zyl::CurveMaterial tinted("fur");
    tinted.set_vertex_color(true);
    tinted.set_hue(0.01f);
    tinted.set_value(0.5f);
    EXPECT_EQ(emitted(tinted),
              "material \"fur\" {\n"
              "#define shader 1 vertex_color {\n}\n"
              "#define shader 2 zyl_curve_randomize {\n\"map\" ! 1,\n\"hue\" 0.01,\n"
              "\"value\" 0.5,\n}\n"
              "#define shader 3 zyl_diffuse {\n\"diffuse\" ! 2,\n}\n"
              "surface 3\n"
              "flags 4096\n"
              "}\n");
}

// define writes the whole material once, preceded by a blank line and with #define in front. Each
// later emit writes only the one reference line with the quoted name. is_defined turns true only
// once define has run.
TEST(MaterialDefinition, DefinedMaterialIsWrittenOnceThenReferenced) {
    zyl::GenericMaterial material("wood");
    SceneCapture capture;
    EXPECT_FALSE(material.is_defined());
    material.define(capture.api());
    EXPECT_TRUE(material.is_defined());
    // Two emits after define give two identical reference lines, so a reference never repeats the
    // shaders.
    capture.api().emit(material);
    capture.api().emit(material);
    EXPECT_EQ(capture.scene(),
              "\n#define material \"wood\" {\n"
              "#define shader 1 zyl_diffuse {\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
              "surface 1\nflags 4096\n"
              "}\n"
              "material \"wood\"\n"
              "material \"wood\"\n");
}

// An inline material can be defined too. Its surface keeps the quoted inline form inside the
// definition, and the emit that follows writes only the reference line.
TEST(MaterialDefinition, InlineMaterialCanBeDefinedAndReferenced) {
    zyl::Diffuse material("grey");
    SceneCapture capture;
    material.define(capture.api());
    capture.api().emit(material);
    EXPECT_EQ(capture.scene(),
              "\n#define material \"grey\" {\n"
              "surface \"zyl_diffuse\" {\n\"diffuse\" 0.75 0.5 0.5,\n}\nflags 4096\n"
              "}\n"
              "material \"grey\"\n");
}

// GenericMaterial: which shader chain each combination of colours and textures produces.
struct GenericCase {
    // Label printed with a failure, so the failing row can be found.
    const char* what;
    // Changes applied to a fresh material named m before it is checked.
    std::function<void(zyl::GenericMaterial&)> setup;
    // The value shader_type() must report after setup.
    const char* shader_type;
    std::string shaders;  // everything between the material line and its closing brace
};

class GenericMaterialChains : public testing::TestWithParam<GenericCase> {};

// Each row checks both the reported type and the whole emitted block. In every row the surface
// line names the highest shader id written, which is the last shader of the chain.
TEST_P(GenericMaterialChains, WriteTheirNumberedShadersAndAssignTheLast) {
    const GenericCase& c = GetParam();
    zyl::GenericMaterial material("m");
    c.setup(material);
    EXPECT_EQ(material.shader_type(), c.shader_type) << c.what;
    EXPECT_EQ(emitted(material), "material \"m\" {\n" + c.shaders + "}\n") << c.what;
}

// The diffuse-texture lookup that several rows start with as shader 1. Its default_color is the
// material's diffuse colour, here still the default 0.75 0.5 0.5.
const std::string kDiffuseTexture =
    "#define shader 1 texture2_rgb {\n\"uv_projection\" 4,\n\"texture\" \"C:/maps/d.png\",\n"
    "\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n\"blend_color\" off,\n"
    "\"default_color\" 0.75 0.5 0.5,\n}\n";

INSTANTIATE_TEST_SUITE_P(
    Materials, GenericMaterialChains,
    testing::Values(
        GenericCase{"new material", [](zyl::GenericMaterial&) {}, "zyl_diffuse",
                    "#define shader 1 zyl_diffuse {\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
                    "surface 1\nflags 4096\n"},
        GenericCase{"black specular colour still makes it plastic",
                    [](zyl::GenericMaterial& m) { m.set_specular_color(0.0f, 0.0f, 0.0f); },
                    "zyl_plastic_simple",
                    "#define shader 1 zyl_plastic_simple {\n\"diffuse\" 0.75 0.5 0.5,\n"
                    "\"specular\" 0 0 0,\n\"roughness\" 0,\n}\n"
                    "surface 1\nflags 4096\n"},
        GenericCase{"empty specular texture keeps it diffuse",
                    [](zyl::GenericMaterial& m) { m.set_specular_texture(""); }, "zyl_diffuse",
                    "#define shader 1 zyl_diffuse {\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
                    "surface 1\nflags 4096\n"},
        GenericCase{"specular texture: its lookup also falls back to the diffuse colour",
                    [](zyl::GenericMaterial& m) {
                        // The diffuse colour is set first so the expected text can show it reused
                        // as the specular lookup's default_color (0.2 0.4 0.6). No specular colour
                        // is set, so the plastic shader writes specular 0 0 0 after the ! 1
                        // reference.
                        m.set_diffuse_color(0.2f, 0.4f, 0.6f);
                        m.set_specular_texture("s.png");
                    },
                    "zyl_plastic_simple",
                    "#define shader 1 texture2_rgb {\n\"uv_projection\" 4,\n"
                    "\"texture\" \"s.png\",\n\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n"
                    "\"blend_color\" off,\n\"default_color\" 0.2 0.4 0.6,\n}\n"
                    "#define shader 2 zyl_plastic_simple {\n\"specular\" ! 1,\n"
                    "\"diffuse\" 0.2 0.4 0.6,\n\"specular\" 0 0 0,\n\"roughness\" 0,\n}\n"
                    "surface 2\nflags 4096\n"},
        GenericCase{"diffuse texture: lookup first, colour kept after the reference",
                    [](zyl::GenericMaterial& m) { m.set_diffuse_texture("C:/maps/d.png"); },
                    "zyl_diffuse",
                    kDiffuseTexture + "#define shader 2 zyl_diffuse {\n\"diffuse\" ! 1,\n"
                                      "\"diffuse\" 0.75 0.5 0.5,\n}\n"
                                      "surface 2\nflags 4096\n"},
        GenericCase{"plastic with both textures",
                    [](zyl::GenericMaterial& m) {
                        // Order sets the ids. The diffuse lookup is 1, the specular lookup 2, and
                        // the plastic shader 3 references both before its plain colours. The
                        // specular lookup's default is the diffuse colour, not the white specular
                        // colour.
                        m.set_diffuse_texture("C:/maps/d.png");
                        m.set_specular_color(1.0f, 1.0f, 1.0f);
                        m.set_specular_texture("s.png");
                    },
                    "zyl_plastic_simple",
                    kDiffuseTexture +
                        "#define shader 2 texture2_rgb {\n\"uv_projection\" 4,\n"
                        "\"texture\" \"s.png\",\n\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n"
                        "\"blend_color\" off,\n\"default_color\" 0.75 0.5 0.5,\n}\n"
                        "#define shader 3 zyl_plastic_simple {\n\"diffuse\" ! 1,\n"
                        "\"specular\" ! 2,\n\"diffuse\" 0.75 0.5 0.5,\n\"specular\" 1 1 1,\n"
                        "\"roughness\" 0,\n}\n"
                        "surface 3\nflags 4096\n"},
        GenericCase{
            "bump and opacity: the surface is the composite over the bump over the base",
            [](zyl::GenericMaterial& m) {
                // The chain runs as follows. The textured base is shaders 1 and 2. The bump
                // texture is 3, wrapped over 2 by zyl_bumpmap as 4. The opacity texture 5 feeds
                // zyl_advanced as 6. zyl_composite 7 lists 6 then 4 as a binary int block, so
                // opacity sits over the bump result.
                m.set_diffuse_texture("C:/maps/d.png");
                m.set_bump_texture("b.png");
                // The bump height is written into the bump texture's own shader (3), not into the
                // bumpmap shader.
                m.set_bump_height(0.5f);
                // Opacity uses texture2_rgba, not texture2_rgb, and writes no default_color.
                m.set_opacity_texture("o.png");
            },
            "zyl_diffuse",
            kDiffuseTexture +
                "#define shader 2 zyl_diffuse {\n\"diffuse\" ! 1,\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
                "#define shader 3 texture2_rgb {\n\"texture\" \"b.png\",\n\"uv_projection\" 4,\n"
                "\"bump_height\" 0.5,\n\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n\"bump_mode\" 0,\n}\n"
                "#define shader 4 zyl_bumpmap {\n\"bumpmap\" 3,\n\"shader\" 2,\n}\n"
                "#define shader 5 texture2_rgba {\n\"uv_projection\" 4,\n\"texture\" \"o.png\",\n"
                "\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n}\n"
                "#define shader 6 zyl_advanced {\n\"diffuse\" ! 5,\n\"alpha\" 1,\n"
                "\"opacity_mode\" 2,\n\"use_diffuse_map_alpha\" on,\n}\n"
                "#define shader 7 zyl_composite {\n\"shaders\" [\n" +
                objects_test::block('i', std::vector<int32_t>{6, 4}) +
                " ],\n\"opacity_map\" on,\n}\n"
                "surface 7\nflags 4096\n"},
        GenericCase{"opacity alone composites over the base shader",
                    [](zyl::GenericMaterial& m) { m.set_opacity_texture("o.png"); }, "zyl_diffuse",
                    "#define shader 1 zyl_diffuse {\n\"diffuse\" 0.75 0.5 0.5,\n}\n"
                    "#define shader 2 texture2_rgba {\n\"uv_projection\" 4,\n"
                    "\"texture\" \"o.png\",\n\"uv_scale_u\" 1,\n\"uv_scale_v\" 1,\n}\n"
                    "#define shader 3 zyl_advanced {\n\"diffuse\" ! 2,\n\"alpha\" 1,\n"
                    "\"opacity_mode\" 2,\n\"use_diffuse_map_alpha\" on,\n}\n"
                    "#define shader 4 zyl_composite {\n\"shaders\" [\n" +
                        objects_test::block('i', std::vector<int32_t>{3, 1}) +
                        " ],\n\"opacity_map\" on,\n}\n"
                        "surface 4\nflags 4096\n"}));

// Shader ids belong to the front end, not to each material. The first material takes 1, so the
// second material's plastic shader is numbered 2, and its surface line names 2.
TEST(ShaderBuilders, ShaderIdsContinueAcrossMaterialsOfOneFrontEnd) {
    zyl::GenericMaterial first("a");
    zyl::GenericMaterial second("b");
    second.set_specular_color(0.5f, 0.5f, 0.5f);
    SceneCapture capture;
    capture.api().emit(first);
    capture.api().emit(second);
    const std::string text = capture.scene();
    EXPECT_NE(text.find("#define shader 1 zyl_diffuse {\n"), std::string::npos);
    EXPECT_NE(text.find("#define shader 2 zyl_plastic_simple {\n"), std::string::npos);
    EXPECT_NE(text.find("surface 2\n"), std::string::npos);
}

// diffuse_shader returns the id of the last shader it writes: the texture lookup takes 1 and the
// diffuse shader that references it takes 2. The true flag writes blend_color on, and the scales 2
// and 0.5 appear unchanged.
TEST(ShaderBuilders, BlendedTextureAndScalesAreWrittenAsGiven) {
    SceneCapture capture;
    const int32_t id =
        capture.api().diffuse_shader({0.1f, 0.2f, 0.3f}, "tiles.png", true, 2.0f, 0.5f);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(capture.scene(),
              "#define shader 1 texture2_rgb {\n\"uv_projection\" 4,\n\"texture\" \"tiles.png\",\n"
              "\"uv_scale_u\" 2,\n\"uv_scale_v\" 0.5,\n\"blend_color\" on,\n"
              "\"default_color\" 0.1 0.2 0.3,\n}\n"
              "#define shader 2 zyl_diffuse {\n\"diffuse\" ! 1,\n\"diffuse\" 0.1 0.2 0.3,\n}\n");
}

}  // namespace
