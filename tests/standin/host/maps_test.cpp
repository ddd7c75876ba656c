// Maps: texture-coordinate transforms, bitmap maps, and procedural maps rendered into a bitmap
// that is written as a PNG file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <filesystem>

#include "platform/utf.h"
#include "standin/host/png_file.h"
#include "standin/host/scene.h"
#include "tests/support/temp_folder.h"

namespace {

using host::Color;
using host::Point3;

// Renders map into a new bitmap of the scene and writes it to file, as a bake does.
bool bake(standin::Scene& scene, host::Texmap& map, const std::u16string& file, int size,
          bool filter = false) {
    // The bitmap is named after the target file and made square at the requested size.
    host::BitmapInfo info;
    info.name = file;
    info.width = size;
    info.height = size;
    std::unique_ptr<host::Bitmap> bitmap = scene.create_bitmap(info);
    // A null bitmap or a failed render returns false before any output is opened.
    if (!bitmap || !map.render_bitmap(0, *bitmap, 1.0f, filter)) {
        return false;
    }
    // close runs even when opening or writing failed. The bake succeeds only if both the write and
    // the close do.
    const bool opened = bitmap->open_output(info);
    const bool written = opened && bitmap->write(info);
    return bitmap->close(info, true) && written;
}

// The pixels are RGBA bytes, four per pixel, with rows one after another from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Color at(int x, int y) const {
        // For example, pixel (60, 5) of a 64-wide image starts at byte (5 * 64 + 60) * 4 = 1520.
        // Alpha is ignored, and each byte is scaled from 0..255 to 0..1.
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
};

Image load(const std::filesystem::path& file) {
    Image image;
    // EXPECT rather than ASSERT lets a failed read still return the empty image. The callers' size
    // checks then fail.
    EXPECT_TRUE(standin::read_png(file.u8string(), image.width, image.height, image.rgba));
    return image;
}

// A tolerance of half a byte step accepts any colour that rounds to the same 8-bit value.
void expect_color(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 0.5f / 255.0f);
    EXPECT_NEAR(a.g, b.g, 0.5f / 255.0f);
    EXPECT_NEAR(a.b, b.b, 0.5f / 255.0f);
}

// Tiling scales about (0.5, 0.5) and the offset is added afterwards. The centre therefore only
// moves by the offset, to (0.6, 0.5). The corner (1, 1) goes to 0.5 + 0.5 * 2 + 0.1 = 1.6 in u and
// 0.5 + 0.5 * 4 = 2.5 in v.
TEST(MapCoordinates, DefaultIsIdentityAndTilingScalesAboutTheCentreBeforeTheOffset) {
    EXPECT_EQ(standin::coordinates_transform(standin::MapCoordinates{}), host::Matrix3());
    standin::MapCoordinates c;
    c.u_tiling = 2.0f;
    c.v_tiling = 4.0f;
    c.u_offset = 0.1f;
    const host::Matrix3 m = standin::coordinates_transform(c);
    const Point3 centre = Point3(0.5f, 0.5f, 0) * m;
    EXPECT_NEAR(centre.x, 0.6f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-6f);
    const Point3 corner = Point3(1, 1, 0) * m;
    EXPECT_NEAR(corner.x, 1.6f, 1e-6f);
    EXPECT_NEAR(corner.y, 2.5f, 1e-6f);
}

TEST(BitmapMaps, ReportTheirFileChannelTransformAndLoadedBitmap) {
    standin::Scene scene;
    standin::BitmapTexture& tex = scene.add_bitmap_texture(u"Bricks", u"maps/bricks.png");
    standin::MapCoordinates c;
    c.channel = 2;
    c.u_tiling = 3.0f;
    tex.set_coordinates(c);
    host::Texmap& map = tex;
    EXPECT_EQ(map.class_id(), host::kBitmapTexClassId);
    EXPECT_EQ(map.map_channel(), 2);
    // The map's uv_transform is the same matrix that coordinates_transform builds from the
    // settings given to the texture.
    EXPECT_EQ(map.uv_transform(), standin::coordinates_transform(c));
    host::BitmapTex* bitmap_map = map.as_bitmap_tex();
    ASSERT_NE(bitmap_map, nullptr);
    EXPECT_EQ(bitmap_map->map_name(), u"maps/bricks.png");
    host::Bitmap* loaded = bitmap_map->bitmap(0);
    ASSERT_NE(loaded, nullptr);
    host::BitmapInfo info;
    info.name = u"something else";
    // fill_info overwrites the name the caller put in with the map's file name.
    loaded->fill_info(info);
    EXPECT_EQ(info.name, u"maps/bricks.png");
    // Marking the texture as not loaded makes bitmap(0) return null.
    tex.set_loaded(false);
    EXPECT_EQ(bitmap_map->bitmap(0), nullptr);
    // Procedural maps are not bitmap maps, so as_bitmap_tex returns null for them.
    EXPECT_EQ(scene.add_checker_map(u"C").as_bitmap_tex(), nullptr);
}

