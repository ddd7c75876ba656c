// SceneExporter's entry points: construction, export_scene with its file, live and sequence
// branches, one file written, progress and the unit scale. The pass itself is in write_scene.cpp,
// the node walks in node_walks.cpp.
#include "exporter/traversal/scene_exporter.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "exporter/traversal/frame_files.h"
#include "importers/sceneapi/dev/light_file_factory.h"
#include "plugin/host/layer_manager.h"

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

int count_subtree(const host::Node& node) {
    int count = 1;
    for (int i = 0; i < node.child_count(); ++i) {
        if (const host::Node* child = node.child(i)) {
            count += count_subtree(*child);
        }
    }
    return count;
}

}  // namespace

SceneExporter::SceneExporter(host::Interface& host, host::Node& root,
                             std::shared_ptr<Options> options, ChangedNodeSet changed_nodes)
    : host_(host),
      root_(root),
      options_(std::move(options)),
      changed_nodes_(std::move(changed_nodes)),
      light_converter_(std::make_unique<LightConverter>(options_, host)) {
    const host::Interval range = host_.animation_range();
    anim_start_ = range.start();
    anim_end_ = range.end();
    current_time_ = host_.current_time();
    ticks_per_frame_ = host_.ticks_per_frame();
}

SceneExporter::~SceneExporter() = default;

bool SceneExporter::export_scene(const std::string& path, bool update_mode, bool to_file,
                                 bool sequence_mode) {
    sequence_mode_ = sequence_mode;
    update_mode_ = update_mode;
    progress_total_ = 0;
    progress_total_ = count_nodes();
    if (!to_file) {
        export_live();
    } else if (sequence_mode) {
        export_sequence(path);
    } else {
        write_file(path, true, true);
    }
    return true;
}

void SceneExporter::write_file(const std::string& path, bool adjust_camera,
                               bool adjust_environment) {
    // Declared before the factory so that it is destroyed after it, whichever way we leave.
    struct FrontEndRelease {
        std::unique_ptr<zyl::zylSceneapi_oo>& front_end;
        ~FrontEndRelease() { front_end.reset(); }
    } release{front_end_};
    zyl::LightFileFactory factory(path);
    front_end_ = std::make_unique<zyl::zylSceneapi_oo>(&factory);
    write_scene(adjust_camera, adjust_environment, 0);
    // Closing here, not in the destructor, lets a write error found at close reach the caller.
    factory.close();
}

int SceneExporter::count_nodes() const {
    if (!options_->layers) {
        return count_subtree(root_);
    }
    host::LayerManager* layers = host_.layer_manager();
    int count = 0;
    std::vector<host::Node*> nodes;
    for (int i = 0; layers && i < layers->layer_count(); ++i) {
        if (const host::Layer* layer = layers->layer(i)) {
            layer->nodes(nodes);
            count += static_cast<int>(nodes.size());
        }
    }
    return count;
}

void SceneExporter::report_progress(const host::Node& node) {
    ++progress_count_;
    const float fraction = progress_total_ > 0 ? static_cast<float>(progress_count_) /
                                                     static_cast<float>(progress_total_)
                                               : 0.0f;
    host_.progress_update(static_cast<int>(fraction * 100.0f), false, node.name());
}

// The host's unit as the renderer's meter scale.
double SceneExporter::unit_scale() {
    // The host's unit scale factor (units per system unit) is deliberately not applied.
    switch (host_.system_unit_type()) {
        case host::kUnitInches:
            return 39.37008;
        case host::kUnitFeet:
            return 3.28084;
        case host::kUnitMiles:
            return 1.0 / 1609.344;
        case host::kUnitMillimeters:
            return 1000.0;
        case host::kUnitCentimeters:
            return 100.0;
        case host::kUnitKilometers:
            return 0.001;
        default:
            return 1.0;
    }
}

// The live branch of export_scene: Render and Update stream the pass into a running renderer
// through the live-link factory. The live link is built by its own part of the exporter; until it
// is, this branch tells the user so and sends nothing.
void SceneExporter::export_live() {
    host_.message_box(u"The live link to Vistrel is not available in this build.", u"Error",
                      host::kMessageBoxOk | host::kMessageBoxIconError);
}

// The sequence branch of export_scene: Export Animation writes one scene file per frame of the
// host's animation range, each a plain scene at its frame, and the renderer's render script.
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
