// The live library's linked scene interface: the project's file writer, writing into a stream
// whose bytes go over the connection to a renderer in chunks instead of into a file. Every scene
// call is thus sent exactly as the file writer writes it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "importers/sceneapi/dev/scene_api_file.h"

namespace vistrel_standin {

// The connection under the writer's stream: holds the socket and counts what was sent.
struct LinkConnection {
    int fd = -1;
    bool failed = false;     // a send did not complete: the transfer is lost
    std::uint64_t sent = 0;  // scene bytes sent in this transfer
};

// Holds the connection and the stream before the writer is made on top of them.
class LinkStream {
  protected:
    LinkStream();
    ~LinkStream();
    LinkStream(const LinkStream&) = delete;
    LinkStream& operator=(const LinkStream&) = delete;

    LinkConnection connection_;
    std::FILE* stream_;
};

class LinkedSceneApi final : private LinkStream, public zylScene_api_file {
  public:
    LinkedSceneApi();
    ~LinkedSceneApi() override;

    // Opens a connection to the renderer at host:port and shakes hands with the secret of its
    // instance record; true when the renderer accepted. Ends a transfer still open first.
    bool connect(const char* host, int32_t port, int32_t mode) override;
    // Ends the transfer; true when the renderer confirmed every byte sent.
    bool disconnect() override;
    // Keeps the number; the next connection presents it.
    void set_id(uint32_t id) override;

    uint32_t id() const { return id_; }

  private:
    void close_connection();
    uint32_t id_ = 0;
};

}  // namespace vistrel_standin
