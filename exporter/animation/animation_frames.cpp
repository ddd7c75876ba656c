/*
 * Works out, from the host's range and tick rate, how many frames are sampled and how long the
 * animation lasts at the fixed frame spacing.
 */
#include "exporter/animation/animation_frames.h"

#include <climits>

#include "exporter/traversal/scene_exporter.h"

namespace vsf {

AnimationFrames::AnimationFrames(host::TimeValue start, host::TimeValue end, int ticks_per_frame)
    : start_(start), step_(ticks_per_frame > 0 ? ticks_per_frame : 1), count_(0), duration_(0) {
    // Reckoned in 64 bits: a range that ends near the largest time must not wrap around.
    const long long span = static_cast<long long>(end) - static_cast<long long>(start);
    // When end is before start, count stays 0 and duration stays 0.
    if (span < 0) {
        return;
    }
    if (ticks_per_frame <= 0) {
        count_ = 1;
        duration_ = static_cast<float>(kMillisecondsPerFrame * 0.001);
        return;
    }
    // The end frame is counted too: start 0, end 3200 and 160 ticks per frame give 20 + 1 = 21
    // frames.
    const long long frames_in_range = span / ticks_per_frame + 1;
    // A huge range is capped at INT_MAX so that count() still fits in an int.
    count_ = frames_in_range > INT_MAX ? INT_MAX : static_cast<int>(frames_in_range);
    const float frames = static_cast<float>(span) / static_cast<float>(ticks_per_frame);
    // With the same numbers, (20 + 1) * 33 ms gives 0.693 seconds.
    duration_ = static_cast<float>((frames + 1.0f) * kMillisecondsPerFrame * 0.001);
}

AnimationFrames animation_frames(const SceneExporter& exporter) {
    return AnimationFrames(exporter.anim_start(), exporter.anim_end(), exporter.ticks_per_frame());
}

}  // namespace vsf
