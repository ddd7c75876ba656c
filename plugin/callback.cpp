/*
 * Dispatches the plug-in's commands and collects the nodes that edits touch. ExecuteAction turns a
 * command id into either the settings dialog or one export, whose three flags select the update,
 * file and sequence modes. run_export builds a SceneExporter over the whole scene with the
 * recorded nodes, shows progress while it runs, and turns any exception into one message box. Node
 * events add to changed_nodes_, which only a completed export empties.
 */
#include "plugin/callback.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "plugin/dialog_runner.h"
#include "plugin/host/node.h"
#include "plugin/plugin_ids.h"
#include "plugin/render_script.h"
#include "plugin/settings/options_dialog.h"

namespace vsf {
namespace {

constexpr char16_t kSaveDialogTitle[] = u"Vsf Export";
constexpr char16_t kProgressTitle[] = u"Export VSF File.";
constexpr char16_t kErrorCaption[] = u"Vsf Export";

// The host's progress display, open for as long as this lives.
class ProgressDisplay {
  public:
    explicit ProgressDisplay(host::Interface& host) : host_(host) {
        host_.progress_start(kProgressTitle, true);
    }
    // Ending the display in the destructor closes it even when the export throws.
    ~ProgressDisplay() { host_.progress_end(); }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  private:
    host::Interface& host_;
};

}  // namespace

Callback::Callback(host::Interface& host, std::shared_ptr<Options> options)
    : host_(host), options_(std::move(options)) {}

bool Callback::ExecuteAction(int id) {
    if (id == ACTION_SETTINGS) {
        run_settings();
        return true;
    }
    // Any id other than Settings exports: Export Animation gives update false, to_file true and
    // sequence true, while an id matching none of the named ones exports with all three false.
    const bool update = id == ACTION_UPDATE;
    const bool to_file = id == ACTION_EXPORT || id == ACTION_EXPORT_ANIMATION;
    const bool sequence = id == ACTION_EXPORT_ANIMATION;
    run_export(update, to_file, sequence);
    return true;
}

void Callback::run_settings() {
    // Without a dialog runner the command does nothing, yet ExecuteAction still reports it as
    // handled.
    if (ui::DialogRunner* dialogs = plugin_dialog_runner()) {
        run_settings_dialog(*options_, host_, *dialogs);
    }
}

void Callback::run_export(bool update, bool to_file, bool sequence) {
    std::u16string file_name;
    if (to_file) {
        std::u16string initial_dir;
        const std::vector<std::u16string> filters{u"Vistrel Vsf(*.vsf)", u"*.vsf"};
        // Cancelling the save dialog returns before any export, so the recorded nodes stay for the
        // next one.
        if (!host_.save_as_dialog(host_.main_window(), kSaveDialogTitle, file_name, initial_dir,
                                  filters)) {
            return;
        }
    }
    // An error escaping into the host would take it down: every failure of the export ends
    // here, is shown once, and leaves the changed nodes to the next transfer.
    std::u16string failure;
    try {
        SceneExporter exporter(host_, *host_.root_node(), options_, changed_nodes_);
        exporter.set_render_script_writer(write_render_script);
        // Created after the exporter, the progress display is destroyed first, and before any
        // catch block runs, so the error message never appears over an open progress display.
        ProgressDisplay progress(host_);
        // file_name stays empty unless the save dialog filled it, and it is converted to the
        // host's multibyte text.
        exporter.export_scene(host_.wide_to_multibyte(file_name), update, to_file, sequence);
    } catch (const std::exception& error) {
        failure = platform::utf8_to_utf16(error.what());
    } catch (...) {
        failure = u"The export failed.";
    }
    if (!failure.empty()) {
        host_.message_box(failure, kErrorCaption, host::kMessageBoxOk | host::kMessageBoxIconError);
        return;
    }
    // Only a completed export clears the set, so the next Update sends just the edits made since
    // this one.
    changed_nodes_.clear();
}

void Callback::record_nodes(const host::NodeKeyTab& nodes) {
    for (const host::NodeKey key : nodes) {
        if (const host::Node* node = host_.node_by_key(key)) {
            changed_nodes_.insert(node);
        }
    }
}

}  // namespace vsf
