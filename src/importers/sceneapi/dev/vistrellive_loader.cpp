/*
 * Keeps one process-wide LiveLoader behind a file-scope pointer: the getters create and fill it on
 * first use through load_live, and zyl_unload_live tears it down. load_live reads the
 * installation's library folder, tries the 32-bit and then the 64-bit library name, and calls the
 * entry point it finds there. A failed load unloads the record at once, so the next getter tries
 * again from scratch.
 */
#include "importers/sceneapi/dev/vistrellive_loader.h"

#include <string>

#include "importers/sceneapi/dev/installation_values.h"
#include "importers/sceneapi/dev/log.h"

namespace {

constexpr const char* log_source = "importers/sceneapi/dev/vistrellive_loader";

LiveLoader* loader = nullptr;

// The folder as 8-bit text for the log: the low byte of each UTF-16 unit.
std::string low_bytes(const std::u16string& text) {
    // A unit above 0xFF loses its high byte, so such folder names are garbled, but only in the
    // log.
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

// The current record, loading one if there is none; null when loading fails.
LiveLoader* loaded_record(std::int32_t min_version, std::int32_t max_version) {
    // Once a record exists, later calls ignore their version range.
    if (!loader) {
        loader = new LiveLoader;
        if (!load_live(*loader, min_version, max_version)) {
            // Unloading deletes the record and nulls loader, so this call returns null and the
            // next one retries.
            zyl_unload_live();
        }
    }
    return loader;
}

}  // namespace

zylScene_api* zyl_get_linked_api(std::int32_t min_version, std::int32_t max_version) {
    const LiveLoader* record = loaded_record(min_version, max_version);
    return record && record->live ? record->live->linked_api() : nullptr;
}

LiveQuery* zyl_get_query_api(std::int32_t min_version, std::int32_t max_version) {
    // The pointer is logged before loading, so the first call logs null.
    ZYL_LOG(zyl::log_debug4, log_source)
        << "zyl_get_query_api -> vistrel_live_loader: " << static_cast<const void*>(loader);
    const LiveLoader* record = loaded_record(min_version, max_version);
    return record && record->live ? record->live->query_api() : nullptr;
}

void zyl_unload_live() {
    if (!loader) {
        return;
    }
    // The live instance goes first: its code is in the module.
    if (loader->live) {
        loader->live->destroy(1);
    }
    loader->module.unload();
    delete loader;
    loader = nullptr;
}

bool load_live(LiveLoader& record, std::int32_t min_version, std::int32_t max_version) {
    // A record that already holds a live instance is refused rather than reloaded.
    if (record.live) {
        return false;
    }
    const std::u16string folder = zyl::read_bin_folder(min_version, max_version);
    if (folder.empty()) {
        return false;
    }
    // Only the installation's folder: a library planted in the current directory would run
    // inside the host.
    const std::u16string name = folder + u"\\zylvistrellive6_";
    ZYL_LOG(zyl::log_debug4, log_source) << low_bytes(folder);
    // A module already loaded in the record is reused without a new search.
    if (!record.module.is_loaded()) {
        for (const char16_t* suffix : {u"32.so", u"64.so"}) {
            record.module = platform::DynamicLibrary::load(name + suffix);
            if (record.module.is_loaded()) {
                break;
            }
        }
    }
    ZYL_LOG(zyl::log_debug4, log_source)
        << "initialize shared handle: " << record.module.native_handle();
    if (!record.module.is_loaded()) {
        ZYL_LOG(zyl::log_warning, log_source) << "NO shared handle";
        return false;
    }
    // A missing entry point leaves live null, so the result is false while the module stays
    // loaded.
    if (const auto initialize = reinterpret_cast<VistrelLiveInitialize>(
            record.module.find_symbol("vistrel_live_initialize"))) {
        record.live = initialize();
    }
    ZYL_LOG(zyl::log_debug4, log_source)
        << "Vistrel live: " << static_cast<const void*>(record.live);
    return record.live != nullptr;
}
