/*
 * Implements the driver's life cycle over one dynamic library: load checks the library and
 * registers its action tables, start creates and starts the single plug-in instance,
 * run_menu_command and broadcast drive it, and stop and shut_down take it down in reverse order.
 * library_ and exports_ are assigned together only at the end of a successful load, and plugin_
 * only after a successful Start, so a throw leaves loaded() and started() as they were.
 */
#include "standin/host/plugin_driver.h"

#include <cstdio>

#include "platform/utf.h"
#include "plugin/host/host_core.h"
#include "plugin/host/sdk_version.h"

namespace standin {
namespace {

// Prints at least eight upper-case hex digits; for example, 255 gives "0x000000FF".
std::string hex(unsigned long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

// Looks up one export and casts it to the function-pointer type F; a missing export throws and
// names the symbol.
template <typename F>
F symbol(const platform::DynamicLibrary& library, const char* name, const std::string& file) {
    void* address = library.find_symbol(name);
    if (address == nullptr) {
        throw PluginLoadError(file + ": not a plug-in library (no " + name + ")");
    }
    return reinterpret_cast<F>(address);
}

}  // namespace

PluginDriver::PluginDriver(Scene& scene, int release, ui::DialogRunner* dialogs)
    : scene_(scene), release_(release) {
    host::set_core_interface(&scene_);
    host::set_dialog_runner(dialogs);
}

// shut_down runs while scene is still the core interface, so the plug-in's Stop and the teardown
// can still reach the host.
PluginDriver::~PluginDriver() {
    shut_down();
    host::set_dialog_runner(nullptr);
    host::set_core_interface(nullptr);
}

void PluginDriver::load(const std::u16string& path) {
    const std::string file = platform::utf16_to_utf8(path);
    if (library_.is_loaded()) {
        throw PluginLoadError(file + ": a plug-in library is loaded already");
    }
    // sdk_version_of answers 0 for a release it does not know, and this is checked before the
    // library is opened.
    const std::uint32_t expected = host::sdk_version_of(release_);
    if (expected == 0) {
        throw PluginLoadError("host release " + std::to_string(release_) + " is not supported");
    }
    // The library stays in a local until every check passes, so a throw below leaves library_
    // untouched.
    platform::DynamicLibrary library = platform::DynamicLibrary::load(path);
    if (!library.is_loaded()) {
        throw PluginLoadError(file + ": cannot be loaded");
    }
    PluginExports exports;
    exports.LibDescription =
        symbol<decltype(exports.LibDescription)>(library, "LibDescription", file);
    exports.LibNumberClasses =
        symbol<decltype(exports.LibNumberClasses)>(library, "LibNumberClasses", file);
    exports.LibClassDesc = symbol<decltype(exports.LibClassDesc)>(library, "LibClassDesc", file);
    exports.LibVersion = symbol<decltype(exports.LibVersion)>(library, "LibVersion", file);
    exports.CanAutoDefer = symbol<decltype(exports.CanAutoDefer)>(library, "CanAutoDefer", file);

    const unsigned long version = exports.LibVersion();
    if (version != expected) {
        throw PluginLoadError(file + ": built for another host release (LibVersion " +
                              hex(version) + ", host " + std::to_string(release_) + " needs " +
                              hex(expected) + ")");
    }
    // LibClassDesc(0) is called only when the library reports at least one class; only descriptor
    // 0 is ever considered.
    host::ClassDesc* descriptor =
        exports.LibNumberClasses() >= 1 ? exports.LibClassDesc(0) : nullptr;
    if (descriptor == nullptr || descriptor->SuperClassID() != host::kGupSuperClass) {
        throw PluginLoadError(file + ": holds no utility plug-in class");
    }
    // Null tables are skipped, and no step after the registrations throws.
    for (int i = 0; i < descriptor->NumActionTables(); ++i) {
        if (host::ActionTable* table = descriptor->GetActionTable(i)) {
            scene_.actions().register_table(*table);
        }
    }
    library_ = std::move(library);
    exports_ = exports;
}

void PluginDriver::start() {
    if (!library_.is_loaded()) {
        throw PluginLoadError("no plug-in library is loaded");
    }
    if (plugin_ != nullptr) {
        return;
    }
    // The instance is treated as a GUP because load checked descriptor 0's super class.
    auto* plugin = static_cast<host::GUP*>(exports_.LibClassDesc(0)->Create(false));
    if (plugin == nullptr) {
        throw PluginLoadError("the plug-in class made no instance");
    }
    // After an aborted Start the instance is deleted and plugin_ stays null, so start can be
    // called again.
    if (plugin->Start() == host::kGupResultAbort) {
        plugin->DeleteThis();
        throw PluginLoadError("the plug-in failed to start");
    }
    plugin_ = plugin;
}

bool PluginDriver::run_menu_command(std::uint32_t table_id, int command_id) {
    host::MenuItem* item = scene_.menus().find_action_item(table_id, command_id);
    if (item == nullptr) {
        return false;
    }
    // find_in returns only items that carry an action, so action_item() is not null here.
    item->action_item()->ExecuteAction();
    return true;
}

void PluginDriver::broadcast(int code) {
    host::broadcast_notification(code);
}

void PluginDriver::stop() {
    if (plugin_ != nullptr) {
        plugin_->Stop();
        plugin_->DeleteThis();
        plugin_ = nullptr;
    }
}

// stop comes first so the plug-in stops while the host's side is intact; callbacks, action tables
// and plug-in menus refer to objects from the library, so they are dropped before it is unloaded.
void PluginDriver::shut_down() {
    if (!library_.is_loaded()) {
        return;
    }
    stop();
    scene_.drop_node_event_callbacks();
    scene_.actions().clear();
    scene_.menus().clear_plugin_menus();
    library_.unload();
    exports_ = PluginExports{};
}

}  // namespace standin
