/*
 * Builds the demo scene into a caller's Scene. It first writes two generated images, then sets 160
 * ticks per frame over 120 frames, and then adds maps, materials, mesh, helper, shape, light and
 * camera nodes. Helpers here add the camera path, the lights and the waving flag, while geometry
 * and images come from the demo namespace. The images are written first, so a failed write throws
 * before the scene is changed. The current layer is switched around the light and camera nodes so
 * that they land in their own layers.
 */
#include "standin/readers/demo_scene.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/utf.h"
#include "standin/readers/demo_scene_geometry.h"
#include "standin/readers/demo_scene_images.h"

namespace standin {

namespace {

namespace fs = std::filesystem;

constexpr float kPi = 3.14159265358979f;
constexpr int kFrames = 120;
constexpr int kTicksPerFrame = 160;
// 120 × 160 = 19200 ticks: the last animation tick and the time of every final key.
constexpr host::TimeValue kEnd = kFrames * kTicksPerFrame;

// The rotation that makes a camera (looking down its own -z, +y up) at eye look at target with
// world +z up.
Quat look_at(const host::Point3& eye, const host::Point3& target) {
    // z points from target to eye, so the camera's -z faces the target. eye must not lie straight
    // above or below target, where the cross product with world up is zero.
    const host::Point3 z = host::normalize(eye - target);
    const host::Point3 x = host::normalize(host::cross(host::Point3(0.0f, 0.0f, 1.0f), z));
    // z × x completes a right-handed orthonormal frame.
    const host::Point3 y = host::cross(z, x);
    return Quat::from_matrix(host::Matrix3(x, y, z, host::Point3()));
}

std::string write_image(const fs::path& folder, const char* name,
                        bool (*write)(const std::string&)) {
    const std::string path = (folder / name).u8string();
    // write reports failure by returning false. The path comes back in UTF-8 for the map to name.
    if (!write(path)) {
        throw std::runtime_error("cannot write the demo image " + path);
    }
    return path;
}

void add_camera(Scene& scene) {
    CameraSettings lens;
    // 50° in radians, about 0.873.
    lens.fov = 50.0f * kPi / 180.0f;
    Node& camera = scene.add_camera_node(u"Camera", lens);
    // A quarter circle around the stage, one key every ten frames.
    const host::Point3 target(0.0f, 0.0f, 1.0f);
    // Frames 0, 10, ..., 120 give 13 keys, with a running from -90° to 0°. Frame 0 puts the eye at
    // (0, -9, 3.5), frame 60 at about (6.36, -6.36, 3.5) and frame 120 at (9, 0, 3.5), always 2.5
    // above the target.
    for (int frame = 0; frame <= kFrames; frame += 10) {
        const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(frame) / kFrames;
        const host::Point3 eye(9.0f * std::cos(a), 9.0f * std::sin(a), 3.5f);
        camera.add_position_key(frame * kTicksPerFrame, eye);
        camera.add_rotation_key(frame * kTicksPerFrame, look_at(eye, target));
    }
}

void add_lights(Scene& scene, host::Texmap& sky_map) {
    PhotometricLightSettings softbox;
    softbox.type = host::kPhotometricFreeArea;
    softbox.distribution = host::kDistributionDiffuse;
    softbox.intensity = 1500.0f;
    softbox.kelvin = 5600.0f;
    // A 1.5 by 1.5 square in the light's own xy plane, centred on it.
    softbox.shape = {
        {-0.75f, -0.75f, 0.0f}, {0.75f, -0.75f, 0.0f}, {0.75f, 0.75f, 0.0f}, {-0.75f, 0.75f, 0.0f}};
    scene.add_photometric_light_node(u"Softbox", softbox)
        .set_transform(host::Matrix3::translation({0.0f, -2.0f, 4.0f}));

    PhotometricLightSettings bulb;
    bulb.type = host::kPhotometricFreePoint;
    bulb.intensity = 800.0f;
    bulb.kelvin = 2700.0f;
    scene.add_photometric_light_node(u"Bulb", bulb)
        .set_transform(host::Matrix3::translation({3.0f, -3.0f, 2.5f}));

    StandardLightSettings fill;
    fill.type = host::kOmniLight;
    fill.multiplier = 0.4f;
    fill.color = host::Color(0.75f, 0.85f, 1.0f);
    scene.add_standard_light_node(u"Fill", fill)
        .set_transform(host::Matrix3::translation({-4.0f, -4.0f, 3.0f}));

    SkyLightSettings sky;
    sky.map = &sky_map;
    scene.add_sky_light_node(u"Sky", sky)
        .set_transform(host::Matrix3::translation({0.0f, 0.0f, 6.0f}));
}

// A flag on a pole: a grid in the xz plane whose free end waves, one key every ten frames.
void add_flag(Scene& scene, host::Material& material) {
    // The grid spans x -1.2..1.2 and y -0.6..0.6. The loop stands it in the xz plane with x 0..2.4
    // and z -0.6..0.6, putting the pole edge at x = 0.
    host::Mesh cloth = demo::make_grid(12, 6, 2.4f, 1.2f);
    for (host::Point3& p : cloth.verts) {
        p = host::Point3(p.x + 1.2f, 0.0f, p.y);  // the pole side at x = 0
    }
    Node& flag = scene.add_mesh_node(u"Flag", cloth);
    flag.set_transform(host::Matrix3::translation({4.0f, 0.0f, 1.5f}));
    flag.set_material(&material);
    MeshObject& object = *flag.mesh_object();
    for (int frame = 0; frame <= kFrames; frame += 10) {
        // Each key starts from the flat base mesh, so offsets never accumulate from one key to the
        // next.
        std::vector<host::Point3> verts = object.base_mesh().verts;
        for (host::Point3& p : verts) {
            // One wavelength every 1.2 units along the flag, travelling outwards once every 40
            // frames.
            const float phase = 2.0f * kPi * (p.x / 1.2f - static_cast<float>(frame) / 40.0f);
            // The amplitude grows from 0 at the pole to 0.25 at the free end. Example: x = 2.4 at
            // frame 10 gives phase 3.5π and y = -0.25, while at frame 0 its phase 4π gives 0.
            p.y = 0.25f * (p.x / 2.4f) * std::sin(phase);
        }
        object.add_vertex_key(frame * kTicksPerFrame, verts);
    }
}

}  // namespace

void build_demo_scene(Scene& scene, const std::string& image_folder) {
    const fs::path folder = fs::u8path(image_folder);
    std::error_code ec;
    // A failure here is ignored; the image write that follows reports it by throwing.
    fs::create_directories(folder, ec);
    // Absolute paths, so the maps name their images independently of the working folder.
    const std::string planks_file =
        write_image(fs::absolute(folder, ec), "demo_planks.png", demo::write_planks_image);
    const std::string sky_file =
        write_image(fs::absolute(folder, ec), "demo_sky.png", demo::write_sky_image);

    // The range is given in ticks: 0 to kEnd = 19200.
    scene.set_ticks_per_frame(kTicksPerFrame);
    scene.set_animation_range(0, kEnd);

    // Maps and materials.
    BitmapTexture& planks_map =
        scene.add_bitmap_texture(u"Planks", platform::utf8_to_utf16(planks_file));
    // Repeats the planks image three times each way.
    MapCoordinates tiled;
    tiled.u_tiling = 3.0f;
    tiled.v_tiling = 3.0f;
    planks_map.set_coordinates(tiled);
    CheckerMap& tiles = scene.add_checker_map(u"Tiles");
    tiles.color1 = host::Color(0.9f, 0.88f, 0.82f);
    tiles.color2 = host::Color(0.15f, 0.3f, 0.55f);
    NoiseMap& grain = scene.add_noise_map(u"Grain");
    grain.size = 0.05f;
    BitmapTexture& sky_map = scene.add_bitmap_texture(u"Sky", platform::utf8_to_utf16(sky_file));

    StandardMaterial& planks = scene.add_standard_material(u"Planks");
    planks.set_map(kDiffuseSlot, &planks_map);
    planks.set_specular(host::Color(0.2f, 0.2f, 0.2f));
    planks.set_specular_level(0.2f);
    StandardMaterial& ceramic = scene.add_standard_material(u"Ceramic");
    ceramic.set_map(kDiffuseSlot, &tiles);
    ceramic.set_map(kBumpSlot, &grain);
    ceramic.set_specular(host::Color(1.0f, 1.0f, 1.0f));
    ceramic.set_specular_level(0.6f);
    ceramic.set_shininess(0.5f);
    // Two sub-materials: id 0 is planks and id 1 ceramic, picked by the face material ids of the
    // mesh that uses it.
    MultiMaterial& pedestal_material = scene.add_multi_material(u"Pedestal", 2);
    pedestal_material.set_sub_material(0, &planks);
    pedestal_material.set_sub_material(1, &ceramic);

    // Geometry: the floor, and the stage with its pedestal and turning globe.
    Node& floor = scene.add_mesh_node(u"Floor", demo::make_grid(20, 20, 12.0f, 12.0f));
    floor.set_material(&planks);
    Node& stage = scene.add_helper_node(u"Stage");
    // The pedestal is a child of the stage and the globe a child of the pedestal, so each
    // translation is relative to its parent.
    Node& pedestal = scene.add_mesh_node(u"Pedestal", make_box_mesh({2.0f, 2.0f, 1.0f}), &stage);
    pedestal.set_transform(host::Matrix3::translation({0.0f, 0.0f, 0.5f}));
    pedestal.set_material(&pedestal_material);
    Node& globe = scene.add_mesh_node(u"Globe", demo::make_sphere(0.8f, 32, 16), &pedestal);
    globe.set_transform(host::Matrix3::translation({0.0f, 0.0f, 1.3f}));
    globe.set_material(&ceramic);
    // Keys at ticks 0, 6400, 12800 and 19200 turn 0°, 120°, 240° and 360° about z. A lone 0° to
    // 360° pair would be the same rotation at both ends, so the thirds keep each step under a half
    // turn. 19200 divides by 3, so the integer times are exact.
    for (int step = 0; step <= 3; ++step) {
        globe.add_rotation_key(step * kEnd / 3, Quat::from_axis_angle(host::Point3(0, 0, 1),
                                                                      step * 2.0f * kPi / 3.0f));
    }

    add_flag(scene, ceramic);

    ShapeSettings ribbon;
    ribbon.splines.push_back(demo::make_helix(0.6f, 2.5f, 3, 8));
    ribbon.renderable = true;
    ribbon.thickness = 0.04f;
    scene.add_shape_node(u"Ribbon", ribbon)
        .set_transform(host::Matrix3::translation({3.0f, 2.5f, 0.0f}));

    // Radius 0.5 matches the 0.5 root radius given to make_strands below.
    Node& furball = scene.add_mesh_node(u"Furball", demo::make_sphere(0.5f, 24, 12));
    furball.set_transform(host::Matrix3::translation({-3.0f, 2.0f, 0.5f}));
    furball.set_material(&ceramic);
    HairSettings hair;
    hair.root_thickness = 2.0f;
    hair.tip_thickness = 0.5f;
    hair.root_color = host::Color(0.35f, 0.12f, 0.05f);
    hair.tip_color = host::Color(0.98f, 0.82f, 0.45f);
    // 400 strands of 5 points, each 0.35 long.
    hair.strands = demo::make_strands(0.5f, 400, 5, 0.35f);
    furball.mesh_object()->set_hair(std::move(hair));

    // The layer is switched before the lights and again before the camera. The default layer is
    // then restored for anything added later.
    scene.set_current_layer(scene.add_layer(u"Lights"));
    add_lights(scene, sky_map);
    scene.set_current_layer(scene.add_layer(u"Cameras"));
    add_camera(scene);
    scene.set_current_layer(scene.default_layer());
}

}  // namespace standin
