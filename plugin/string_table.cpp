/*
 * Looks up the plug-in's texts by number and returns them in one shared buffer of 256 UTF-16
 * units, so each lookup overwrites the text of the one before. On Windows the text comes from the
 * string resources of the module given to set_plugin_module; elsewhere it comes from a table
 * compiled in. GetString returns null until a module has been set, on every platform, even where
 * the table does not need a module.
 */
#include "plugin/string_table.h"

#include <cstddef>

#include "plugin/resource_ids.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace vsf {
namespace {

// Counts the terminating zero, so at most 255 units of text are kept.
constexpr std::size_t kBufferUnits = 256;

void* g_module = nullptr;
char16_t g_buffer[kBufferUnits];

#if !defined(_WIN32)
struct TableEntry {
    int id;
    const char16_t* text;
};

// The same texts as the resource script's string table.
constexpr TableEntry kStrings[] = {
    {IDS_CLASS_NAME, u"VSFExp"},
    {IDS_CATEGORY, u"Normal"},
    {IDS_LIB_DESCRIPTION, u"Vistrel VSF File Exporter for 3D Studio Max"},
    {IDS_UPDATE, u"Update"},
    {IDS_EXPORT, u"Export"},
    {IDS_SETTINGS, u"Settings"},
    {IDS_RENDER, u"Render"},
    {IDS_EXPORT_ANIMATION, u"Export Animation "},
    {IDS_MENU_TITLE, u"Vistrel 8"},
};

// Copies text into the shared buffer, cut to what it holds (as the resource loader cuts).
const char16_t* load(int id) {
    for (const TableEntry& entry : kStrings) {
        if (entry.id == id) {
            std::size_t n = 0;
            // Stops at n = 255 so that the terminator still fits at index 255; a 300-unit text
            // keeps its first 255 units.
            for (; entry.text[n] != u'\0' && n + 1 < kBufferUnits; ++n) {
                g_buffer[n] = entry.text[n];
            }
            g_buffer[n] = u'\0';
            return g_buffer;
        }
    }
    return nullptr;
}
#else
const char16_t* load(int id) {
    // On Windows wchar_t is a 16-bit UTF-16 unit, so the char16_t buffer can be handed to the wide
    // API as it is.
    wchar_t* buffer = reinterpret_cast<wchar_t*>(g_buffer);
    // LoadStringW returns the number of characters copied, and 0 when the string is missing, which
    // becomes null here.
    if (LoadStringW(static_cast<HINSTANCE>(g_module), static_cast<UINT>(id), buffer,
                    static_cast<int>(kBufferUnits)) <= 0) {
        return nullptr;
    }
    return g_buffer;
}
#endif

}  // namespace

const char16_t* GetString(int id) {
    if (g_module == nullptr) {
        return nullptr;
    }
    return load(id);
}

void* plugin_module() {
    return g_module;
}

void set_plugin_module(void* module) {
    g_module = module;
}

}  // namespace vsf
