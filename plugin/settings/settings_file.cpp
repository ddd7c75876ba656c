/*
 * Maps the Options flags to the keys of a profile file through one table, which loading and saving
 * walk in the same order. Loading uses each key's default text when the path is empty and also
 * reads the optional frame selection, while saving writes only the flags. The file sits in a given
 * folder, and an over-long path becomes empty, which turns off both reading and writing.
 */
#include "plugin/settings/settings_file.h"

#include <stdexcept>

#include "platform/profile.h"
#include "platform/utf.h"

namespace vsf {
namespace {

// The file name stays fixed, because settings already saved are found only under this name.
constexpr char16_t kSettingsFileName[] = u"vistrelexport7.ini";

// Read buffer of the profile routines, in UTF-16 units with the terminating zero.
constexpr std::size_t kValueBufferSize = 260;

struct StoredFlag {
    const char16_t* section;
    const char16_t* key;
    const char16_t* default_text;
    bool Options::*flag;
};

// In file order.
constexpr StoredFlag kStoredFlags[] = {
    {u"Curves", u"HairAndFur", u"1", &Options::hair_and_fur},
    {u"Curves", u"GeneralCurves", u"0", &Options::general_curves},
    {u"Lights", u"PhotometricLights", u"1", &Options::photometric_lights},
    {u"Lights", u"SkyLights", u"1", &Options::sky_lights},
    {u"Animation", u"Bones", u"1", &Options::bones},
    {u"Animation", u"TransformAnimations", u"1", &Options::transform_animations},
    {u"Animation", u"CameraAnimations", u"1", &Options::camera_animations},
    {u"Animation", u"Deformable", u"1", &Options::deformable},
    {u"General", u"cameras", u"1", &Options::cameras},
    {u"General", u"Layers", u"0", &Options::layers},
};

// The frames of Export Animation, for render-farm jobs; read when present, never saved.
constexpr char16_t kFramesSection[] = u"Animation";
constexpr char16_t kFramesKey[] = u"Frames";

}  // namespace

std::u16string settings_file_path_in(const std::u16string& folder) {
    std::u16string path = folder;
    // A backslash is appended unless one is already there, and an empty folder gives just the file
    // name.
    if (!path.empty() && path.back() != u'\\') {
        path += u'\\';
    }
    path += kSettingsFileName;
    // A path longer than kMaxSettingsPathLength becomes empty, and load_settings and save_settings
    // treat an empty path as having no file.
    if (path.size() > kMaxSettingsPathLength) {
        return std::u16string();
    }
    return path;
}

std::u16string settings_file_path(host::Interface& host) {
    return settings_file_path_in(host.get_dir(host::kPlugCfgDir));
}

std::shared_ptr<Options> create_options(host::Interface& host) {
    auto options = std::make_shared<Options>();
    load_settings(*options, settings_file_path(host));
    return options;
}

void load_settings(Options& options, const std::u16string& path) {
    for (const StoredFlag& stored : kStoredFlags) {
        const std::u16string text = path.empty() ? std::u16string(stored.default_text)
                                                 : platform::read_profile_string(
                                                       stored.section, stored.key,
                                                       stored.default_text, kValueBufferSize, path);
        // Only the exact text 1 sets a flag, while 0, yes or an empty value all clear it.
        options.*stored.flag = text == u"1";
    }
    const std::u16string frames = path.empty()
                                      ? std::u16string()
                                      : platform::read_profile_string(kFramesSection, kFramesKey,
                                                                      u"", kValueBufferSize, path);
    try {
        // An empty or missing Frames value gives a default-constructed FrameSelection; any other
        // value is converted to UTF-8 and parsed.
        options.frames = frames.empty() ? FrameSelection()
                                        : FrameSelection::parse(platform::utf16_to_utf8(frames));
    } catch (const std::invalid_argument&) {
        // A job whose list cannot be read writes nothing rather than every frame, which would
        // overwrite the frames of the other jobs.
        options.frames = FrameSelection::none();
    }
}

// Stores frames.text() as the Frames value that load_settings reads, and does nothing for an empty
// path.
void save_frame_selection(const FrameSelection& frames, const std::u16string& path) {
    if (!path.empty()) {
        platform::write_profile_string(kFramesSection, kFramesKey,
                                       platform::utf8_to_utf16(frames.text()), path);
    }
}

void save_settings(const Options& options, const std::u16string& path) {
    if (path.empty()) {
        return;
    }
    for (const StoredFlag& stored : kStoredFlags) {
        // Each flag is written as 1 or 0, and load_settings maps these back to true and false.
        platform::write_profile_string(stored.section, stored.key,
                                       options.*stored.flag ? u"1" : u"0", path);
    }
}

}  // namespace vsf
