// The plug-in's texts by number (IDS_... of plugin/resource_ids.h): the library's string
// resources on Windows, a table compiled into the library elsewhere.
#pragma once

namespace vsf {

// The text of string `id`, or null when the library's module is not known yet or there is no
// such string. The text lives in one buffer of 256 UTF-16 units shared by every lookup: it is
// valid until the next lookup, so a caller that keeps it copies it.
const char16_t* GetString(int id);

// The module handle of the plug-in library, through which its resources are found; set once by
// the library's load entry point. Null before that.
void* plugin_module();
void set_plugin_module(void* module);

}  // namespace vsf
