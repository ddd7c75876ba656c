// A full transfer followed by updates, sent through the live library: the scene the renderer
// keeps follows the update rule, and is written out on request.
#include <unistd.h>

#include <map>
#include <utility>

#include "importers/sceneapi/dev/vistrellive_loader.h"
#include "standin/renderer/link_protocol.h"
#include "tests/standin/renderer/renderer_fixture.h"
#include "tools/vsfreader/reader.h"

namespace renderer_test {
namespace {

// Per node group, its objects in order with the value of their "size" parameter.
using Groups = std::map<std::string, std::vector<std::pair<std::string, double>>>;

void send_pass(zylScene_api& api, std::int32_t port, std::uint32_t flags, const Groups& groups) {
    ASSERT_TRUE(api.connect("127.0.0.1", port, 1));
    api.write_raw("%s", "//---tesmar:dal:7---\n");
    api.begin_options();
    const double scale = 1;
    api.param("scale", VT_DOUBLE, &scale);
    api.end_options();
    api.begin_group("object", true);
    api.set_flags(flags);
    for (const auto& [group, objects] : groups) {
        api.begin_group(group.c_str(), true);
        for (const auto& [name, size] : objects) {
            api.begin_object(name.c_str(), true);
            api.param("size", VT_DOUBLE, &size);
            api.end_object();
        }
        api.end_group();
    }
    api.end_group();
    EXPECT_TRUE(api.disconnect());
}

Groups groups_of(const vsf::Document& document) {
    Groups groups;
    const vsf::Block* outer = document.root.block("group", std::string("object"));
    if (!outer) {
        ADD_FAILURE() << "no outer group";
        return groups;
    }
    for (const vsf::Block& group : outer->blocks) {
        auto& objects = groups[group.name()];
        for (const vsf::Block& object : group.blocks) {
            const vsf::Param* size = object.param("size");
            objects.emplace_back(object.name(), size && size->value() ? size->value()->number : -1);
        }
    }
    return groups;
}

class SceneMergeTest : public RendererTest {
  public:
    void TearDown() override {
        zyl_unload_live();
        RendererTest::TearDown();
    }

    Groups saved_scene(const Renderer& renderer) {
        std::string answer;
        const int fd = raw_connection(renderer, renderer.secret, "SAVE", answer);
        EXPECT_EQ(answer, "OK");
        EXPECT_EQ(vistrel_standin::receive_line(fd).value_or(""), "SAVED");
        ::close(fd);
        return groups_of(vsf::read_file(folder_->file("resources/received/merged.vsf")));
    }
};

TEST_F(SceneMergeTest, UpdatesMergeByGroupAndObject) {
    Renderer renderer = start();
    zylScene_api* api = zyl_get_linked_api(9, 9);
    ASSERT_NE(api, nullptr);
    send_pass(*api, renderer.port, 0x8400,
              {{"a", {{"a1", 1}, {"a2", 2}}}, {"b", {{"b1", 3}}}, {"c", {{"c1", 4}}}});
    EXPECT_EQ(saved_scene(renderer),
              (Groups{{"a", {{"a1", 1}, {"a2", 2}}}, {"b", {{"b1", 3}}}, {"c", {{"c1", 4}}}}));

    // a2 replaced, a3 new, a1 stays; b no longer carried: gone with b1; c carried, c1 stays.
    send_pass(*api, renderer.port, 0x8000, {{"a", {{"a2", 20}, {"a3", 30}}}, {"c", {}}});
    EXPECT_EQ(saved_scene(renderer),
              (Groups{{"a", {{"a2", 20}, {"a3", 30}, {"a1", 1}}}, {"c", {{"c1", 4}}}}));

    // The layer-mode bit does not make an update a full pass; a new group joins.
    send_pass(*api, renderer.port, 0x8001, {{"a", {{"a1", 10}}}, {"c", {}}, {"d", {{"d1", 5}}}});
    EXPECT_EQ(saved_scene(renderer), (Groups{{"a", {{"a1", 10}, {"a2", 20}, {"a3", 30}}},
                                             {"c", {{"c1", 4}}},
                                             {"d", {{"d1", 5}}}}));

    // A full pass replaces everything.
    send_pass(*api, renderer.port, 0x8400, {{"e", {{"e1", 6}}}});
    EXPECT_EQ(saved_scene(renderer), (Groups{{"e", {{"e1", 6}}}}));
    EXPECT_EQ(stop(renderer), 0);
}

}  // namespace
}  // namespace renderer_test
