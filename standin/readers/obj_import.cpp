#include "standin/readers/obj_import.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "platform/utf.h"
#include "standin/readers/import_axes.h"
#include "standin/readers/import_materials.h"
#include "standin/readers/obj_import_materials.h"
#include "standin/readers/obj_import_mesh.h"
#include "standin/readers/obj_line_check.h"
#include "standin/readers/obj_tokenizer.h"
#include "standin/readers/polygon_triangulation.h"

namespace standin {

namespace {

namespace fs = std::filesystem;
using namespace obj_import;

// Indices are 32 bits with one value kept for "none"; normal ids are ints.
constexpr std::size_t kMaxPoints = 4294967294u;
constexpr std::size_t kMaxNormals = 2147483647u;
constexpr std::size_t kBlock = std::size_t(1) << 20;

bool is_finite(const host::Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The file names of an mtllib statement: separated by spaces, a backslash keeping the next
// character (a space in a name) as it is.
std::vector<std::string> library_names(std::string_view text) {
    std::vector<std::string> names;
    std::string name;
    bool escaped = false;
    for (const char c : text) {
        if (!escaped && c == '\\') {
            escaped = true;
            continue;
        }
        if (!escaped && c == ' ') {
            if (!name.empty()) {
                names.push_back(std::move(name));
            }
            name.clear();
            continue;
        }
        escaped = false;
        name += c;
    }
    names.push_back(std::move(name));
    return names;
}

// Reads one OBJ file in blocks through the tokenizer, ending each node's mesh as the next node
// starts and the last one at the end of the file.
class ObjReader : private ObjStatements {
  public:
    ObjReader(Scene& scene, const std::string& path, const ObjImportOptions& options)
        : scene_(scene),
          path_(path),
          options_(options),
          stem_(fs::u8path(path).stem().u8string()),
          materials_(scene, path),
          node_name_(stem_) {}

    void run() {
        std::ifstream in;
        errno = 0;
        in.open(fs::u8path(path_), std::ios::binary);
        if (!in.is_open()) {
            throw SceneFileError(
                path_, std::string("cannot open the file") +
                           (errno != 0 ? ": " + std::string(std::strerror(errno)) : std::string()));
        }
        // The file's bytes pass through a check of its lines on their way to the tokenizer.
        ObjLineCheck check(*in.rdbuf(), kBlock);
        std::vector<char> block(kBlock);
        ObjTokenizer tokenizer(*this);
        try {
            for (;;) {
                const std::streamsize got =
                    check.sgetn(block.data(), static_cast<std::streamsize>(block.size()));
                if (got <= 0) {
                    break;
                }
                tokenizer.feed(block.data(), static_cast<std::size_t>(got));
            }
            tokenizer.finish();
        } catch (const ObjLineTooLong& e) {
            throw SceneFileError(path_, e.what());
        } catch (const std::ios_base::failure&) {
            // the file buffer's way of telling that reading failed
            throw SceneFileError(path_, "cannot read the file");
        }
        end_node(true);
        if (check.first_foreign_line() != 0 && options_.warning) {
            options_.warning("line " + std::to_string(check.first_foreign_line()) +
                             " is no OBJ statement (\"" + check.first_foreign_word() +
                             "\"); such lines are ignored");
        }
    }

  private:
    void vertex(float x, float y, float z) override {
        add_point(x, y, z, &FilePoints::positions, kMaxPoints, "vertices");
    }
    void texture_point(float u, float v, float w) override {
        add_point(u, v, w, &FilePoints::texture_points, kMaxPoints, "texture points");
    }
    void normal(float x, float y, float z) override {
        add_point(x, y, z, &FilePoints::normals, kMaxNormals, "normals");
    }
    void object(std::string_view name) override {
        objects_seen_ = true;
        start_node(std::string(name));
    }

    // Reads the first library of the statement not read yet that can be read, as an mtllib
    // statement always had it.
    void material_library(std::string_view text) override {
        bool found = false;
        for (const std::string& name : library_names(text)) {
            if (library_files_.count(name) > 0) {
                found = true;
                continue;
            }
            std::string warnings;
            std::string errors;
            if (materials_(name, &library_materials_, &material_names_, &warnings, &errors)) {
                found = true;
                library_files_.insert(name);
                break;
            }
        }
        if (found) {
            materials_.add_materials(library_materials_.data(),
                                     static_cast<int>(library_materials_.size()));
        }
    }

    void use_material(std::string_view name) override {
        const auto it = material_names_.find(std::string(name));
        material_ = materials_.list_entry(it != material_names_.end() ? it->second : -1);
        material_id_known_ = false;
    }

  private:
    void add_point(float x, float y, float z, std::vector<host::Point3> FilePoints::*array,
                   std::size_t most, const char* what) {
        std::vector<host::Point3>& points = points_.*array;
        if (points.size() >= most) {
            throw SceneFileError(path_, "more than " + std::to_string(most) + " " + what);
        }
        points.emplace_back(x, y, z);
        if (array == &FilePoints::positions && !is_finite(points.back())) {
            throw SceneFileError(path_, "vertex " + std::to_string(points.size()) +
                                            " has a position that is not a finite number");
        }
    }

    // The 0-based index of a face's 1-based or (negative) backward index among count points.
    std::uint32_t resolve(int index, std::size_t count, const char* what) const {
        const long long i = index > 0 ? index - 1LL : static_cast<long long>(count) + index;
        if (index == 0 || i < 0 || i >= static_cast<long long>(count)) {
            throw SceneFileError(path_, "face " + std::to_string(face_number_) + " names " + what +
                                            " " + std::to_string(index) + " of " +
                                            std::to_string(count));
        }
        return static_cast<std::uint32_t>(i);
    }

    // 0 stands for a texture point or normal that a corner leaves out.
    std::uint32_t resolve_optional(int index, std::size_t count, const char* what) const {
        return index == 0 ? kNone : resolve(index, count, what);
    }

    void face(const RawCorner* corners, std::size_t count) override {
        ++face_number_;
        if (count < 3) {
            return;
        }
        corners_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            Corner c;
            c.position = resolve(corners[i].position, points_.positions.size(), "vertex");
            c.texture_point = resolve_optional(corners[i].texture_point,
                                               points_.texture_points.size(), "texture point");
            c.normal = resolve_optional(corners[i].normal, points_.normals.size(), "normal");
            if (c.normal != kNone && !is_finite(points_.normals[c.normal])) {
                c.normal = kNone;  // a normal that is not a number: smoothed instead
            }
            corners_.push_back(c);
        }
        if (builder_.triangle_count() + (count - 2) > kMaxPoints) {
            throw SceneFileError(path_, "object \"" + node_name_ + "\" has more than " +
                                            std::to_string(kMaxPoints) + " triangles");
        }
        if (!material_id_known_) {
            material_id_ = import_materials::material_id(material_list_, material_);
            material_id_known_ = true;
        }
        if (count == 3) {
            builder_.add_triangle(corners_[0], corners_[1], corners_[2], material_id_);
            return;
        }
        polygon_.clear();
        for (const Corner& c : corners_) {
            polygon_.push_back(points_.positions[c.position]);
        }
        for (const auto& t : triangulator_.triangulate(polygon_.data(), polygon_.size())) {
            builder_.add_triangle(corners_[t[0]], corners_[t[1]], corners_[t[2]], material_id_);
        }
    }

    void group(std::string_view names) override {
        if (objects_seen_) {
            return;  // groups within objects do not split them
        }
        start_node(std::string(names));
    }

    void start_node(const std::string& name) {
        end_node(false);
        node_name_ = name.empty() ? stem_ : name;
        material_list_.clear();
        material_id_known_ = false;
    }

    // Makes the node of the faces gathered since the last one, if there are any; last: at the
    // end of the file, when no later face can name the file's points.
    void end_node(bool last) {
        if (builder_.triangle_count() == 0) {
            return;
        }
        Node& node = scene_.add_mesh_node(platform::utf8_to_utf16(node_name_),
                                          builder_.take_mesh(points_, last));
        if (options_.z_up) {
            node.set_transform(kYUpToZUp);
        }
        node.set_material(materials_.node_material(material_list_));
    }

    Scene& scene_;
    const std::string& path_;
    ObjImportOptions options_;
    std::string stem_;
    MaterialLibrary materials_;
    std::vector<tinyobj::material_t> library_materials_;  // of every library read, in order
    std::map<std::string, int> material_names_;           // their indices by name
    std::set<std::string> library_files_;                 // the mtllib names read
    FilePoints points_;
    NodeMeshBuilder builder_;
    PolygonTriangulator triangulator_;
    std::vector<Corner> corners_;        // of the face being read
    std::vector<host::Point3> polygon_;  // its positions, for polygons of more than three corners
    std::size_t face_number_ = 0;        // f statements so far
    bool objects_seen_ = false;
    std::string node_name_;
    unsigned material_ = import_materials::kNoMaterial;  // of usemtl, for the faces that follow
    std::vector<unsigned> material_list_;                // the node's, in material id order
    std::uint16_t material_id_ = 0;                      // of material_ in material_list_
    bool material_id_known_ = false;
};

}  // namespace

void import_obj(Scene& scene, const std::string& path, const ObjImportOptions& options) {
    ObjReader(scene, path, options).run();
}

}  // namespace standin
