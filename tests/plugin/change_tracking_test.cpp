// Change tracking through the model's edits: the plug-in's Callback, registered at Start, records
// the nodes that the kinds of change an update must send touch, and nothing else.
#include <gtest/gtest.h>

#include "standin/host/node_event.h"
#include "tests/plugin/plugin_host.h"

namespace plugin_test {
namespace {

using standin::NodeEvent;

class ChangeTracking : public ::testing::Test {
  protected:
    void SetUp() override {
        host.load_and_start();
        box = &host.scene.add_mesh_node(u"Box", standin::make_box_mesh({1, 1, 1}));
        other = &host.scene.add_mesh_node(u"Other", standin::make_box_mesh({1, 1, 1}));
        clear();
    }
    // Empties the set the way the host would: a transfer.
    void clear() {
        host.run(kRender);
        ASSERT_TRUE(host.changed_nodes().empty());
    }
    bool recorded(const standin::Node& node) const {
        return host.changed_nodes().count(&node) != 0;
    }

    PluginHost host;
    standin::Node* box = nullptr;
    standin::Node* other = nullptr;
};

TEST_F(ChangeTracking, EveryEventKindIsRecordedOrNotAsUpdateNeedsIt) {
    const struct {
        NodeEvent kind;
        bool records;
    } kinds[] = {
        {NodeEvent::Added, true},
        {NodeEvent::Deleted, true},
        {NodeEvent::LinkChanged, true},
        {NodeEvent::LayerChanged, true},
        {NodeEvent::GroupChanged, true},
        {NodeEvent::HierarchyOtherEvent, true},
        {NodeEvent::ModelStructured, true},
        {NodeEvent::GeometryChanged, true},
        {NodeEvent::TopologyChanged, true},
        {NodeEvent::MappingChanged, true},
        {NodeEvent::ExtentionChannelChanged, false},
        {NodeEvent::ModelOtherEvent, true},
        {NodeEvent::MaterialStructured, true},
        {NodeEvent::MaterialOtherEvent, true},
        {NodeEvent::ControllerStructured, true},
        {NodeEvent::ControllerOtherEvent, true},
        {NodeEvent::NameChanged, false},
        {NodeEvent::WireColorChanged, false},
        {NodeEvent::RenderPropertiesChanged, false},
        {NodeEvent::DisplayPropertiesChanged, false},
        {NodeEvent::UserPropertiesChanged, false},
        {NodeEvent::PropertiesOtherEvent, false},
        {NodeEvent::SubobjectSelectionChanged, false},
        {NodeEvent::SelectionChanged, false},
        {NodeEvent::HideChanged, true},
        {NodeEvent::FreezeChanged, false},
        {NodeEvent::DisplayOtherEvent, false},
    };
    for (const auto& k : kinds) {
        host.scene.send_node_event(k.kind, {box->handle(), other->handle()});
        EXPECT_EQ(recorded(*box), k.records) << static_cast<int>(k.kind);
        EXPECT_EQ(recorded(*other), k.records) << static_cast<int>(k.kind);
        clear();
    }
}

TEST_F(ChangeTracking, TheModelsOwnEditsAreRecordedByWhatTheyChange) {
    const struct {
        const char* edit;
        std::function<void(standin::Node&)> apply;
        bool records;
    } edits[] = {
        {"name", [](standin::Node& n) { n.set_name(u"Renamed"); }, false},
        {"wire colour", [](standin::Node& n) { n.set_wire_color(1, 2, 3); }, false},
        {"selection", [](standin::Node& n) { n.set_selected(true); }, false},
        {"hide", [](standin::Node& n) { n.set_hidden(true); }, true},
        {"transform",
         [](standin::Node& n) {
             n.set_transform(host::Matrix3::translation({1, 0, 0}));
         },
         true},
        {"geometry",
         [](standin::Node& n) {
             n.set_mesh(standin::make_box_mesh({2, 2, 2}));
         },
         true},
    };
    for (const auto& e : edits) {
        e.apply(*box);
        EXPECT_EQ(recorded(*box), e.records) << e.edit;
        EXPECT_FALSE(recorded(*other)) << e.edit;
        clear();
    }
    standin::StandardMaterial& material = host.scene.add_standard_material(u"Red");
    box->set_material(&material);
    EXPECT_TRUE(recorded(*box));
}

TEST_F(ChangeTracking, ANodeChangedTenTimesIsHeldOnce) {
    for (int i = 0; i < 10; ++i) {
        box->set_transform(host::Matrix3::translation({static_cast<float>(i), 0, 0}));
    }
    EXPECT_EQ(host.changed_nodes().size(), 1u);
    EXPECT_TRUE(recorded(*box));
}

TEST_F(ChangeTracking, AKeyThatResolvesToNoNodeAddsNothing) {
    const host::NodeKey deleted = other->handle();
    host.scene.delete_node(*other);
    clear();
    host.scene.send_node_event(NodeEvent::GeometryChanged, {deleted, 987654321});
    host.scene.send_node_event(NodeEvent::GeometryChanged, {});
    EXPECT_TRUE(host.changed_nodes().empty());
}

}  // namespace
}  // namespace plugin_test
