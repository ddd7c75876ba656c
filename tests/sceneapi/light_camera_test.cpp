// Cameras and viewsets: projection, environment shader, placement, clipping, transform or
// animation, written byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "importers/sceneapi/dev/sceneapi.h"
#include "scene_capture.h"

namespace {

using objects_test::SceneCapture;
using zyl::LightCamera;

// The environment block written when the camera is given no image of its own, with a radius of 25.
const std::string kDefaultEnvironment =
    "reflection map \"zyl_envmap\" {\n\"texture\" \"startup.hdr\",\n\"format\" 3,\n"
    "\"radius\" 25,\n}\n";
// The default placement: at the origin, looking down negative z, with y up.
const std::string kDefaultPlacement = "position 0 0 0\ndirection 0 0 -1\nup 0 1 0\n";

// Each call writes into a fresh capture, so the returned text holds only this one camera.
std::string emitted(zyl::LightNode& camera) {
    SceneCapture capture;
    capture.api().emit(camera);
    return capture.scene();
}

// Block order is projection, then field of view, then environment, then placement. is_defined
// stays false even after the camera has been written.
TEST(LightCamera, DefaultCameraIsPerspectiveWithTheStartupEnvironment) {
    LightCamera camera("Camera001");
    EXPECT_EQ(emitted(camera), "\ncamera \"Camera001\" {\nprojection \"perspective\"\nfov 60\n" +
                                   kDefaultEnvironment + kDefaultPlacement + "}\n");
    EXPECT_FALSE(camera.is_defined());
}

// Numbers are written in their shortest form: 1.5, -2, 100 and 35.5. The 16 transform values
// follow the placement, in the order they were given.
TEST(LightCamera, PlacementFieldOfViewAndTransform) {
    LightCamera camera("Cam");
    camera.set_position(1.5f, -2.0f, 100.0f);
    camera.set_direction(0.0f, -1.0f, 0.0f);
    camera.set_up(0.0f, 0.0f, 1.0f);
    camera.set_fov(35.5f);
    camera.set_transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    EXPECT_EQ(emitted(camera), "\ncamera \"Cam\" {\nprojection \"perspective\"\nfov 35.5\n" +
                                   kDefaultEnvironment +
                                   "position 1.5 -2 100\ndirection 0 -1 0\nup 0 0 1\n"
                                   "transform 1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1\n"
                                   "}\n");
}

// One row of the clipping table. near_distance and far_distance go into set_clipping.
struct ClippingCase {
    float near_distance;
    float far_distance;
    std::string line;  // empty: no clipping written
};

class Clipping : public testing::TestWithParam<ClippingCase> {};

// When written, the clipping line sits between the placement and the closing brace.
TEST_P(Clipping, IsWrittenOnlyForAPositiveIncreasingRange) {
    const ClippingCase& c = GetParam();
    LightCamera camera("c");
    camera.set_clipping(c.near_distance, c.far_distance);
    EXPECT_EQ(emitted(camera), "\ncamera \"c\" {\nprojection \"perspective\"\nfov 60\n" +
                                   kDefaultEnvironment + kDefaultPlacement + c.line + "}\n");
}

// Every comparison with NaN is false, so a NaN at either end gives no clipping line.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Only 0.5 to 100 is written. No line is written for a reversed range (10, 5), an equal range (5,
// 5), a zero near distance, negative distances or NaN.
INSTANTIATE_TEST_SUITE_P(
    LightCamera, Clipping,
    testing::Values(ClippingCase{0.5f, 100.0f, "clipping 0.5 100\n"}, ClippingCase{10.0f, 5.0f, ""},
                    ClippingCase{5.0f, 5.0f, ""}, ClippingCase{0.0f, 100.0f, ""},
                    ClippingCase{-1.0f, -1.0f, ""}, ClippingCase{kNaN, 100.0f, ""},
                    ClippingCase{1.0f, kNaN, ""}));

// The transform 5 6 7 is set, but once an animation is attached only the animation block appears
// after the placement. Its duration of 0.033 and its single key at time 0 are written in the
// block.
TEST(LightCamera, AnimationTakesThePlaceOfTheTransform) {
    LightCamera camera("Cam");
    camera.set_transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    auto animation = std::make_shared<zyl::FBXAnimation>("3ds_animation", 0.0f, 0.033f);
    animation->add_key(0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    camera.set_animation(animation);
    EXPECT_EQ(emitted(camera),
              "\ncamera \"Cam\" {\nprojection \"perspective\"\nfov 60\n" + kDefaultEnvironment +
                  kDefaultPlacement +
                  "animation \"fbx_animation\" \"3ds_animation\" {\n\"start_time\" 0,\n"
                  "\"duration\" 0.033,\n" +
                  objects_test::array_entry("timestamps", 'i', animation->timestamps()) +
                  "\"matrices\" [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 \n] ,\n"
                  "\"interpolate\" on,\n\"folder\" \"\",\n}\n"
                  "}\n");
}

// The camera kinds that nothing in the exporter selects: orthographic, four-value field of view,
// explicit look-at point.
class SpecialCamera : public LightCamera {
  public:
    using LightCamera::LightCamera;
    using LightCamera::set_fov4;
    using LightCamera::set_look_at;
    using LightCamera::set_projection;
};

// Projection 1 selects "orthographic", and then no fov line is written at all.
TEST(LightCamera, OrthographicWritesNoFieldOfView) {
    SpecialCamera camera("Top");
    camera.set_projection(1);
    EXPECT_EQ(emitted(camera), "\ncamera \"Top\" {\nprojection \"orthographic\"\n" +
                                   kDefaultEnvironment + kDefaultPlacement + "}\n");
}

// fov4 writes all four values on one line. look_at is written between direction and up.
TEST(LightCamera, FourValueFieldOfViewAndLookAt) {
    SpecialCamera camera("Rig");
    camera.set_fov4({10.0f, 20.0f, 30.0f, 40.5f});
    camera.set_look_at(1.0, 2.0, 3.0);
    EXPECT_EQ(emitted(camera),
              "\ncamera \"Rig\" {\nprojection \"perspective\"\nfov4 10 20 30 40.5\n" +
                  kDefaultEnvironment +
                  "position 0 0 0\ndirection 0 0 -1\nlook_at 1 2 3\nup 0 1 0\n"
                  "}\n");
    // Setting a single field of view returns to the one-value form.
    camera.set_fov(50.0f);
    // After set_fov, the one-value line "fov 50" is written again.
    EXPECT_NE(emitted(camera).find("\nfov 50\n"), std::string::npos);
}

// The viewset writes "flags 16" before its environment. Its reflection map takes the given image
// path and adds ground size, visibility, faded colour and background mode. The radius 400 is
// written as an integer.
TEST(LightViewset, EnvironmentImageWithIntegerRadiusAndCameraFlags) {
    zyl::LightViewset camera("View", "C:/env/sky.hdr", 400);
    camera.set_fov(45.0f);
    EXPECT_EQ(emitted(camera),
              "\ncamera \"View\" {\nprojection \"perspective\"\nfov 45\n"
              "flags 16\n"
              "reflection map \"zyl_envmap\" {\n\"texture\" \"C:/env/sky.hdr\",\n"
              "\"ground_size\" 50,\n\"direct_visibility\" on,\n"
              "\"faded_color\" 0.1 0.1 0.1,\n\"background_mode\" 1,\n"
              "\"radius\" 400,\n}\n" +
                  kDefaultPlacement + "}\n");
}

// Both cameras share one capture. This checks that the second camera's environment does not repeat
// the first camera's startup image.
TEST(LightCamera, TwoCamerasInARowEachGetTheirOwnEnvironment) {
    LightCamera first("A");
    zyl::LightViewset second("B", "sky.hdr", 8);
    SceneCapture capture;
    capture.api().emit(first);
    capture.api().emit(second);
    const std::string text = capture.scene();
    // The offset of the second camera. The text before it must be exactly the first, default
    // camera.
    const std::size_t b = text.find("\ncamera \"B\" {\n");
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(text.substr(0, b), "\ncamera \"A\" {\nprojection \"perspective\"\nfov 60\n" +
                                     kDefaultEnvironment + kDefaultPlacement + "}\n");
    EXPECT_NE(text.find("\"texture\" \"sky.hdr\",\n", b), std::string::npos);
    // After that offset, the default image name must not appear.
    EXPECT_EQ(text.find("startup.hdr", b), std::string::npos);
}

}  // namespace
