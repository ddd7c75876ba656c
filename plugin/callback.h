// The plug-in's handler of host callbacks: it runs the five commands of the action table, and it
// records the nodes that the user's edits touch, so that Update sends only those.
#pragma once

#include <memory>

#include "exporter/common/options.h"
#include "exporter/traversal/scene_exporter.h"
#include "plugin/host/actions.h"
#include "plugin/host/interface.h"
#include "plugin/host/node_events.h"

namespace vsf {

class Callback : public host::ActionCallback, public host::INodeEventCallback {
  public:
    // host must outlive the callback. The changed-node set starts empty.
    Callback(host::Interface& host, std::shared_ptr<Options> options);

    // --- ActionCallback ---
    // Runs command id: Settings shows the options dialog; Render, Update, Export and Export
    // Animation run one export in their mode, the file commands after the save dialog, inside
    // the host's progress display. An export that fails is shown in one message box and keeps
    // the changed-node set; nothing is thrown to the host. Always true.
    bool ExecuteAction(int id) override;

    // --- INodeEventCallback: the kinds of change that Update must send ---
    void Added(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void Deleted(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void LinkChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void LayerChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void GroupChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void HierarchyOtherEvent(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void ModelStructured(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void GeometryChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void TopologyChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void MappingChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void ModelOtherEvent(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void MaterialStructured(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void MaterialOtherEvent(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void ControllerStructured(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void ControllerOtherEvent(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    void HideChanged(const host::NodeKeyTab& nodes) override { record_nodes(nodes); }
    bool VerboseDeleted() override { return false; }

    // Adds every key that the host resolves to a scene node to the changed-node set; keys that
    // resolve to nothing are passed over.
    void record_nodes(const host::NodeKeyTab& nodes);

    const ChangedNodeSet& changed_nodes() const { return changed_nodes_; }

  private:
    // Render, Update, Export or Export Animation.
    void run_export(bool update, bool to_file, bool sequence);
    void run_settings();

    host::Interface& host_;
    std::shared_ptr<Options> options_;
    ChangedNodeSet changed_nodes_;
};

}  // namespace vsf
