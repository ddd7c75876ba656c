// libFuzzer entry point for the stand-in renderer's stream reader (built with clang and
// -DVSF_FUZZ=ON only): untrusted bytes as a transfer's chunk stream, read, parsed and merged into
// a kept scene as the renderer does. Nothing may crash, hang or allocate beyond what arrived.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "standin/renderer/scene_store.h"
#include "standin/renderer/transfer_server.h"
#include "tools/vsfreader/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::size_t position = 0;
    const auto read_exact = [&](void* buffer, std::size_t count) {
        if (count > size - position) {
            return false;
        }
        std::memcpy(buffer, data + position, count);
        position += count;
        return true;
    };
    std::string bytes;
    std::string error;
    if (!vistrel_standin::read_scene_stream(read_exact, std::uint64_t{1} << 24, bytes, error)) {
        return 0;
    }
    static const std::string base =
        "//---tesmar:dal:7---\ngroup \"object\" {\nflags 33792\ngroup \"a\" {\n"
        "object \"a1\" {\n}\n}\n}\n";
    vistrel_standin::SceneStore store;
    store.take(base, vsf::read_bytes(base));
    try {
        store.take(bytes, vsf::read_bytes(bytes));
        // What the renderer keeps is itself a scene it can read again.
        vsf::read_bytes(store.text());
    } catch (const vsf::ParseError&) {
    }
    return 0;
}
