// A stand-in installation per test (its own registry folder, runtime folder and port range), the
// renderers a test starts (each stopped, within bounded time, when the test ends) and a scene
// written call by call into any scene interface.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importers/sceneapi/dev/scene_api.h"
#include "standin/renderer/instance_records.h"
#include "tests/support/temp_folder.h"

namespace renderer_test {

struct Renderer {
    pid_t pid = -1;
    std::int32_t port = 0;
    std::string secret;
};

class RendererTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Starts the installation's renderer with these arguments and waits (bounded) for its
    // instance record; fails the test when it does not appear.
    Renderer start(const std::vector<std::string>& arguments = {});
    // Ends it: SIGTERM (SIGKILL when kill_hard), then waits for it, at most a few seconds.
    // Returns its exit status as waitpid gives it.
    int stop(Renderer& renderer, bool kill_hard = false);
    // Waits (bounded) for a renderer to exit by itself; false when it does not.
    bool exits_by_itself(Renderer& renderer, int& status);

    // The folder the renderers write their transfers to, and transfer number n of it.
    std::string received(int number) const;
    std::string log() const;

    std::unique_ptr<vsf_test::TempFolder> folder_;
    std::int32_t first_port_ = 0;

  private:
    std::vector<pid_t> running_;
};

// A handshake-sent raw connection to a renderer, for what the library never sends; -1 when the
// connection cannot be made. The answer line is put in answer.
int raw_connection(const Renderer& renderer, const std::string& secret, const std::string& command,
                   std::string& answer);

// Writes a small scene (header, options, a group with two objects, a mesh of `triangles`
// triangles) through api, exactly as an exporter calls it.
void write_scene(zylScene_api& api, int triangles, const char* group = "world");

// What the file writer writes for write_scene.
std::string file_bytes_of_scene(int triangles, const char* group = "world");

}  // namespace renderer_test
