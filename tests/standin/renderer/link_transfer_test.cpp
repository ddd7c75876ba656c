// Scenes sent through the live library, loaded as the link loads it, to stand-in renderers.
#include <signal.h>
#include <unistd.h>

#include <set>

#include "importers/sceneapi/dev/instance_list.h"
#include "importers/sceneapi/dev/vistrellive_loader.h"
#include "tests/standin/renderer/renderer_fixture.h"

namespace renderer_test {
namespace {

class LinkTransferTest : public RendererTest {
  public:
    void TearDown() override {
        zyl_unload_live();
        RendererTest::TearDown();
    }

    std::set<std::int32_t> running_ports() {
        LiveQuery* query = zyl_get_query_api(9, 9);
        EXPECT_NE(query, nullptr);
        if (!query) {
            return {};
        }
        const char* text = query->running_list();
        const std::string list = text ? text : "";
        if (query->needs_release()) {
            query->release();
        }
        return zyl::parse_instance_list(list, 9);
    }
};

TEST_F(LinkTransferTest, SceneArrivesAsTheFileWriterWritesIt) {
    Renderer renderer = start();
    zylScene_api* api = zyl_get_linked_api(9, 9);
    ASSERT_NE(api, nullptr);
    // The same linked interface carries one transfer after another.
    for (const int triangles : {3, 50000}) {
        api->set_id(static_cast<std::uint32_t>(-1));
        ASSERT_TRUE(api->connect("127.0.0.1", renderer.port, 1));
        write_scene(*api, triangles);
        EXPECT_TRUE(api->disconnect());
    }
    // Stopped first: a renderer writes a transfer's file after it confirmed the transfer.
    EXPECT_EQ(stop(renderer), 0);
    EXPECT_EQ(received(1), file_bytes_of_scene(3));
    EXPECT_EQ(received(2), file_bytes_of_scene(50000));
    const std::string log_text = log();
    EXPECT_NE(log_text.find("transfer 1: " + std::to_string(file_bytes_of_scene(3).size()) +
                            " bytes, 2 objects, "),
              std::string::npos)
        << log_text;
}

TEST_F(LinkTransferTest, RenderersTakeDifferentPortsAndLeaveTheListWhenGone) {
    Renderer first = start();
    Renderer second = start();
    EXPECT_EQ(first.port, first_port_);
    EXPECT_EQ(second.port, first_port_ + 1);
    EXPECT_EQ(running_ports(), (std::set<std::int32_t>{first.port, second.port}));

    stop(first, true);  // killed: its record stays behind, but its process is gone
    EXPECT_EQ(running_ports(), std::set<std::int32_t>{second.port});

    int status = 0;
    EXPECT_EQ(stop(second), 0);  // stopped: it removes its own record
    (void)status;
    EXPECT_TRUE(running_ports().empty());
}

TEST_F(LinkTransferTest, ConnectFailsWithoutARunningRenderer) {
    zylScene_api* api = zyl_get_linked_api(9, 9);
    ASSERT_NE(api, nullptr);
    EXPECT_FALSE(api->connect("127.0.0.1", first_port_, 1));
    EXPECT_FALSE(api->disconnect());  // nothing was connected
}

// The renderer going away mid-transfer costs the transfer, never the host: no SIGPIPE, no hang,
// and disconnect says that not everything arrived.
TEST_F(LinkTransferTest, RendererGoneMidTransferFailsTheTransfer) {
    Renderer renderer = start();
    zylScene_api* api = zyl_get_linked_api(9, 9);
    ASSERT_NE(api, nullptr);
    ASSERT_TRUE(api->connect("127.0.0.1", renderer.port, 1));
    write_scene(*api, 10);
    stop(renderer, true);
    write_scene(*api, 400000);  // far more than the socket buffers hold
    EXPECT_FALSE(api->disconnect());
}

}  // namespace
}  // namespace renderer_test
