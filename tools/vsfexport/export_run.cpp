/*
 * Runs one export of the whole scene from the host's root node into path. The local
 * ProgressDisplay opens the host's progress display, and its destructor ends it even when
 * export_scene throws.
 */
#include "tools/vsfexport/export_run.h"

#include "exporter/traversal/scene_exporter.h"

namespace vsfexport {

void run_export(host::Interface& host, std::shared_ptr<vsf::Options> options,
                const std::string& path) {
    struct ProgressDisplay {
        host::Interface& host;
        explicit ProgressDisplay(host::Interface& h) : host(h) {
            host.progress_start(u"Export VSF File.", true);
        }
        ~ProgressDisplay() { host.progress_end(); }
    } display(host);
    vsf::SceneExporter exporter(host, *host.root_node(), std::move(options), {});
    exporter.export_scene(path, false, true, false);
}

}  // namespace vsfexport