// At 64 pixels the two-by-two checker has 32-pixel cells. The probes at 5 and 60 sit well inside
// each cell, away from the borders.
TEST(ProceduralMaps, CheckerBakesToAPngWithItsFourCells) {
    standin::Scene scene;
    standin::CheckerMap& checker = scene.add_checker_map(u"Checker");
    checker.color1 = Color(1, 0, 0);
    checker.color2 = Color(0, 0, 1);
    const vsf_test::TempFolder folder("standin-maps");
    const auto file = folder.path() / "Wall_diffuse.png";
    ASSERT_TRUE(bake(scene, checker, platform::utf8_to_utf16(file.u8string()), 64));
    const Image image = load(file);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // Row 0 is the top of the image, v = 1: cell (0, 1) on the left has an odd sum.
    expect_color(image.at(5, 5), Color(0, 0, 1));
    expect_color(image.at(60, 5), Color(1, 0, 0));
    expect_color(image.at(5, 60), Color(1, 0, 0));
    expect_color(image.at(60, 60), Color(0, 0, 1));
    // The alpha byte of the first pixel is fully opaque.
    EXPECT_EQ(image.rgba[3], 255);
    std::filesystem::remove_all(file.parent_path());
}

// A tiling of 2 on each axis gives four cells across 16 pixels, so each cell is 4 pixels wide.
TEST(ProceduralMaps, TilingRepeatsTheBakedPattern) {
    standin::Scene scene;
    standin::CheckerMap& checker = scene.add_checker_map(u"Checker");
    checker.color1 = Color(1, 1, 1);
    checker.color2 = Color(0, 0, 0);
    standin::MapCoordinates c;
    c.u_tiling = 2.0f;
    c.v_tiling = 2.0f;
    checker.set_coordinates(c);
    const vsf_test::TempFolder folder("standin-maps");
    const auto file = folder.path() / "tiled.png";
    ASSERT_TRUE(bake(scene, checker, platform::utf8_to_utf16(file.u8string()), 16));
    const Image image = load(file);
    // Four cells across: the colour changes every 4 pixels.
    for (int x = 0; x < 16; x += 4) {
        // Even cells in row 1 match pixel (1, 1), and odd cells match pixel (1, 5), which is the
        // cell below the first one. For example, at x = 4 the cell is odd, so it is compared with
        // (1, 5).
        expect_color(image.at(x + 1, 1), image.at(1, 1 + (x / 4 % 2 == 0 ? 0 : 4)));
        // In every column, row 5 lies in the next cell down, so v alternates as well.
        EXPECT_NE(image.at(x + 1, 1), image.at(x + 1, 5));
    }
    std::filesystem::remove_all(file.parent_path());
}

TEST(ProceduralMaps, GradientRunsFromColor3AtTheBottomToColor1AtTheTop) {
    standin::Scene scene;
    standin::GradientMap& g = scene.add_gradient_map(u"Sky");
    g.color1 = Color(1, 1, 1);
    g.color2 = Color(0.5f, 0.5f, 0.5f);
    g.color3 = Color(0, 0, 0);
    const vsf_test::TempFolder folder("standin-maps");
    const auto file = folder.path() / "gradient.png";
    // The bake uses the filtered path. The test checks only how the colours fall off from top to
    // bottom.
    ASSERT_TRUE(bake(scene, g, platform::utf8_to_utf16(file.u8string()), 100, true));
    const Image image = load(file);
    EXPECT_GT(image.at(50, 0).r, 0.98f);
    EXPECT_LT(image.at(50, 99).r, 0.02f);
    // The left and right edges of the middle row match, because the gradient depends only on v.
    expect_color(image.at(0, 49), image.at(99, 49));  // constant along u
    std::filesystem::remove_all(file.parent_path());
}

