// Transform animation of nodes: keys relative to the transform written for the node, only where
// the transform changes, dropped when the node does not move; world transforms in layer mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exporter/animation/animation_view.h"
#include "tests/exporter/traversal/scene_export.h"

namespace {

using animation_test::all_animations;
using animation_test::animations_in;
using animation_test::AnimationView;
using scene_test::ExportedScene;
using scene_test::ExportSettings;
using scene_test::outline;
using scene_test::row_numbers;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using ::testing::SizeIs;

constexpr int kTicks = 160;

host::Mesh box() {
    return standin::make_box_mesh({1, 1, 1});
}

host::Matrix3 shift(float x, float y = 0.0f) {
    return host::Matrix3::translation({x, y, 0});
}

const vsf::Block& group_of(const ExportedScene& out, const std::string& name) {
    // When the group is missing, the failure is recorded and a static empty block is returned, so
    // callers see no children or animations instead of following a null pointer.
    static const vsf::Block missing;
    const vsf::Block* group = out.object_group().block("group", name);
    EXPECT_NE(group, nullptr) << "no group " << name;
    return group ? *group : missing;
}

TEST(TransformAnimation, KeysOnlyTheFramesWhoseTransformChanged) {
    // Still on frames 0 to 9, moving on 10 and 11, still again from 12 to 20.
    standin::Scene scene;
    scene.set_animation_range(0, 20 * kTicks);
    standin::Node& mover = scene.add_mesh_node(u"Mover", box());
    mover.add_position_key(0, {0, 0, 0});
    // Equal positions at frames 0 and 9 keep the node still until frame 9. The test then expects 2
    // units of motion per frame up to frame 12.
    mover.add_position_key(9 * kTicks, {0, 0, 0});
    mover.add_position_key(12 * kTicks, {6, 0, 0});
    mover.add_position_key(20 * kTicks, {6, 0, 0});

    const ExportedScene out(scene);

    const vsf::Block& group = group_of(out, "Mover");
    // The static transform is still written, and the animation follows it.
    EXPECT_THAT(outline(group),
                ElementsAre("object Mover", "transform", "animation fbx_animation"));
    const std::vector<AnimationView> animations = animations_in(group);
    ASSERT_THAT(animations, SizeIs(1));
    const AnimationView& a = animations[0];
    // The animation name is the node name followed by 3ds_animation, while the camera's animation
    // carries no prefix.
    EXPECT_EQ(a.name, "Mover3ds_animation");
    EXPECT_EQ(a.start_time, 0.0);
    EXPECT_NEAR(a.duration, 21 * 0.033, 1e-6);
    // Frame 0 is always keyed. Frames 1 to 9 equal it and are dropped, frames 10, 11 and 12 each
    // differ from the frame before, and frames 13 to 20 equal frame 12, giving stamps 0, 330, 363
    // and 396.
    EXPECT_THAT(a.timestamps, ElementsAre(0, 330, 363, 396));
    ASSERT_THAT(a.matrices, SizeIs(4));
    // Keys are relative to the written transform, taken at frame 0 here, so the first key is the
    // identity and frame 10 is shift(2).
    EXPECT_THAT(a.matrices[0], Pointwise(DoubleNear(1e-6), row_numbers(host::Matrix3())));
    EXPECT_THAT(a.matrices[1], Pointwise(DoubleNear(1e-5), row_numbers(shift(2))));
    EXPECT_THAT(a.matrices[2], Pointwise(DoubleNear(1e-5), row_numbers(shift(4))));
    EXPECT_THAT(a.matrices[3], Pointwise(DoubleNear(1e-5), row_numbers(shift(6))));
}

struct CurrentTimeCase {
    const char* name;
    int current_frame;
};

class MotionRelativeToTheWrittenTransform : public ::testing::TestWithParam<CurrentTimeCase> {};

TEST_P(MotionRelativeToTheWrittenTransform, StartsWithAKeyAtZeroAndStopsWhenTheNodeStandsStill) {
    // Moves one unit per frame over frames 0 to 10, then stands still to frame 20.
    standin::Scene scene;
    scene.set_animation_range(0, 20 * kTicks);
    // The written transform is sampled at this current time, which moves the base that the keys
    // are measured from.
    scene.set_current_time(GetParam().current_frame * kTicks, false);
    standin::Node& mover = scene.add_mesh_node(u"Mover", box());
    mover.add_position_key(0, {0, 0, 0});
    mover.add_position_key(10 * kTicks, {10, 0, 0});
    // This is where the node stands at the current frame: x equals the frame, capped at 10, so
    // frame 15 gives 10.
    const float written_x = static_cast<float>(std::min(GetParam().current_frame, 10));

    const ExportedScene out(scene);

    const std::vector<AnimationView> animations = animations_in(group_of(out, "Mover"));
    ASSERT_THAT(animations, SizeIs(1));
    const AnimationView& a = animations[0];
    std::vector<int> stamps;
    for (int k = 0; k <= 10; ++k) {
        stamps.push_back(33 * k);
    }
    // Frames 0 to 10 are keyed, frame 10 because it differs from frame 9. Frames 11 to 20 equal
    // frame 10 and are dropped.
    EXPECT_THAT(a.timestamps, ElementsAreArray(stamps));
    ASSERT_THAT(a.matrices, SizeIs(11));
    for (int k = 0; k <= 10; ++k) {
        // Each key is the motion since the written transform. With the current frame at 15, frame
        // 0 gives shift(0 - 10) = shift(-10).
        EXPECT_THAT(
            a.matrices[static_cast<std::size_t>(k)],
            Pointwise(DoubleNear(1e-5), row_numbers(shift(static_cast<float>(k) - written_x))))
            << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotionRelativeToTheWrittenTransform,
    ::testing::Values(CurrentTimeCase{"CurrentTimeAtTheStart", 0},
                      // The first key is then not the identity, and says where frame 0 is.
                      CurrentTimeCase{"CurrentTimeAfterTheMotion", 15}),
    [](const ::testing::TestParamInfo<CurrentTimeCase>& param_info) {
        // The case name becomes the test name's suffix, so it must be a valid identifier and
        // unique among the cases.
        return param_info.param.name;
    });

// A rig that rises one unit per frame over four frames, carrying a box fixed one unit beside it.
struct RisingRig {
    standin::Scene scene;
    standin::Node& rig;
    // Members initialize in declaration order: scene first, then rig, then box_node as rig's
    // child, which needs rig already bound.
    standin::Node& box_node;

    RisingRig()
        : rig(scene.add_helper_node(u"Rig")), box_node(scene.add_mesh_node(u"Box", box(), &rig)) {
        scene.set_animation_range(0, 4 * kTicks);
        rig.add_position_key(0, {0, 0, 0});
        // Four units of y over frames 0 to 4 is one unit per frame.
        rig.add_position_key(4 * kTicks, {0, 4, 0});
        box_node.set_transform(shift(1));
    }
};

TEST(TransformAnimation, TreeModeDropsTheKeysOfANodeThatKeepsStillOnItsMovingParent) {
    RisingRig rig;

    const ExportedScene out(rig.scene);

    const vsf::Block& rig_group = group_of(out, "Rig");
    const vsf::Block* box_group = rig_group.block("group", std::string("Box"));
    ASSERT_NE(box_group, nullptr);
    // The box's local transform never changes, so it gets no keys even though its world position
    // rises.
    EXPECT_THAT(animations_in(*box_group), IsEmpty());
    // The rig itself moves, and carries the motion for both.
    const std::vector<AnimationView> animations = animations_in(rig_group);
    ASSERT_THAT(animations, SizeIs(1));
    EXPECT_EQ(animations[0].name, "Rig3ds_animation");
    // There are five stamps for frames 0 to 4, because every frame differs while the rig rises.
    EXPECT_THAT(animations[0].timestamps, ElementsAre(0, 33, 66, 99, 132));
}

TEST(TransformAnimation, LayerModeSamplesWorldTransforms) {
    RisingRig rig;
    ExportSettings settings;
    settings.options.layers = true;

    const ExportedScene out(rig.scene, settings);

    // Only the box converted something; its world transform rises with the rig.
    const std::vector<AnimationView> animations = all_animations(out.document());
    ASSERT_THAT(animations, SizeIs(1));
    const AnimationView& a = animations[0];
    // The name comes from the box, since the rig, a helper node, writes no animation in layer
    // mode.
    EXPECT_EQ(a.name, "Box3ds_animation");
    EXPECT_THAT(a.timestamps, ElementsAre(0, 33, 66, 99, 132));
    ASSERT_THAT(a.matrices, SizeIs(5));
    for (int k = 0; k <= 4; ++k) {
        // The expected keys hold only the rise and not the box's one-unit x offset, which matches
        // keys measured relative to the written transform as in the tests above.
        EXPECT_THAT(a.matrices[static_cast<std::size_t>(k)],
                    Pointwise(DoubleNear(1e-5), row_numbers(shift(0, static_cast<float>(k)))))
            << "frame " << k;
    }
}

TEST(TransformAnimation, IsNotSampledWhenTransformAnimationsAreOff) {
    RisingRig rig;
    ExportSettings settings;
    settings.options.transform_animations = false;

    const ExportedScene out(rig.scene, settings);

    // With the option off nothing is sampled, even though the rig moves.
    EXPECT_THAT(all_animations(out.document()), IsEmpty());
}

}  // namespace
