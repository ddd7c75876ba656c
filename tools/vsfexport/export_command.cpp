#include "tools/vsfexport/export_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "exporter/traversal/frame_files.h"
#include "standin/host/scene.h"
#include "standin/readers/scene_json_error.h"
#include "tools/vsfexport/cancel_signal.h"
#include "tools/vsfexport/plugin_session.h"
#include "tools/vsfexport/progress_bar.h"
#include "tools/vsfexport/scene_loading.h"
#include "tools/vsfexport/stderr_capture.h"

namespace vsfexport {

namespace {

namespace fs = std::filesystem;

bool is_stdout(const std::string& output) {
    return output == "-";
}

// Checks that output can be written before any work is done, without changing an existing file.
// Empty when it can; otherwise the reason.
std::string output_problem(const std::string& output) {
    if (is_stdout(output)) {
        return {};
    }
    std::error_code ec;
    if (fs::is_directory(output, ec)) {
        return "is a folder";
    }
    const bool existed = fs::exists(output, ec);
    std::FILE* file = std::fopen(output.c_str(), "ab");
    if (!file) {
        return std::strerror(errno);
    }
    std::fclose(file);
    if (!existed) {
        fs::remove(output, ec);
    }
    return {};
}

// For a sequence the output names the frame files: their folder must take new files.
std::string sequence_folder_problem(const std::string& output) {
    const fs::path folder = fs::absolute(output).parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return "no folder " + folder.string();
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}

// The frame of the host's animation range the scene stands at, and the last one, for the
// progress display of a sequence.
std::string frame_label(standin::Scene& scene) {
    const int ticks = scene.ticks_per_frame() > 0 ? scene.ticks_per_frame() : 1;
    const host::Interval range = scene.animation_range();
    return "frame " + std::to_string((scene.current_time() - range.start()) / ticks) + "/" +
           std::to_string((range.end() - range.start()) / ticks) + "  ";
}

// Removes a half-written output file; never anything but a regular file (the output may be a
// device such as /dev/null).
void remove_output(const std::string& output) {
    std::error_code ignored;
    if (!is_stdout(output) && fs::is_regular_file(output, ignored)) {
        fs::remove(output, ignored);
    }
}

// What the libraries printed, as one line: lines joined by "; ".
std::string one_line(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "; ";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

// The time to export: the request's time or frame, else the scene's own current time.
void move_to_requested_time(standin::Scene& scene, const ExportRequest& request) {
    if (request.time) {
        scene.set_current_time(*request.time, false);
    } else if (request.frame) {
        scene.set_current_time(*request.frame * scene.ticks_per_frame(), false);
    }
}

bool show_progress(ProgressDisplay display) {
    switch (display) {
        case ProgressDisplay::on:
            return true;
        case ProgressDisplay::off:
            return false;
        case ProgressDisplay::automatic:
            break;
    }
    return isatty(STDERR_FILENO) != 0;
}

// Each line of text as a warning.
void print_warnings(const std::string& text, std::ostream& err) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            err << "vsfexport: warning: " << line << '\n';
        }
        start = end + 1;
    }
}

// Fills scene from the request's scene file (or the demo). What the readers' libraries print
// comes out as warnings, or in the error line when loading fails. Ctrl-C while a file loads ends
// the process (StopOnInterruptWhileLoading). Returns kExitOk, or the exit code of a failure
// already told on err.
int load_requested_scene(standin::Scene& scene, const ExportRequest& request,
                         const std::string& texture_folder, std::ostream& err) {
    const bool from_file = scene_source(request.scene) != SceneSource::demo;
    std::string failure;
    int code = kExitOk;
    std::string printed;
    std::string warnings;  // the reader's, one a line
    {
        StderrCapture held_back;
        std::optional<StopOnInterruptWhileLoading> stop_while_loading;
        if (from_file) {
            stop_while_loading.emplace(fileno(held_back.terminal()));
        }
        try {
            if (!(from_file && cancel_requested())) {
                load_scene(scene, request.scene, fs::absolute(texture_folder).string(),
                           [&](const std::string& message) {
                               warnings += request.scene + ": " + message + '\n';
                           });
            }
        } catch (const standin::SceneFileError& error) {
            failure = error.what();
            code = kExitBadInput;
        } catch (const std::exception& error) {
            failure = std::string("cannot prepare the scene: ") + error.what();
            code = kExitExportFailed;
        }
        printed = held_back.release();
    }
    if (from_file && cancel_requested()) {
        err << kStoppedWhileLoadingMessage << '\n';
        return kExitStoppedWhileLoading;
    }
    if (code != kExitOk) {
        printed = one_line(printed);
        err << "vsfexport: " << failure << (printed.empty() ? "" : " (" + printed + ")") << '\n';
        return code;
    }
    print_warnings(warnings + printed, err);
    return kExitOk;
}

}  // namespace

