// The order and grouping of what a pass writes: import options, the "object" group, node groups in
// tree and layer mode, transforms, names, progress and cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporter/curves/hair_scripts.h"
#include "tests/exporter/traversal/scene_export.h"

namespace {

using scene_test::ExportedScene;
using scene_test::ExportSettings;
using scene_test::numbers;
using scene_test::outline;
using scene_test::row_numbers;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

// Looks up a named child group and records a failure when it is absent; returning a static empty
// block instead of null lets the caller's later outline checks fail normally instead of
// dereferencing null.
const vsf::Block& child_group(const vsf::Block& parent, const std::string& name) {
    static const vsf::Block missing;
    const vsf::Block* group = parent.block("group", name);
    EXPECT_NE(group, nullptr) << "no group " << name;
    return group ? *group : missing;
}

// Each call builds a new unit box mesh, so every mesh node in these tests gets its own copy of the
// same geometry.
host::Mesh box() {
    return standin::make_box_mesh({1.0f, 1.0f, 1.0f});
}

// With no nodes, the root holds exactly these four entries in this order, and the object group
// holds only its flags; 0 is the tree-mode value, since the layer-mode test below expects 1.
TEST(Traversal, EmptySceneHoldsImportOptionsAndAnEmptyObjectGroup) {
    standin::Scene scene;
    const ExportedScene out(scene);

    EXPECT_THAT(outline(out.document().root),
                ElementsAre("#print", "version", "load zylrtopt.so", "group object"));
    EXPECT_THAT(outline(out.object_group()), ElementsAre("flags"));
    EXPECT_THAT(numbers(out.object_group().param("flags")), ElementsAre(0));

    const vsf::Block& load = *out.document().root.block("load");
    // Returns the first value of a load option, or a default-constructed value when the option is
    // absent or has no values, so a missing option fails the checks below instead of indexing an
    // empty list.
    const auto option = [&load](const char* name) {
        const vsf::Param* p = load.param(name);
        return p && !p->values.empty() ? p->values[0] : vsf::Value{};
    };
    EXPECT_TRUE(option("import_mode").as_bool());
    EXPECT_FALSE(option("import_merge_groups").as_bool());
    EXPECT_TRUE(option("import_merge_objects").as_bool());
    EXPECT_EQ(option("import_up_vector").as_int(), 2);
    EXPECT_TRUE(option("import_keep_original").as_bool());
    EXPECT_FALSE(option("import_center_geometry").as_bool());
    EXPECT_TRUE(option("import_adjust_camera").as_bool());
    EXPECT_TRUE(option("import_adjust_environment").as_bool());
    EXPECT_FALSE(option("ext").as_bool());
}

TEST(Traversal, HairScriptsRunAroundThePassOnlyWhenHairIsOn) {
    standin::Scene with_hair;
    // Constructing the temporary runs a whole pass with default settings, which have hair and fur
    // on; only the scripts left recorded on the scene are checked, conversion first and clean-up
    // last.
    ExportedScene{with_hair};
    EXPECT_THAT(with_hair.scripts_run(),
                ElementsAre(vsf::hair_conversion_script(), vsf::hair_clean_up_script()));
    // The host's script engine understood both texts.
    EXPECT_TRUE(with_hair.script_errors().empty());

    standin::Scene without_hair;
    ExportSettings settings;
    // With hair and fur off, neither script runs, before or after the pass.
    settings.options.hair_and_fur = false;
    ExportedScene{without_hair, settings};
    EXPECT_TRUE(without_hair.scripts_run().empty());
}

TEST(Traversal, ChildrenComeFirstThenObjectsThenTheTransformRelativeToTheParent) {
    standin::Scene scene;
    standin::Node& a = scene.add_mesh_node(u"A", box());
    // A rotation combined with a translation, so a transform written in the wrong order or
    // multiplied by the parent's would not match.
    const host::Matrix3 a_local =
        host::Matrix3::rotation_z(1.5707964f) * host::Matrix3::translation({1, 2, 3});
    a.set_transform(a_local);
    standin::Node& b = scene.add_mesh_node(u"B", box(), &a);
    const host::Matrix3 b_local =
        host::Matrix3::scaling({2, 2, 2}) * host::Matrix3::translation({0, 5, 0});
    b.set_transform(b_local);
    // A helper under B gives the tree a third level.
    scene.add_helper_node(u"H", &b);

    const ExportedScene out(scene);

    // The scene root writes no group of its own: only A, which has no parent, appears beside the
    // flags.
    EXPECT_THAT(outline(out.object_group()), ElementsAre("flags", "group A"));
    const vsf::Block& group_a = child_group(out.object_group(), "A");
    // Inside each group the child groups come first, then the node's own object, then its
    // transform, which must equal the local matrix set above and not a product with the parent's.
    EXPECT_THAT(outline(group_a), ElementsAre("group B", "object A", "transform"));
    EXPECT_THAT(numbers(group_a.param("transform")),
                Pointwise(DoubleNear(1e-5), row_numbers(a_local)));

    const vsf::Block& group_b = child_group(group_a, "B");
    EXPECT_THAT(outline(group_b), ElementsAre("group H", "object B", "transform"));
    EXPECT_THAT(numbers(group_b.param("transform")),
                Pointwise(DoubleNear(1e-5), row_numbers(b_local)));

    // A helper keeps the hierarchy and carries its transform, but writes no object.
    EXPECT_THAT(outline(child_group(group_b, "H")), ElementsAre("transform"));
}

TEST(Traversal, HiddenParentKeepsItsGroupAndTransformAndItsChildrenAreWritten) {
    standin::Scene scene;
    standin::Node& parent = scene.add_mesh_node(u"Parent", box());
    parent.set_transform(host::Matrix3::translation({0, 0, 7}));
    parent.set_hidden(true);
    scene.add_mesh_node(u"Child", box(), &parent);
    standin::Node& hidden_leaf = scene.add_mesh_node(u"HiddenLeaf", box(), &parent);
    hidden_leaf.set_hidden(true);

    const ExportedScene out(scene);

    const vsf::Block& group = child_group(out.object_group(), "Parent");
    // Parent is hidden, so its group holds no object, yet its transform stays and both children
    // are written inside it.
    EXPECT_THAT(outline(group), ElementsAre("group Child", "group HiddenLeaf", "transform"));
    EXPECT_THAT(outline(child_group(group, "Child")), ElementsAre("object Child", "transform"));
    // The hidden leaf is still grouped and placed, but carries only its transform.
    EXPECT_THAT(outline(child_group(group, "HiddenLeaf")), ElementsAre("transform"));
}

TEST(Traversal, LayerModeWritesEveryNodeOnceInItsLayerWithItsWorldTransform) {
    standin::Scene scene;
    standin::Layer& props = scene.add_layer(u"Props");
    standin::Node& parent = scene.add_mesh_node(u"Parent", box());
    const host::Matrix3 parent_local = host::Matrix3::translation({10, 0, 0});
    parent.set_transform(parent_local);
    // Parent stays on the first layer; Child and Hidden are created after the current layer
    // changes, so both belong to Props although Child's parent lives elsewhere.
    scene.set_current_layer(props);
    standin::Node& child = scene.add_mesh_node(u"Child", box(), &parent);
    child.set_transform(host::Matrix3::translation({0, 1, 0}));
    standin::Node& hidden = scene.add_mesh_node(u"Hidden", box());
    hidden.set_hidden(true);

    ExportSettings settings;
    settings.options.layers = true;
    const ExportedScene out(scene, settings);

    // Flags 1 marks layer mode, and the first layer's group is named 0.
    EXPECT_THAT(numbers(out.object_group().param("flags")), ElementsAre(1));
    EXPECT_THAT(outline(out.object_group()), ElementsAre("flags", "group 0", "group Props"));

    const vsf::Block& first = child_group(out.object_group(), "0");
    EXPECT_THAT(outline(first), ElementsAre("flags", "group Parent"));
    EXPECT_THAT(numbers(first.param("flags")), ElementsAre(1));
    const vsf::Block& parent_group = child_group(first, "Parent");
    // The child is not inside its parent's group.
    EXPECT_THAT(outline(parent_group), ElementsAre("flags", "object Parent", "transform"));
    EXPECT_THAT(numbers(parent_group.param("flags")), ElementsAre(1));

    const vsf::Block& second = child_group(out.object_group(), "Props");
    EXPECT_THAT(outline(second), ElementsAre("flags", "group Child", "group Hidden"));
    const vsf::Block& child_group_block = child_group(second, "Child");
    EXPECT_THAT(outline(child_group_block), ElementsAre("flags", "object Child", "transform"));
    // Child's world transform: the parent's translation (10, 0, 0) plus its own (0, 1, 0) gives
    // (10, 1, 0), since the child no longer sits inside the parent's group.
    EXPECT_THAT(numbers(child_group_block.param("transform")),
                Pointwise(DoubleNear(1e-5), row_numbers(host::Matrix3::translation({10, 1, 0}))));
    // A hidden node keeps its group but writes neither objects nor a transform.
    EXPECT_THAT(outline(child_group(second, "Hidden")), ElementsAre("flags"));
}

TEST(Traversal, NamesKeepTheLowByteOfEachUnitUpToTheFirstZeroByteAndAtMost1023Units) {
    standin::Scene scene;
    // U+00E9 stays one byte; U+0141 contributes its low byte 0x41 ('A').
    scene.add_helper_node(u"Caf\u00e9 \u0141");
    // U+0100 has a zero low byte: the name ends before it.
    scene.add_helper_node(u"Cut\u0100Away");
    // 1500 units, more than the 1023 a name keeps, so the expected name is cut to 1023 'n'
    // characters.
    scene.add_helper_node(std::u16string(1500, u'n'));

    const ExportedScene out(scene);

    std::vector<std::string> names;
    // The flags entry is a param, not a block, so the loop collects exactly the three group names.
    for (const vsf::Block& group : out.object_group().blocks) {
        names.push_back(group.name());
    }
    EXPECT_THAT(names, ElementsAre("Caf\xe9 A", "Cut", std::string(1023, 'n')));
}

TEST(Traversal, ProgressCountsEveryNodeOfThePassAndNamesIt) {
    standin::Scene scene;
    standin::Node& a = scene.add_helper_node(u"A");
    scene.add_helper_node(u"A1", &a);
    scene.add_helper_node(u"B");
    std::vector<int> percents;
    std::vector<std::u16string> titles;
    scene.set_progress_listener([&](const standin::ProgressEvent& event) {
        if (event.kind == standin::ProgressEvent::Kind::update) {
            percents.push_back(event.percent);
            titles.push_back(event.title);
        }
    });

    ExportedScene{scene};

    // The root counts as a node, so there are four: each update adds 100 / 4 = 25, giving 25 for
    // the root, 50 for A, 75 for A1 and 100 for B; A1 comes before B because children are visited
    // before the next sibling.
    EXPECT_THAT(percents, ElementsAre(25, 50, 75, 100));
    EXPECT_THAT(titles, ElementsAre(scene.root().name(), u"A", u"A1", u"B"));
}

TEST(Traversal, CancelStopsTheDescentButClosesEveryGroupAndFinishesEnteredNodes) {
    standin::Scene scene;
    standin::Node& a = scene.add_mesh_node(u"A", box());
    scene.add_mesh_node(u"A1", box(), &a);
    standin::Node& b = scene.add_mesh_node(u"B", box());
    scene.add_mesh_node(u"B1", box(), &b);
    scene.add_mesh_node(u"C", box());
    scene.set_progress_listener([&scene](const standin::ProgressEvent& event) {
        // Updates arrive for the root, A, A1 and then B; setting cancel during B's update lets B
        // finish but keeps B1 and C from being entered.
        if (event.kind == standin::ProgressEvent::Kind::update && event.title == u"B") {
            scene.set_cancel(true);  // the user presses Cancel while B is being written
        }
    });

    const ExportedScene out(scene);  // reading it back proves it well formed

    // C is never written at all, while A, finished before the cancel, is complete with its child.
    EXPECT_THAT(outline(out.object_group()), ElementsAre("flags", "group A", "group B"));
    EXPECT_THAT(outline(child_group(out.object_group(), "A")),
                ElementsAre("group A1", "object A", "transform"));
    // B was entered: its own object and transform are written, its child is not.
    EXPECT_THAT(outline(child_group(out.object_group(), "B")),
                ElementsAre("object B", "transform"));
}

TEST(Traversal, UpdateModeSendsOnlyChangedMeshesButEveryGroupAndTransform) {
    standin::Scene scene;
    scene.add_mesh_node(u"Same", box());
    standin::Node& changed = scene.add_mesh_node(u"Changed", box());

    ExportSettings settings;
    settings.update_mode = true;
    settings.changed_nodes = {&changed};
    const ExportedScene out(scene, settings);

    // Same is not in the changed set, so its group keeps its transform but sends no mesh object.
    EXPECT_THAT(outline(child_group(out.object_group(), "Same")), ElementsAre("transform"));
    EXPECT_THAT(outline(child_group(out.object_group(), "Changed")),
                ElementsAre("object Changed", "transform"));
}

TEST(Traversal, AFileThatCannotBeOpenedThrowsAndLeavesNoPassBehind) {
    standin::Scene scene;
    scene.add_mesh_node(u"Box", box());
    auto options = std::make_shared<vsf::Options>();
    // A default option set and an empty last argument; only opening the output file can fail here.
    vsf::SceneExporter exporter(scene, scene.root(), options, {});

    EXPECT_THROW(exporter.export_scene("/nonexistent-folder/scene.vsf", false, true, false),
                 std::runtime_error);
    // After the throw the exporter holds no front end, so nothing of the failed pass remains to be
    // used.
    EXPECT_EQ(exporter.front_end(), nullptr);
    EXPECT_TRUE(scene.scripts_run().empty());  // the hair scripts never ran
}

// A host whose progress display fails in the middle of a pass (the pass is abandoned by an
// exception).
class FailingProgressScene : public standin::Scene {
  public:
    // Every progress update throws, so the pass is abandoned at its first update, after the hair
    // conversion has already run.
    void progress_update(int, bool, const std::u16string&) override {
        throw std::runtime_error("progress display gone");
    }
};

TEST(Traversal, AnAbandonedPassStillRemovesTheTemporaryHairShapes) {
    FailingProgressScene scene;
    standin::Node& furry = scene.add_mesh_node(u"Furry", box());
    standin::HairSettings hair;
    // One strand of two points is enough to give the node hair for the conversion script to act
    // on.
    hair.strands = {{{0, 0, 0}, {0, 0, 1}}};
    furry.mesh_object()->set_hair(hair);
    // The node count before the pass; the conversion adds a shape, and the clean-up must remove it
    // even when the pass throws.
    const std::size_t nodes = scene.nodes().size();
    vsf_test::TempFolder folder("exporter-scene");
    vsf::SceneExporter exporter(scene, scene.root(), std::make_shared<vsf::Options>(), {});

    EXPECT_THROW(exporter.export_scene((folder.path() / "scene.vsf").string(), false, true, false),
                 std::runtime_error);

    // Both scripts ran: the conversion before the failing update, the clean-up despite the
    // exception.
    EXPECT_THAT(scene.scripts_run(),
                ElementsAre(vsf::hair_conversion_script(), vsf::hair_clean_up_script()));
    EXPECT_EQ(scene.nodes().size(), nodes);  // the shape the conversion made is gone again
    EXPECT_EQ(exporter.front_end(), nullptr);
}

}  // namespace
