// The live library loader (vistrel_live_loader): finds the renderer's live library in the
// installation's library folder, loads it, runs its entry point and hands out the live
// instance's two objects (live_library.h), and unloads it all again.
//
// One process-wide record, not locked: load, use and unload on one thread. A getter loads on
// first use and later getters reuse what was loaded, whatever their version range; each link
// ends with zyl_unload_live, after which every pointer handed out is invalid. The loader never
// throws and shows nothing; its only report is the log (log.h).
//
// The library is loaded only from the folder that "BinFolder" of the best installation names,
// never from the current directory, where a planted library would run inside the host.
#pragma once

#include <cstdint>

#include "importers/sceneapi/dev/live_library.h"
#include "platform/dynamic_library.h"

class zylScene_api;

// The process-wide record of the loaded library.
struct LiveLoader {
    LiveInstance* live = nullptr;  // from the entry point; null until it has run successfully
    platform::DynamicLibrary module;
};

// The linked scene interface of the live instance, loading the library (installation versions
// min_version to max_version) if nothing is loaded; null when it cannot be loaded.
zylScene_api* zyl_get_linked_api(std::int32_t min_version, std::int32_t max_version);

// The query object of the live instance, loading as zyl_get_linked_api does; null when the
// library cannot be loaded. Logs the record's address first.
LiveQuery* zyl_get_query_api(std::int32_t min_version, std::int32_t max_version);

// Destroys the live instance (destroy(1)), unloads the library and forgets the record. Safe to
// call when nothing is loaded.
void zyl_unload_live();

// Finds and loads the library into record and runs its entry point: first the library folder's
// "zylvistrellive6_32.so", then its "zylvistrellive6_64.so", stopping at the first that loads.
// True when a live instance was obtained. False, without a search, when record already holds a
// live instance or no installation has a library folder. A module that loads but yields no live
// instance stays in record for the caller to unload.
bool load_live(LiveLoader& record, std::int32_t min_version, std::int32_t max_version);
