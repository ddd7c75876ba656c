// The wire between the stand-in live library and the stand-in renderer, on loopback TCP:
//   1. the library sends one handshake line, "VSFLINK 1 <secret> <command> <mode> <id>\n", where
//      command is TRANSFER (a scene follows), SAVE (the renderer writes the scene it keeps) or
//      STOP (the renderer is to exit);
//   2. the renderer answers "OK\n" or "REFUSED\n";
//   3. a transfer's scene text follows in chunks, each a 4-byte little-endian length and that many
//      bytes; a chunk of length 0 ends the transfer (a stream that ends before it was cut off);
//   4. the renderer answers "RECEIVED <bytes>\n" once the ending chunk arrived, else (a refused
//      chunk) "FAILED <bytes>\n"; it reads the scene afterwards.
// Both ends send with MSG_NOSIGNAL and read and write under timeouts, so a vanished peer costs
// an error, never a signal or a hang.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vistrel_standin {

constexpr const char* kHandshakeWord = "VSFLINK";
constexpr int kProtocolVersion = 1;
constexpr std::size_t kMaxLineLength = 256;
// The sender's chunks are at most this long; the receiver refuses longer ones.
constexpr std::size_t kMaxChunk = std::size_t{1} << 20;

struct Handshake {
    std::string secret;
    std::string command;  // "TRANSFER", "SAVE" or "STOP"
    std::int32_t mode = 0;
    std::uint32_t id = 0;
};

std::string format_handshake(const Handshake& handshake);
// The handshake in a line (without its line feed); nothing when the line is not one.
std::optional<Handshake> parse_handshake(const std::string& line);

// Socket helpers on a connected descriptor. Each fails (false / nothing) on error, on end of
// stream and when the descriptor's own receive or send timeout passes.
void set_timeouts(int fd, std::chrono::milliseconds receive, std::chrono::milliseconds send);
bool send_all(int fd, const void* bytes, std::size_t count);
bool receive_all(int fd, void* bytes, std::size_t count);
// A line of at most kMaxLineLength bytes ending in "\n", without it.
std::optional<std::string> receive_line(int fd);
bool send_chunk(int fd, const char* bytes, std::size_t count);

// A TCP connection to host:port made within timeout; -1 on failure.
int connect_to(const char* host, std::int32_t port, std::chrono::milliseconds timeout);

// Compares two secrets in time independent of where they differ.
bool same_secret(const std::string& a, const std::string& b);

}  // namespace vistrel_standin
