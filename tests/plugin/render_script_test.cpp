// The render script of Export Animation: its exact text, how it is written, and what it does when
// the renderer's scripting console runs it (against a small stand-in of the renderer's module).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/render_script.h"
#include "tests/support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// getline drops each '\n', so lines carry no line ends, and a final newline does not produce an
// empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The read is binary so any '\r' bytes written by text mode are kept and compared.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A binary write through a temporary stream, which is flushed and closed at the end of the
// statement.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(RenderScript, TextIsTheFixedScriptWithTheLastFrameAndTheBaseFilledIn) {
    const std::vector<std::string> expected = {
        "import os",
        "def cleanExt(ext):",
        "    while ext.startswith(\".\"):",
        "        ext = ext[1:]",
        "    return ext",
        "def main():",
        "    values = [(\"oext\", zyl.DIALOG_TEXT, \"Output image format:\", \"png\"),",
        "              (\"width\", zyl.DIALOG_INTEGER, \"Render width:\", 500, (1, 10000)),",
        "              (\"height\", zyl.DIALOG_INTEGER, \"Render height:\", 500, (1, 10000)),",
        "              (\"max_samples\", zyl.DIALOG_INTEGER, \"Max Render Samples:\", 32, (0, "
        "10000)),",
        "              (\"max_time\", zyl.DIALOG_INTEGER, \"Max Render Time (Seconds):\", 0, (0, "
        "100000)),",
        "              (\"cam\", zyl.DIALOG_TEXT, \"Use camera. Leave blank for current:\", "
        "zyl.getCamera())]",
        "    opts = zyl.getInputDialog(title = \"Render 3ds max frames\",",
        "                              desc = \"\",",
        "                              values = values)",
        "    if not opts: return",
        "    if len(opts[\"oext\"]) == 0:",
        "        raise Exception(\"Output extension cannot be empty!\")",
        "    oext = cleanExt(opts[\"oext\"])",
        "    if opts[\"max_samples\"] == 0 and opts[\"max_time\"] == 0:",
        "      raise Exception(\"Use either max samples or max time!\")",
        "    if opts[\"max_samples\"] != 0 and opts[\"max_time\"] != 0:",
        "      raise Exception(\"Use either max samples or max time!\")",
        "    start = 1",
        "    end = 100",
        "    cam = opts[\"cam\"]",
        "    io = zyl.getImportOptions()",
        "    io['adjust_camera_look_at'] = False",
        "    io['adjust_environment'] = False",
        "    io['update_mode'] = True",
        "    io['merge'] = True",
        "    io['camera_import'] = True",
        "    io['new_import'] = False",
        "    ro = zyl.getRenderOptions()",
        "    ro.setAddToQueue(True)",
        "    if opts[\"max_samples\"] > 0:",
        "      ro.setMaxSamplesRendering(opts[\"max_samples\"])",
        "    if opts[\"max_time\"] > 0:",
        "      ro.setMaxTimeRendering(opts[\"max_time\"])",
        "    for i in range (start, end+1):",
        "        path = \"D:/out/shot\" + str(i).zfill(4) + \".vsf\"",
        "        print(\"Importing {}\".format(path))",
        "        if not zyl.importFile(path, False, True, io):",
        "          raise Exception(\"Error in import! User cancelled?\")",
        "        if len(cam) != 0:",
        "          zyl.setCamera(cam)",
        "        zyl.setAnimationFrame(i)",
        "        path = \"D:/out/shot\" + str(i).zfill(5) + \".\" + oext",
        "        print(\"Rendering {}\".format(path))",
        "        if not zyl.renderImage(path, opts[\"width\"], opts[\"height\"], ro):",
        "          raise Exception(\"Error in Render! User cancelled?\")",
        "main()",
    };
    // 52 lines: the fixed text with the last frame filled in once and the base path twice, once
    // for the four-digit .vsf import and once for the five-digit image with the chosen extension.
    ASSERT_EQ(expected.size(), 52u);
    std::string joined;
    for (const std::string& line : expected) {
        joined += line + "\n";
    }
    // Backslashes in the base come out as forward slashes inside the script's string literals, and
    // the last frame 100 appears as "end = 100".
    EXPECT_EQ(vsf::render_script_text("D:\\out\\shot", 100), joined);
    // Index 24 is the end line; the last frame is written as given, with no upper limit at 12000.
    EXPECT_THAT(lines_of(vsf::render_script_text("/out/a", 12000))[24], "    end = 12000");
}

