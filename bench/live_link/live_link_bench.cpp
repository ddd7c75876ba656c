// A 2,000,000-triangle mesh with normals and texture coordinates sent through the live library to
// the stand-in renderer on loopback (connect to confirmed disconnect), against writing the same
// calls to a scene file, in the same run. Prints the ratio (target: at most 1.2).
//
// usage: live_link_bench [FOLDER] [REPEATS]   (FOLDER defaults to /dev/shm)
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "importers/sceneapi/dev/sceneapi.h"
#include "importers/sceneapi/dev/vistrellive_loader.h"
#include "standin/renderer/installation_file.h"
#include "standin/renderer/instance_records.h"

// Builds one grid mesh and sends it out two ways, timing each: through the file factory into a
// scene file, and through the live library's linked interface to a renderer process spawned here.
// main makes a private temporary folder, points the registry and runtime environment variables at
// it, and writes an installation record with a port range before it spawns the renderer. It then
// finds the renderer's port by its process id among the running records, and only then asks for
// the linked interface. File and link runs alternate so both see the same machine state.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// For n cells per side there are (n+1)^2 vertices, each with one normal and two uv floats, and two
// triangles per cell with zero-based indices; for n = 1 the vertices are 0..3 and the triangles
// are (0,1,3) and (0,3,2).
zyl::TriangleObject make_grid(int n) {
    zyl::TriangleObject mesh("grid");
    const int side = n + 1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            mesh.vertices().push_back({float(x), float(y), 0.01f * float((x * 7 + y * 3) % 11)});
            mesh.normals().push_back({0, 0, 1});
            mesh.uv().push_back(float(x) / float(n));
            mesh.uv().push_back(float(y) / float(n));
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
            mesh.triangles().insert(mesh.triangles().end(), {a, b, d, a, d, c});
        }
    }
    return mesh;
}

// The front end's back end for the link: the live library's linked interface, connected.
class LinkedFactory final : public zyl::LightFactory {
  public:
    explicit LinkedFactory(zylScene_api* api) : api_(api) {}
    zylScene_api* get_api() override { return api_; }
    // Writes a fixed marker line through the linked interface before any object is emitted; close
    // does nothing because the transfer ends with disconnect in time_link.
    void start(zyl::zylSceneapi_oo&) override { api_->write_raw("%s", "//---tesmar:dal:7---\n"); }
    void close() override {}

  private:
    zylScene_api* api_;
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The inner scope destroys the api and factory inside the timed span, so teardown counts as part
// of the file time.
double time_file(zyl::TriangleObject& mesh, const std::string& path) {
    const auto start = Clock::now();
    {
        zyl::LightFileFactory factory(path);
        zyl::zylSceneapi_oo api(&factory);
        api.emit(mesh);
        factory.close();
    }
    return seconds_since(start);
}

// The time runs from connect to disconnect. Either failure ends the process, so a returned time
// always belongs to a transfer that disconnected successfully. The api is destroyed before
// disconnect is called.
double time_link(zyl::TriangleObject& mesh, zylScene_api* linked, std::int32_t port) {
    const auto start = Clock::now();
    if (!linked->connect("127.0.0.1", port, 1)) {
        std::fprintf(stderr, "live_link_bench: the renderer refused the connection\n");
        std::exit(1);
    }
    {
        LinkedFactory factory(linked);
        zyl::zylSceneapi_oo api(&factory);
        api.emit(mesh);
    }
    if (!linked->disconnect()) {
        std::fprintf(stderr, "live_link_bench: the transfer did not arrive whole\n");
        std::exit(1);
    }
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string base = argc > 1 ? argv[1] : "/dev/shm";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    std::string pattern = base + "/vsf-live-bench-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern afterwards names the folder it
    // created.
    if (!::mkdtemp(pattern.data())) {
        std::perror("live_link_bench: mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    for (const char* name : {"/registry", "/runtime", "/resources"}) {
        std::filesystem::create_directories(folder + name);
        std::filesystem::permissions(folder + name, std::filesystem::perms::owner_all);
    }
    ::setenv("VSF_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    vistrel_standin::InstallationValues values;
    values.bin_name = VSF_RENDERER;
    values.bin_folder = VSF_LIVE_LIBRARY_FOLDER;
    values.resource_folder = folder + "/resources";
    // Each process takes a range of ten ports; process id 12345 gives 345 * 10 + 41000 = 44450,
    // with max_port 44459.
    values.port = 41000 + static_cast<int>(::getpid() % 1000) * 10;
    values.max_port = values.port + 9;
    vistrel_standin::write_installation(folder + "/registry", values);

    pid_t renderer = -1;
    char* renderer_argv[] = {const_cast<char*>(VSF_RENDERER), nullptr};
    if (::posix_spawn(&renderer, VSF_RENDERER, nullptr, nullptr, renderer_argv, environ) != 0) {
        std::fprintf(stderr, "live_link_bench: cannot start %s\n", VSF_RENDERER);
        return 1;
    }
    std::int32_t port = 0;
    // Polls up to 1000 times at 10 ms each, about 10 s, for a record whose pid matches the spawned
    // renderer. If none turns up, port stays 0 and linked stays null.
    for (int i = 0; i < 1000 && port == 0; ++i) {
        for (const auto& record : vistrel_standin::running_records()) {
            port = record.pid == renderer ? record.port : port;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    zylScene_api* linked = port ? zyl_get_linked_api(9, 9) : nullptr;
    int status = 1;
    if (linked) {
        const std::string path = folder + "/scene.vsf";
        zyl::TriangleObject mesh = make_grid(1000);  // 2,000,000 triangles, 1,002,001 vertices
        // Untimed warm-up run of each path before the measured loop.
        time_file(mesh, path);
        time_link(mesh, linked, port);
        std::vector<double> file_times, link_times;
        for (int i = 0; i < repeats; ++i) {
            file_times.push_back(time_file(mesh, path));
            // The renderer reads each scene after it confirmed it; once it has, each run
            // measures the link alone.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            link_times.push_back(time_link(mesh, linked, port));
        }
        // After sorting, front() is the best run and index repeats/2 is the middle one when
        // repeats is odd; with 7 repeats that is index 3.
        std::sort(file_times.begin(), file_times.end());
        std::sort(link_times.begin(), link_times.end());
        std::printf("mesh: %zu triangles; scene file %ju bytes\n", mesh.triangles().size() / 3,
                    std::filesystem::file_size(path));
        std::printf("file writer %.4f s, live link %.4f s (best of %d)\n", file_times.front(),
                    link_times.front(), repeats);
        std::printf("ratio link/file: %.3f best to best, %.3f median to median (target <= 1.2)\n",
                    link_times.front() / file_times.front(),
                    link_times[repeats / 2] / file_times[repeats / 2]);
        status = 0;
    } else {
        std::fprintf(stderr, "live_link_bench: no renderer to send to\n");
    }
    // Runs on both the success and the failure path: the library is unloaded first, then the
    // renderer is terminated and reaped, and only then is its folder removed.
    zyl_unload_live();
    ::kill(renderer, SIGTERM);
    ::waitpid(renderer, nullptr, 0);
    std::filesystem::remove_all(folder);
    return status;
}
