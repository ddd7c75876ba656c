// Which frames of an animation a sequence export writes: all of them, or a list of frames and
// ranges ("0-49", "50-100", "1-30,47") so that independent jobs of a render farm can share one
// sequence, each writing its own frames exactly as the full run writes them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vsf {

class FrameSelection {
  public:
    // Every frame.
    FrameSelection() = default;

    // A comma-separated list of frame numbers and inclusive ranges FIRST-LAST (0-based, as the
    // frame files are numbered), without spaces. Throws std::invalid_argument naming the item
    // that is not a frame, a range whose end comes before its start, or an empty list.
    static FrameSelection parse(const std::string& text);
    // No frame at all.
    static FrameSelection none();

    bool all() const { return all_; }
    // Whether the export writes frame index.
    bool contains(int index) const;
    // The list as parse takes it; empty for every frame.
    std::string text() const;

  private:
    bool all_ = true;
    std::vector<std::pair<int, int>> ranges_;
};

}  // namespace vsf