class RenderScriptFile : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    // Each test gets its own fresh temporary folder, created with the name render-script.
    vsf_test::TempFolder folder_{"render-script"};
};

TEST_F(RenderScriptFile, IsWrittenInTextModeAndReplacesAnOlderScript) {
    // The old file is much longer than the script, so exact equality below shows the file was
    // truncated and not overwritten in place.
    write_bytes(path("shot.py"), std::string(10000, '#'));
    vsf::write_render_script(path("shot"), 7);

    std::string expected = vsf::render_script_text(path("shot"), 7);
#ifdef _WIN32
    // On Windows, text mode writes each '\n' as '\r\n', so the expected bytes are converted the
    // same way.
    std::string crlf;
    for (char c : expected) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    expected = crlf;
#endif
    EXPECT_EQ(read_bytes(path("shot.py")), expected);
    // Nothing but the script is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Only shot.py may be left, so no temporary or backup file remains beside it.
    EXPECT_THAT(names, ElementsAre("shot.py"));
}

TEST_F(RenderScriptFile, AFolderThatCannotBeWrittenIsPassedOver) {
    // The parent folder does not exist; the call must return without throwing and must not create
    // the folder.
    vsf::write_render_script(path("missing/shot"), 7);
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

#ifndef _WIN32

// A stand-in of the renderer's script module: it records every call the script makes, one line
// each, and answers the input dialog with the test's values. The script runs as the console runs
// it, with zyl given and not imported.
constexpr const char* kConsole = R"(import sys
script, answers_file, log_file = sys.argv[1:4]
answers = eval(open(answers_file).read())
log = open(log_file, "w")
class RenderOptions:
    def setAddToQueue(self, on): log.write("queue %r\n" % on)
    def setMaxSamplesRendering(self, n): log.write("max_samples %r\n" % n)
    def setMaxTimeRendering(self, n): log.write("max_time %r\n" % n)
class Zyl:
    DIALOG_TEXT = "text"
    DIALOG_INTEGER = "integer"
    def getCamera(self): return "Current"
    def getInputDialog(self, title, desc, values):
        log.write("dialog %s: %s\n" % (title, ", ".join("%s=%r" % (v[0], v[3]) for v in values)))
        if answers is None: return None
        opts = dict((v[0], v[3]) for v in values)
        opts.update(answers)
        return opts
    def getImportOptions(self): return {"adjust_camera_look_at": True}
    def getRenderOptions(self): return RenderOptions()
    def importFile(self, path, new_scene, merge, io):
        log.write("import %s %r %r %s\n" % (path, new_scene, merge, sorted(io.items())))
        return True
    def setCamera(self, name): log.write("camera %s\n" % name)
    def setAnimationFrame(self, i): log.write("frame %d\n" % i)
    def renderImage(self, path, width, height, ro):
        log.write("render %s %d %d\n" % (path, width, height))
        return True
try:
    code = compile(open(script).read(), script, "exec")
    exec(code, {"zyl": Zyl(), "__name__": "__main__"})
except Exception as error:
    log.write("error %s\n" % error)
log.close()
)";

