// The stand-in live library "zylvistrellive6_64.so": its one exported entry point and the live
// instance and query objects it hands out.
#include "importers/sceneapi/dev/live_library.h"

#include <new>
#include <string>

#include "standin/renderer/instance_records.h"
#include "standin/renderer/linked_scene_api.h"

namespace vistrel_standin {
namespace {

class StandinQuery final : public LiveQuery {
  public:
    const char* running_list() override {
        list_ = instance_list_text(running_records());
        return list_.c_str();
    }
    void reserved_1() override {}
    bool needs_release() override { return true; }
    void release() override { list_.clear(); }

  private:
    std::string list_;
};

class StandinLiveInstance final : public LiveInstance {
  public:
    void destroy(std::int32_t flag) override {
        if (flag == 1) {
            delete this;
        }
    }
    zylScene_api* linked_api() override { return &linked_; }
    LiveQuery* query_api() override { return &query_; }

  private:
    LinkedSceneApi linked_;
    StandinQuery query_;
};

}  // namespace
}  // namespace vistrel_standin

extern "C" __attribute__((visibility("default"))) LiveInstance* vistrel_live_initialize() {
    return new (std::nothrow) vistrel_standin::StandinLiveInstance();
}
