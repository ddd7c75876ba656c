// The scene a stand-in renderer keeps: the last full transfer with every update merged into it,
// held as the text of its pieces so that the merged scene can be written out as a scene file.
//
// The update rule: an update (pass flags 0x8000) carries every node's group. A group it no longer
// carries is removed with its objects; an object it carries replaces the one of that name in that
// group; other objects of the group stay. Everything else it carries (options, cameras, a group's
// own statements) replaces what the scene held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vsfreader/document.h"

namespace vistrel_standin {

// A piece of scene text: an object block, a group block with its pieces, or anything else.
struct ScenePiece {
    enum class Kind { text, object, group };
    Kind kind = Kind::text;
    std::string name;
    std::string text;     // text and object: all of it; group: up to and including its "{"
    std::string closing;  // group: its "}" and what follows up to the next piece
    std::vector<ScenePiece> pieces;  // group only
};

// The pass flags of a scene (its first "flags" statement), if it has one.
std::optional<std::uint32_t> pass_flags(const vsf::Document& document);

// Whether pass flags mark an update (the layer-mode bit aside).
bool is_update(std::uint32_t flags);

class SceneStore {
  public:
    // Takes a transfer: `document` is vsf::read_bytes(bytes). A full transfer replaces the scene,
    // an update merges into it (into an empty scene it is taken as it is).
    void take(std::string_view bytes, const vsf::Document& document);

    // The scene as scene-file text.
    std::string text() const;

    bool empty() const { return root_.pieces.empty() && root_.text.empty(); }

  private:
    ScenePiece root_{ScenePiece::Kind::group, {}, {}, {}, {}};
};

}  // namespace vistrel_standin
