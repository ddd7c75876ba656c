// vsfexport [SCENE] -o OUT.vsf: exports a scene to a Vistrel scene file through the plug-in
// library running on the stand-in host.
#include <CLI/CLI.hpp>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/vsfexport/export_command.h"
#include "vsf_version.h"

namespace {

const char* const kExamples = R"(Examples:
  vsfexport -o demo.vsf                      the embedded demo scene
  vsfexport scene.json -o scene.vsf          a JSON scene file
  vsfexport model.obj -o model.vsf           an OBJ file with its .mtl materials
  vsfexport model.glb -o model.vsf --layers  a glTF file, written by layers
  vsfexport shot.fbx -o - --frame 24 > shot24.vsf
                                             frame 24 of an FBX file, to standard output
  vsfexport shot.fbx --animation -o out/shot.vsf
                                             every frame: out/shot0000.vsf, ... and the
                                             renderer's render script out/shot.py
  parallel vsfexport shot.fbx --animation -o out/shot.vsf --frames {} ::: 0-49 50-100
                                             the same files, written by two jobs at once
  vsfexport -o plain.vsf --no-cameras --no-hair-and-fur
  vsfexport --settings --no-cameras --layers  keep these choices for later exports

The plug-in reads its settings file vistrelexport7.ini from $XDG_CONFIG_HOME/vsfexport (or
--config DIR), as the host's plug-in reads it from the host's configuration folder; the switches
above change it for one export without writing it, and --settings writes it.

Exit codes: 0 done; 1 the export failed or was cancelled (Ctrl-C; the file is still well
formed); 2 bad usage, a scene that cannot be read or an output that cannot be written;
130 stopped by Ctrl-C while the scene file loaded (nothing written).)";

// A switch of the export options and its --no- form (listed once in the help): it sets the flag
// over the settings file for this run.
void add_switch(CLI::App& app, std::vector<vsfexport::FlagSetting>& flags, const std::string& name,
                bool vsf::Options::*flag, const std::string& what) {
    const bool on = vsf::Options{}.*flag;
    app.add_flag_callback(
        "--" + name,
        [&flags, flag]() {
            flags.push_back({flag, true});
        },
        what + " (default: the settings file, else " + (on ? "on" : "off") + "; --no-" + name +
            " turns it off)");
    app.add_flag_callback("--no-" + name,
                          [&flags, flag]() {
                              flags.push_back({flag, false});
                          })
        ->group("");
}

}  // namespace

