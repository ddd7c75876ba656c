// Export Animation's sequence mode: one still scene file per frame of the range, named from the
// chosen file, the host's time moved to each frame, the script written first, the animation flags
// given back afterwards, and a cancel that stops between frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/traversal/frame_files.h"
#include "tests/exporter/traversal/scene_export.h"
#include "tests/support/temp_folder.h"

namespace {

using scene_test::numbers;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr int kTicks = 160;

struct ScriptCall {
    std::string base;
    int last_frame = -1;
};

// Runs Export Animation of a scene into a folder of its own, with the chosen name "shot.vsf".
class Sequence {
  public:
    explicit Sequence(standin::Scene& scene, vsf::Options options = {})
        : scene_(scene),
          folder_("exporter-sequence"),
          options_(std::make_shared<vsf::Options>(options)) {}

    // The export with a file of the folder chosen; rethrows what export_scene throws.
    void run(const std::string& chosen_name = "shot.vsf") { run_exact(path(chosen_name)); }
    // The export with chosen as the chosen path, as it is.
    void run_exact(const std::string& chosen) {
        vsf::SceneExporter exporter(scene_, scene_.root(), options_, {});
        exporter.set_render_script_writer([this](const std::string& base, int last_frame) {
            scripts_.push_back({base, last_frame});
            // The script is written before the first frame file.
            frames_before_script_ = written().size();
        });
        exporter.export_scene(chosen, false, true, true);
    }

    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    // The names of the files in the folder, sorted.
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    vsf::Document frame(int index) const {
        return vsf::read_file(vsf::frame_file_name(path("shot"), index));
    }
    const vsf::Options& options() const { return *options_; }
    const std::vector<ScriptCall>& scripts() const { return scripts_; }
    std::size_t frames_before_script() const { return frames_before_script_; }

