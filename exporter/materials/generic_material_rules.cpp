/*
 * Converts any material without a dedicated rule, reading only its generic host interface. Diffuse
 * and shininess-scaled specular colours are set first. Then every parameter block is scanned for
 * bump parameters by internal name. Last, the first kMaterialMapSlots sub-map slots are matched by
 * display name, and each matching map goes through convert_map_slot. A later map in the same slot
 * replaces the texture and channel set earlier.
 */
#include <algorithm>
#include <string>

#include "exporter/materials/material_rules.h"

namespace vsf {

namespace {

// Whether a map slot's name is base, or base followed by " Map".
bool slot_named(const std::u16string& name, const std::u16string& base) {
    // For example, base "Bump" matches "Bump" and "Bump Map", but not "Bump Mapping" or "bump".
    return name == base || name == base + u" Map";
}

// The bump amount and bump map of every parameter block, by internal parameter name.
void convert_bump_parameters(const MaterialContext& context, MaterialRecord& record,
                             const host::Mesh& mesh, const host::Material& material) {
    // Block ids 0 to kMaterialParamBlocks - 1 are tried, and a block the material lacks is
    // skipped.
    for (int block_id = 0; block_id < kMaterialParamBlocks; ++block_id) {
        const host::ParamBlock* block = material.param_block_by_id(block_id);
        if (!block) {
            continue;
        }
        const int params = block->param_count();
        for (int index = 0; index < params; ++index) {
            // Parameters are walked by index and read by the id that index maps to, since the two
            // numberings may differ.
            const host::ParamId id = block->index_to_id(index);
            const host::ParamDef def = block->param_def(id);
            // The amount is matched by name alone, whatever its type, and is passed on as read,
            // without any scaling.
            if (def.internal_name == u"bump_map_amt") {
                float amount = 0.0f;
                if (block->get_float(id, 0, amount)) {
                    record.material->set_bump_height(amount);
                }
            } else if (def.type == host::kParamTexmap && def.internal_name == u"bump_map") {
                host::Texmap* map = nullptr;
                // A texmap parameter that holds no map gives a null map, which convert_map_slot
                // ignores.
                if (block->get_texmap(id, 0, map)) {
                    convert_map_slot(context, record, material, mesh, map, MapSlot::bump);
                }
            }
        }
    }
}

}  // namespace

void convert_generic_material(const MaterialContext& context, MaterialRecord& record,
                              const host::Mesh& mesh, const host::Material& material) {
    zyl::GenericMaterial& out = *record.material;
    const host::Color diffuse = material.diffuse();
    out.set_diffuse_color(diffuse.r, diffuse.g, diffuse.b);
    const host::Color specular = material.specular();
    const float shininess = material.shininess();
    // The specular colour is weighted by shininess: specular (1, 1, 1) with shininess 0.25 becomes
    // (0.25, 0.25, 0.25).
    out.set_specular_color(specular.r * shininess, specular.g * shininess, specular.b * shininess);

    // Runs before the slot loop, so an enabled "Bump" slot below replaces any bump texture and
    // channel set by the parameters.
    convert_bump_parameters(context, record, mesh, material);

    const int slots = std::min(material.sub_texmap_count(), kMaterialMapSlots);
    for (int i = 0; i < slots; ++i) {
        host::Texmap* map = material.sub_texmap(i);
        // A slot that is empty or switched off is skipped before its name is read.
        if (!map || !material.sub_texmap_on(i)) {
            continue;
        }
        const std::u16string name = material.sub_texmap_slot_name(i);
        if (slot_named(name, u"Diffuse Color")) {
            convert_map_slot(context, record, material, mesh, map, MapSlot::diffuse);
        } else if (slot_named(name, u"Opacity")) {
            convert_map_slot(context, record, material, mesh, map, MapSlot::opacity);
        } else if (slot_named(name, u"Bump")) {
            convert_map_slot(context, record, material, mesh, map, MapSlot::bump);
        } else if (slot_named(name, u"Specular")) {
            convert_map_slot(context, record, material, mesh, map, MapSlot::specular);
        }
    }
}

}  // namespace vsf