int main(int argc, char** argv) {
    vsfexport::ExportRequest request;
    CLI::App app(
        "Exports a scene to a Vistrel scene file (.vsf): a JSON scene, an OBJ file (with its "
        ".mtl materials), any other file that assimp reads (glTF, FBX, DAE, 3DS, ...), or the "
        "embedded demo scene when SCENE is left out.",
        "vsfexport");
    app.set_version_flag("--version", std::string("vsfexport ") + vsf::kVersionText,
                         "Print the version and exit");
    app.footer(kExamples);
    app.add_option("SCENE", request.scene, "The scene file (default: the demo scene)");
    CLI::Option* output = app.add_option("-o,--output", request.output,
                                         "The scene file to write; - for standard output")
                              ->type_name("OUT.vsf");
    bool settings = false;
    CLI::Option* settings_flag = app.add_flag(
        "--settings", settings,
        "Write the switches given into the settings file (the plug-in's Settings command) "
        "instead of exporting");
    settings_flag->excludes(output);

    vsfexport::PluginSetup& setup = request.setup;
    using vsf::Options;
    std::vector<vsfexport::FlagSetting>& flags = setup.flags;
    add_switch(app, flags, "hair-and-fur", &Options::hair_and_fur, "Export hair and fur as curves");
    add_switch(app, flags, "general-curves", &Options::general_curves,
               "Export renderable splines as curves");
    add_switch(app, flags, "photometric-lights", &Options::photometric_lights,
               "Export photometric lights");
    add_switch(app, flags, "sky-lights", &Options::sky_lights,
               "Use the sky light's image as the environment");
    add_switch(app, flags, "bones", &Options::bones, "Export bones as meshes");
    add_switch(app, flags, "transform-animations", &Options::transform_animations,
               "Export animated node transforms");
    add_switch(app, flags, "camera-animations", &Options::camera_animations,
               "Export animated cameras");
    add_switch(app, flags, "deformable", &Options::deformable,
               "Export deforming meshes frame by frame");
    add_switch(app, flags, "cameras", &Options::cameras, "Export cameras");
    add_switch(app, flags, "layers", &Options::layers,
               "Write one group per layer instead of the hierarchy");
    app.add_option("--curve-radius", setup.curve_radius,
                   "Multiplier of curve radii, taken to the nearest step of the options "
                   "dialog's slider (about 0.1 to 10)")
        ->check(CLI::PositiveNumber)
        ->default_str("1.0");
    app.add_option("--plugin", setup.plugin,
                   "The plug-in library (default: VSFExportR2018.dle beside the command)")
        ->type_name("PATH");
    app.add_option("--config", setup.config,
                   "The folder of the settings file vistrelexport7.ini (default: "
                   "$XDG_CONFIG_HOME/vsfexport)")
        ->type_name("DIR");

    CLI::Option* time =
        app.add_option("--time", request.time, "The time to export, in ticks")->type_name("TICKS");
    CLI::Option* frame =
        app.add_option("--frame", request.frame, "The frame to export")->type_name("N");
    time->excludes(frame);
    CLI::Option* animation = app.add_flag(
        "--animation", request.animation,
        "Export Animation: one file per frame of the scene's animation range, named OUT without "
        "its extension and the frame number (OUT0000.vsf, ...), and the render script OUT.py");
    animation->excludes(time)->excludes(frame)->excludes(settings_flag);
    app.add_option_function<std::string>(
           "--frames",
           [&setup](const std::string& list) {
               try {
                   setup.frames = vsf::FrameSelection::parse(list);
               } catch (const std::invalid_argument& error) {
                   throw CLI::ValidationError("--frames", error.what());
               }
           },
           "With --animation: write only these frames (numbered from 0 like the files), such as "
           "0-49 or 1-30,47; each is written exactly as the full run writes it, so independent "
           "jobs can share a sequence")
        ->type_name("LIST")
        ->needs(animation);
    app.add_option("--textures", request.texture_folder,
                   "Folder for the demo's images and embedded textures (default: "
                   "OUT_textures beside the output)")
        ->type_name("DIR");
    bool progress = false;
    bool no_progress = false;
    CLI::Option* on = app.add_flag("--progress", progress,
                                   "Show a progress bar (default: when stderr is a terminal)");
    CLI::Option* off = app.add_flag("--no-progress", no_progress, "Never show a progress bar");
    on->excludes(off);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            app.exit(error, std::cout, std::cerr);  // the help or the version
            return vsfexport::kExitOk;
        }
        std::string message = error.what();
        for (char& c : message) {
            c = c == '\n' ? ' ' : c;
        }
        std::cerr << "vsfexport: " << message << " (see --help)\n";
        return vsfexport::kExitBadInput;
    }
    if (settings) {
        return vsfexport::run_settings_command(setup, std::cout, std::cerr);
    }
    if (request.output.empty()) {
        std::cerr << "vsfexport: --output is required (see --help)\n";
        return vsfexport::kExitBadInput;
    }
    if (request.animation && request.output == "-") {
        std::cerr << "vsfexport: --animation writes files beside OUT, not to standard output\n";
        return vsfexport::kExitBadInput;
    }
    request.progress = progress      ? vsfexport::ProgressDisplay::on
                       : no_progress ? vsfexport::ProgressDisplay::off
                                     : vsfexport::ProgressDisplay::automatic;
    return vsfexport::run_export_command(request, std::cerr);
}
