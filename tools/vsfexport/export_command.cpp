#include "tools/vsfexport/export_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "standin/host/scene.h"
#include "standin/readers/scene_json_error.h"
#include "tools/vsfexport/cancel_signal.h"
#include "tools/vsfexport/export_run.h"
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
    if (const std::string problem = output_problem(output); !problem.empty()) {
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

    const bool progress = show_progress(request.progress);
    StderrCapture held_back;
    ProgressBar bar(held_back.terminal());
    scene.set_progress_listener([&](const standin::ProgressEvent& event) {
        if (cancel_requested()) {
            scene.set_cancel(true);
        }
        if (progress) {
            bar.show(event);
        }
    });
    scene.set_cancel(cancel_requested());

    try {
        run_export(scene, std::make_shared<vsf::Options>(request.options), output);
    } catch (const std::exception& error) {
        const std::string printed = one_line(held_back.release());
        remove_output(output);
        err << "vsfexport: export failed: " << error.what()
            << (printed.empty() ? "" : " (" + printed + ")") << '\n';
        return kExitExportFailed;
    }
    err << held_back.release();
    const std::string written = is_stdout(output) ? "the scene written" : output;
    if (scene.get_cancel() && request.options.layers) {
        // The walk by layers does not stop: every node is written. Only the sampling of deforming
        // meshes stops at a cancel, so without it the file is complete.
        if (!request.options.deformable) {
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

}  // namespace vsfexport
