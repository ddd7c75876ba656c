/*
 * Picks a reader from the path's extension and fills the scene with it. It then reports nodes
 * whose keys fall outside the animation range through the optional warning callback. The warning
 * reaches only the OBJ and assimp readers, and the texture folder only the demo and assimp
 * readers. On glibc the heap is trimmed last, after all readers have finished.
 */
#include "tools/vsfexport/scene_loading.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/utf.h"
#include "standin/readers/assimp_import.h"
#include "standin/readers/demo_scene.h"
#include "standin/readers/obj_import.h"
#include "standin/readers/scene_json.h"

namespace vsfexport {

namespace {

// Keys outside the animation range are never sampled: one line for all nodes that have some.
void warn_of_keys_outside_the_range(standin::Scene& scene,
                                    const std::function<void(const std::string&)>& warning) {
    const host::Interval range = scene.animation_range();
    std::size_t count = 0;
    std::string first;
    for (const standin::Node* node : scene.nodes()) {
        // count++ == 0 holds only for the first node found, so first keeps that node's name while
        // later nodes are only counted.
        if (!node->keys_within(range) && count++ == 0) {
            first = platform::utf16_to_utf8(node->name());
        }
    }
    if (count > 0) {
        // For example, three nodes with a range of 0 to 16000 give "keys of 3 nodes (the first:
        // ...) lie outside the animation range (0 to 16000 ticks) and are not exported".
        warning("keys of " + std::to_string(count) + " node" + (count == 1 ? "" : "s") +
                " (the first: \"" + first + "\") lie outside the animation range (" +
                std::to_string(range.start()) + " to " + std::to_string(range.end()) +
                " ticks) and are not exported");
    }
}

}  // namespace

SceneSource scene_source(const std::string& path) {
    if (path.empty()) {
        return SceneSource::demo;
    }
    // extension() includes the dot and is empty when there is none, so a path without an extension
    // goes to assimp. Lowercasing lets .OBJ and .Json match.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".json") {
        return SceneSource::json;
    }
    return extension == ".obj" ? SceneSource::obj : SceneSource::assimp;
}

void load_scene(standin::Scene& scene, const std::string& path, const std::string& texture_folder,
                const std::function<void(const std::string& message)>& warning) {
    switch (scene_source(path)) {
        case SceneSource::demo:
            standin::build_demo_scene(scene, texture_folder);
            break;
        case SceneSource::json:
            standin::load_scene_json(scene, path);
            break;
        case SceneSource::obj: {
            standin::ObjImportOptions options;
            options.warning = warning;
            standin::import_obj(scene, path, options);
            break;
        }
        case SceneSource::assimp: {
            standin::AssimpImportOptions options;
            options.texture_folder = texture_folder;
            options.warning = warning;
            standin::import_with_assimp(scene, path, options);
            break;
        }
    }
    // The range check runs only for its warning, so it is skipped when no callback is given.
    if (warning) {
        warn_of_keys_outside_the_range(scene, warning);
    }
#if defined(__GLIBC__)
    // The readers free large buffers of their own; the allocator keeps part of them unless told,
    // and the export that follows needs its own arrays of about the mesh's size.
    malloc_trim(0);
#endif
}

}  // namespace vsfexport