// Runs the written script under python3 with the console module's Zyl object as zyl; every test
// here is skipped when python3 cannot be run.
class RenderScriptRun : public RenderScriptFile {
  protected:
    void SetUp() override {
        // system returns nonzero when python3 is missing or fails to start.
        if (std::system("python3 -c pass >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "python3 is not installed";
        }
        write_bytes(path("console.py"), kConsole);
        // On POSIX the script file's name contains a literal backslash, while the paths inside the
        // script use '/', as p in the import test shows.
        vsf::write_render_script(path("out\\shot"), 3);  // a backslash, as in a Windows path
    }

    // The calls the script made with the dialog answered by answers (a Python dict, or None for
    // a cancelled dialog).
    std::vector<std::string> run(const std::string& answers) {
        // answers is Python source that the console evaluates: a dict that overrides the dialog
        // defaults, or None.
        write_bytes(path("answers.txt"), answers);
        // Paths are single-quoted so the shell passes spaces and the backslash unchanged; the
        // script's print output goes to /dev/null.
        const std::string command = "python3 '" + path("console.py") + "' '" +
                                    path("out\\shot.py") + "' '" + path("answers.txt") + "' '" +
                                    path("calls.txt") + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        // The console opens calls.txt with mode "w" on every run, so the lines come only from this
        // run.
        return lines_of(read_bytes(path("calls.txt")));
    }

    // The dialog line lists every default, and the console logs it before it applies the answers.
    std::string dialog_line() const {
        return "dialog Render 3ds max frames: oext='png', width=500, height=500, max_samples=32, "
               "max_time=0, cam='Current'";
    }
};

TEST_F(RenderScriptRun, CompilesAsPython3) {
    // py_compile only compiles, so a syntax error fails this test without main ever running.
    const std::string command = "python3 -m py_compile '" + path("out\\shot.py") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(RenderScriptRun, ImportsFramesOneToTheLastAndQueuesTheirImages) {
    // The sorted import options after the script sets them; the console's starting dict has
    // adjust_camera_look_at True, which the script must override.
    const std::string io =
        "[('adjust_camera_look_at', False), ('adjust_environment', False), ('camera_import', "
        "True), ('merge', True), ('new_import', False), ('update_mode', True)]";
    // max_samples keeps its default of 32 and max_time stays 0, so only max_samples is sent to the
    // render options.
    std::vector<std::string> expected = {dialog_line(), "queue True", "max_samples 32"};
    const std::string p = (folder_.path() / "out/shot").string();
    for (int i = 1; i <= 3; ++i) {
        // Worked for frame 1: it imports p + "0001.vsf" with four digits and renders p +
        // "00001.exr" with five; cleanExt strips both leading dots from "..exr".
        expected.push_back("import " + p + "000" + std::to_string(i) + ".vsf False True " + io);
        expected.push_back("camera Cam");
        expected.push_back("frame " + std::to_string(i));
        expected.push_back("render " + p + "0000" + std::to_string(i) + ".exr 640 480");
    }
    EXPECT_THAT(run("{'oext': '..exr', 'width': 640, 'height': 480, 'cam': 'Cam'}"),
                ElementsAreArray(expected));

    // A blank camera keeps the renderer's own; a time limit instead of samples.
    const std::vector<std::string> calls = run("{'cam': '', 'max_samples': 0, 'max_time': 60}");
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[2], "max_time 60");
    EXPECT_EQ(calls[3].rfind("import " + p + "0001.vsf", 0), 0u) << calls[3];
    EXPECT_EQ(calls[4], "frame 1");
    EXPECT_EQ(calls[5], "render " + p + "00001.png 500 500");
}

TEST_F(RenderScriptRun, StopsWithTheScriptsErrorsAndOnACancelledDialog) {
    // Each error is raised after the dialog and before any other call, and the console logs it as
    // "error" followed by the message.
    EXPECT_THAT(run("{'oext': ''}"),
                ElementsAre(dialog_line(), "error Output extension cannot be empty!"));
    EXPECT_THAT(run("{'max_samples': 0, 'max_time': 0}"),
                ElementsAre(dialog_line(), "error Use either max samples or max time!"));
    // Setting both limits fails with the same message as setting neither.
    EXPECT_THAT(run("{'max_samples': 8, 'max_time': 60}"),
                ElementsAre(dialog_line(), "error Use either max samples or max time!"));
    // A cancelled dialog (None) makes main return with no further call and no error.
    EXPECT_THAT(run("None"), ElementsAre(dialog_line()));
}

#endif

}  // namespace
