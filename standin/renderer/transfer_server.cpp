/*
 * serve polls the listener and hands each accepted connection, one at a time, to take_connection.
 * take_connection checks the handshake line against the secret, then stops, saves the kept scene,
 * or receives a chunked scene. A received scene is answered first, then parsed, counted and merged
 * into the SceneStore that lives for the whole serve call, written to a numbered file and logged.
 * The number passed in is one more than the transfers taken so far, so refused, save and stop
 * connections use no number. Log lines go both to standard error and to renderer.log.
 */
#include "standin/renderer/transfer_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "standin/renderer/link_protocol.h"
#include "standin/renderer/scene_store.h"
#include "standin/renderer/scene_summary.h"
#include "tools/vsfreader/reader.h"

namespace vistrel_standin {

using Clock = std::chrono::steady_clock;

// A range starting below 1 ends the loop at once and yields -1. Candidates stop at last or at
// 65535, whichever comes first.
int listen_on_first_free_port(std::int32_t first, std::int32_t last, std::int32_t& port) {
    for (std::int32_t candidate = first; candidate >= 1 && candidate <= last && candidate <= 65535;
         ++candidate) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            // A socket that cannot be created ends the search instead of trying the next port.
            return -1;
        }
        // A port whose last connections linger in TIME_WAIT is free for a new listener.
        const int reuse = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(candidate));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Binds only to loopback. A port already in use fails bind or listen, its socket is
        // closed, and the next candidate is tried.
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd, 4) == 0) {
            port = candidate;
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

bool receive_scene(int fd, std::uint64_t max_bytes, std::string& bytes, std::string& error) {
    return read_scene_stream(
        [fd](void* buffer, std::size_t count) { return receive_all(fd, buffer, count); }, max_bytes,
        bytes, error);
}

bool read_scene_stream(const ReadExact& read_exact, std::uint64_t max_bytes, std::string& bytes,
                       std::string& error) {
    // Cleared first so nothing from an earlier transfer stays in the result.
    bytes.clear();
    for (;;) {
        unsigned char header[4];
        if (!read_exact(header, sizeof header)) {
            error = "stream cut off after " + std::to_string(bytes.size()) + " bytes";
            return false;
        }
        // The length is little-endian: the header bytes 00 01 00 00 give 256.
        const std::uint32_t length = header[0] | (header[1] << 8) | (header[2] << 16) |
                                     (static_cast<std::uint32_t>(header[3]) << 24);
        // A zero-length chunk ends the stream successfully.
        if (length == 0) {
            return true;
        }
        // Checks the total against the limit before any memory is added: with max_bytes 1000 and
        // 900 bytes already read, a 200-byte chunk is refused.
        if (length > kMaxChunk || bytes.size() + length > max_bytes) {
            error = "chunk of " + std::to_string(length) + " bytes refused after " +
                    std::to_string(bytes.size()) + " bytes";
            return false;
        }
        // Grows only by a chunk of bounded size, and is filled by what arrives.
        const std::size_t start = bytes.size();
        bytes.resize(start + length);
        if (!read_exact(&bytes[start], length)) {
            // Trims back to the complete chunks, so both the error and the size in the answer
            // count only what fully arrived.
            bytes.resize(start);
            error = "stream cut off after " + std::to_string(start) + " bytes";
            return false;
        }
    }
}

namespace {

// Opened in append mode, so lines from earlier runs stay in renderer.log.
class TransferLog {
  public:
    explicit TransferLog(const std::string& folder)
        : file_(folder + "/renderer.log", std::ios::app) {}
    void line(const std::string& text) {
        std::cerr << "vistrel-renderer: " << text << std::endl;
        file_ << text << std::endl;
    }

  private:
    std::ofstream file_;
};

std::string numbered_name(const std::string& folder, int number) {
    char name[32];
    // Transfer 7 gives "transfer-0007.vsf"; numbers above 9999 simply get more digits.
    std::snprintf(name, sizeof name, "/transfer-%04d.vsf", number);
    return folder + name;
}

// The send result is ignored, so a client that has already left does not affect the server.
void answer(int fd, const std::string& line) {
    send_all(fd, line.data(), line.size());
}

enum class Outcome { refused, transfer, saved, stop };

// Writes the kept scene to merged.vsf, replacing the earlier one only once it is complete.
bool save_scene(const SceneStore& store, const std::string& folder, TransferLog& log) {
    // Writes to a ".new" file and renames it over merged.vsf. On failure the temporary file is
    // removed and the earlier merged.vsf stays.
    const std::string path = folder + "/merged.vsf";
    const std::string temporary = path + ".new";
    const std::string text = store.text();
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        log.line("error: cannot write " + path);
        return false;
    }
    log.line("merged scene written: " + std::to_string(text.size()) + " bytes");
    return true;
}

Outcome take_connection(int fd, const ServerSettings& settings, int number, SceneStore& store,
                        TransferLog& log) {
    set_timeouts(fd, settings.handshake, settings.receive);
    const std::optional<std::string> line = receive_line(fd);
    const std::optional<Handshake> handshake = line ? parse_handshake(*line) : std::nullopt;
    // A missing line, an unparsable line and a wrong secret are all answered REFUSED; the log
    // tells the first case apart from the other two.
    if (!handshake || !same_secret(handshake->secret, settings.secret)) {
        answer(fd, "REFUSED\n");
        log.line(line ? "connection refused: bad handshake"
                      : "connection dropped: no handshake line in time");
        return Outcome::refused;
    }
    answer(fd, "OK\n");
    // STOP and SAVE are both answered OK first; SAVE then gets a second line, SAVED or FAILED.
    if (handshake->command == "STOP") {
        log.line("stop requested");
        return Outcome::stop;
    }
    if (handshake->command == "SAVE") {
        answer(fd, save_scene(store, settings.output_folder, log) ? "SAVED\n" : "FAILED\n");
        return Outcome::saved;
    }
    // Before the scene is read, both timeouts are set to the receive setting.
    set_timeouts(fd, settings.receive, settings.receive);
    const Clock::time_point start = Clock::now();
    std::string bytes;
    std::string error;
    bool ok = receive_scene(fd, settings.max_transfer, bytes, error);
    // The answer says whether everything sent arrived; what the scene holds is the renderer's
    // business, and the sender need not wait while it is read.
    answer(fd, (ok ? "RECEIVED " : "FAILED ") + std::to_string(bytes.size()) + "\n");
    // Stays 0 when receiving or parsing fails.
    std::size_t objects = 0;
    if (ok) {
        // store.take runs only after read_bytes succeeds, so a malformed scene leaves the kept
        // scene as it was.
        try {
            const vsf::Document document = vsf::read_bytes(bytes);
            objects = count_objects(document);
            store.take(bytes, document);
        } catch (const std::exception& e) {
            ok = false;
            error = std::string("malformed scene: ") + e.what();
        }
    }
    // What arrived is written even when ok is false, so a cut-off or malformed transfer can still
    // be looked at; write errors are not checked.
    const std::string path = numbered_name(settings.output_folder, number);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The time covers receiving, parsing, merging and writing the file.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    char text[160];
    std::snprintf(text, sizeof text, "transfer %d: %zu bytes, %zu objects, %.3f s", number,
                  bytes.size(), objects, seconds);
    log.line(ok ? std::string(text) : std::string(text) + ": error: " + error);
    // Every attempted transfer counts, whether it succeeded or not.
    return Outcome::transfer;
}

}  // namespace

