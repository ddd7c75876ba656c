// Baked procedural maps: where they go, their size, and how often they are baked.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "material_scene.h"

namespace materials_test {
namespace {

namespace fs = std::filesystem;

// The whole file is read as bytes; a file that cannot be opened yields an empty string.
std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Width and height from a PNG file's header; zeros when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const fs::path& path) {
    const std::string bytes = file_bytes(path);
    // The signature carries "PNG" at offset 1 and the first chunk type "IHDR" at offset 12; fewer
    // than 24 bytes cannot hold the width and height that follow.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    // Reads four bytes as a big-endian number: 00 00 04 00 gives 1024.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

// Tests that bake procedural maps into the textures folder that MaterialTest's registry points at.
class TextureBaking : public MaterialTest {
  protected:
    // A Standard material named name with a checker map in its diffuse slot.
    standin::StandardMaterial& checkered(const std::u16string& name) {
        standin::StandardMaterial& m = scene_.add_standard_material(name);
        // The checker is kept so a test can edit it between runs; each call adds a new checker
        // map.
        checker_ = &scene_.add_checker_map(u"Checker");
        m.set_map(standin::kDiffuseSlot, checker_);
        return m;
    }

    // Converts material for a one-face mesh in the run whose bake cache is cache.
    std::vector<MaterialView> convert(host::Material& material, vsf::BakeCache& cache) {
        // The context is built from the given cache, so passing a fresh cache acts as a new export
        // run while reusing bake_cache_ stays in the same run.
        const vsf::MaterialContext context{scene_, cache};
        mesh_ = mesh_with_ids({0});
        // Each call adds another node named "Node" and replaces mesh_, so repeated calls in one
        // test keep adding nodes to the scene.
        standin::Node& node = scene_.add_mesh_node(u"Node", mesh_);
        node.set_material(&material);
        return written(vsf::build_material_table(context, mesh_, node, 0));
    }

    standin::CheckerMap* checker_ = nullptr;
    host::Mesh mesh_;
};

TEST_F(TextureBaking, ProceduralMapIsBakedInto1024SquarePngNamedAfterMaterialAndSlot) {
    standin::StandardMaterial& wall = checkered(u"Wall");
    const fs::path file = textures_folder() / "Wall_diffuse.png";
    const std::vector<MaterialView> views = convert(wall, bake_cache_);
    ASSERT_EQ(views.size(), 1u);
    // The expected path is built from strings with "/" separators, not from path joining.
    EXPECT_EQ(views[0].diffuse_texture,
              textures_root_.path().string() + "/textures/Wall_diffuse.png");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(png_size(file), std::make_pair(1024u, 1024u));
}

TEST_F(TextureBaking, OneRunBakesOnceAndTheNextRunBakesTheEditedMapAgain) {
    standin::StandardMaterial& wall = checkered(u"Wall");
    const fs::path file = textures_folder() / "Wall_diffuse.png";
    convert(wall, bake_cache_);
    const std::string first = file_bytes(file);
    ASSERT_FALSE(first.empty());

    // Same run: the file is named again but not rendered again.
    fs::remove(file);
    EXPECT_EQ(convert(wall, bake_cache_)[0].diffuse_texture, file.string());
    EXPECT_FALSE(fs::exists(file));
    // One cache entry for one map in one slot, however often it is converted.
    EXPECT_EQ(bake_cache_.size(), 1u);

    // The user edits the map; the next export command bakes it afresh.
    checker_->color1 = {1.0f, 0.0f, 0.0f};
    vsf::BakeCache next_run;
    convert(wall, next_run);
    const std::string second = file_bytes(file);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
}

TEST_F(TextureBaking, EachSlotGetsItsOwnFileAndBitmapsAreNeverBaked) {
    standin::StandardMaterial& m = scene_.add_standard_material(u"Floor");
    m.set_map(standin::kBumpSlot, &scene_.add_noise_map(u"Noise"));
    m.set_map(standin::kOpacitySlot, &scene_.add_gradient_map(u"Gradient"));
    // The file content is not an image; a bitmap is passed through by path and never read or
    // baked.
    std::ofstream(textures_root_.path() / "photo.png") << "image";
    m.set_map(
        standin::kDiffuseSlot,
        &scene_.add_bitmap_texture(u"Photo", (textures_root_.path() / "photo.png").u16string()));
    const MaterialView view = convert(m, bake_cache_)[0];
    EXPECT_EQ(view.bump_texture, (textures_folder() / "Floor_bump.png").string());
    EXPECT_EQ(view.opacity_texture, (textures_folder() / "Floor_opacity.png").string());
    EXPECT_EQ(view.diffuse_texture, (textures_root_.path() / "photo.png").string());
    EXPECT_TRUE(fs::exists(textures_folder() / "Floor_bump.png"));
    EXPECT_TRUE(fs::exists(textures_folder() / "Floor_opacity.png"));
    // Two entries: the noise and gradient maps were baked, the bitmap was not.
    EXPECT_EQ(bake_cache_.size(), 2u);
}

TEST_F(TextureBaking, MaterialNameCannotLeadOutOfTheTexturesFolder) {
    const MaterialView view = convert(checkered(u"../../escape"), bake_cache_)[0];
    // Path separators in the material name become underscores while the dots stay, so the file
    // lands inside the textures folder.
    EXPECT_EQ(view.diffuse_texture, (textures_folder() / ".._.._escape_diffuse.png").string());
    EXPECT_TRUE(fs::exists(textures_folder() / ".._.._escape_diffuse.png"));
    EXPECT_FALSE(fs::exists(textures_root_.path().parent_path() / "escape_diffuse.png"));
}

// Where baked files go, by what the registry holds.
class TexturesFolder : public testing::Test {
  protected:
    // Members are built in declaration order, so the registry scratch folder is set before the two
    // install folders exist; it holds no hive until a test writes one.
    TexturesFolder() : installed_("exporter-installed"), older_("exporter-older") {}

