// The stand-in renderer's side of the live link: a listening socket on 127.0.0.1 and the
// transfers it takes one at a time, each read, checked and parsed with the .vsf reader.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace vistrel_standin {

struct ServerSettings {
    std::int32_t first_port = 0;
    std::int32_t last_port = 0;
    std::string secret;
    std::string output_folder;  // numbered transfer files, merged.vsf and renderer.log
    std::chrono::milliseconds idle{600000};
    std::chrono::milliseconds handshake{5000};
    std::chrono::milliseconds receive{30000};  // a transfer that stalls this long is cut off
    std::uint64_t max_transfer = std::uint64_t{4} << 30;
};

// A socket listening on 127.0.0.1 at the first free port of [first, last]; -1 when none is free.
int listen_on_first_free_port(std::int32_t first, std::int32_t last, std::int32_t& port);

// The outcome of one read transfer, for the log.
struct TransferResult {
    bool ok = false;
    std::uint64_t bytes = 0;
    std::size_t objects = 0;
    std::string error;
};

// Reads the scene of one transfer (chunks up to the ending one) into bytes, refusing a chunk
// longer than the sender writes and a total beyond max_bytes; read_exact fills its buffer
// completely or fails. Memory grows only with what has arrived. An error names what failed.
using ReadExact = std::function<bool(void* buffer, std::size_t count)>;
bool read_scene_stream(const ReadExact& read_exact, std::uint64_t max_bytes, std::string& bytes,
                       std::string& error);
// The same from a connected socket.
bool receive_scene(int fd, std::uint64_t max_bytes, std::string& bytes, std::string& error);

// Serves transfers on listener, keeping the scene they make (scene_store.h) and writing it to
// "merged.vsf" in the output folder on a SAVE request, until the idle time passes without a
// connection, a STOP request arrives or stop_requested says so; returns the number of transfers
// taken.
int serve(int listener, const ServerSettings& settings,
          const std::function<bool()>& stop_requested);

}  // namespace vistrel_standin
