#include "standin/readers/assimp_import.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include "platform/utf.h"
#include "standin/readers/assimp_import_animation.h"
#include "standin/readers/assimp_import_materials.h"
#include "standin/readers/assimp_import_mesh.h"
#include "standin/readers/assimp_import_objects.h"
#include "standin/readers/assimp_import_transform.h"
#include "standin/readers/claimed_counts.h"
#include "standin/readers/import_axes.h"
#include "standin/readers/import_materials.h"

namespace standin {

namespace {

namespace fs = std::filesystem;
using namespace assimp_import;

std::string text_of(const aiString& s) {
    return std::string(s.data, s.length);
}

// A mesh by its name, or by its node's when it has none: mesh "Body" or a mesh of node "Man".
std::string mesh_label(const aiMesh& m, const aiNode& node) {
    return m.mName.length > 0 ? "mesh \"" + text_of(m.mName) + "\""
                              : "a mesh of node \"" + text_of(node.mName) + "\"";
}

bool is_gltf(const std::string& path) {
    std::string ext = fs::u8path(path).extension().u8string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".gltf" || ext == ".glb";
}

// Fills the scene from one assimp scene, freeing each assimp mesh once its last node has it.
class SceneImporter {
  public:
    SceneImporter(Scene& scene, aiScene& ai, const std::string& path,
                  const AssimpImportOptions& options)
        : scene_(scene),
          ai_(ai),
          path_(path),
          materials_(scene, ai, path, texture_folder(options)),
          animation_(ai),
          axis_(options.z_up ? kYUpToZUp : host::Matrix3()),
          gltf_(is_gltf(path)),
          warning_(options.warning) {
        for (unsigned i = 0; i < ai.mNumCameras; ++i) {
            if (ai.mCameras[i] != nullptr) {
                cameras_.emplace(text_of(ai.mCameras[i]->mName), ai.mCameras[i]);
            }
        }
        for (unsigned i = 0; i < ai.mNumLights; ++i) {
            if (ai.mLights[i] != nullptr) {
                lights_.emplace(text_of(ai.mLights[i]->mName), ai.mLights[i]);
            }
        }
    }

    void run() {
        const aiNode* root = ai_.mRootNode;
        if (root == nullptr) {
            return;
        }
        count_mesh_uses(*root);
        const host::Matrix3 root_tm = to_matrix3(root->mTransformation);
        std::vector<Pending> pending;
        if (made_up_root(*root, root_tm)) {
            // Its children go to the top, carrying its transform and the change of axes.
            const host::Matrix3 after = root_tm * axis_;
            for (unsigned i = root->mNumChildren; i-- > 0;) {
                pending.push_back({root->mChildren[i], nullptr, after});
            }
        } else {
            pending.push_back({root, nullptr, axis_});
        }
        // Depth first, siblings in file order, without recursion: a file's hierarchy can be deep.
        while (!pending.empty()) {
            const Pending p = pending.back();
            pending.pop_back();
            if (p.node == nullptr) {
                continue;
            }
            Node& node = add_node(*p.node, p.parent, p.after);
            for (unsigned i = p.node->mNumChildren; i-- > 0;) {
                pending.push_back({p.node->mChildren[i], &node, host::Matrix3()});
            }
        }
        // The range reaches the last key, and starts at the first one when that comes before
        // it (keys before frame 0), so that no key is left outside.
        const host::TimeValue first = animation_.first_key_time();
        const host::TimeValue last = animation_.last_key_time();
        const host::Interval range = scene_.animation_range();
        const host::TimeValue start = std::min(range.start(), first);
        if (last > start || start < range.start()) {
            scene_.set_animation_range(start, std::max(last, start));
        }
        if (skinned_meshes_ > 0) {
            warn(std::to_string(skinned_meshes_) + " skinned mesh" +
                 (skinned_meshes_ == 1 ? "" : "es") + " (the first: " + first_skinned_ +
                 ") exported in the bind pose: skinning is not exported");
        }
    }

  private:
    void warn(const std::string& message) const {
        if (warning_) {
            warning_(message);
        }
    }

    struct Pending {
        const aiNode* node;
        Node* parent;
        host::Matrix3 after;  // carried by the node's local transform (top-level nodes)
    };

    static std::string texture_folder(const AssimpImportOptions& options) {
        if (!options.texture_folder.empty()) {
            return options.texture_folder;
        }
        std::error_code ec;
        const fs::path tmp = fs::temp_directory_path(ec);
        return ((ec ? fs::path(".") : tmp) / "vsfexport-textures").u8string();
    }