int serve(int listener, const ServerSettings& settings,
          const std::function<bool()>& stop_requested) {
    // The store lives only for this serve call, and every transfer within it builds on the same
    // scene.
    TransferLog log(settings.output_folder);
    SceneStore store;
    int transfers = 0;
    Clock::time_point last_activity = Clock::now();
    while (!stop_requested()) {
        // Time left before idling out, measured from the last connection; with idle at 600000 ms
        // and 599900 ms gone, 100 ms remain.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            settings.idle - (Clock::now() - last_activity));
        if (left.count() <= 0) {
            log.line("idle time passed");
            break;
        }
        pollfd waiting{listener, POLLIN, 0};
        // Waits at most 250 ms so that stop_requested is checked that often; with 100 ms left it
        // waits only 100.
        const int ready =
            ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), 250)));
        // Timeouts and poll errors, such as an interruption by a signal, go back to the stop and
        // idle checks.
        if (ready <= 0) {
            continue;
        }
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        const Outcome outcome = take_connection(fd, settings, transfers + 1, store, log);
        ::close(fd);
        // Every accepted connection, even a refused one, restarts the idle time.
        last_activity = Clock::now();
        if (outcome == Outcome::transfer) {
            ++transfers;
        } else if (outcome == Outcome::stop) {
            break;
        }
    }
    return transfers;
}

}  // namespace vistrel_standin