  private:
    standin::Scene& scene_;
    vsf_test::TempFolder folder_;
    std::shared_ptr<vsf::Options> options_;
    std::vector<ScriptCall> scripts_;
    std::size_t frames_before_script_ = 0;
};

const vsf::Block& object_group(const vsf::Document& document) {
    static const vsf::Block missing;
    const vsf::Block* group = document.root.block("group", std::string("object"));
    EXPECT_NE(group, nullptr);
    return group ? *group : missing;
}

bool import_option(const vsf::Document& document, const char* name) {
    const vsf::Block* load = document.root.block("load");
    const vsf::Param* option = load ? load->param(name) : nullptr;
    EXPECT_NE(option, nullptr) << name;
    return option && !option->values.empty() && option->values[0].as_bool();
}

// The largest |coordinate| of the vertices of the objects in the group called name.
float mesh_extent(const vsf::Document& document, const std::string& name) {
    float extent = 0.0f;
    const vsf::Block* group = object_group(document).block("group", name);
    for (const vsf::Block* geometry :
         group ? group->find_all("geometry") : std::vector<const vsf::Block*>{}) {
        const vsf::Param* vertices = geometry->param("vertices");
        if (vertices && vertices->array()) {
            for (float v : vertices->array()->floats) {
                extent = std::max(extent, std::fabs(v));
            }
        }
    }
    return extent;
}

host::Mesh box(float size) {
    return standin::make_box_mesh({size, size, size});
}

TEST(FrameFiles, NamesCarryAtLeastFourDigitsAfterTheBase) {
    struct Case {
        int index;
        const char* name;
    };
    const Case cases[] = {{0, "shot0000.vsf"},      {100, "shot0100.vsf"},
                          {9999, "shot9999.vsf"},   {10000, "shot10000.vsf"},
                          {12000, "shot12000.vsf"}, {123456, "shot123456.vsf"}};
    for (const Case& c : cases) {
        EXPECT_EQ(vsf::frame_file_name("shot", c.index), c.name);
    }
}

TEST(FrameFiles, TheBaseIsTheChosenNameWithoutItsLastFourCharacters) {
    EXPECT_EQ(vsf::sequence_base("D:\\out\\shot.vsf"), "D:\\out\\shot");
    // Without an extension the name itself loses four characters.
    EXPECT_EQ(vsf::sequence_base("D:\\out\\shotfile"), "D:\\out\\shot");
    EXPECT_EQ(vsf::sequence_base("/out/a.b.c"), "/out/a");
    // Shorter than four: kept whole.
    EXPECT_EQ(vsf::sequence_base("abc"), "abc");
    EXPECT_EQ(vsf::sequence_base(""), "");
    EXPECT_EQ(vsf::sequence_base("abcd"), "");
}

TEST(SequenceExport, WritesOneFileForEveryFrameOfTheRangeAfterTheScript) {
    standin::Scene scene;  // range 0 to 100 frames at 160 ticks per frame
    scene.add_mesh_node(u"Box", box(1.0f));
    Sequence sequence(scene);
    sequence.run();

    std::vector<std::string> expected;
    for (int i = 0; i <= 100; ++i) {
        expected.push_back(vsf::frame_file_name("shot", i));
    }
    EXPECT_EQ(sequence.written(), expected);
    ASSERT_THAT(sequence.scripts(), SizeIs(1));
    EXPECT_EQ(sequence.scripts()[0].base, sequence.path("shot"));
    EXPECT_EQ(sequence.scripts()[0].last_frame, 100);
    EXPECT_EQ(sequence.frames_before_script(), 0u);

    // The host went through every frame, redrawing, and stays at the last one.
    std::vector<host::TimeValue> times;
    for (int i = 0; i <= 100; ++i) {
        times.push_back(i * kTicks);
    }
    EXPECT_EQ(scene.redrawn_times(), times);
    EXPECT_EQ(scene.current_time(), 100 * kTicks);

    for (int i : {0, 1, 50, 100}) {
        const vsf::Document frame = sequence.frame(i);
        // The renderer places camera and environment once, from the first frame.
        EXPECT_EQ(import_option(frame, "import_adjust_camera"), i == 0) << i;
        EXPECT_EQ(import_option(frame, "import_adjust_environment"), i == 0) << i;
        EXPECT_THAT(numbers(object_group(frame).param("flags")), ElementsAre(0)) << i;
        // A mesh that never changes is written into the first frame only; later frames keep
        // its group and transform, which the renderer's update merges.
        const vsf::Block* group = object_group(frame).block("group", std::string("Box"));
        ASSERT_NE(group, nullptr) << i;
        EXPECT_EQ(group->block("object") != nullptr, i == 0) << i;
        EXPECT_NE(group->param("transform"), nullptr) << i;
    }
}

TEST(SequenceExport, AChosenNameWithoutExtensionOrShorterThanFourCharacters) {
    standin::Scene scene;
    scene.set_animation_range(0, 1 * kTicks);
    {
        Sequence sequence(scene);
        sequence.run("shotfile");
        EXPECT_THAT(sequence.written(), ElementsAre("shot0000.vsf", "shot0001.vsf"));
        EXPECT_EQ(sequence.scripts()[0].base, sequence.path("shot"));
    }
    {
        // Shorter than four characters: the base is the whole name. Only a relative name is that
        // short, so this sequence is written from within its folder.
        Sequence sequence(scene);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(sequence.path("."));
        sequence.run_exact("ab");
        std::filesystem::current_path(previous);
        EXPECT_THAT(sequence.written(), ElementsAre("ab0000.vsf", "ab0001.vsf"));
        EXPECT_EQ(sequence.scripts()[0].base, "ab");
    }
}

TEST(SequenceExport, FramesHoldTheSceneAtTheirTimeWithoutAnimationAndTheFlagsComeBack) {
    standin::Scene scene;
    scene.set_animation_range(0, 3 * kTicks);
    standin::Node& mover = scene.add_mesh_node(u"Mover", box(1.0f));
    mover.add_position_key(0, {0, 0, 0});
    mover.add_position_key(3 * kTicks, {30, 0, 0});
    standin::CameraSettings camera;
    standin::Node& eye = scene.add_camera_node(u"Eye", camera);
    eye.add_position_key(0, {0, 0, 10});
    eye.add_position_key(3 * kTicks, {0, 0, 40});

    Sequence sequence(scene);
    sequence.run();

    for (int i = 0; i <= 3; ++i) {
        const vsf::Document frame = sequence.frame(i);
        EXPECT_THAT(frame.root.find_all("animation"), IsEmpty()) << i;
        const vsf::Block* group = object_group(frame).block("group", std::string("Mover"));
        ASSERT_NE(group, nullptr);
        const std::vector<double> transform = numbers(group->param("transform"));
        ASSERT_THAT(transform, SizeIs(16));
        EXPECT_NEAR(transform[12], 10.0 * i, 1e-4) << i;
        const vsf::Block* camera_block = object_group(frame).block("camera");
        ASSERT_NE(camera_block, nullptr) << i;
        const std::vector<double> placed = numbers(camera_block->param("transform"));
        ASSERT_THAT(placed, SizeIs(16)) << i;
        EXPECT_NEAR(placed[14], 10.0 + 10.0 * i, 1e-4) << i;
    }
    EXPECT_TRUE(sequence.options().transform_animations);
    EXPECT_TRUE(sequence.options().camera_animations);

    // Flags the user had switched off stay off.
    vsf::Options off;
    off.transform_animations = false;
    Sequence second(scene, off);
    second.run();
    EXPECT_FALSE(second.options().transform_animations);
    EXPECT_TRUE(second.options().camera_animations);
}

TEST(SequenceExport, AFailedFrameGivesTheFlagsBack) {
    standin::Scene scene;
    scene.set_animation_range(0, 2 * kTicks);
    Sequence sequence(scene);
    EXPECT_THROW(sequence.run("no-such-folder/shot.vsf"), std::runtime_error);
    EXPECT_TRUE(sequence.options().transform_animations);
    EXPECT_TRUE(sequence.options().camera_animations);
}

TEST(SequenceExport, ACancelAfterThreeFramesLeavesThreeWholeFiles) {
    standin::Scene scene;
    scene.add_mesh_node(u"A", box(1.0f));
    scene.add_mesh_node(u"B", box(2.0f));
    // The user cancels once the third frame's last node is on the display: the loop sees it
    // before the fourth frame.
    scene.set_progress_listener([&scene](const standin::ProgressEvent& event) {
        if (event.kind == standin::ProgressEvent::Kind::update && event.title == u"B" &&
            scene.current_time() == 2 * kTicks) {
            scene.set_cancel(true);
        }
    });
    Sequence sequence(scene);
    sequence.run();

    EXPECT_THAT(sequence.written(), ElementsAre("shot0000.vsf", "shot0001.vsf", "shot0002.vsf"));
    for (int i = 0; i < 3; ++i) {
        const vsf::Document frame = sequence.frame(i);  // throws on a broken file
        EXPECT_NE(object_group(frame).block("group", std::string("A")), nullptr) << i;
        EXPECT_NE(object_group(frame).block("group", std::string("B")), nullptr) << i;
    }
    // The script still names every frame of the range.
    EXPECT_EQ(sequence.scripts()[0].last_frame, 100);
    EXPECT_TRUE(sequence.options().transform_animations);
    EXPECT_TRUE(sequence.options().camera_animations);
}

TEST(SequenceExport, LightMaterialNamesRepeatFromFileToFile) {
    standin::Scene scene;
    scene.set_animation_range(0, 2 * kTicks);
    scene.add_photometric_light_node(u"Lamp", {});
    scene.add_photometric_light_node(u"Fill", {});
    Sequence sequence(scene);
    sequence.run();

    std::vector<std::vector<std::string>> names;
    for (int i = 0; i <= 2; ++i) {
        std::vector<std::string> frame_names;
        const vsf::Document frame = sequence.frame(i);
        for (const vsf::Block* object : frame.root.find_all("object")) {
            const vsf::Block* material = object->block("material");
            frame_names.push_back(material ? material->name() : std::string());
        }
        names.push_back(frame_names);
    }
    EXPECT_THAT(names[0], ElementsAre("Lamp0", "Fill1"));
    EXPECT_THAT(names, Each(names[0]));
}

// A box that grows from edge 2 to edge 4 over frames 0 to 4.
struct GrowingBox {
    standin::Scene scene;
    standin::Node& node;

