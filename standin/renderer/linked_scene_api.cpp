#include "standin/renderer/linked_scene_api.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "standin/renderer/instance_records.h"
#include "standin/renderer/link_protocol.h"

namespace vistrel_standin {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kConnectTimeout{5000};
// A send that makes no progress for this long fails the transfer instead of hanging the host.
constexpr milliseconds kSendTimeout{10000};
// The renderer confirms a transfer as soon as its last chunk arrived.
constexpr milliseconds kConfirmTimeout{10000};

// The stream's write function: one chunk per buffer the stream hands over. Before connect and
// after a failed send the bytes go nowhere; the stream is never told of an error, so it never
// retries on a lost connection.
ssize_t write_to_connection(void* cookie, const char* bytes, size_t count) {
    auto* connection = static_cast<LinkConnection*>(cookie);
    const auto taken = static_cast<ssize_t>(count);
    while (connection->fd >= 0 && !connection->failed && count > 0) {
        const std::size_t part = count < kMaxChunk ? count : kMaxChunk;
        if (!send_chunk(connection->fd, bytes, part)) {
            connection->failed = true;
            break;
        }
        connection->sent += part;
        bytes += part;
        count -= part;
    }
    return taken;
}

std::FILE* open_link_stream(LinkConnection* connection) {
    cookie_io_functions_t functions{};
    functions.write = write_to_connection;
    std::FILE* stream = ::fopencookie(connection, "w", functions);
    if (stream) {
        // Large chunks: a mesh's arrays go over in few sends.
        std::setvbuf(stream, nullptr, _IOFBF, kMaxChunk);
    }
    return stream;
}

}  // namespace

LinkStream::LinkStream() : stream_(open_link_stream(&connection_)) {}

LinkStream::~LinkStream() {
    if (stream_) {
        std::fclose(stream_);
    }
    if (connection_.fd >= 0) {
        ::close(connection_.fd);
    }
}

LinkedSceneApi::LinkedSceneApi() : zylScene_api_file(stream_, true) {}

LinkedSceneApi::~LinkedSceneApi() {
    close_connection();
}

void LinkedSceneApi::close_connection() {
    if (stream_) {
        std::fflush(stream_);
    }
    if (connection_.fd >= 0) {
        ::close(connection_.fd);
    }
    connection_ = LinkConnection{};
}

bool LinkedSceneApi::connect(const char* host, int32_t port, int32_t mode) {
    close_connection();
    if (!stream_) {
        return false;
    }
    const std::optional<InstanceRecord> record = record_for_port(port);
    if (!record) {
        return false;
    }
    const int fd = connect_to(host, port, kConnectTimeout);
    if (fd < 0) {
        return false;
    }
    set_timeouts(fd, kConnectTimeout, kSendTimeout);
    const std::string line = format_handshake({record->secret, "TRANSFER", mode, id_});
    const std::optional<std::string> answer =
        send_all(fd, line.data(), line.size()) ? receive_line(fd) : std::nullopt;
    if (!answer || *answer != "OK") {
        ::close(fd);
        return false;
    }
    connection_.fd = fd;
    return true;
}

bool LinkedSceneApi::disconnect() {
    if (connection_.fd < 0) {
        return false;
    }
    std::fflush(stream_);
    const int fd = connection_.fd;
    bool arrived = !connection_.failed && send_chunk(fd, nullptr, 0);
    if (arrived) {
        set_timeouts(fd, kConfirmTimeout, kSendTimeout);
        const std::optional<std::string> answer = receive_line(fd);
        arrived = answer && *answer == "RECEIVED " + std::to_string(connection_.sent);
    }
    ::close(fd);
    connection_ = LinkConnection{};
    return arrived;
}

void LinkedSceneApi::set_id(uint32_t id) {
    id_ = id;
}

}  // namespace vistrel_standin
