// What the stand-in renderer does with peers that are not a well-behaved live library: wrong
// secrets, silence, malformed and cut streams, oversized chunks, stop requests and idleness.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "standin/renderer/link_protocol.h"
#include "tests/standin/renderer/renderer_fixture.h"

namespace renderer_test {
namespace {

using namespace std::chrono_literals;
using vistrel_standin::send_all;
using vistrel_standin::send_chunk;

// Closes the descriptor whatever arrives; "(none)" stands for no answer line.
std::string answer_of(int fd) {
    const std::string answer = vistrel_standin::receive_line(fd).value_or("(none)");
    ::close(fd);
    return answer;
}

class RendererSafetyTest : public RendererTest {
  public:
    // A good transfer of one small scene over a raw connection; the renderer's answer.
    std::string good_transfer(const Renderer& renderer) {
        std::string answer;
        const int fd = raw_connection(renderer, renderer.secret, "TRANSFER", answer);
        EXPECT_EQ(answer, "OK");
        const std::string scene = file_bytes_of_scene(2);
        send_chunk(fd, scene.data(), scene.size());
        // A zero-length chunk ends the stream; the answer to a whole stream is RECEIVED followed
        // by its byte count.
        send_chunk(fd, nullptr, 0);
        return answer_of(fd);
    }
};

// Three secrets that are not the renderer's (a fixed one, the real one without its first
// character, a single character) and two lines that are no handshake (a word, and 1000 bytes with
// no newline) must each be refused; afterwards a good transfer still succeeds and SIGTERM ends the
// renderer with status 0.
TEST_F(RendererSafetyTest, WrongSecretOrBadHandshakeIsRefused) {
    Renderer renderer = start();
    for (const std::string& secret : {std::string("0123456789abcdef0123456789abcdef"),
                                      renderer.secret.substr(1), std::string("x")}) {
        std::string answer;
        const int fd = raw_connection(renderer, secret, "TRANSFER", answer);
        EXPECT_EQ(answer, "REFUSED") << secret;
        ::close(fd);
    }
    for (const std::string& line : {std::string("hello\n"), std::string(1000, 'A')}) {
        const int fd = vistrel_standin::connect_to("127.0.0.1", renderer.port, 5s);
        vistrel_standin::set_timeouts(fd, 10s, 10s);
        send_all(fd, line.data(), line.size());
        EXPECT_EQ(answer_of(fd), "REFUSED");
    }
    // The count is the size file_bytes_of_scene gives for two triangles.
    EXPECT_EQ(good_transfer(renderer), "RECEIVED " + std::to_string(file_bytes_of_scene(2).size()));
    EXPECT_EQ(stop(renderer), 0);
}

TEST_F(RendererSafetyTest, SilentPeerIsDroppedAndTheNextOneServed) {
    // A short handshake time: the silent connection must be answered REFUSED well inside the
    // client's 10 s timeout, and the next peer is then served normally.
    Renderer renderer = start({"--handshake", "0.2"});
    const int silent = vistrel_standin::connect_to("127.0.0.1", renderer.port, 5s);
    ASSERT_GE(silent, 0);
    vistrel_standin::set_timeouts(silent, 10s, 10s);
    EXPECT_EQ(answer_of(silent), "REFUSED");
    // rfind(prefix, 0) == 0 tests that the answer starts with RECEIVED.
    EXPECT_EQ(good_transfer(renderer).rfind("RECEIVED ", 0), 0u);
    EXPECT_NE(log().find("no handshake line in time"), std::string::npos) << log();
    EXPECT_EQ(stop(renderer), 0);
}

// Each bad stream ends its own transfer with a logged error; the renderer takes the next one.
TEST_F(RendererSafetyTest, MalformedOrCutStreamsLeaveTheRendererServing) {
    struct Case {
        const char* what;
        std::string bytes;  // sent after the handshake, raw
        bool half_close;    // shut the sending side down after the bytes
        bool arrived;       // the transfer's chunks arrived whole
        const char* logged;
    };
    // The same two-triangle scene is used for the good transfer after each case.
    const std::string scene = file_bytes_of_scene(2);
    std::string garbage_chunk;
    {
        const std::string text = "//---tesmar:dal:7---\nobject \"a\" { [ c 99999999 ";
        const char header[4] = {static_cast<char>(text.size()), 0, 0, 0};
        // The chunk's header holds the text's length in its first byte, the text being short
        // enough for that, and four zero bytes follow as a zero-length chunk; the stream therefore
        // ends properly and only the parse fails.
        garbage_chunk = std::string(header, 4) + text + std::string(4, '\0');
    }
    // Only the first 100 scene bytes follow this header, and the half-close then ends the stream
    // inside the chunk.
    std::string cut_chunk = std::string("\x00\x10\x00\x00", 4) + scene.substr(0, 100);
    // In the last two cases no ending chunk ever comes: the small chunk arrives whole before the
    // half-close, and the oversized header is sent alone without a half-close, so the renderer
    // must answer FAILED from the header without waiting for its bytes.
    const std::vector<Case> cases = {
        {"malformed scene", garbage_chunk, false, true, "malformed scene"},
        {"cut inside a chunk", cut_chunk, true, false, "stream cut off"},
        {"cut between chunks", std::string("\x05\x00\x00\x00hello", 9), true, false,
         "stream cut off"},
        {"oversized chunk", std::string("\xff\xff\xff\x7f", 4), false, false, "refused"},
    };
    Renderer renderer = start();
    // Each case adds one bad and one good transfer, so the loop ends with transfer at 8.
    int transfer = 0;
    for (const Case& c : cases) {
        std::string answer;
        const int fd = raw_connection(renderer, renderer.secret, "TRANSFER", answer);
        ASSERT_EQ(answer, "OK") << c.what;
        send_all(fd, c.bytes.data(), c.bytes.size());
        if (c.half_close) {
            ::shutdown(fd, SHUT_WR);
        }
        // A malformed scene did arrive whole; the others did not.
        EXPECT_EQ(answer_of(fd).rfind(c.arrived ? "RECEIVED " : "FAILED ", 0), 0u) << c.what;
        ++transfer;
        EXPECT_EQ(good_transfer(renderer), "RECEIVED " + std::to_string(scene.size())) << c.what;
        ++transfer;
        const std::string log_text = log();
        // With transfers numbered from 1, transfer - 1 is this case's bad transfer: 1 for the
        // first case, whose good transfer is 2.
        EXPECT_NE(log_text.find("transfer " + std::to_string(transfer - 1) + ": "),
                  std::string::npos);
        EXPECT_NE(log_text.find(c.logged), std::string::npos) << c.what << "\n" << log_text;
    }
    EXPECT_EQ(stop(renderer), 0);
    // Transfer 8, the last good one, must hold the scene byte for byte.
    EXPECT_EQ(received(transfer), scene);
}

// A STOP with a wrong secret is refused, while one with the right secret is answered OK and the
// renderer exits with code 0 without a signal. With --idle 0.3 a renderer nobody connects to exits
// by itself, and its record must go with it: none is listed and the record file reads as empty, as
// TempFolder::read gives for a missing file.
TEST_F(RendererSafetyTest, StopRequestOrIdleTimeEndsTheRendererAndItsRecord) {
    Renderer stopped = start();
    std::string answer;
    ::close(raw_connection(stopped, "wrong", "STOP", answer));
    EXPECT_EQ(answer, "REFUSED");  // a stop needs the secret too
    ::close(raw_connection(stopped, stopped.secret, "STOP", answer));
    EXPECT_EQ(answer, "OK");
    int status = -1;
    ASSERT_TRUE(exits_by_itself(stopped, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Renderer idle = start({"--idle", "0.3"});
    // Kept because exits_by_itself sets idle.pid to -1.
    const pid_t idle_pid = idle.pid;
    ASSERT_TRUE(exits_by_itself(idle, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(vistrel_standin::running_records().empty());
    EXPECT_EQ(folder_->read("runtime/vistrel-instances/" + std::to_string(idle_pid) + ".instance"),
              "");
}

}  // namespace
}  // namespace renderer_test
