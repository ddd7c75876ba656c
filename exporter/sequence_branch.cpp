// The sequence branch of export_scene: Export Animation writes one scene file per frame of the
// host's animation range, each a plain scene at its frame, and the renderer's render script.
#include <cstdint>

#include "exporter/frame_files.h"
#include "exporter/scene_exporter.h"

namespace vsf {

namespace {

// Switches transform and camera animation off, so that each frame file holds its frame as a still
// scene, and gives the user back the choices they had once the sequence is over, however it ends.
class AnimationFlagsOff {
  public:
    explicit AnimationFlagsOff(Options& options)
        : options_(options),
          transform_animations_(options.transform_animations),
          camera_animations_(options.camera_animations) {
        options_.camera_animations = false;
        options_.transform_animations = false;
    }
    ~AnimationFlagsOff() {
        options_.transform_animations = transform_animations_;
        options_.camera_animations = camera_animations_;
    }
    AnimationFlagsOff(const AnimationFlagsOff&) = delete;
    AnimationFlagsOff& operator=(const AnimationFlagsOff&) = delete;

  private:
    Options& options_;
    bool transform_animations_;
    bool camera_animations_;
};

}  // namespace

void SceneExporter::export_sequence(const std::string& path) {
    const std::string base = sequence_base(path);
    // A host that reports no ticks per frame still gets its first frame, never an endless loop.
    const std::int64_t step = ticks_per_frame_ > 0 ? ticks_per_frame_ : 0;
    const int last_frame =
        step > 0 ? static_cast<int>((std::int64_t{anim_end_} - anim_start_) / step) : 0;
    if (render_script_writer_) {
        render_script_writer_(base, last_frame);
    }
    const AnimationFlagsOff flags_off(*options_);
    // 64-bit, so that a range ending near the largest tick cannot overflow into an endless loop.
    int index = 0;
    for (std::int64_t t = anim_start_; t <= anim_end_; t += step, ++index) {
        if (host_.get_cancel()) {
            break;
        }
        // A farm job writes only its own frames, each exactly as the full run writes it: a frame
        // depends on nothing written before it.
        if (options_->frames.contains(index)) {
            const auto time = static_cast<host::TimeValue>(t);
            host_.set_current_time(time, true);
            light_converter_ = std::make_unique<LightConverter>(options_, host_);
            // The bounds that size the environment are the frame's own, so that a frame comes out
            // the same whichever frames were written before it.
            scene_bounds_.init();
            current_time_ = time;
            const bool first = time == anim_start_;
            write_file(frame_file_name(base, index), first, first);
        }
        if (step == 0) {
            break;
        }
    }
}

}  // namespace vsf
