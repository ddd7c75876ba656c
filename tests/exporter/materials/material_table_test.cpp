// The material table: how a node's material divides a mesh's faces into records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

#include "material_scene.h"

namespace materials_test {
namespace {

using ::testing::ElementsAre;

// Each test builds one node named "Box" with wire colour 200:10:0 and converts its material into a
// table.
class MaterialTable : public MaterialTest {
  protected:
    // A Multi/Sub-Object material whose sub-material i is a Standard material named "S<i>"
    // (null where empty says so).
    standin::MultiMaterial& multi(int count, const std::vector<int>& empty = {}) {
        // Only slots not listed in empty get a sub-material, so the listed slots stay unset.
        standin::MultiMaterial& m = scene_.add_multi_material(u"Multi", count);
        for (int i = 0; i < count; ++i) {
            if (std::find(empty.begin(), empty.end(), i) == empty.end()) {
                std::u16string name = u"S";
                // The digits of i are ASCII, so widening each char to char16_t spells "S12" for i
                // = 12.
                for (char c : std::to_string(i)) {
                    name.push_back(static_cast<char16_t>(c));
                }
                m.set_sub_material(i, &scene_.add_standard_material(name));
            }
        }
        return m;
    }

    vsf::MaterialTable table_for(host::Material* material, const std::vector<int>& ids) {
        // The mesh is held in a member so it outlives the call that uses it to build the table.
        mesh_ = mesh_with_ids(ids);
        standin::Node& node = scene_.add_mesh_node(u"Box", mesh_);
        // The wire colour shows up in empty-material names and in their diffuse colour.
        node.set_wire_color(200, 10, 0);
        node.set_material(material);
        return vsf::build_material_table(context_, mesh_, node, 0);
    }

    static std::vector<std::string> names(const std::vector<MaterialView>& views) {
        std::vector<std::string> out;
        for (const MaterialView& v : views) {
            out.push_back(v.name);
        }
        return out;
    }

    host::Mesh mesh_;
};

// A null material still gives one record: every face id, 7 included, lands on record 0, and the
// slot after it is null as the end mark.
TEST_F(MaterialTable, NodeWithoutMaterialGetsOneEmptyMaterialInItsWireColour) {
    const vsf::MaterialTable table = table_for(nullptr, {0, 3, 7});
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.record_index(7), 0);
    ASSERT_NE(table.records[0], nullptr);
    EXPECT_EQ(table.records[1], nullptr);
    EXPECT_EQ(table.records[0]->host_material, nullptr);

    const std::vector<MaterialView> views = written(table);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].name, "Box - EmptyMaterial#0 : 200:10:0");
    EXPECT_EQ(views[0].base_type, "zyl_diffuse");
    ASSERT_EQ(views[0].diffuse.size(), 3u);
    // Wire colour channels are divided by 255: 200 gives about 0.784 and 10 about 0.039.
    EXPECT_NEAR(views[0].diffuse[0], 200.0 / 255.0, 1e-6);
    EXPECT_NEAR(views[0].diffuse[1], 10.0 / 255.0, 1e-6);
    EXPECT_EQ(views[0].diffuse[2], 0.0);
    EXPECT_TRUE(views[0].specular.empty());
}

TEST_F(MaterialTable, EmptyMaterialNameIsCutAt255Bytes) {
    mesh_ = mesh_with_ids({0});
    // A 400-character node name with no material set checks the length limit on the generated
    // empty-material name.
    standin::Node& node = scene_.add_mesh_node(std::u16string(400, u'n'), mesh_);
    const vsf::MaterialTable table = vsf::build_material_table(context_, mesh_, node, 0);
    ASSERT_NE(table.records[0], nullptr);
    EXPECT_EQ(table.records[0]->empty_name, std::string(255, 'n'));
    EXPECT_EQ(names(written(table)), std::vector<std::string>{std::string(255, 'n')});
}

TEST_F(MaterialTable, MultiMaterialIdsWrapModuloTheSubMaterialCount) {
    // Six ids over three sub-materials: ids 3, 4 and 5 reuse the records of 0, 1 and 2.
    const vsf::MaterialTable table = table_for(&multi(3), {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(table.count, 3);
    for (int id = 3; id < 6; ++id) {
        EXPECT_EQ(table.record_index(id), table.record_index(id - 3)) << "id " << id;
    }
    EXPECT_EQ(table.records[3], nullptr);
    EXPECT_THAT(names(written(table)), ElementsAre("S0", "S1", "S2"));
}

TEST_F(MaterialTable, RecordsFollowTheOrderOfFirstUse) {
    // Records are numbered by first use: ids {2, 2, 0, 1} give slot 2 record 0, slot 0 record 1,
    // slot 1 record 2, and every unused slot -1.
    const vsf::MaterialTable table = table_for(&multi(3), {2, 2, 0, 1});
    EXPECT_THAT(table.slot_record, testing::ElementsAreArray([] {
                    std::array<int, vsf::kMaxMaterialSlots> expected;
                    expected.fill(-1);
                    expected[2] = 0;
                    expected[0] = 1;
                    expected[1] = 2;
                    return expected;
                }()));
    EXPECT_THAT(names(written(table)), ElementsAre("S2", "S0", "S1"));
}

TEST_F(MaterialTable, SameSubMaterialInTwoSlotsGivesOneRecord) {
    standin::MultiMaterial& m = multi(5);
    // Slots 1 and 4 hold the same sub-material, so five slots yield four records.
    m.set_sub_material(4, m.sub_material(1));
    const vsf::MaterialTable table = table_for(&m, {0, 1, 2, 3, 4});
    EXPECT_EQ(table.record_index(4), table.record_index(1));
    EXPECT_THAT(names(written(table)), ElementsAre("S0", "S1", "S2", "S3"));
}

TEST_F(MaterialTable, EmptySubMaterialSlotsShareOneEmptyRecord) {
    // Slots 1 and 3 are empty; both resolve to one shared empty record.
    const vsf::MaterialTable table = table_for(&multi(4, {1, 3}), {0, 1, 2, 3});
    EXPECT_EQ(table.record_index(3), table.record_index(1));
    // The empty record is named after the first empty slot that a face used.
    EXPECT_THAT(names(written(table)), ElementsAre("S0", "Box - EmptyMaterial#1 : 200:10:0", "S2"));
}

TEST_F(MaterialTable, TwoHundredSubMaterialsAreTakenModulo128) {
    // Two hundred sub-materials still give a count of only kMaxMaterialSlots records.
    const vsf::MaterialTable table = table_for(&multi(200), {130, 127, 200});
    EXPECT_EQ(table.count, vsf::kMaxMaterialSlots);
    // 130 -> 2, 200 -> 72: sub-materials beyond 127 are never reached.
    EXPECT_THAT(names(written(table)), ElementsAre("S2", "S127", "S72"));
}

TEST_F(MaterialTable, MaterialWithOneSubMaterialUsesThatSubMaterial) {
    // With one sub-material, id 5 wraps onto slot 0 as well.
    const vsf::MaterialTable table = table_for(&multi(1), {0, 5});
    EXPECT_EQ(table.count, 1);
    EXPECT_THAT(names(written(table)), ElementsAre("S0"));
}

}  // namespace
}  // namespace materials_test
