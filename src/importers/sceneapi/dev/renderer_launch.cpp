/*
 * Starts the best installation's program. An empty program name stands for no installation, so the
 * start is skipped.
 */
#include "importers/sceneapi/dev/renderer_launch.h"

#include <string>

#include "importers/sceneapi/dev/installation_values.h"
#include "platform/process.h"

namespace zyl {

bool launch_renderer(std::int32_t min_version, std::int32_t max_version) {
    const std::u16string program = read_bin_name(min_version, max_version);
    return !program.empty() && platform::start_process(program);
}

}  // namespace zyl
