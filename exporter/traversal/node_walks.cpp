// The node walks of a pass: the tree walk, the layer walk, and what both share (handing a node's
// object to its conversion, writing the node's transform).
#include <vector>

#include "exporter/animation/animation_sampling.h"
#include "exporter/common/narrow_text.h"
#include "exporter/common/row_matrix.h"
#include "exporter/curves/curve_conversion.h"
#include "exporter/mesh/mesh_extraction.h"
#include "exporter/traversal/scene_exporter.h"
#include "plugin/host/class_id.h"
#include "plugin/host/layer_manager.h"
#include "plugin/host/object.h"

namespace vsf {

namespace {

// The flags of every layer group and node group in layer mode.
constexpr std::uint32_t kLayerGroupFlags = 1;

}  // namespace

// Tree mode: every node below the root gets a group holding its children's groups, then its own
// objects, then its transform relative to its parent.
bool SceneExporter::walk_tree(host::Node& node, bool as_group) {
    if (as_group) {
        front_end_->begin_group(narrow_text(node.name()));
    }
    report_progress(node);
    bool converted = false;
    for (int i = 0; i < node.child_count(); ++i) {
        // A cancel stops the descent; the groups already open still close below.
        if (host_.get_cancel()) {
            break;
        }
        if (host::Node* child = node.child(i)) {
            converted = walk_tree(*child, true) || converted;
        }
    }
    converted = convert_node(node, converted) || converted;
    if (as_group) {
        front_end_->end_group();
    }
    return converted;
}

bool SceneExporter::convert_node(host::Node& node, bool descendants_converted) {
    bool result = descendants_converted;
    if (!node.is_hidden_for_render()) {
        // A node without object (the root, for one) writes no transform either.
        host::Object* object = node.eval_world_state(0);
        if (!object) {
            return result;
        }
        result = convert_object(node, *object, !sequence_mode_) || result;
    }
    host::Interval valid = host::Interval::forever();
    const host::Matrix3 world = node.node_tm(current_time_, &valid);
    const host::Node* parent = node.parent();
    const host::Matrix3 parent_world =
        parent ? parent->node_tm(current_time_, nullptr) : host::Matrix3::identity();
    write_transform(node, world * host::inverse(parent_world), valid, result, false);
    return result;
}

// Layer mode: one group per host layer, holding one group per node of the layer with the node's
// objects and its world transform. Children are not reached through their parents, so a node is
// never written inside another node's group.
void SceneExporter::walk_layers() {
    host::LayerManager* layers = host_.layer_manager();
    if (!layers) {
        return;
    }
    std::vector<host::Node*> nodes;
    for (int i = 0; i < layers->layer_count(); ++i) {
        const host::Layer* layer = layers->layer(i);
        if (!layer) {
            continue;
        }
        front_end_->begin_group(narrow_text(layer->name()));
        front_end_->set_flags(kLayerGroupFlags);
        layer->nodes(nodes);
        for (host::Node* node : nodes) {
            if (!node) {
                continue;
            }
            report_progress(*node);
            front_end_->begin_group(narrow_text(node->name()));
            front_end_->set_flags(kLayerGroupFlags);
            convert_layer_node(*node);
            front_end_->end_group();
        }
        front_end_->end_group();
    }
}

bool SceneExporter::convert_layer_node(host::Node& node) {
    if (node.is_hidden_for_render()) {
        return false;
    }
    host::Object* object = node.eval_world_state(0);
    if (!object) {
        return false;
    }
    const bool result = convert_object(node, *object, true);
    host::Interval valid = host::Interval::forever();
    const host::Matrix3 world = node.node_tm(current_time_, &valid);
    write_transform(node, world, valid, result, true);
    return result;
}

// What the tree walk and the layer walk share: handing a node's object to the conversion that fits
// it, and writing the node's transform with its animation.
bool SceneExporter::convert_object(host::Node& node, host::Object& object, bool deforming_allowed) {
    switch (object.super_class_id()) {
        case host::kGeomObjectSuperClass: {
            if (object.class_id() == host::kTargetClassId) {
                return false;
            }
            const bool deforming = deforming_allowed && options_->deformable &&
                                   object.is_deformable() &&
                                   !object.validity(anim_start_).covers(anim_start_, anim_end_);
            return deforming ? convert_deforming_mesh(*this, node)
                             : convert_static_mesh(*this, node);
        }
        case host::kLightSuperClass:
            return front_end_ && light_converter_->convert_light(node, *front_end_, current_time_);
        case host::kShapeSuperClass:
            return convert_curve(*this, node);
        default:
            return false;  // cameras have their own pass; helpers carry only a transform
    }
}

void SceneExporter::write_transform(host::Node& node, const host::Matrix3& transform,
                                    const host::Interval& valid, bool converted, bool world) {
    front_end_->transform(row_matrix(transform));
    if (converted && options_->transform_animations && !valid.covers(anim_start_, anim_end_)) {
        sample_transform_animation(*this, node, transform, world);
    }
}

}  // namespace vsf
