// Export Animation of a 1,000,000-triangle grid watched by a camera that moves on every frame,
// 100 frames, against one Export of the same scene at its first frame, in the same run: the
// sequence's time per frame over the single Export's time (target: at most 1.1). The mesh does not
// change, so it is written into the first frame file only; the later frames carry the nodes'
// groups, transforms and the camera.
//
// usage: sequence_export_bench [FOLDER] [REPEATS]   (FOLDER defaults to /dev/shm)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/grid_mesh.h"
#include "exporter/common/options.h"
#include "exporter/traversal/frame_files.h"
#include "exporter/traversal/scene_exporter.h"
#include "standin/host/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCellsX = 1000;  // 1000 x 500 cells: 1,000,000 triangles
constexpr int kCellsY = 500;
constexpr int kFrames = 100;
constexpr int kTicks = 160;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One export_scene on a fresh exporter, as the plug-in's command runs it; its wall time.
double export_once(standin::Scene& scene, const std::string& path, bool sequence) {
    scene.set_current_time(0, false);
    vsf::SceneExporter exporter(scene, scene.root(), std::make_shared<vsf::Options>(), {});
    const Clock::time_point start = Clock::now();
    exporter.export_scene(path, false, true, sequence);
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        std::filesystem::path(argc > 1 ? argv[1] : "/dev/shm") / "vsf-sequence-bench";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::filesystem::create_directories(folder);

    standin::Scene scene;
    scene.set_animation_range(0, (kFrames - 1) * kTicks);
    scene.add_mesh_node(u"Grid", vsf_bench::make_grid(kCellsX, kCellsY));
    standin::Node& camera = scene.add_camera_node(u"Camera", standin::CameraSettings{});
    camera.add_position_key(0, {500, -400, 300});
    camera.add_position_key((kFrames - 1) * kTicks, {500, 900, 300});

    double single = 1e30;
    double sequence = 1e30;
    for (int r = 0; r < repeats; ++r) {
        single = std::min(single, export_once(scene, (folder / "single.vsf").string(), false));
        sequence = std::min(sequence, export_once(scene, (folder / "shot.vsf").string(), true));
    }
    std::uintmax_t sequence_bytes = 0;
    for (int i = 0; i < kFrames; ++i) {
        sequence_bytes +=
            std::filesystem::file_size(vsf::frame_file_name((folder / "shot").string(), i));
    }
    const double per_frame = sequence / kFrames;
    const double ratio = per_frame / single;
    std::printf("one Export of 1,000,000 triangles:  %.3f s, %ju bytes\n", single,
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "single.vsf")));
    std::printf("Export Animation, %d frames:        %.3f s, %ju bytes (%.4f s per frame)\n",
                kFrames, sequence, sequence_bytes, per_frame);
    std::printf("time per frame / one Export:        %.3f (target: at most 1.1) %s\n", ratio,
                ratio <= 1.1 ? "met" : "NOT MET");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
