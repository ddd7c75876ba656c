// Change tracking through the model's edits: the plug-in's Callback, registered for node events
// as Start registers it, records the nodes that the kinds of change an update must send touch,
// and nothing else; every transfer empties the set, Settings and a cancelled dialog keep it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "plugin/callback.h"
#include "plugin/host/host_core.h"
#include "standin/host/node_event.h"
#include "tests/plugin/plugin_host.h"

namespace plugin_test {
namespace {

using standin::NodeEvent;

// Registers the plug-in's callback for node events, builds two box nodes and then empties the set,
// so the Added events from setup never count in a test.
class ChangeTracking : public ::testing::Test {
  protected:
    void SetUp() override {
        // The plug-in configuration folder is pointed at a temporary folder, so settings it writes
        // stay out of the real configuration.
        scene.set_dir(host::kPlugCfgDir, config.path().u16string());
        // Dialogs opened by commands are answered by the headless runner, so no test waits on a
        // window.
        host::set_dialog_runner(&dialogs);
        key = scene.register_node_event_callback(callback, false, 0, false);
        box = &scene.add_mesh_node(u"Box", standin::make_box_mesh({1, 1, 1}));
        other = &scene.add_mesh_node(u"Other", standin::make_box_mesh({1, 1, 1}));
        clear();
    }
    void TearDown() override {
        scene.unregister_node_event_callback(key);
        host::set_dialog_runner(nullptr);
    }
    // Empties the set the way the host would: a transfer.
    void clear() {
        // A render command is one of the transfers that empties the set, as the transfer test
        // below confirms.
        callback.ExecuteAction(kRender);
        ASSERT_TRUE(callback.changed_nodes().empty());
    }
    bool recorded(const standin::Node& node) const {
        return callback.changed_nodes().count(&node) != 0;
    }
    const vsf::ChangedNodeSet& changed() const { return callback.changed_nodes(); }

    TempFolder config;
    standin::Scene scene;
    standin::HeadlessDialogRunner dialogs{standin::plugin_dialog_templates()};
    vsf::Callback callback{scene, std::make_shared<vsf::Options>()};
    host::CallbackKey key = 0;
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
    // Each kind is sent to both nodes at once, and the set is emptied after each, so one kind's
    // result never carries into the next.
    for (const auto& k : kinds) {
        scene.send_node_event(k.kind, {box->handle(), other->handle()});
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
             // A transform change is recorded, while renaming, recolouring and selecting are not.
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
    // Assigning a material records the node even though its mesh and transform are untouched.
    standin::StandardMaterial& material = scene.add_standard_material(u"Red");
    box->set_material(&material);
    EXPECT_TRUE(recorded(*box));
}

TEST_F(ChangeTracking, ANodeChangedTenTimesIsHeldOnce) {
    for (int i = 0; i < 10; ++i) {
        box->set_transform(host::Matrix3::translation({static_cast<float>(i), 0, 0}));
    }
    // The set holds each node at most once, so ten transform changes give a size of 1.
    EXPECT_EQ(changed().size(), 1u);
    EXPECT_TRUE(recorded(*box));
}

TEST_F(ChangeTracking, AKeyThatResolvesToNoNodeAddsNothing) {
    const host::NodeKey deleted = other->handle();
    scene.delete_node(*other);
    // Deleting Other records it, so the set is emptied before sending the events that should add
    // nothing.
    clear();
    // Both the deleted node's key and the unknown key resolve to no node; the second event carries
    // no keys at all.
    scene.send_node_event(NodeEvent::GeometryChanged, {deleted, 987654321});
    scene.send_node_event(NodeEvent::GeometryChanged, {});
    EXPECT_TRUE(changed().empty());
}

TEST_F(ChangeTracking, EveryTransferEmptiesTheSetAndSettingsAndACancelledDialogKeepIt) {
    TempFolder out;
    const struct {
        int command;
        std::optional<std::u16string> save_answer;
        bool empties;
    } cases[] = {
        {kSettings, std::nullopt, false},
        {kExport, std::nullopt, false},
        {kExportAnimation, std::nullopt, false},
        {kRender, std::nullopt, true},
        {kUpdate, std::nullopt, true},
        {kExport, (out.path() / "a.vsf").u16string(), true},
        {kExportAnimation, (out.path() / "frames.vsf").u16string(), true},
    };
    for (const auto& c : cases) {
        // Toggling the hide flag records the box each round, so every command starts with exactly
        // one change.
        box->set_hidden(!box->hidden());
        ASSERT_EQ(changed().size(), 1u);
        // An empty answer cancels the save dialog; Export and Export Animation then keep the set,
        // while a path lets them transfer and empty it.
        scene.answer_save_dialog(c.save_answer);
        EXPECT_TRUE(callback.ExecuteAction(c.command));
        EXPECT_EQ(changed().empty(), c.empties) << "command " << c.command;
        clear();
    }
}

TEST_F(ChangeTracking, AnExportThatFailsKeepsTheChangesForTheNextTransfer) {
    TempFolder out;
    box->set_hidden(true);
    const std::size_t shown = scene.message_boxes().size();
    // The folder in the path does not exist, so the export fails after the dialog is answered.
    scene.answer_save_dialog((out.path() / "missing-folder" / "a.vsf").u16string());
    callback.ExecuteAction(kExport);
    // The failure is shown in one message box, and the box stays recorded for the next transfer.
    EXPECT_EQ(scene.message_boxes().size(), shown + 1);
    EXPECT_TRUE(recorded(*box));
}

}  // namespace
}  // namespace plugin_test
