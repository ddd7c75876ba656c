// A tiny live library for the loader's tests, built in three kinds (LIVE_KIND): "good" exports an
// entry point that returns a live instance, "null" one that returns null, "none" no entry point.
// Each records what happens to it, one line each, in the journal file named by
// VSF_LINK_TEST_JOURNAL: "load <kind>" and "unload <kind>" when the library is loaded and
// unloaded, "initialize <n>" for the n-th entry call since the load, "destroy <flag>". (No
// std::to_string here: its table is a unique symbol, with which glibc never unloads a library.)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "importers/sceneapi/dev/live_library.h"
#include "importers/sceneapi/dev/scene_api_file.h"

#ifdef _WIN32
#define LIVE_EXPORT extern "C" __declspec(dllexport)
#else
#define LIVE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

void journal(const std::string& line, int number = -1) {
    if (const char* path = std::getenv("VSF_LINK_TEST_JOURNAL")) {
        if (std::FILE* file = std::fopen(path, "ab")) {
            std::fprintf(file, number < 0 ? "%s\n" : "%s %d\n", line.c_str(), number);
            std::fclose(file);
        }
    }
}

// Journals the library's load and unload through its static initialisation and destruction.
struct LoadWitness {
    LoadWitness() { journal(std::string("load ") + LIVE_KIND); }
    ~LoadWitness() { journal(std::string("unload ") + LIVE_KIND); }
} load_witness;

[[maybe_unused]] int entry_calls =
    0;  // Starts at 0 again only when the library was really unloaded.

class TestQuery final : public LiveQuery {
  public:
    const char* running_list() override {
        return "<vistrel_instance><version_major>9</version_major>"
               "<livelink_port>5557</livelink_port>";
    }
    void reserved_1() override {}
    bool needs_release() override { return true; }
    void release() override { journal("release"); }
};

// The linked interface writes scene text into the journal itself.
class TestInstance final : public LiveInstance {
  public:
    TestInstance()
        : output_(std::getenv("VSF_LINK_TEST_JOURNAL")
                      ? std::fopen(std::getenv("VSF_LINK_TEST_JOURNAL"), "ab")
                      : nullptr),
          api_(output_ ? output_ : stderr, false) {}
    ~TestInstance() {
        if (output_) {
            std::fclose(output_);
        }
    }
    void destroy(std::int32_t flag) override {
        std::fflush(output_);
        journal("destroy", flag);
        delete this;
    }
    zylScene_api* linked_api() override { return &api_; }
    LiveQuery* query_api() override { return &query_; }

  private:
    std::FILE* output_;
    zylScene_api_file api_;
    TestQuery query_;
};

}  // namespace

#if LIVE_ENTRY_POINT
LIVE_EXPORT LiveInstance* vistrel_live_initialize() {
    journal("initialize", ++entry_calls);
#if LIVE_ENTRY_RETURNS_NULL
    return nullptr;
#else
    return new TestInstance;
#endif
}
#endif
