// vistrel-standin-install: installs the stand-in renderer for this user. Copies the renderer
// program and its live library (found beside this program) into <folder>/bin, makes
// <folder>/resources, and writes the "Vistrel 9" key into the registry folder's .reg file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "standin/renderer/installation_file.h"

namespace fs = std::filesystem;

namespace {

// Prints the usage text to stderr and returns 2, which main passes on for wrong arguments. With
// --help the same text is printed but the program exits with 0.
int usage() {
    std::fprintf(stderr,
                 "usage: vistrel-standin-install REGISTRY_FOLDER INSTALL_FOLDER [PORT MAX_PORT]\n"
                 "example: vistrel-standin-install ~/.vsf-registry ~/.local/vistrel 5557 5566\n"
                 "then: export VSF_REGISTRY_DIR=~/.vsf-registry\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        usage();
        return 0;
    }
    // With two arguments the ports keep the defaults of InstallationValues; four arguments give
    // PORT and MAX_PORT.
    if (argc != 3 && argc != 5) {
        return usage();
    }
    try {
        // /proc/self/exe resolves to this program's own file, so the copies below are found next
        // to it whatever the current directory is.
        const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
        const fs::path folder = fs::absolute(argv[2]);
        const fs::path bin = folder / "bin";
        fs::create_directories(bin);
        fs::create_directories(folder / "resources");
        // The registry folder is created as well, so that write_installation can create its .reg
        // file there.
        fs::create_directories(argv[1]);
        for (const char* name : {"vistrel-renderer", "zylvistrellive6_64.so"}) {
            fs::copy_file(here / name, bin / name, fs::copy_options::overwrite_existing);
        }
        vistrel_standin::InstallationValues values;
        values.bin_name = (bin / "vistrel-renderer").string();
        values.bin_folder = bin.string();
        values.resource_folder = (folder / "resources").string();
        if (argc == 5) {
            // atoi gives 0 for text that is not a number, and the check below refuses 0. For
            // example, "5557 5566" passes, while "5566 5557" fails because max_port is then below
            // port.
            values.port = std::atoi(argv[3]);
            values.max_port = std::atoi(argv[4]);
            if (values.port <= 0 || values.max_port < values.port || values.max_port > 65535) {
                return usage();
            }
        }
        vistrel_standin::write_installation(argv[1], values);
        std::printf("installed Vistrel %d in %s (ports %d-%d)\n", values.version,
                    folder.string().c_str(), values.port, values.max_port);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vistrel-standin-install: %s\n", e.what());
        return 1;
    }
}
