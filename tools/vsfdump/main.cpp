// vsfdump FILE [--values] [--stats] [--text OUT]: checks a .vsf scene file and prints its outline.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "tools/vsfdump/dump.h"
#include "vsf_version.h"

int main(int argc, char** argv) {
    // The C++ streams are unsynchronised from C stdio, so stdout and stderr should be written only
    // through std::cout and std::cerr.
    std::ios::sync_with_stdio(false);
    vsfdump::DumpOptions options;
    CLI::App app(
        "Checks a .vsf scene file: its header and block structure. Prints an indented "
        "outline; exit code 2 and one line naming the byte offset on bad input.",
        "vsfdump");
    app.set_version_flag("--version", std::string("vsfdump ") + vsf::kVersionText,
                         "Print the version and exit");
    app.add_option("FILE", options.file, "The scene file")->required();
    app.add_flag("--values", options.values, "Print the values of arrays in the outline");
    app.add_flag("--stats", options.stats,
                 "Print objects, triangles, vertices and bytes by array kind");
    app.add_option("--text", options.text_path,
                   "Write an equivalent file with every binary block as a text array to OUT")
        ->type_name("OUT");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // With CLI11, a request for help or the version is thrown as a ParseError with exit code
        // 0; app.exit prints it on std::cout.
        if (error.get_exit_code() == 0) {
            app.exit(error, std::cout, std::cerr);  // the help or the version
            return vsfdump::kExitOk;
        }
        std::string message = error.what();
        // Newlines in a usage message become spaces, so the error stays on one stderr line.
        for (char& c : message) {
            c = c == '\n' ? ' ' : c;
        }
        std::cerr << "vsfdump: " << message << '\n';
        return vsfdump::kExitBadInput;
    }
    // The exit code is whatever run_dump returns.
    return vsfdump::run_dump(options, std::cout, std::cerr);
}
