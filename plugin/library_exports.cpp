/*
 * Answers the host's load-time queries with a description from the string table, a single class
 * descriptor at index 0, and the SDK version fixed by the build's release.
 */
#include "plugin/library_exports.h"

#include "plugin/release.h"
#include "plugin/resource_ids.h"
#include "plugin/string_table.h"
#include "plugin/vsf_exp_class_desc.h"

const char16_t* LibDescription() {
    return vsf::GetString(IDS_LIB_DESCRIPTION);
}

int LibNumberClasses() {
    return 1;
}

host::ClassDesc* LibClassDesc(int i) {
    return i == 0 ? &vsf::vsf_exp_class_desc() : nullptr;
}

unsigned long LibVersion() {
    return vsf::kLibVersion;
}

int CanAutoDefer() {
    return 1;
}
