/*
 * Shared pieces of the renderer-link tests: whole-file reads and writes, a scratch folder per
 * test, and simulated installations. On Windows the installation values go into the real registry
 * under SOFTWARE\Tesmar. Elsewhere they go into one .reg file per hive in the scratch folder,
 * which VSF_REGISTRY_DIR points to. SetUp makes the folder, clears earlier registry values and
 * resets the process-wide link state (loaded live library, open log file, tick source). TearDown
 * resets that state again before the folder is deleted. install depends on SetUp having run,
 * because every path it builds starts at folder_.
 */
#include "link_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "importers/sceneapi/dev/log.h"
#include "importers/sceneapi/dev/vistrellive_loader.h"
#include "platform/utf.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace link_test {

namespace fs = std::filesystem;

// Converts by way of the UTF-8 form of the path.
std::u16string utf16_of(const fs::path& path) {
    return platform::utf8_to_utf16(path.u8string());
}

// Binary mode writes the bytes unchanged, with no newline translation. A failed ASSERT here ends
// only this helper; the calling test goes on.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path.u8string();
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every carriage return is removed, not only those that come before a newline.
std::string read_text_file(const fs::path& path) {
    std::string text = read_file(path);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The folder name carries the current test's name, so each test works in a folder of its own.
void LinkTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    temp_ = std::make_unique<vsf_test::TempFolder>(std::string("vsf-link-\xC3\xA9t\xC3\xA9-") +
                                                   info->name());
    folder_ = temp_->path();
#ifdef _WIN32
    // Deletes registry keys left by any earlier test.
    remove_registry();
#else
    // Forgets the values recorded so far and sends the .reg files to this test's folder.
    sections_.clear();
    set_environment("VSF_REGISTRY_DIR", folder_.u8string());
#endif
    // Process-wide state of the link starts afresh in every test.
    zyl_unload_live();
    zyl::Output2FILE::close_log_file();
    zyl::set_tick_source(nullptr);
}

// The state is reset before temp_ is released, because the loaded library and the log file can
// both live inside the scratch folder that the reset deletes.
void LinkTest::TearDown() {
    zyl_unload_live();
    zyl::Output2FILE::close_log_file();
    zyl::set_tick_source(nullptr);
#ifdef _WIN32
    remove_registry();
#endif
    temp_.reset();
}

// The hive picks a subfolder, so the same version in both hives gets separate folders. For
// example, version 9 in current_user gives folder_/user/Vistrel 9/vistrel.exe under key "Vistrel
// 9". A given program is copied without overwrite, so the program file must not exist yet.
InstalledVersion LinkTest::install(RegistryHive hive, int version, const fs::path& program) {
    const std::string hive_name = hive == RegistryHive::current_user ? "user" : "machine";
    InstalledVersion installed;
    installed.folder = path_of(hive_name) / ("Vistrel " + std::to_string(version));
    installed.program = installed.folder / "vistrel.exe";
    installed.resources = installed.folder / "resources";
    installed.library = installed.folder / "bin";
    fs::create_directories(installed.resources);
    fs::create_directories(installed.library);
    if (program.empty()) {
        write_file(installed.program, "program");
    } else {
        fs::copy_file(program, installed.program);
    }
    const std::u16string key = u"Vistrel " + platform::utf8_to_utf16(std::to_string(version));
    set_string(hive, key, u"BinName", utf16_of(installed.program));
    set_string(hive, key, u"ResourceFolder", utf16_of(installed.resources));
    set_string(hive, key, u"BinFolder", utf16_of(installed.library));
    return installed;
}

#ifdef _WIN32

namespace {

// Maps the hive to its predefined Windows root key.
HKEY root_of(RegistryHive hive) {
    return hive == RegistryHive::current_user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// On Windows wchar_t is 16 bits, so a char16_t buffer can be passed where the W functions expect a
// wide string.
const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// An empty key writes to SOFTWARE\Tesmar itself. RegCreateKeyExW opens the key if it already
// exists. If the open fails, the ASSERT returns before any value is set. size is in bytes.
void set_value(RegistryHive hive, const std::u16string& key, const std::u16string& name, DWORD type,
               const void* data, std::size_t size) {
    const std::u16string path = key.empty() ? u"SOFTWARE\\Tesmar" : u"SOFTWARE\\Tesmar\\" + key;
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_of(hive), wide(path), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(handle, wide(name), 0, type, static_cast<const BYTE*>(data),
                             static_cast<DWORD>(size)),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

}  // namespace

// Deletes the whole subtree in both hives. The result is ignored, so a key that is already gone is
// not an error.
void LinkTest::remove_registry() {
    for (const RegistryHive hive : {RegistryHive::current_user, RegistryHive::local_machine}) {
        RegDeleteTreeW(root_of(hive), L"SOFTWARE\\Tesmar");
    }
}

// REG_SZ data includes its terminating null, and the size counts two bytes per UTF-16 unit. For
// example, "abc" becomes 4 units, which is 8 bytes.
void LinkTest::set_string(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                          const std::u16string& text) {
    std::u16string data = text;
    data.push_back(u'\0');
    set_value(hive, key, name, REG_SZ, data.data(), data.size() * 2);
}

void LinkTest::set_dword(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                         std::uint32_t value) {
    set_value(hive, key, name, REG_DWORD, &value, 4);
}

#else

// Backslashes and quotes are escaped as the .reg format requires, so C:\a is written as "C:\\a".
// Each call appends a new line to the key's section, even for a name already set, and then
// rewrites the whole file.
void LinkTest::set_string(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                          const std::u16string& text) {
    std::u16string quoted;
    for (const char16_t c : text) {
        if (c == u'\\' || c == u'"') {
            quoted.push_back(u'\\');
        }
        quoted.push_back(c);
    }
    sections_[hive][key].push_back(u"\"" + name + u"\"=\"" + quoted + u"\"");
    write_hive(hive);
}

// Written as eight lowercase hex digits: 400 becomes dword:00000190.
void LinkTest::set_dword(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                         std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", value);
    sections_[hive][key].push_back(u"\"" + name + u"\"=dword:" + platform::utf8_to_utf16(digits));
    write_hive(hive);
}

// The hive's file is written anew with every section so far.
void LinkTest::write_hive(RegistryHive hive) {
    // Keys come out in the std::map's sorted order. Lines end in CRLF, and the text is stored as
    // UTF-8 in HKEY_CURRENT_USER.reg or HKEY_LOCAL_MACHINE.reg.
    const std::u16string hive_name =
        hive == RegistryHive::current_user ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n";
    for (const auto& [key, lines] : sections_[hive]) {
        // The empty key names the base key, giving the header [HKEY_CURRENT_USER\SOFTWARE\Tesmar].
        text += u"\r\n[" + hive_name + u"\\SOFTWARE\\Tesmar" + (key.empty() ? u"" : u"\\" + key) +
                u"]\r\n";
        for (const std::u16string& line : lines) {
            text += line + u"\r\n";
        }
    }
    write_file(path_of(platform::utf16_to_utf8(hive_name) + ".reg"), platform::utf16_to_utf8(text));
}

#endif

}  // namespace link_test
