/*
 * Provides the wire helpers for both ends of the link. It formats and strictly parses the
 * handshake line, and runs blocking send and receive loops that retry on EINTR and rely on the
 * timeouts set by set_timeouts. It also reads lines one byte at a time, frames chunks behind a
 * 4-byte length, connects within a time limit and compares secrets. Callers first connect, then
 * set timeouts, then exchange lines and chunks in the protocol's order.
 */
#include "standin/renderer/link_protocol.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace vistrel_standin {

std::string format_handshake(const Handshake& handshake) {
    std::ostringstream line;
    line << kHandshakeWord << ' ' << kProtocolVersion << ' ' << handshake.secret << ' '
         << handshake.command << ' ' << handshake.mode << ' ' << handshake.id << '\n';
    return line.str();
}

std::optional<Handshake> parse_handshake(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int version = 0;
    Handshake handshake;
    long long mode = 0;
    // mode and id are read into wider types and narrowed by static_cast below, not refused when
    // out of range.
    unsigned long long id = 0;
    // The line must hold the word, the version and four more fields. For example, "VSFLINK 1 ab12
    // STOP 0 7" parses, while a wrong word or version gives nothing.
    if (!(in >> word >> version >> handshake.secret >> handshake.command >> mode >> id) ||
        word != kHandshakeWord || version != kProtocolVersion) {
        return std::nullopt;
    }
    std::string rest;
    // Any token after id makes the line invalid.
    if (in >> rest) {
        return std::nullopt;
    }
    if (handshake.command != "TRANSFER" && handshake.command != "SAVE" &&
        handshake.command != "STOP") {
        return std::nullopt;
    }
    handshake.mode = static_cast<std::int32_t>(mode);
    handshake.id = static_cast<std::uint32_t>(id);
    return handshake;
}

namespace {

timeval to_timeval(std::chrono::milliseconds duration) {
    timeval value{};
    // For example, 1500 ms becomes 1 s and 500000 µs, and 10000 ms becomes 10 s and 0 µs. For
    // SO_RCVTIMEO and SO_SNDTIMEO, a zero value means no timeout.
    value.tv_sec = static_cast<time_t>(duration.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((duration.count() % 1000) * 1000);
    return value;
}

}  // namespace

void set_timeouts(int fd, std::chrono::milliseconds receive, std::chrono::milliseconds send) {
    const timeval receive_time = to_timeval(receive);
    const timeval send_time = to_timeval(send);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive_time, sizeof receive_time);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_time, sizeof send_time);
}

bool send_all(int fd, const void* bytes, std::size_t count) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        // MSG_NOSIGNAL makes a closed peer show up as an error (EPIPE) instead of raising SIGPIPE.
        const ssize_t sent = ::send(fd, next, count, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;  // error, or the send timeout passed (EAGAIN)
        }
        next += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool receive_all(int fd, void* bytes, std::size_t count) {
    char* next = static_cast<char*>(bytes);
    while (count > 0) {
        // recv returns 0 when the peer has closed. That, a timeout and any error all fail the
        // whole read, and the caller cannot tell how many bytes had arrived.
        const ssize_t got = ::recv(fd, next, count, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        next += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> receive_line(int fd) {
    std::string line;
    char c = 0;
    // One byte is read per recv, so nothing past the line feed is taken and chunk data that
    // follows stays in the socket. A line may hold up to 256 bytes before its line feed; a 257th
    // byte ends the read with nothing.
    while (line.size() <= kMaxLineLength) {
        if (!receive_all(fd, &c, 1)) {
            return std::nullopt;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    return std::nullopt;
}

bool send_chunk(int fd, const char* bytes, std::size_t count) {
    const auto length = static_cast<std::uint32_t>(count);
    // The length is sent little-endian: 5 gives 05 00 00 00, and 0x01020304 gives 04 03 02 01.
    const unsigned char header[4] = {
        static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    // A count of 0 sends only the header, which the receiver reads as the end of the transfer, so
    // bytes may be null then.
    return send_all(fd, header, sizeof header) && (count == 0 || send_all(fd, bytes, count));
}

int connect_to(const char* host, std::int32_t port, std::chrono::milliseconds timeout) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Only numeric IPv4 text is accepted and no host names are resolved. sin_port is filled before
    // this check, but the address is used only after the check passes.
    if (!host || port <= 0 || port > 65535 || inet_pton(AF_INET, host, &address.sin_addr) != 1) {
        return -1;
    }
    // The socket is opened non-blocking so that poll can limit how long connect waits. The flag is
    // cleared before returning, so later sends and receives block under their own timeouts.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        int error = ETIMEDOUT;
        socklen_t length = sizeof error;
        // poll returning 1 only means the socket became writable; SO_ERROR tells whether the
        // connection actually succeeded. If poll times out, error stays ETIMEDOUT and result stays
        // nonzero.
        if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1 &&
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            result = 0;
        }
    }
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool same_secret(const std::string& a, const std::string& b) {
    // A size mismatch marks a difference without returning early. Bytes are compared up to the
    // shorter length, so the time depends on the lengths, not on where the contents differ.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace vistrel_standin