    void count_mesh_uses(const aiNode& root) {
        uses_.assign(ai_.mNumMeshes, 0);
        std::vector<const aiNode*> stack{&root};
        while (!stack.empty()) {
            const aiNode* n = stack.back();
            stack.pop_back();
            for (unsigned k = 0; k < n->mNumMeshes; ++k) {
                if (n->mMeshes[k] < ai_.mNumMeshes) {
                    ++uses_[n->mMeshes[k]];
                }
            }
            for (unsigned i = 0; i < n->mNumChildren; ++i) {
                if (n->mChildren[i] != nullptr) {
                    stack.push_back(n->mChildren[i]);
                }
            }
        }
    }

    // A root that only groups the file's top-level nodes: assimp makes one up for formats whose
    // scenes have no single root node (for glTF only when there are several, named "ROOT").
    bool made_up_root(const aiNode& root, const host::Matrix3& root_tm) const {
        const std::string name = text_of(root.mName);
        return root.mNumMeshes == 0 && cameras_.count(name) == 0 && lights_.count(name) == 0 &&
               animation_.channel(name) == nullptr && is_rigid(root_tm) &&
               (!gltf_ || name == "ROOT");
    }

    Node& add_node(const aiNode& an, Node* parent, const host::Matrix3& after) {
        const std::string name8 = text_of(an.mName);
        std::u16string name = platform::utf8_to_utf16(name8);
        const host::Matrix3 local = to_matrix3(an.mTransformation) * after;
        const aiNodeAnim* channel = animation_.channel(name8);
        const auto camera = cameras_.find(name8);
        const aiCamera* cam = camera == cameras_.end() ? nullptr : camera->second;
        const auto light = lights_.find(name8);
        const aiLight* lamp = light == lights_.end() ? nullptr : light->second;
        const std::optional<StandardLightSettings> lamp_settings =
            lamp != nullptr ? light_settings(*lamp) : std::nullopt;

        Node* node = nullptr;
        host::Matrix3 frame;  // where the node's object sits within the node
        if (an.mNumMeshes > 0) {
            node = &add_mesh_node(an, name, parent);
        } else if (cam != nullptr) {
            frame = camera_frame(*cam, gltf_);
        } else if (lamp_settings) {
            frame = light_frame(*lamp);
        }
        const bool object_on_child = node == nullptr && !is_identity(frame) && channel != nullptr;
        if (node == nullptr && !object_on_child && cam != nullptr) {
            node = &scene_.add_camera_node(name, camera_settings(*cam, gltf_), parent);
        } else if (node == nullptr && !object_on_child && lamp_settings) {
            node = &scene_.add_standard_light_node(name, *lamp_settings, parent);
        } else if (node == nullptr) {
            node = &scene_.add_helper_node(name, parent);
        }
        node->set_transform(object_on_child ? local : frame * local);
        if (channel != nullptr) {
            animation_.add_keys(*channel, *node, after);
        }
        // A camera or light that cannot share the node's transform (the node has meshes, or
        // keys and its own placement) sits on a child node of the same name.
        const bool meshes_too = an.mNumMeshes > 0 && (cam != nullptr || lamp_settings);
        if (object_on_child || meshes_too) {
            Node& child = cam != nullptr
                              ? scene_.add_camera_node(name, camera_settings(*cam, gltf_), node)
                              : scene_.add_standard_light_node(name, *lamp_settings, node);
            child.set_transform(cam != nullptr ? camera_frame(*cam, gltf_) : light_frame(*lamp));
        }
        return *node;
    }