    GrowingBox() : node(scene.add_mesh_node(u"Blob", box(2.0f))) {
        scene.set_animation_range(0, 4 * kTicks);
        node.mesh_object()->add_vertex_key(0, box(2.0f).verts);
        node.mesh_object()->add_vertex_key(4 * kTicks, box(4.0f).verts);
    }
};

TEST(SequenceExport, ADeformingMeshIsWrittenAsEachFramesStillMeshInTreeMode) {
    GrowingBox blob;
    Sequence sequence(blob.scene);
    sequence.run();

    for (int i = 0; i <= 4; ++i) {
        const vsf::Document frame = sequence.frame(i);
        EXPECT_THAT(frame.root.find_all("animation"), IsEmpty()) << i;
        EXPECT_NEAR(mesh_extent(frame, "Blob"), 1.0f + 0.25f * i, 1e-5f) << i;
    }
}

TEST(SequenceExport, LayerModeKeepsTheDeformableAnimationInEveryFrame) {
    GrowingBox blob;
    vsf::Options layers;
    layers.layers = true;
    Sequence sequence(blob.scene, layers);
    sequence.run();

    for (int i = 0; i <= 4; ++i) {
        const vsf::Document frame = sequence.frame(i);
        EXPECT_THAT(frame.root.find_all("animation"), SizeIs(1)) << i;
    }
}

TEST(FrameSelection, ListsOfFramesAndRanges) {
    const vsf::FrameSelection all;
    EXPECT_TRUE(all.all());
    EXPECT_TRUE(all.contains(0) && all.contains(123456));

    const vsf::FrameSelection list = vsf::FrameSelection::parse("1-30,47");
    EXPECT_FALSE(list.all());
    EXPECT_EQ(list.text(), "1-30,47");
    for (int frame : {1, 2, 30, 47}) {
        EXPECT_TRUE(list.contains(frame)) << frame;
    }
    for (int frame : {0, 31, 46, 48, -1}) {
        EXPECT_FALSE(list.contains(frame)) << frame;
    }
    EXPECT_TRUE(vsf::FrameSelection::parse("7").contains(7));
    EXPECT_FALSE(vsf::FrameSelection::none().contains(0));

    for (const char* bad :
         {"", ",", "1,", "-3", "3-", "5-2", "a", "1-2-3", " 1", "1 ", "+1", "99999999999"}) {
        EXPECT_THROW(vsf::FrameSelection::parse(bad), std::invalid_argument) << bad;
    }
}

TEST(SequenceExport, ASelectionOfFramesIsWrittenExactlyAsTheFullRunWritesIt) {
    standin::Scene scene;
    scene.set_animation_range(0, 4 * kTicks);
    standin::Node& mover = scene.add_mesh_node(u"Mover", box(1.0f));
    mover.add_position_key(0, {0, 0, 0});
    mover.add_position_key(4 * kTicks, {40, 0, 0});
    scene.add_photometric_light_node(u"Lamp", {});
    Sequence full(scene);
    full.run();

    vsf::Options options;
    options.frames = vsf::FrameSelection::parse("1-2,4");
    Sequence part(scene, options);
    part.run();
    EXPECT_THAT(part.written(), ElementsAre("shot0001.vsf", "shot0002.vsf", "shot0004.vsf"));
    for (int i : {1, 2, 4}) {
        const std::string name = vsf::frame_file_name("shot", i);
        EXPECT_EQ(vsf::read_file_bytes(part.path(name)), vsf::read_file_bytes(full.path(name)))
            << name;
    }
    EXPECT_EQ(part.scripts()[0].last_frame, 4);
}

}  // namespace
