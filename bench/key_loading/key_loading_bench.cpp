// Loading animation keys: a one-joint BVH of 40,000 frames (a position and a rotation key per
// frame) against one of 20,000 frames, imported in the same run. Keys that load in time in
// proportion to their number give a ratio near 2 (target: at most 2.2); a track rebuilt per key
// gives 4.
//
// usage: key_loading_bench [FOLDER] [REPEATS]   (FOLDER defaults to /dev/shm)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "standin/host/scene.h"
#include "standin/readers/assimp_import.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFewFrames = 20000;
constexpr int kManyFrames = 40000;

void write_bvh(const std::string& path, int frames) {
    std::ofstream out(path);
    out << "HIERARCHY\nROOT Hips\n{\n  OFFSET 0 0 0\n"
           "  CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
           "  End Site\n  {\n    OFFSET 0 10 0\n  }\n}\n"
        << "MOTION\nFrames: " << frames << "\nFrame Time: 0.033333\n";
    for (int f = 0; f < frames; ++f) {
        const double s = std::sin(f * 0.01);
        out << f * 0.01 << ' ' << s << " 0 " << s * 30.0 << ' ' << f % 360 << " 0\n";
    }
}

// The seconds to load path; last_key receives the end of the scene's animation range.
double time_load(const std::string& path, host::TimeValue& last_key) {
    const auto start = Clock::now();
    standin::Scene scene;
    standin::import_with_assimp(scene, path);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    last_key = scene.animation_range().end();
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "/dev/shm";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string few = folder + "/vsf-bench-keys-few.bvh";
    const std::string many = folder + "/vsf-bench-keys-many.bvh";
    write_bvh(few, kFewFrames);
    write_bvh(many, kManyFrames);

    host::TimeValue few_end = 0;
    host::TimeValue many_end = 0;
    time_load(few, few_end);  // warm up
    // Interleaved runs, best of each, so both see the same machine state.
    double best_few = 1e30, best_many = 1e30;
    for (int i = 0; i < repeats; ++i) {
        best_few = std::min(best_few, time_load(few, few_end));
        best_many = std::min(best_many, time_load(many, many_end));
    }
    std::printf(
        "one joint, a position and a rotation key per frame; last keys at %d and %d ticks\n",
        static_cast<int>(few_end), static_cast<int>(many_end));
    std::printf("%d frames %.4f s, %d frames %.4f s (best of %d)\n", kFewFrames, best_few,
                kManyFrames, best_many, repeats);
    std::printf("ratio %d/%d frames: %.3f (target <= 2.2)\n", kManyFrames, kFewFrames,
                best_many / best_few);
    std::filesystem::remove(few);
    std::filesystem::remove(many);
    return 0;
}