    Node& add_mesh_node(const aiNode& an, const std::u16string& name, Node* parent) {
        std::vector<MeshPart> parts;
        // Materials in material id order: assimp material indices, kNoMaterial for faces without.
        std::vector<unsigned> material_list;
        parts.reserve(an.mNumMeshes);
        for (unsigned k = 0; k < an.mNumMeshes; ++k) {
            const unsigned index = an.mMeshes[k];
            if (index >= ai_.mNumMeshes || ai_.mMeshes[index] == nullptr) {
                throw SceneFileError(path_, "node \"" + text_of(an.mName) + "\" names mesh " +
                                                std::to_string(index) + " of " +
                                                std::to_string(ai_.mNumMeshes));
            }
            aiMesh* m = ai_.mMeshes[index];
            fit_uv_sets(*m, an);
            if (m->HasBones() && skinned_meshes_++ == 0) {
                first_skinned_ = mesh_label(*m, an);
            }
            const unsigned material = materials_.is_material(m->mMaterialIndex)
                                          ? m->mMaterialIndex
                                          : import_materials::kNoMaterial;
            parts.push_back({m, import_materials::material_id(material_list, material)});
        }
        host::Mesh mesh = merge_meshes(parts, path_);
        parts.clear();
        release_meshes(an);
        Node& node = mesh.faces.empty() ? scene_.add_helper_node(name, parent)
                                        : scene_.add_mesh_node(name, std::move(mesh), parent);
        if (node.mesh_object() != nullptr) {
            node.set_material(materials_.node_material(material_list));
        }
        return node;
    }

    // A map on a UV set that the mesh lacks: a mesh of one set lends it to the map (a copy under
    // the set's number, so the shared material stays as it is); otherwise the map shows nothing
    // there. Either way one warning per map and set.
    void fit_uv_sets(aiMesh& m, const aiNode& an) {
        for (const auto& use : materials_.texture_uses(m.mMaterialIndex)) {
            if (use.uv_set >= AI_MAX_NUMBER_OF_TEXTURECOORDS || m.HasTextureCoords(use.uv_set)) {
                continue;
            }
            const bool lend = m.GetNumUVChannels() == 1 && m.HasTextureCoords(0);
            if (lend) {
                m.mTextureCoords[use.uv_set] = new aiVector3D[m.mNumVertices];
                std::copy(m.mTextureCoords[0], m.mTextureCoords[0] + m.mNumVertices,
                          m.mTextureCoords[use.uv_set]);
                m.mNumUVComponents[use.uv_set] = m.mNumUVComponents[0];
            }
            const std::string key = use.path + '\n' + std::to_string(use.uv_set);
            if (uv_warnings_.insert(key).second) {
                warn("map \"" + use.path + "\" names UV set " + std::to_string(use.uv_set) +
                     ", which " + mesh_label(m, an) + " lacks" +
                     (lend ? "; its only set is used instead" : ""));
            }
        }
    }

    // Frees the node's assimp meshes that no later node uses.
    void release_meshes(const aiNode& an) {
        for (unsigned k = 0; k < an.mNumMeshes; ++k) {
            const unsigned index = an.mMeshes[k];
            if (--uses_[index] == 0) {
                delete ai_.mMeshes[index];
                ai_.mMeshes[index] = nullptr;
            }
        }
    }

    Scene& scene_;
    aiScene& ai_;
    const std::string& path_;
    MaterialImporter materials_;
    AnimationImporter animation_;
    host::Matrix3 axis_;
    bool gltf_;
    std::unordered_map<std::string, const aiCamera*> cameras_;
    std::unordered_map<std::string, const aiLight*> lights_;
    std::vector<unsigned> uses_;  // per assimp mesh: nodes (references) not yet imported
    const std::function<void(const std::string&)>& warning_;
    std::size_t skinned_meshes_ = 0;
    std::set<std::string> uv_warnings_;  // map and set pairs already told
    std::string first_skinned_;
};

}  // namespace

void import_with_assimp(Scene& scene, const std::string& path, const AssimpImportOptions& options) {
    std::error_code ec;
    const fs::file_status status = fs::status(fs::u8path(path), ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw SceneFileError(path, "is not a regular file");
    }
    check_claimed_counts(path);
    std::unique_ptr<aiScene> ai;
    {
        Assimp::Importer importer;
        importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
        importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
        const aiScene* read = importer.ReadFile(path, 0);
        if (read != nullptr && read->mNumMeshes == 0) {
            // A scene of animation, cameras or lights alone (a BVH skeleton) is whole here; the
            // validation asks for meshes unless told that the scene is incomplete.
            const_cast<aiScene*>(read)->mFlags |= AI_SCENE_FLAGS_INCOMPLETE;
        }
        // Structure validation: a reader of a broken file may hand over inconsistent data.
        if (read != nullptr) {
            read = importer.ApplyPostProcessing(aiProcess_ValidateDataStructure);
        }
        if (read == nullptr) {
            throw SceneFileError(path, importer.GetErrorString());
        }
        ai.reset(importer.GetOrphanedScene());
    }
    SceneImporter(scene, *ai, path, options).run();
}

}  // namespace standin
