// The functions the plug-in library exports to the host, with C linkage. The host reads them
// after loading the library: its description, its classes and the SDK version it was built for.
#pragma once

#include "plugin/host/class_desc.h"

#if defined(_WIN32)
#define VSF_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define VSF_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// String 9 of the string table.
VSF_PLUGIN_EXPORT const char16_t* LibDescription();
// 1: the library holds one class.
VSF_PLUGIN_EXPORT int LibNumberClasses();
// The class descriptor of VSFExp for i = 0; null for any other i.
VSF_PLUGIN_EXPORT host::ClassDesc* LibClassDesc(int i);
// The host SDK version of the release the library was built for.
VSF_PLUGIN_EXPORT unsigned long LibVersion();
// 1: the host may defer loading the library.
VSF_PLUGIN_EXPORT int CanAutoDefer();
