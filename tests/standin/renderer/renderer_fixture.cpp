#include "tests/standin/renderer/renderer_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "importers/sceneapi/dev/scene_api_file.h"
#include "standin/renderer/installation_file.h"
#include "standin/renderer/link_protocol.h"
#include "tests/support/process_environment.h"

// The process environment, handed to posix_spawn so the renderer inherits the variables SetUp
// sets.
extern char** environ;

namespace renderer_test {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each test program takes its own range, so parallel tests rarely meet; when they do, the
// renderer takes the next free port anyway.
std::int32_t port_range_start() {
    // The start comes from the pid: pid 12345 gives 12345 % 2000 = 345, so 43450, and the
    // installation then covers 43450 to 43459. Starts run from 40000 to 59990 in steps of 10, so
    // two ranges either coincide or do not overlap.
    return 40000 + static_cast<std::int32_t>(::getpid() % 2000) * 10;
}

// Polls waitpid without blocking every 10 ms until the child is reaped or the limit passes; status
// is only meaningful on true, and a reaped child cannot be waited for again.
bool wait_for_exit(pid_t pid, int& status, std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

}  // namespace

void RendererTest::SetUp() {
    folder_ = std::make_unique<vsf_test::TempFolder>("renderer");
    const std::string root = folder_->path().string();
    // received() and log() read under resources/received, and the idle test reads instance records
    // under runtime, so these folders must exist before any renderer starts.
    for (const char* name : {"/registry", "/runtime", "/resources"}) {
        ::mkdir((root + name).c_str(), 0700);
    }
    // Set before any start, so the spawned renderer, which inherits environ, finds this test's
    // installation and folders.
    vsf_test::set_environment("VSF_REGISTRY_DIR", root + "/registry");
    vsf_test::set_environment("XDG_RUNTIME_DIR", root + "/runtime");
    first_port_ = port_range_start();
    vistrel_standin::InstallationValues values;
    values.bin_name = VSF_RENDERER;
    values.bin_folder = VSF_LIVE_LIBRARY_FOLDER;
    values.resource_folder = root + "/resources";
    values.port = first_port_;
    // Ten ports, first_port_ to first_port_ + 9 inclusive.
    values.max_port = first_port_ + 9;
    vistrel_standin::write_installation(root + "/registry", values);
}

void RendererTest::TearDown() {
    for (const pid_t pid : running_) {
        Renderer renderer{pid, 0, {}};
        stop(renderer, true);
    }
    // Reset only after the renderers are killed, so the folders are removed once nothing runs in
    // them.
    folder_.reset();
}

Renderer RendererTest::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{VSF_RENDERER};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The char* entries point into words, which must stay alive and unchanged until posix_spawn
    // has returned.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    Renderer renderer;
    // On failure the test is failed and the Renderer comes back with port 0 and no secret.
    if (::posix_spawn(&renderer.pid, VSF_RENDERER, nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << VSF_RENDERER;
        return renderer;
    }
    // Listed before the wait, so TearDown still kills it when no instance record ever appears.
    running_.push_back(renderer.pid);
    // Polls the instance records every 10 ms for up to 10 s; the record whose pid matches supplies
    // port and secret.
    const Clock::time_point end = Clock::now() + 10s;
    while (Clock::now() < end) {
        for (const vistrel_standin::InstanceRecord& record : vistrel_standin::running_records()) {
            if (record.pid == renderer.pid) {
                renderer.port = record.port;
                renderer.secret = record.secret;
                return renderer;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    ADD_FAILURE() << "the renderer wrote no instance record";
    return renderer;
}

int RendererTest::stop(Renderer& renderer, bool kill_hard) {
    int status = -1;
    // A pid of zero or less, as left by an earlier stop or exits_by_itself, returns -1 without
    // signalling anyone.
    if (renderer.pid <= 0) {
        return status;
    }
    ::kill(renderer.pid, kill_hard ? SIGKILL : SIGTERM);
    // After 5 s without an exit it escalates to SIGKILL and waits another 5 s; the test is failed
    // either way and the pid leaves running_ regardless.
    if (!wait_for_exit(renderer.pid, status, 5s)) {
        ::kill(renderer.pid, SIGKILL);
        wait_for_exit(renderer.pid, status, 5s);
        ADD_FAILURE() << "the renderer did not stop in time";
    }
    running_.erase(std::remove(running_.begin(), running_.end(), renderer.pid), running_.end());
    // Makes a second stop on the same Renderer a no-op.
    renderer.pid = -1;
    return status;
}

bool RendererTest::exits_by_itself(Renderer& renderer, int& status) {
    // Sends no signal; on timeout the pid stays in running_, so TearDown still kills it.
    if (!wait_for_exit(renderer.pid, status, 10s)) {
        return false;
    }
    running_.erase(std::remove(running_.begin(), running_.end(), renderer.pid), running_.end());
    renderer.pid = -1;
    return true;
}

std::string RendererTest::received(int number) const {
    char name[40];
    // Zero-padded to four digits: number 7 reads resources/received/transfer-0007.vsf.
    std::snprintf(name, sizeof name, "resources/received/transfer-%04d.vsf", number);
    return folder_->read(name);
}

std::string RendererTest::log() const {
    return folder_->read("resources/received/renderer.log");
}

int raw_connection(const Renderer& renderer, const std::string& secret, const std::string& command,
                   std::string& answer) {
    // Returns the open descriptor for the caller to close, or -1 with answer left untouched when
    // the connection fails; answer becomes "(none)" when receive_line yields no line.
    const int fd = vistrel_standin::connect_to("127.0.0.1", renderer.port, 5s);
    if (fd < 0) {
        return -1;
    }
    vistrel_standin::set_timeouts(fd, 10s, 10s);
    const std::string line = vistrel_standin::format_handshake({secret, command, 1, 0});
    vistrel_standin::send_all(fd, line.data(), line.size());
    answer = vistrel_standin::receive_line(fd).value_or("(none)");
    return fd;
}

void write_scene(zylScene_api& api, int triangles, const char* group) {
    api.write_raw("%s", "//---tesmar:dal:7---\n");
    api.write_raw("%s", "// This is a Vistrel scene file\n\n");
    api.version(9);
    api.begin_group(group, true);
    api.begin_object("lamp", true);
    const double intensity = 2.5;
    api.param("intensity", VT_DOUBLE, &intensity);
    api.end_object();
    api.begin_object("mesh", true);
    api.begin_geometry("mesh");
    std::vector<float> points;
    std::vector<std::int32_t> indices;
    // Triangle i gets three points of its own, (i,0,0), (i+1,0,0) and (i,1,0.5), and indices 3i to
    // 3i+2, so 2 triangles give 6 points and indices 0 to 5.
    for (int i = 0; i < triangles; ++i) {
        const auto x = static_cast<float>(i);
        points.insert(points.end(), {x, 0, 0, x + 1, 0, 0, x, 1, 0.5f});
        indices.insert(indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    // The points count is in float3 elements, triangles * 3, while the indices count is in ints.
    const ArrayDesc point_array{points.data(), static_cast<std::int32_t>(triangles * 3)};
    const ArrayDesc index_array{indices.data(), static_cast<std::int32_t>(indices.size())};
    api.param("points", VT_FLOAT3 | VT_ARRAY, &point_array);
    api.param("indices", VT_INT | VT_ARRAY, &index_array);
    api.end_geometry();
    api.end_object();
    api.end_group();
}

std::string file_bytes_of_scene(int triangles, const char* group) {
    std::FILE* file = std::tmpfile();
    {
        zylScene_api_file writer(file, true);
        write_scene(writer, triangles, group);
    }
    std::fflush(file);
    // The position after writing is the file's length; the file is then rewound and read back, and
    // resize keeps only what fread returned.
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(got);
    std::fclose(file);
    return bytes;
}

}  // namespace renderer_test
