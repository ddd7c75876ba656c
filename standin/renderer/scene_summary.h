// What the stand-in renderer reports of a scene it received.
#pragma once

#include <cstddef>

#include "tools/vsfreader/document.h"

namespace vistrel_standin {

// The number of "object" blocks anywhere in the scene.
std::size_t count_objects(const vsf::Document& document);

}  // namespace vistrel_standin
