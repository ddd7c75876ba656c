// Node events: which edit delivers which event, the keys and their resolution.
#include <gtest/gtest.h>

#include <functional>

#include "standin/host/scene.h"

namespace {

using standin::NodeEvent;

// Records every event as (kind, keys), and checks the Begin/End bracket.
class Recorder : public host::INodeEventCallback {
  public:
    // One delivered event, recorded with the exact key table the callback received.
    struct Entry {
        NodeEvent kind;
        host::NodeKeyTab keys;
    };
    std::vector<Entry> entries;
    // Incremented by CallbackBegin and decremented by CallbackEnd. It is therefore 1 while an
    // event is being delivered and 0 between deliveries.
    int open = 0;
    // Counts CallbackBegin calls only. A test can then tell whether a bracket opened even when no
    // event followed.
    int brackets = 0;

    void CallbackBegin() override {
        ++open;
        ++brackets;
    }
    void CallbackEnd() override { --open; }
// Each expansion overrides the callback of that name and stores NodeEvent::Name. The callback name
// and the enumerator must therefore match. An event arriving outside a Begin/End pair fails the
// test.
#define RECORD(Name)                                       \
    void Name(const host::NodeKeyTab& keys) override {     \
        EXPECT_EQ(open, 1) << "event outside its bracket"; \
        entries.push_back({NodeEvent::Name, keys});        \
    }
    RECORD(Added)
    RECORD(Deleted)
    RECORD(LinkChanged)
    RECORD(LayerChanged)
    RECORD(GeometryChanged)
    RECORD(TopologyChanged)
    RECORD(MappingChanged)
    RECORD(MaterialStructured)
    RECORD(MaterialOtherEvent)
    RECORD(ControllerOtherEvent)
    RECORD(NameChanged)
    RECORD(WireColorChanged)
    RECORD(SelectionChanged)
    RECORD(HideChanged)
    RECORD(DisplayOtherEvent)
#undef RECORD
};

// The box member initializer runs before this constructor body registers the recorder, so the
// box's own Added event is never recorded. Tests that count events still clear entries first.
class NodeEventsTest : public ::testing::Test {
  protected:
    NodeEventsTest() { key_ = scene.register_node_event_callback(recorder, false, 0, false); }
    // Scene must be declared before box, because box's initializer calls into scene.
    standin::Scene scene;
    Recorder recorder;
    host::CallbackKey key_ = 0;
    standin::Node& box = scene.add_mesh_node(u"Box", standin::make_box_mesh({1, 1, 1}));
};

TEST_F(NodeEventsTest, EachEditDeliversItsEventWithTheNodesKey) {
    standin::Node& other = scene.add_helper_node(u"Other");
    standin::Layer& layer = scene.add_layer(u"L");
    standin::StandardMaterial& mat = scene.add_standard_material(u"M");
    struct Case {
        const char* what;
        std::function<void()> edit;
        NodeEvent expected;
    };
    // The cases run in order against one box, and their edits accumulate. "material edit" reaches
    // the box only because the previous case assigned mat to it. "vertices" writes back the box's
    // unchanged vertices and still expects GeometryChanged.
    const Case cases[] = {
        {"rename", [&] { box.set_name(u"Crate"); }, NodeEvent::NameChanged},
        {"wire colour", [&] { box.set_wire_color(1, 2, 3); }, NodeEvent::WireColorChanged},
        {"select", [&] { box.set_selected(true); }, NodeEvent::SelectionChanged},
        {"hide", [&] { box.set_hidden(true); }, NodeEvent::HideChanged},
        {"link", [&] { box.set_parent(&other); }, NodeEvent::LinkChanged},
        {"layer", [&] { box.set_layer(layer); }, NodeEvent::LayerChanged},
        {"material", [&] { box.set_material(&mat); }, NodeEvent::MaterialStructured},
        {"material edit", [&] { mat.set_diffuse(host::Color(1, 0, 0)); },
         NodeEvent::MaterialOtherEvent},
        {"move",
         [&] {
             // Setting a transform, adding a key and setting an object offset all surface as
             // ControllerOtherEvent.
             box.set_transform(host::Matrix3::translation({1, 0, 0}));
         },
         NodeEvent::ControllerOtherEvent},
        {"key", [&] { box.add_rotation_key(0, standin::Quat()); }, NodeEvent::ControllerOtherEvent},
        {"offset", [&] { box.set_object_offset(host::Matrix3()); },
         NodeEvent::ControllerOtherEvent},
        {"vertices", [&] { box.set_vertices(box.mesh_object()->base_mesh().verts); },
         NodeEvent::GeometryChanged},
        {"mesh",
         [&] {
             box.set_mesh(standin::make_box_mesh({2, 2, 2}));
         },
         NodeEvent::TopologyChanged},
        {"uv", [&] { box.set_map_channel(2, host::MapChannel{}); }, NodeEvent::MappingChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.entries.clear();
        c.edit();
        ASSERT_EQ(recorder.entries.size(), 1u);
        EXPECT_EQ(recorder.entries[0].kind, c.expected);
        // Each edit must name only the box, and the box's key must still resolve to it afterwards.
        EXPECT_EQ(recorder.entries[0].keys, host::NodeKeyTab{box.handle()});
        EXPECT_EQ(scene.node_by_key(box.handle()), &box);
    }
    // After all sixteen edits, every Begin has been matched by an End.
    EXPECT_EQ(recorder.open, 0);
}

// Brick is used directly by box and, as sub-material 1 of multi, indirectly by wall. One edit
// yields a single event listing both keys in that order. Bare, which has no material, is left out.
TEST_F(NodeEventsTest, MaterialEditsReachEveryNodeUsingTheMaterialAlsoAsSubMaterial) {
    standin::StandardMaterial& brick = scene.add_standard_material(u"Brick");
    standin::MultiMaterial& multi = scene.add_multi_material(u"Multi", 2);
    multi.set_sub_material(1, &brick);
    standin::Node& wall = scene.add_helper_node(u"Wall");
    box.set_material(&brick);
    wall.set_material(&multi);
    scene.add_helper_node(u"Bare");
    recorder.entries.clear();
    brick.set_specular_level(0.5f);
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].kind, NodeEvent::MaterialOtherEvent);
    EXPECT_EQ(recorder.entries[0].keys, (host::NodeKeyTab{box.handle(), wall.handle()}));
}