std::string default_texture_folder(const std::string& output) {
    if (is_stdout(output)) {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        return ((ec ? fs::path(".") : temp) / "vsfexport-textures").string();
    }
    fs::path path(output);
    return (path.parent_path() / (path.stem().string() + "_textures")).string();
}

int run_export_command(const ExportRequest& request, std::ostream& err) {
    install_cancel_signal();
    const std::string output = request.output;
    if (const std::string problem =
            request.animation ? sequence_folder_problem(output) : output_problem(output);
        !problem.empty()) {
        err << "vsfexport: cannot write " << output << ": " << problem << '\n';
        return kExitBadInput;
    }

    standin::Scene scene;
    const std::string texture_folder =
        request.texture_folder.empty() ? default_texture_folder(output) : request.texture_folder;
    if (const int code = load_requested_scene(scene, request, texture_folder, err);
        code != kExitOk) {
        return code;
    }
    move_to_requested_time(scene, request);
    std::unique_ptr<PluginSession> plugin;
    try {
        plugin = std::make_unique<PluginSession>(scene, request.setup);
    } catch (const std::exception& error) {
        err << "vsfexport: cannot start the plug-in: " << error.what() << '\n';
        return kExitExportFailed;
    }

    const bool progress = show_progress(request.progress);
    StderrCapture held_back;
    ProgressBar bar(held_back.terminal());
    // A cancel during a frame of a sequence cuts that frame short: its file is whole but misses
    // nodes, and a farm must not take it for done. The frame is noted here and removed below.
    std::optional<host::TimeValue> cut_frame;
    scene.set_progress_listener([&](const standin::ProgressEvent& event) {
        if (cancel_requested() && !scene.get_cancel()) {
            scene.set_cancel(true);
            if (request.animation && event.kind == standin::ProgressEvent::Kind::update) {
                cut_frame = scene.current_time();
            }
        }
        if (progress) {
            if (request.animation) {
                bar.set_prefix(frame_label(scene));
            }
            bar.show(event);
        }
    });
    scene.set_cancel(cancel_requested());

    if (const std::optional<std::string> failure = plugin->run_export(output, request.animation)) {
        const std::string printed = one_line(held_back.release());
        // The frame files written before a failure are whole and stay.
        if (!request.animation) {
            remove_output(output);
        }
        err << "vsfexport: export failed: " << one_line(*failure)
            << (printed.empty() ? "" : " (" + printed + ")") << '\n';
        return kExitExportFailed;
    }
    err << held_back.release();
    if (scene.get_cancel() && request.animation) {
        if (cut_frame) {
            const int ticks = scene.ticks_per_frame() > 0 ? scene.ticks_per_frame() : 1;
            const int index = (*cut_frame - scene.animation_range().start()) / ticks;
            remove_output(vsf::frame_file_name(vsf::sequence_base(output), index));
        }
        err << "vsfexport: cancelled; the frame files left are whole, the frames after them are "
               "missing\n";
        return kExitExportFailed;
    }
    const std::string written = is_stdout(output) ? "the scene written" : output;
    if (scene.get_cancel() && plugin->settings().layers) {
        // The walk by layers does not stop: every node is written. Only the sampling of deforming
        // meshes stops at a cancel, so without it the file is complete.
        if (!plugin->settings().deformable) {
            err << "vsfexport: Ctrl-C came during an export by layers, which does not stop; "
                << written << " is complete\n";
            return kExitOk;
        }
        err << "vsfexport: cancelled during an export by layers; " << written
            << " holds every node, deforming meshes only with the frames sampled before the "
               "cancel\n";
        return kExitExportFailed;
    }
    if (scene.get_cancel()) {
        err << "vsfexport: cancelled; " << written
            << " holds only the nodes written before the cancel\n";
        return kExitExportFailed;
    }
    return kExitOk;
}

int run_settings_command(const PluginSetup& setup, std::ostream& out, std::ostream& err) {
    try {
        out << write_settings_file(setup) << '\n';
    } catch (const std::invalid_argument& error) {
        err << "vsfexport: " << error.what() << '\n';
        return kExitBadInput;
    } catch (const std::exception& error) {
        err << "vsfexport: settings not written: " << error.what() << '\n';
        return kExitExportFailed;
    }
    return kExitOk;
}

}  // namespace vsfexport
