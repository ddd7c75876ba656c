#include "standin/renderer/scene_summary.h"

#include <vector>

namespace vistrel_standin {

std::size_t count_objects(const vsf::Document& document) {
    // Iterative: the reader limits nesting, but the count needs no recursion at all.
    std::size_t objects = 0;
    std::vector<const vsf::Block*> pending{&document.root};
    while (!pending.empty()) {
        const vsf::Block* block = pending.back();
        pending.pop_back();
        for (const vsf::Block& child : block->blocks) {
            objects += child.keyword == "object" ? 1 : 0;
            pending.push_back(&child);
        }
    }
    return objects;
}

}  // namespace vistrel_standin