TEST_F(NodeEventsTest, AddedAndDeletedNodesResolveWhileTheirEventIsDelivered) {
    recorder.entries.clear();
    standin::Node& temp = scene.add_helper_node(u"Temp");
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].kind, NodeEvent::Added);
    const host::NodeKey key = temp.handle();

    // A callback that resolves the key while Deleted is delivered.
    struct Resolver : host::INodeEventCallback {
        host::Interface* host = nullptr;
        host::Node* seen = nullptr;
        void Deleted(const host::NodeKeyTab& keys) override { seen = host->node_by_key(keys[0]); }
    } resolver;
    resolver.host = &scene;
    scene.register_node_event_callback(resolver, false, 0, false);
    scene.delete_node(temp);
    EXPECT_EQ(resolver.seen, &temp);
    EXPECT_EQ(scene.node_by_key(key), nullptr);
    EXPECT_EQ(recorder.entries.back().kind, NodeEvent::Deleted);
    EXPECT_EQ(recorder.entries.back().keys, host::NodeKeyTab{key});
}

// Key resolution answers nullptr for a material's handle and for an unused number, but finds the
// root. send_node_event passes keys through unfiltered, so the material's key reaches the callback
// alongside the box's.
TEST_F(NodeEventsTest, KeysOfOtherThingsOrOfNothingResolveToNoNode) {
    standin::StandardMaterial& mat = scene.add_standard_material(u"M");
    EXPECT_EQ(scene.node_by_key(mat.handle()), nullptr);
    EXPECT_EQ(scene.node_by_key(999999), nullptr);
    EXPECT_EQ(scene.node_by_key(scene.root().handle()), &scene.root());
    recorder.entries.clear();
    scene.send_node_event(NodeEvent::DisplayOtherEvent, {mat.handle(), box.handle()});
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].keys, (host::NodeKeyTab{mat.handle(), box.handle()}));
}

// After unregistering, not even CallbackBegin is called, so the bracket count stays unchanged.
TEST_F(NodeEventsTest, UnregisteredCallbacksHearNothing) {
    scene.unregister_node_event_callback(key_);
    recorder.entries.clear();
    const int brackets = recorder.brackets;
    box.set_hidden(true);
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(recorder.brackets, brackets);
}

// Once unregisters itself from inside HideChanged. The second set_hidden therefore does not reach
// it, leaving one call, and the scene must tolerate its callback list changing mid-delivery.
TEST_F(NodeEventsTest, ACallbackMayUnregisterItselfWhileBeingCalled) {
    struct Once : host::INodeEventCallback {
        standin::Scene* scene = nullptr;
        host::CallbackKey key = 0;
        int calls = 0;
        void HideChanged(const host::NodeKeyTab&) override {
            ++calls;
            scene->unregister_node_event_callback(key);
        }
    } once;
    once.scene = &scene;
    once.key = scene.register_node_event_callback(once, false, 0, false);
    box.set_hidden(true);
    box.set_hidden(false);
    EXPECT_EQ(once.calls, 1);
}

}  // namespace
