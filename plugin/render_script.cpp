/*
 * Generates the renderer's Python script for a frame sequence by splicing the sequence base and
 * the last frame between fixed text blocks, then writes it next to the sequence. Each block holds
 * whole lines in order, and the spliced lines set end, the import path of frame i and its render
 * output path. The script is written to a uniquely named partial file, which is renamed over the
 * script only when it was fully written and closed.
 */
#include "plugin/render_script.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_io.h"

namespace vsf {

namespace {

// Lines 1 to 24 of the script.
constexpr const char* kHead = R"(import os
def cleanExt(ext):
    while ext.startswith("."):
        ext = ext[1:]
    return ext
def main():
    values = [("oext", zyl.DIALOG_TEXT, "Output image format:", "png"),
              ("width", zyl.DIALOG_INTEGER, "Render width:", 500, (1, 10000)),
              ("height", zyl.DIALOG_INTEGER, "Render height:", 500, (1, 10000)),
              ("max_samples", zyl.DIALOG_INTEGER, "Max Render Samples:", 32, (0, 10000)),
              ("max_time", zyl.DIALOG_INTEGER, "Max Render Time (Seconds):", 0, (0, 100000)),
              ("cam", zyl.DIALOG_TEXT, "Use camera. Leave blank for current:", zyl.getCamera())]
    opts = zyl.getInputDialog(title = "Render 3ds max frames",
                              desc = "",
                              values = values)
    if not opts: return
    if len(opts["oext"]) == 0:
        raise Exception("Output extension cannot be empty!")
    oext = cleanExt(opts["oext"])
    if opts["max_samples"] == 0 and opts["max_time"] == 0:
      raise Exception("Use either max samples or max time!")
    if opts["max_samples"] != 0 and opts["max_time"] != 0:
      raise Exception("Use either max samples or max time!")
    start = 1
)";

// Lines 26 to 40.
constexpr const char* kSetUp = R"(    cam = opts["cam"]
    io = zyl.getImportOptions()
    io['adjust_camera_look_at'] = False
    io['adjust_environment'] = False
    io['update_mode'] = True
    io['merge'] = True
    io['camera_import'] = True
    io['new_import'] = False
    ro = zyl.getRenderOptions()
    ro.setAddToQueue(True)
    if opts["max_samples"] > 0:
      ro.setMaxSamplesRendering(opts["max_samples"])
    if opts["max_time"] > 0:
      ro.setMaxTimeRendering(opts["max_time"])
    for i in range (start, end+1):
)";

// Lines 42 to 47.
constexpr const char* kImport = R"(        print("Importing {}".format(path))
        if not zyl.importFile(path, False, True, io):
          raise Exception("Error in import! User cancelled?")
        if len(cam) != 0:
          zyl.setCamera(cam)
        zyl.setAnimationFrame(i)
)";

// Lines 49 to 52.
constexpr const char* kRender = R"(        print("Rendering {}".format(path))
        if not zyl.renderImage(path, opts["width"], opts["height"], ro):
          raise Exception("Error in Render! User cancelled?")
main()
)";

}  // namespace

std::string render_script_text(const std::string& base, int last_frame) {
    // Backslashes become forward slashes so that a Windows path inside the Python string literal
    // holds no escape sequences; for example, C:\out\seq becomes C:/out/seq.
    std::string p = base;
    for (char& c : p) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string text = kHead;
    // The loop in kSetUp runs over range(start, end+1) with start 1, so a last_frame of 3 covers
    // frames 1, 2 and 3.
    text += "    end = " + std::to_string(last_frame) + "\n";
    text += kSetUp;
    // Import files are zero-padded to four digits, so base C:/out/seq and frame 7 give
    // C:/out/seq0007.vsf.
    text += "        path = \"" + p + "\" + str(i).zfill(4) + \".vsf\"\n";
    text += kImport;
    // Rendered images are padded to five digits instead, so frame 7 with the extension png gives
    // C:/out/seq00007.png.
    text += "        path = \"" + p + "\" + str(i).zfill(5) + \".\" + oext\n";
    text += kRender;
    return text;
}

void write_render_script(const std::string& base, int last_frame) {
    const std::string script = base + ".py";
    // A name of this writer's own: jobs of a render farm that share a sequence write the same
    // script at the same time.
    std::random_device random;
    // Two random draws in the name keep concurrent writers from opening the same partial file.
    const std::string partial =
        script + "." + std::to_string(random()) + std::to_string(random()) + ".partial";
    const std::string text = render_script_text(base, last_frame);
    // Text mode: the C runtime gives the lines the platform's line ends.
    std::FILE* file = platform::open_file_utf8(partial, "w");
    // When the partial file cannot be opened, nothing is written and any existing script stays as
    // it is.
    if (!file) {
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path partial_path = fs::u8path(partial);
    // The script is replaced only when both the write and the close succeeded, and rename errors
    // are swallowed through the error_code overload.
    if (written && closed) {
        fs::rename(partial_path, fs::u8path(script), ignored);
    }
    // This removes the partial file when the rename was skipped or failed; after a successful
    // rename there is nothing to remove, and that error is ignored.
    fs::remove(partial_path, ignored);
}

}  // namespace vsf
