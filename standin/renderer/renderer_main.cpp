// The stand-in renderer program: the "BinName" of a stand-in installation. Started with no
// arguments, as the link starts a renderer, it reads its installation from the registry, listens
// on 127.0.0.1, registers a running instance and takes scene transfers until it has been idle for
// a while or is asked to stop.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "importers/sceneapi/dev/installation_values.h"
#include "platform/utf.h"
#include "standin/renderer/instance_records.h"
#include "standin/renderer/transfer_server.h"

namespace {

// Set only by the signal handler and read by serve's stop callback. It is atomic so that the
// handler's store is seen by the loop, which checks it at least every 250 ms.
std::atomic<bool> g_stop{false};

void on_signal(int) {
    g_stop = true;
}

// The same bounds go to every registry lookup below.
constexpr std::int32_t kMinVersion = 1;
constexpr std::int32_t kMaxVersion = 99;

// Returns 2, the exit status for bad arguments; --help prints the same text but exits with 0.
int usage() {
    std::fprintf(
        stderr,
        "usage: vistrel-renderer [--idle SECONDS] [--handshake SECONDS] [--output FOLDER]\n"
        "                        [--max-bytes N]\n"
        "example: vistrel-renderer --idle 60 --output /tmp/received\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vistrel_standin::ServerSettings settings;
    // Every flag except --help takes exactly one value, so a flag given as the last argument is an
    // error; for example, "--idle 60" sets idle to 60000 ms.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            usage();
            return 0;
        }
        if (i + 1 >= argc) {
            return usage();
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (flag == "--idle" || flag == "--handshake") {
            const double seconds = std::strtod(value, &end);
            // A non-empty *end rejects trailing text such as "60s", !(seconds > 0) also rejects
            // NaN, and the 1e7 cap keeps seconds * 1000 within long long; "0.5" gives 500 ms.
            if (*end || !(seconds > 0) || seconds > 1e7) {
                return usage();
            }
            (flag == "--idle" ? settings.idle : settings.handshake) =
                std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        } else if (flag == "--output") {
            settings.output_folder = value;
        } else if (flag == "--max-bytes") {
            // Zero and values with trailing text are refused.
            settings.max_transfer = std::strtoull(value, &end, 10);
            if (*end || settings.max_transfer == 0) {
                return usage();
            }
        } else {
            return usage();
        }
    }

    std::int32_t version = 0;
    // Only the version written through the pointer is used: 0 or below means no installation was
    // found.
    zyl::read_bin_folder(kMinVersion, kMaxVersion, &version);
    std::int32_t first = -1;
    std::int32_t last = -1;
    if (version <= 0 ||
        zyl::read_live_link_ports(kMinVersion, kMaxVersion, first, last) != zyl::ports_read) {
        std::fprintf(stderr, "vistrel-renderer: no installation with live-link ports found\n");
        return 1;
    }
    // With no --output, received files go under the installation's resource folder, converted from
    // UTF-16.
    if (settings.output_folder.empty()) {
        settings.output_folder =
            platform::utf16_to_utf8(zyl::read_resource_folder(kMinVersion, kMaxVersion)) +
            "/received";
    }
    // A failure to create the folder is not fatal here.
    std::error_code ignored;
    std::filesystem::create_directories(settings.output_folder, ignored);

    // The handlers only set g_stop. SIGPIPE is ignored so that sending to a peer that has gone
    // away returns an error instead of ending the process.
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::int32_t port = 0;
    // The port that was taken is written into port, which goes into the instance record.
    const int listener = vistrel_standin::listen_on_first_free_port(first, last, port);
    if (listener < 0) {
        std::fprintf(stderr, "vistrel-renderer: no free port in %d..%d\n", first, last);
        return 1;
    }
    // The secret goes into the record clients read and into settings, where each handshake is
    // compared against it.
    settings.secret = vistrel_standin::new_secret();
    const std::string record = vistrel_standin::write_record(
        {version, port, settings.secret, static_cast<std::int64_t>(::getpid())});
    // An empty path means no record was written, so the listener is closed before exiting.
    if (record.empty()) {
        std::fprintf(stderr, "vistrel-renderer: cannot write the instance record\n");
        ::close(listener);
        return 1;
    }
    std::fprintf(stderr, "vistrel-renderer: version %d listening on 127.0.0.1:%d\n", version, port);
    // Blocks until the idle time passes, a STOP request arrives or a signal is caught; removing
    // the record afterwards stops clients from finding this instance.
    vistrel_standin::serve(listener, settings, [] { return g_stop.load(); });
    ::unlink(record.c_str());
    ::close(listener);
    return 0;
}
