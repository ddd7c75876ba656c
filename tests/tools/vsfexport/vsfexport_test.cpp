// The vsfexport command, run as a program: the demo scene, JSON scenes, OBJ files and assimp
// imports into scene files read back with the reader, standard output, time and options, cancel,
// and one clear line with the right exit code for every kind of failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "exporter/common/narrow_text.h"
#include "exporter/curves/hair_scripts.h"
#include "platform/profile.h"
#include "standin/host/scene.h"
#include "standin/readers/demo_scene.h"
#include "tests/support/written_scene.h"
#include "tests/tools/vsfexport/command_runner.h"
#include "tools/vsfreader/reader.h"
#include "vsf_version.h"

namespace {

using command_test::Outcome;
using ::testing::HasSubstr;
using ::testing::Not;

// Exactly one line, starting with the command's name.
MATCHER(OneErrorLine, "") {
    // A single-line check: the text must start with the command's name and hold exactly one
    // newline, which is its last character. For example, "vsfexport: no input\n" passes, while
    // "vsfexport: a\nb\n" fails with two newlines. The prefix test comes first, so an empty string
    // fails there before back() is ever reached.
    return arg.rfind("vsfexport: ", 0) == 0 && std::count(arg.begin(), arg.end(), '\n') == 1 &&
           arg.back() == '\n';
}

// A cube of 8 corners and 12 triangles without normals.
const char* const kCubeObj =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\nf 3 4 8\n"
    "f 3 8 7\nf 4 1 5\nf 4 5 8\n";

// A box, a camera and a node moving along x from 0 at frame 0 to 100 at frame 100.
const char* const kJsonScene = R"({
  "time": {"start": 0, "end": 16000, "ticks_per_frame": 160},
  "nodes": [
    {"name": "Box", "mesh": {"box": [1, 2, 4]}},
    {"name": "Cam", "camera": {}},
    {"name": "Mover", "helper": {},
     "animation": {"position": [{"time": 0, "value": [0, 0, 0]},
                                {"time": 16000, "value": [100, 0, 0]}]}}
  ]
})";

// Each test gets its own temporary folder and its own configuration home inside it. Every run of
// the command is a separate child process, whose exit code, standard output and standard error are
// captured in an Outcome.
class VsfexportCommand : public ::testing::Test {
  protected:
    // The command reads the plug-in's settings from $XDG_CONFIG_HOME/vsfexport: a fresh one per
    // test, never the user's.
    void SetUp() override { setenv("XDG_CONFIG_HOME", path("config").c_str(), 1); }
    // This is where the command is expected to keep its settings under the configuration home set
    // in SetUp. The settings tests compare it with what the command prints and with what exists on
    // disk.
    std::string settings_file() const { return path("config/vsfexport/vistrelexport7.ini"); }

    // This member is built before SetUp runs, so the folder exists when SetUp points the
    // configuration home into it.
    vsf_test::TempFolder folder_{"vsfexport-test"};

    // Joins name onto the test folder without creating anything. path("") gives the folder itself,
    // which the listing helpers use.
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is whole before its path is returned. Binary mode keeps the text byte for byte.
    // Returning the path lets a call sit directly in an argument list.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    // With interrupt set, the child starts with SIGINT pending and blocked, so the command meets a
    // Ctrl-C as soon as it lets interrupts in.
    static Outcome vsfexport(const std::vector<std::string>& args, bool interrupt = false) {
        return command_test::run(VSFEXPORT_PATH, args, interrupt);
    }
    // The numbers vsfdump --stats prints for file, by name.
    static std::map<std::string, long> dump_stats(const std::string& file) {
        // A failed dump is recorded, but parsing goes on, so the caller's own checks still report
        // what is missing.
        const Outcome dump = command_test::run(VSFDUMP_PATH, {"--stats", file});
        EXPECT_EQ(dump.exit_code, 0) << dump.err;
        std::map<std::string, long> stats;
        std::istringstream lines(dump.out);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t colon = line.find(": ");
            // Only lines of the form "name: number" that start at column zero count; indented
            // lines are details and are skipped. Finding the colon implies the line is not empty,
            // so reading line[0] is within bounds. For example, "triangles: 36" gives
            // {"triangles", 36}. atol reads the leading digits, and a repeated name keeps its last
            // value.
            if (colon != std::string::npos && line[0] != ' ') {
                stats[line.substr(0, colon)] = std::atol(line.c_str() + colon + 2);
            }
        }
        return stats;
    }
};