TEST(ProceduralMaps, NoiseIsRepeatableAndVaries) {
    standin::Scene scene;
    standin::NoiseMap& noise = scene.add_noise_map(u"Noise");
    // Identical arguments must give an identical colour, so the noise keeps no hidden state
    // between calls.
    const host::Color a = noise.sample(0.31f, 0.77f, 1.0f);
    EXPECT_EQ(a, noise.sample(0.31f, 0.77f, 1.0f));
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float v = noise.sample(i * 0.037f, i * 0.051f, 1.0f).r;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // Over 100 points along a diagonal, the red channel stays within 0..1 and spans more than 0.3.
    EXPECT_GT(hi - lo, 0.3f);
    // Far-off or invalid coordinates still give a colour.
    const host::Color far = noise.sample(3.0e12f, NAN, 1.0f);
    EXPECT_GE(far.r, 0.0f);
    EXPECT_LE(far.r, 1.0f);
}

// Output accepts only a .png extension in any letter case, so .jpg is refused at open and the
// write that follows fails too.
TEST(Bitmaps, OutputOnlyAsPngAndAnAbandonedFileIsRemoved) {
    standin::Scene scene;
    standin::CheckerMap& checker = scene.add_checker_map(u"C");
    const vsf_test::TempFolder folder("standin-maps");
    const auto& dir = folder.path();
    host::BitmapInfo info;
    info.width = 8;
    info.height = 8;
    std::unique_ptr<host::Bitmap> bitmap = scene.create_bitmap(info);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(checker.render_bitmap(0, *bitmap, 1.0f, false));

    info.name = platform::utf8_to_utf16((dir / "map.jpg").u8string());
    EXPECT_FALSE(bitmap->open_output(info));
    EXPECT_FALSE(bitmap->write(info));

    info.name = platform::utf8_to_utf16((dir / "map.PNG").u8string());
    ASSERT_TRUE(bitmap->open_output(info));
    ASSERT_TRUE(bitmap->write(info));
    EXPECT_TRUE(std::filesystem::exists(dir / "map.PNG"));
    // Closing with false still reports success but deletes the file that was just written.
    EXPECT_TRUE(bitmap->close(info, false));
    EXPECT_FALSE(std::filesystem::exists(dir / "map.PNG"));

    // A folder that does not exist: the write fails and leaves nothing behind.
    info.name = platform::utf8_to_utf16((dir / "missing" / "map.png").u8string());
    // open_output only checks the name. The missing folder is discovered at write time.
    ASSERT_TRUE(bitmap->open_output(info));
    EXPECT_FALSE(bitmap->write(info));
    std::filesystem::remove_all(dir);

    // A zero width makes create_bitmap return null instead of an empty bitmap.
    info.width = 0;
    EXPECT_EQ(scene.create_bitmap(info), nullptr);
    // A bitmap map cannot render: the stand-in does not decode images.
    EXPECT_FALSE(scene.add_bitmap_texture(u"B", u"b.png").render_bitmap(0, *bitmap, 1.0f, false));
}

// The file starts with the eight-byte PNG signature but holds no valid image. read_png must reject
// it after the header check.
TEST(Bitmaps, ReadingRefusesWhatIsNotAPng) {
    const vsf_test::TempFolder folder("standin-maps");
    const auto file = folder.path() / "not.png";
    std::FILE* f = std::fopen(file.u8string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\x89PNG\r\n\x1a\nthis is not a png", f);
    std::fclose(f);
    int w = 1;
    int h = 1;
    std::vector<std::uint8_t> rgba(4);
    EXPECT_FALSE(standin::read_png(file.u8string(), w, h, rgba));
    // On failure the width is reset to 0 and the pixel vector is cleared, even though they held
    // values beforehand.
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(rgba.empty());
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
