/*
 * Builds a mesh's material table and fills its records. build_material_table walks the faces and
 * maps each face's material id to a slot. It gives each distinct material one MaterialRecord,
 * converted once, either through convert_material or, for a slot without a material,
 * convert_empty_material. convert_material resets the record's UV transform and names the renderer
 * material. It then hands the record to exactly one class rule. The rule's convert_map_slot calls
 * reach back into channel() to record each slot's map channel, which uv_channel later reads.
 */
#include "exporter/materials/material_table.h"

#include <algorithm>
#include <string>

#include "exporter/common/narrow_text.h"
#include "exporter/materials/material_rules.h"
#include "plugin/host/class_id.h"

namespace vsf {

const char16_t* map_slot_word(MapSlot slot) {
    switch (slot) {
        case MapSlot::diffuse:
            return u"diffuse";
        case MapSlot::bump:
            return u"bump";
        case MapSlot::specular:
            return u"specular";
        case MapSlot::opacity:
            return u"opacity";
    }
    // Reached only for a value outside the four enumerators.
    return u"";
}

int MaterialRecord::uv_channel() const {
    // Fixed priority: with diffuse -1, opacity 2 and bump 0, the result is 2. The specular channel
    // is never used.
    for (int ch : {diffuse_channel, opacity_channel, bump_channel}) {
        if (ch != -1) {
            return ch;
        }
    }
    return -1;
}

int& MaterialRecord::channel(MapSlot slot) {
    switch (slot) {
        case MapSlot::bump:
            return bump_channel;
        case MapSlot::specular:
            return specular_channel;
        case MapSlot::opacity:
            return opacity_channel;
        case MapSlot::diffuse:
            break;
    }
    // Diffuse, and any value outside the enumerators, selects diffuse_channel.
    return diffuse_channel;
}

const MaterialRecord* MaterialTable::record_for(int material_id) const {
    const int index = record_index(material_id);
    // A slot with no face yet holds -1, which gives null.
    return index < 0 ? nullptr : records[static_cast<std::size_t>(index)].get();
}

MaterialTable build_material_table(const MaterialContext& context, const host::Mesh& mesh,
                                   const host::Node& node, host::TimeValue time) {
    MaterialTable table;
    host::Material* node_material = node.material();
    const int subs =
        node_material ? std::min(node_material->sub_material_count(), kMaxMaterialSlots) : 0;
    // Zero or one sub-material gives one slot. Three give three slots, and 200 are capped at 128.
    table.count = subs >= 2 ? subs : 1;

    for (const host::Face& face : mesh.faces) {
        // Face ids wrap: with count 3, a face with id 5 uses slot 2.
        const int slot = face.material_id % table.count;
        if (table.slot_record[static_cast<std::size_t>(slot)] != -1) {
            continue;
        }
        // With no sub-materials, every face uses the node's own material, which may be null. With
        // exactly one sub-material, slot 0 uses that sub-material rather than the node material.
        host::Material* wanted = subs < 1 ? node_material : node_material->sub_material(slot);
        // Records fill from index 0 with no gaps. The scan reuses the first record already holding
        // this material (null included, so empty slots share one record), or creates a record at
        // the first free entry. Each slot adds at most one record and count is at most
        // kMaxMaterialSlots, so a free entry always exists.
        for (std::size_t i = 0; i < table.records.size(); ++i) {
            std::unique_ptr<MaterialRecord>& entry = table.records[i];
            if (entry && entry->host_material == wanted) {
                table.slot_record[static_cast<std::size_t>(slot)] = static_cast<int>(i);
                break;
            }
            if (!entry) {
                entry = std::make_unique<MaterialRecord>();
                // Time must be set before conversion, since the rules read record.time.
                entry->time = time;
                entry->host_material = wanted;
                table.slot_record[static_cast<std::size_t>(slot)] = static_cast<int>(i);
                if (wanted) {
                    convert_material(context, *entry, mesh, *wanted);
                } else {
                    convert_empty_material(*entry, node, slot);
                }
                break;
            }
        }
    }
    return table;
}

void convert_empty_material(MaterialRecord& record, const host::Node& node, int slot_index) {
    // The low byte of the wire colour is red, the next byte green, the third blue. For example,
    // 0x00FF8000 gives 0:128:255.
    const std::uint32_t wire = node.wire_color();
    const unsigned red = wire & 0xFF;
    const unsigned green = (wire >> 8) & 0xFF;
    const unsigned blue = (wire >> 16) & 0xFF;
    std::string name = narrow_text(node.name()) + " - EmptyMaterial#" + std::to_string(slot_index) +
                       " : " + std::to_string(red) + ":" + std::to_string(green) + ":" +
                       std::to_string(blue);
    // Long node names are cut to kMaxEmptyMaterialName bytes.
    if (name.size() > kMaxEmptyMaterialName) {
        name.resize(kMaxEmptyMaterialName);
    }
    record.empty_name = name;
    record.material = std::make_shared<zyl::GenericMaterial>(name);
    record.material->set_diffuse_color(static_cast<float>(red) / 255.0f,
                                       static_cast<float>(green) / 255.0f,
                                       static_cast<float>(blue) / 255.0f);
}

void convert_material(const MaterialContext& context, MaterialRecord& record,
                      const host::Mesh& mesh, host::Material& material) {
    record.uv_transform = host::Matrix3::identity();
    record.material = std::make_shared<zyl::GenericMaterial>(narrow_text(material.name()));
    const host::ClassId cid = material.class_id();
    // A Standard class id whose as_std_material() is null matches neither of the next two ids, so
    // it falls through to the generic rule.
    if (cid == host::kStandardMaterialClassId && material.as_std_material()) {
        convert_standard_material(context, record, mesh, *material.as_std_material());
    } else if (cid == host::kBlockColorMaterialClassId) {
        convert_block_color_material(context, record, mesh, material);
    } else if (cid == host::kNamedMapMaterialClassId) {
        convert_named_map_material(context, record, mesh, material);
    } else {
        convert_generic_material(context, record, mesh, material);
    }
}

}  // namespace vsf