// If the root has no "object" group, a failure is recorded and a shared empty block is returned.
// Callers can then go on calling block(), param() or find_all() on the result without testing for
// null.
const vsf::Block& object_group(const vsf::Document& document) {
    static const vsf::Block missing;
    const vsf::Block* group = document.root.block("group", std::string("object"));
    EXPECT_NE(group, nullptr);
    return group ? *group : missing;
}

// Adds up the triangle counts of the "object" children. Each flat index array holds three indices
// per triangle, so an array of 36 counts as 12. Children that are not objects, or that lack
// geometry or an array of triangles, add nothing.
std::size_t triangles_of_objects(const vsf::Block& group) {
    std::size_t triangles = 0;
    for (const vsf::Block& object : group.blocks) {
        const vsf::Block* geometry =
            object.keyword == "object" ? object.block("geometry") : nullptr;
        const vsf::Param* indices = geometry ? geometry->param("triangles") : nullptr;
        if (indices && indices->array()) {
            triangles += indices->array()->ints.size() / 3;
        }
    }
    return triangles;
}

TEST_F(VsfexportCommand, HelpShowsExamplesAndExitCodes) {
    const Outcome r = vsfexport({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_THAT(r.out, HasSubstr("Examples:"));
    EXPECT_THAT(r.out, HasSubstr("--frame"));
    EXPECT_THAT(r.out, HasSubstr("--no-cameras"));
    EXPECT_THAT(r.out, HasSubstr("Exit codes"));
    EXPECT_EQ(r.err, "");
}

TEST_F(VsfexportCommand, VersionPrintsTheProjectVersionWithoutNeedingAnOutput) {
    const Outcome r = vsfexport({"--version"});
    EXPECT_EQ(r.exit_code, 0);
    // The version line must match exactly, name, space and final newline included.
    EXPECT_EQ(r.out, std::string("vsfexport ") + vsf::kVersionText + "\n");
    EXPECT_EQ(r.err, "");
}

// The cases are: no arguments at all, -o without a value, an unknown switch, --time and --frame
// together, a frame that is not a number, a negative curve radius, and two input scenes. All of
// them share the same output path. Checking that it still does not exist after each run shows that
// no case created it.
TEST_F(VsfexportCommand, BadUsageIsOneLineAndExitCodeTwoAndWritesNothing) {
    const std::string out = path("out.vsf");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o"},
        {"--bogus", "-o", out},
        {"--time", "10", "--frame", "2", "-o", out},
        {"--frame", "two", "-o", out},
        {"--curve-radius", "-1", "-o", out},
        {"a.json", "b.json", "-o", out},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome r = vsfexport(args);
        EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(r.err, OneErrorLine()) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// The scenes are: a file that does not exist, JSON cut off mid-array, a box whose size is a
// string, and an unknown extension holding binary bytes. That last string takes 16 bytes of the
// literal: its 15 characters and the terminating null.
TEST_F(VsfexportCommand, UnreadableScenesAreOneLineAndExitCodeTwoAndWriteNothing) {
    const std::string out = path("out.vsf");
    const std::vector<std::string> scenes = {
        path("missing.obj"),
        write("broken.json", "{ \"nodes\": [ "),
        write("wrong.json", R"({"nodes": [{"name": "Box", "mesh": {"box": "big"}}]})"),
        write("noise.xyz1", std::string("\x01\x02\x03 not a scene", 16)),
    };
    for (const std::string& scene : scenes) {
        const Outcome r = vsfexport({scene, "-o", out});
        EXPECT_EQ(r.exit_code, 2) << scene;
        EXPECT_THAT(r.err, OneErrorLine()) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << scene;
    }
}

TEST_F(VsfexportCommand, AnOutputThatCannotBeWrittenIsRefusedBeforeAnyWork) {
    // The first output lies in a folder that does not exist; the second is a folder, not a file.
    // With no input named, the command works on its built-in demo scene, yet it must still stop
    // with exit code 2.
    for (const std::string& out : {path("no-such-folder/out.vsf"), folder_.path().string()}) {
        const Outcome r = vsfexport({"-o", out});
        EXPECT_EQ(r.exit_code, 2) << out;
        EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    }
}

TEST_F(VsfexportCommand, AWriteErrorFoundAtCloseFailsWithOneLineAndExitCodeOne) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    // /dev/full can be opened, but every write to it fails with "No space left on device". The
    // command must report that failure as one line with exit code 1.
    const Outcome r = vsfexport({write("scene.json", kJsonScene), "-o", "/dev/full"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    EXPECT_THAT(r.err, HasSubstr("No space left"));
    // Deleting a failed output must not touch a device the user named.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));  // a device is never removed
}

TEST_F(VsfexportCommand, TheDemoSceneExportsAndItsStatisticsMatchWhatTheDemoHolds) {
    const std::string out = path("demo.vsf");
    // With no input, the command exports its demo scene. The textures path is given so that the
    // in-process rebuild below refers to the same files.
    const Outcome r = vsfexport({"-o", out, "--textures", path("textures")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The demo as the pass sees it: after the hair script has added its shapes.
    standin::Scene demo;
    // The demo is rebuilt here and the hair script is run on it, so the scene the test counts
    // matches the one the command exported.
    standin::build_demo_scene(demo, path("textures"));
    demo.execute_script(vsf::hair_conversion_script(), true);
    long cameras = 0;
    for (const standin::Node* node : demo.nodes()) {
        // A node counts as a camera when its world state at time 0 belongs to the camera
        // superclass. eval_world_state is called through a non-const pointer.
        host::Object* object = const_cast<standin::Node*>(node)->eval_world_state(0);
        cameras += object && object->super_class_id() == host::kCameraSuperClass ? 1 : 0;
    }

    const std::map<std::string, long> stats = dump_stats(out);
    EXPECT_EQ(stats.at("cameras"), cameras);
    EXPECT_EQ(stats.at("errors"), 0);
    // There must be at least one group per node plus one more, which leaves room for the top-level
    // object group.
    EXPECT_GE(stats.at("groups"), static_cast<long>(demo.nodes().size()) + 1);

    // Every node of the demo has its group (deforming meshes add groups of their own).
    const vsf::Document document = vsf::read_file(out);
    // Groups and nodes are both counted by name. A name shared by several nodes therefore needs at
    // least as many groups.
    std::map<std::string, long> groups;
    for (const vsf::Block* group : document.root.find_all("group")) {
        ++groups[group->name()];
    }
    std::map<std::string, long> nodes;
    for (const standin::Node* node : demo.nodes()) {
        ++nodes[vsf::narrow_text(node->name())];
    }
    for (const auto& [name, count] : nodes) {
        EXPECT_GE(groups[name], count) << name;
    }

    // Every static mesh of the demo arrives whole, in its node's group.
    long static_triangles = 0;
    // Only visible nodes whose mesh is a triangle object without mesh keys are checked. Deforming
    // meshes are written in groups of their own and would not match the node group's count.
    for (const standin::Node* node : demo.nodes()) {
        const standin::MeshObject* mesh = node->mesh_object();
        if (!mesh || mesh->has_mesh_keys() || node->hidden() ||
            mesh->class_id() != host::kTriObjectClassId) {
            continue;
        }
        const std::string name = vsf::narrow_text(node->name());
        std::size_t written = 0;
        for (const vsf::Block* group : document.root.find_all("group")) {
            // The first group with the node's name is taken. If none is found, written stays 0 and
            // the check fails for any mesh that has faces.
            if (group->name() == name) {
                written = triangles_of_objects(*group);
                break;
            }
        }
        EXPECT_EQ(written, mesh->base_mesh().faces.size()) << name;
        static_triangles += static_cast<long>(mesh->base_mesh().faces.size());
    }
    // This keeps the loop above from passing with nothing checked, as it would if the demo had no
    // static mesh.
    EXPECT_GT(static_triangles, 0);
    // The total may be larger, because deforming meshes and hair shapes add triangles of their
    // own.
    EXPECT_GE(stats.at("triangles"), static_triangles);
}

TEST_F(VsfexportCommand, AJsonSceneExportsWithItsOptions) {
    const std::string scene = write("scene.json", kJsonScene);
    struct Case {
        std::vector<std::string> flags;
        bool camera;
        double flags_value;
    };
    // The cases are: defaults keep the camera and leave the first flags value at 0; --no-cameras
    // drops Cam; --layers sets that value to 1. Every run overwrites the same output. The box is
    // always the only object, and it has its 8 corners as vertices.
    for (const Case& c :
         {Case{{}, true, 0}, Case{{"--no-cameras"}, false, 0}, Case{{"--layers"}, true, 1}}) {
        std::vector<std::string> args = {scene, "-o", path("scene.vsf")};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome r = vsfexport(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const vsf::Document document = vsf::read_file(path("scene.vsf"));
        const vsf::Block& group = object_group(document);
        EXPECT_EQ(group.block("camera", std::string("Cam")) != nullptr, c.camera);
        EXPECT_EQ(group.param("flags")->values[0].number, c.flags_value);
        const std::vector<const vsf::Block*> objects = group.find_all("object");
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->name(), "Box");
        EXPECT_EQ(objects[0]->block("geometry")->param("vertices")->array()->size(), 8u);
    }
}

TEST_F(VsfexportCommand, AnObjWithoutNormalsArrivesSmooth) {
    const Outcome r = vsfexport({write("cube.obj", kCubeObj), "-o", path("cube.vsf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const vsf::Document document = vsf::read_file(path("cube.vsf"));
    const std::vector<const vsf::Block*> objects = object_group(document).find_all("object");
    ASSERT_EQ(objects.size(), 1u);
    const vsf::Block& geometry = *objects[0]->block("geometry");
    // One smoothing group: each corner of the cube is one vertex with one normal.
    EXPECT_EQ(geometry.param("vertices")->array()->size(), 8u);
    EXPECT_EQ(geometry.param("normals")->array()->size(), 8u);
    // The array size counts indices, not triangles: 12 triangles times 3 indices gives 36.
    EXPECT_EQ(geometry.param("triangles")->array()->size(), 36u);
}

TEST_F(VsfexportCommand, AnObjWithItsMaterialLibraryExportsWithItsMaterial) {
    // The material library sits beside the OBJ and is named relative to it. Its one material sets
    // the diffuse color to pure red.
    write("looks.mtl", "newmtl Red\nKd 1 0 0\n");
    const std::string obj =
        write("red.obj", std::string("mtllib looks.mtl\nusemtl Red\n") + kCubeObj);
    const Outcome r = vsfexport({obj, "-o", path("red.vsf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const vsf::Document document = vsf::read_file(path("red.vsf"));
    const std::vector<const vsf::Block*> objects = object_group(document).find_all("object");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->name(), "red");  // faces before any object name: the file's stem
    EXPECT_EQ(objects[0]->block("geometry")->param("triangles")->array()->size(), 36u);
    const vsf::Block* material = objects[0]->block("material");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), "Red");
    // The material's one shader definition carries the library's Kd.
    const std::vector<const vsf::Block*> shaders = material->find_all("shader");
    ASSERT_EQ(shaders.size(), 1u);
    const vsf::Param* diffuse = shaders[0]->param("diffuse");
    ASSERT_NE(diffuse, nullptr);
    std::vector<double> rgb;
    for (const vsf::Value& v : diffuse->values) {
        rgb.push_back(v.number);
    }
    EXPECT_EQ(rgb, (std::vector<double>{1, 0, 0}));
}

TEST_F(VsfexportCommand, DashWritesTheSceneToStandardOutputAndNothingElse) {
    const Outcome r = vsfexport({write("scene.json", kJsonScene), "-o", "-"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Standard output must parse as a whole scene file. Any status text written there would break
    // the parse, and standard error must stay empty.
    const vsf::Document document = vsf::read_bytes(r.out);
    EXPECT_EQ(object_group(document).find_all("object").size(), 1u);
}

TEST_F(VsfexportCommand, TimeAndFrameChooseTheMomentExported) {
    const std::string scene = write("scene.json", kJsonScene);
    // --no-transform-animations makes the Mover's transform the pose at the chosen moment rather
    // than a key track. Element 12 of that transform is where the test reads the x translation. A
    // missing Mover gives -1, so the check fails instead of dereferencing null.
    const auto mover_x = [&](const std::vector<std::string>& when) {
        std::vector<std::string> args = {scene, "-o", path("t.vsf"), "--no-transform-animations"};
        args.insert(args.end(), when.begin(), when.end());
        const Outcome r = vsfexport(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const vsf::Document document = vsf::read_file(path("t.vsf"));
        const vsf::Block* mover = object_group(document).block("group", std::string("Mover"));
        return mover ? mover->param("transform")->values[12].number : -1.0;
    };
    // The scene has 160 ticks per frame and keys at 0 and 16000 ticks. Frame 25 is therefore 4000
    // ticks, giving x = 100 * 4000 / 16000 = 25, and 8000 ticks gives 50. With neither switch, the
    // moment is 0 and x is 0.
    EXPECT_DOUBLE_EQ(mover_x({}), 0.0);
    EXPECT_DOUBLE_EQ(mover_x({"--frame", "25"}), 25.0);
    EXPECT_DOUBLE_EQ(mover_x({"--time", "8000"}), 50.0);
}

TEST_F(VsfexportCommand, WhatAFileHoldsThatDoesNotArriveIsAWarningLine) {
    const std::string letter = write("letter.obj", "Dear reader,\nthis is no model.\n");
    // Keys at -160 and 20000 ticks, outside the range 0 to 16000 that no export leaves.
    const std::string late = write("late.json", R"({
  "time": {"start": 0, "end": 16000, "ticks_per_frame": 160},
  "nodes": [
    {"name": "Early", "helper": {},
     "animation": {"position": [{"time": -160, "value": [0, 0, 0]},
                                {"time": 100, "value": [1, 0, 0]}]}},
    {"name": "Late", "helper": {},
     "animation": {"scale": [{"time": 20000, "value": [2, 2, 2]}]}},
    {"name": "InTime", "helper": {},
     "animation": {"scale": [{"time": 16000, "value": [2, 2, 2]}]}}
  ]
})");
    // Each scene must export with exit code 0 and exactly one warning line, prefixed by the
    // command's name and the scene's path.
    struct Case {
        std::string scene;
        std::string warning;
    } cases[] = {
        {letter, "line 1 is no OBJ statement (\"Dear\"); such lines are ignored"},
        {late,
         "keys of 2 nodes (the first: \"Early\") lie outside the animation range (0 to "
         "16000 ticks) and are not exported"},
    };
    for (const Case& c : cases) {
        const Outcome r = vsfexport({c.scene, "-o", path("warned.vsf")});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "vsfexport: warning: " + c.scene + ": " + c.warning + "\n");
    }
}

TEST_F(VsfexportCommand, CtrlCCancelsAndStillLeavesAWellFormedFile) {
    // The demo scene is built, not loaded from a file: the interrupt reaches the export.
    const std::string out = path("cancelled.vsf");
    // No scene file is given, so the pending interrupt is met during the export of the built demo,
    // not during a load.
    const Outcome r = vsfexport({"-o", out}, true);

    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    EXPECT_THAT(r.err, HasSubstr("cancelled"));
    // The cancel came before the first node: the file is whole, without node groups.
    const vsf::Document document = vsf::read_file(out);
    // The file must still parse, and its object group must hold no node groups.
    EXPECT_EQ(object_group(document).find_all("group").size(), 0u);
}

TEST_F(VsfexportCommand, CtrlCWhileTheSceneFileLoadsStopsAtOnceWritingNothing) {
    // Each scene is written just before its run, so both runs use the same output path, and
    // neither may create it.
    for (const auto& [name, text] :
         {std::pair<std::string, std::string>{"scene.json", kJsonScene}, {"cube.obj", kCubeObj}}) {
        SCOPED_TRACE(name);
        const std::string out = path("stopped.vsf");
        const Outcome r = vsfexport({write(name, text), "-o", out}, true);

        // The expected code is 130, that is 128 plus the number of SIGINT, as shells report a
        // program stopped by Ctrl-C.
        EXPECT_EQ(r.exit_code, 130);
        EXPECT_EQ(r.err, "vsfexport: stopped while loading the scene\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(VsfexportCommand, CtrlCDuringAnExportByLayersSaysWhatTheFileHolds) {
    // The walk by layers does not stop: every node is written. Without deforming meshes, whose
    // sampling alone stops at a cancel, the file is complete and the command succeeds.
    const std::string out = path("layers.vsf");
    // Here the cancel does not fail the run: exit code 0, and the single line says the file is
    // complete.
    const Outcome r = vsfexport({"-o", out, "--layers", "--no-deformable"}, true);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    EXPECT_THAT(r.err, HasSubstr(out + " is complete"));
    const Outcome whole = vsfexport({"-o", path("whole.vsf"), "--layers", "--no-deformable"});
    ASSERT_EQ(whole.exit_code, 0) << whole.err;
    // Comparing statistics with an uninterrupted run of the same switches shows that nothing was
    // left out.
    EXPECT_EQ(dump_stats(out), dump_stats(path("whole.vsf")));

    // With deforming meshes included, the same cancel gives exit code 1 and a line saying what the
    // partial file holds.
    const Outcome deforming = vsfexport({"-o", path("deforming.vsf"), "--layers"}, true);
    EXPECT_EQ(deforming.exit_code, 1);
    EXPECT_THAT(deforming.err, OneErrorLine()) << deforming.err;
    EXPECT_THAT(deforming.err, HasSubstr("holds every node, deforming meshes only with the frames "
                                         "sampled before the cancel"));
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stored text of a key of the settings file at path.
std::u16string stored(const std::string& path, const std::u16string& section,
                      const std::u16string& key) {
    // The default "<missing>" comes back when the key is absent, so a key that was never written
    // shows up in the failure message.
    return platform::read_profile_string(section, key, u"<missing>", 260,
                                         std::filesystem::path(path).u16string());
}

TEST_F(VsfexportCommand, SettingsWrittenBySettingsDecideLaterExportsAndSwitchesNeverWriteThem) {
    const std::string scene = write("scene.json", kJsonScene);
    // --settings with switches stores them and prints only the settings file's path. SkyLights is
    // checked too, to show that a value not given on the command line is stored as well.
    const Outcome set = vsfexport({"--settings", "--no-cameras", "--layers"});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    EXPECT_EQ(set.out, settings_file() + "\n");
    EXPECT_EQ(stored(settings_file(), u"General", u"cameras"), u"0");
    EXPECT_EQ(stored(settings_file(), u"General", u"Layers"), u"1");
    EXPECT_EQ(stored(settings_file(), u"Lights", u"SkyLights"), u"1");
    // The bytes are kept here to show later that exports given switches do not rewrite the file.
    const std::string kept = file_text(settings_file());

    const auto export_with = [&](std::vector<std::string> flags) {
        std::vector<std::string> args = {scene, "-o", path("scene.vsf")};
        args.insert(args.end(), flags.begin(), flags.end());
        const Outcome r = vsfexport(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return vsf::read_file(path("scene.vsf"));
    };
    // An export with no switches follows the stored settings: no camera, and the first flags value
    // is 1.
    const vsf::Document by_settings = export_with({});
    EXPECT_EQ(object_group(by_settings).block("camera", std::string("Cam")), nullptr);
    EXPECT_EQ(object_group(by_settings).param("flags")->values[0].number, 1);

    // Switches override the stored settings for this run only; the file's bytes must be unchanged
    // afterwards.
    const vsf::Document by_switch = export_with({"--cameras", "--no-layers"});
    EXPECT_NE(object_group(by_switch).block("camera", std::string("Cam")), nullptr);
    EXPECT_EQ(object_group(by_switch).param("flags")->values[0].number, 0);
    EXPECT_EQ(file_text(settings_file()), kept);
}

TEST_F(VsfexportCommand, ConfigChoosesTheSettingsFolder) {
    // --config names the folder that holds the settings file directly, with no vsfexport
    // subfolder. The default settings file must then not be created.
    const Outcome set = vsfexport({"--settings", "--config", path("elsewhere"), "--no-bones"});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    EXPECT_EQ(stored(path("elsewhere/vistrelexport7.ini"), u"Animation", u"Bones"), u"0");
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(VsfexportCommand, SettingsRefusesWhatTheOptionsDialogCannotKeep) {
    // The cases are --no-sky-lights, --curve-radius and -o, each given with --settings. Each must
    // be refused with exit code 2, and no settings file may be left behind.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--settings", "--no-sky-lights"},
          std::vector<std::string>{"--settings", "--curve-radius", "2"},
          std::vector<std::string>{"--settings", "-o", path("x.vsf")}}) {
        const Outcome r = vsfexport(args);
        EXPECT_EQ(r.exit_code, 2) << args[1];
        EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
}

TEST_F(VsfexportCommand, ThePluginComesFromBesideTheCommandOrPluginNeverFromTheWorkingFolder) {
    const std::string scene = write("scene.json", kJsonScene);
    // A library planted in the working folder is never loaded.
    write("VSFExportR2018.dle", "not a library");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder is changed only for the two runs and put back before any check.
    std::filesystem::current_path(folder_.path());
    const Outcome planted = vsfexport({scene, "-o", path("a.vsf")});
    const Outcome relative =
        vsfexport({scene, "-o", path("b.vsf"), "--plugin", "VSFExportR2018.dle"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(planted.exit_code, 0) << planted.err;

    // A relative --plugin name is resolved against the working folder to the planted file. That
    // file cannot load, so the run fails with exit code 1, names the full path, and writes no
    // output.
    EXPECT_EQ(relative.exit_code, 1);
    EXPECT_THAT(relative.err, OneErrorLine()) << relative.err;
    EXPECT_THAT(relative.err, HasSubstr(path("VSFExportR2018.dle")));
    EXPECT_FALSE(std::filesystem::exists(path("b.vsf")));

    const Outcome missing = vsfexport({scene, "-o", path("c.vsf"), "--plugin", path("none.dle")});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_THAT(missing.err, OneErrorLine()) << missing.err;
}

TEST_F(VsfexportCommand, WithoutAConfigurationFolderNoSettingsFileIsTakenFromTheWorkingFolder) {
    const std::string scene = write("scene.json", kJsonScene);
    // This settings file in the working folder would drop the camera. Without XDG_CONFIG_HOME and
    // HOME there is no configuration folder, and the command must not fall back to the working
    // folder.
    write("vistrelexport7.ini", "[General]\ncameras=0\n");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    const Outcome r = vsfexport({scene, "-o", path("a.vsf")});
    std::filesystem::current_path(previous);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The camera is still there, so the planted settings were not read.
    EXPECT_NE(object_group(vsf::read_file(path("a.vsf"))).block("camera", std::string("Cam")),
              nullptr);
}

}  // namespace

namespace {

// The names of the files in folder that end in suffix, sorted.
std::vector<std::string> files_ending(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The size test comes first, so compare never starts before the beginning of a name
        // shorter than the suffix.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(name);
        }
    }
    // Sorting makes the list comparable with an expected list, whatever order the directory
    // listing returns.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(VsfexportCommand, AnimationWritesEveryFrameAndTheRenderScriptBesideTheOutput) {
    std::filesystem::create_directories(path("out"));
    const Outcome r =
        vsfexport({write("scene.json", kJsonScene), "--animation", "-o", path("out/shot.vsf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::vector<std::string> frames;
    // 16000 ticks at 160 ticks per frame is 100 frames, and the sequence runs from 0 to 100
    // inclusive, so there are 101 files.
    for (int i = 0; i <= 100; ++i) {
        char name[32];
        // %04d pads to four digits, so frame 25 is shot0025.vsf.
        std::snprintf(name, sizeof name, "shot%04d.vsf", i);
        frames.push_back(name);
    }
    EXPECT_EQ(files_ending(path("out"), ".vsf"), frames);
    EXPECT_EQ(files_ending(path("out"), ".py"), std::vector<std::string>{"shot.py"});
    const std::string script = file_text(path("out/shot.py"));
    EXPECT_EQ(script.rfind("import os\n", 0), 0u);
    EXPECT_THAT(script, HasSubstr("\n    end = 100\n"));
    // The script builds each frame's path from the output's path without its extension and the
    // zero-padded frame number.
    EXPECT_THAT(script, HasSubstr("path = \"" + path("out/shot") + "\" + str(i).zfill(4)"));

    // Each frame is the scene at its time, without animation.
    for (int i : {0, 25, 100}) {
        const vsf::Document frame =
            vsf::read_file(path("out/" + frames[static_cast<std::size_t>(i)]));
        EXPECT_TRUE(frame.root.find_all("animation").empty()) << i;
        const vsf::Block* mover = object_group(frame).block("group", std::string("Mover"));
        ASSERT_NE(mover, nullptr) << i;
        // Because Mover moves from x = 0 at frame 0 to x = 100 at frame 100, each frame's x equals
        // its frame number.
        EXPECT_NEAR(mover->param("transform")->values[12].number, i, 1e-3) << i;
    }
}

TEST_F(VsfexportCommand, AnimationRefusesStandardOutputAndAMissingFolder) {
    const std::string scene = write("scene.json", kJsonScene);
    for (const std::string& out : {std::string("-"), path("missing/shot.vsf")}) {
        const Outcome r = vsfexport({scene, "--animation", "-o", out});
        EXPECT_EQ(r.exit_code, 2) << out;
        EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    }
    // --animation and --frame together are bad usage, exit code 2.
    EXPECT_EQ(vsfexport({scene, "--animation", "--frame", "3", "-o", path("s.vsf")}).exit_code, 2);
}

TEST_F(VsfexportCommand, CtrlCStopsAnAnimationBetweenFrames) {
    // The demo scene is built, not loaded from a file: the interrupt reaches the frame loop
    // instead of stopping the load.
    const Outcome r = vsfexport({"--animation", "-o", path("shot.vsf")}, true);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, OneErrorLine()) << r.err;
    EXPECT_THAT(r.err, HasSubstr("cancelled"));
    // Cancelled before the first frame: the script, which is written first, and no frame.
    EXPECT_TRUE(files_ending(path(""), ".vsf").empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(path("shot.py")));
}

// Every file of folder by name, with its bytes.
std::map<std::string, std::string> folder_files(const std::string& folder) {
    // Maps each directory entry's name, without descending into subfolders, to the entry's bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = file_text(entry.path().string());
    }
    return files;
}

TEST_F(VsfexportCommand, FramesWritesOnlyItsFramesNamedAsTheFullRunNamesThem) {
    const std::string scene = write("scene.json", kJsonScene);
    const Outcome r =
        vsfexport({scene, "--animation", "--frames", "1-3,47", "-o", path("shot.vsf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(
        files_ending(path(""), ".vsf"),
        (std::vector<std::string>{"shot0001.vsf", "shot0002.vsf", "shot0003.vsf", "shot0047.vsf"}));
    // The script still renders the whole sequence.
    EXPECT_THAT(file_text(path("shot.py")), HasSubstr("\n    end = 100\n"));

    // The lists are: empty, an open range, a descending range, a letter, an empty item and a
    // leading dash. Each must be rejected with exit code 2.
    for (const char* list : {"", "1-", "3-1", "a", "1,,2", "-5"}) {
        const Outcome bad =
            vsfexport({scene, "--animation", "--frames", list, "-o", path("b.vsf")});
        EXPECT_EQ(bad.exit_code, 2) << list;
        EXPECT_THAT(bad.err, OneErrorLine()) << bad.err;
    }
    // --frames without --animation is bad usage.
    EXPECT_EQ(vsfexport({scene, "--frames", "1", "-o", path("c.vsf")}).exit_code, 2);
}

TEST_F(VsfexportCommand, TwoFrameJobsUnderGnuParallelLeaveExactlyTheFilesOfOneFullRun) {
    // An empty GNU_PARALLEL_PATH means no parallel program is available, so the test is skipped.
    if (std::string(GNU_PARALLEL_PATH).empty()) {
        GTEST_SKIP() << "GNU parallel is not installed";
    }
    const std::string scene = write("scene.json", kJsonScene);
    // Both runs write into the same folder, which the script names; the full run's files are
    // moved aside first.
    std::filesystem::create_directories(path("out"));
    const Outcome full = vsfexport({scene, "--animation", "-o", path("out/shot.vsf")});
    ASSERT_EQ(full.exit_code, 0) << full.err;
    // The full run's folder is moved aside, because the script names the output folder. The jobs
    // can then write to that same path, and their files can be compared with the full run's.
    std::filesystem::rename(path("out"), path("full"));
    std::filesystem::create_directories(path("out"));
    // parallel runs the command once for each range after ":::", putting the range in place of {}.
    // "--halt now,fail=1" stops everything at the first failing job, and --will-cite keeps
    // parallel's citation notice out of the output.
    const Outcome jobs =
        command_test::run(GNU_PARALLEL_PATH, {"--will-cite", "--halt", "now,fail=1", VSFEXPORT_PATH,
                                              scene, "--animation", "-o", path("out/shot.vsf"),
                                              "--frames", "{}", ":::", "0-49", "50-100"});
    ASSERT_EQ(jobs.exit_code, 0) << jobs.err;

    const std::map<std::string, std::string> expected = folder_files(path("full"));
    const std::map<std::string, std::string> written = folder_files(path("out"));
    // Each job writes the script as well, so both jobs' copies must end up identical to the full
    // run's copy.
    EXPECT_EQ(expected.size(), 102u);  // 101 frames and the script
    ASSERT_EQ(written.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        const auto found = written.find(name);
        ASSERT_NE(found, written.end()) << name;
        // The comparison is done as a plain boolean so that a difference reports the name without
        // printing whole files.
        EXPECT_TRUE(found->second == bytes) << name << " differs";
    }
}

}  // namespace