    ScratchRegistry registry_;
    vsf_test::TempFolder installed_;
    vsf_test::TempFolder older_;
};

TEST_F(TexturesFolder, ResourceFolderOfVersion8IsUsedAsItIs) {
    // Taken as the user set it, even before the installation exists on disk.
    registry_.write_hive("HKEY_LOCAL_MACHINE",
                         resource_folder_section("HKEY_LOCAL_MACHINE", 8, "/opt/vistrel"));
    // "/opt/vistrel" need not exist on disk.
    EXPECT_EQ(vsf::textures_folder(), u"/opt/vistrel/textures/");
}

TEST_F(TexturesFolder, WithoutItTheNewestInstallationsResourceFolderIsUsed) {
    // Version 12 names a missing folder and version 8's value is a dword rather than text; the
    // newest usable entry is version 9 under the current user, beating version 7 under the
    // machine.
    registry_.write_hive("HKEY_LOCAL_MACHINE",
                         resource_folder_section("HKEY_LOCAL_MACHINE", 7, older_.path().string()) +
                             resource_folder_section("HKEY_LOCAL_MACHINE", 12, "/no/such/folder") +
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tesmar\\Vistrel 8]\r\n"
                             "\"ResourceFolder\"=dword:00000001\r\n\r\n");
    registry_.write_hive("HKEY_CURRENT_USER", resource_folder_section("HKEY_CURRENT_USER", 9,
                                                                      installed_.path().string()));
    EXPECT_EQ(vsf::textures_folder(), installed_.wide() + u"/textures/");
}

TEST_F(TexturesFolder, WithoutAnyInstallationTheTemporaryFolderIsUsedNeverTheRoot) {
    // An empty ResourceFolder value counts as no installation.
    registry_.write_hive("HKEY_LOCAL_MACHINE",
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tesmar\\Vistrel 8]\r\n"
                         "\"ResourceFolder\"=\"\"\r\n\r\n");
    const std::u16string folder = vsf::textures_folder();
    EXPECT_NE(folder, u"/textures/");
    std::u16string temp = fs::temp_directory_path().u16string();
    // Trailing slashes are trimmed, but a size above 1 keeps a bare "/" intact.
    while (temp.size() > 1 && temp.back() == u'/') {
        temp.pop_back();
    }
    EXPECT_EQ(folder, temp + u"/textures/");
}

}  // namespace
}  // namespace materials_test
