// What vsfexport does once its command line is parsed: load the scene, move to the asked time,
// export it to the output with a progress bar, and say in one line what went wrong.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "plugin/host/interval.h"
#include "tools/vsfexport/plugin_session.h"

namespace vsfexport {

// Exit codes of the command.
constexpr int kExitOk = 0;
constexpr int kExitExportFailed = 1;  // the export failed or was cancelled
constexpr int kExitBadInput = 2;      // bad usage, unreadable scene, unwritable output

enum class ProgressDisplay { automatic, on, off };

struct ExportRequest {
    std::string scene;   // the scene file; empty: the embedded demo scene
    std::string output;  // the .vsf file; "-": standard output
    // Export Animation: output names the sequence; one file per frame and the render script
    // are written beside it (OUT0000.vsf, ..., OUT.py) and output itself is not written.
    bool animation = false;
    PluginSetup setup;                    // the plug-in, its settings and the flags over them
    std::optional<host::TimeValue> time;  // the time to export, in ticks
    std::optional<int> frame;             // or the frame (ticks = frame x ticks per frame)
    // Receives the demo's images and textures embedded in imported files; empty: beside the
    // output, in "<output name>_textures".
    std::string texture_folder;
    ProgressDisplay progress = ProgressDisplay::automatic;  // automatic: when stderr is a terminal
};

// Runs the request through the plug-in library on the stand-in host. Every failure is one line on
// err starting with "vsfexport: "; the exit code says which kind it was. An output that is left
// half written by a failed export is removed; a cancelled export (Ctrl-C) keeps its well-formed
// file and exits with kExitExportFailed, except an export by layers without deforming meshes, which
// does not stop and so ends complete (kExitOk, with a line saying so). Ctrl-C while a scene file
// loads ends the process at once with exit code 130, writing nothing.
int run_export_command(const ExportRequest& request, std::ostream& err);

// vsfexport --settings: the plug-in's Settings command with the flags of setup set in the options
// dialog and OK, which writes the settings file; its path goes to out. Failures as above.
int run_settings_command(const PluginSetup& setup, std::ostream& out, std::ostream& err);

// The folder for the demo's images and embedded textures when the request names none.
std::string default_texture_folder(const std::string& output);

}  // namespace vsfexport
