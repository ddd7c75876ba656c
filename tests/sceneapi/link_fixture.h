// The renderer link's tests: a scratch folder per test, and renderer installations written into
// the registry the way an installer leaves them (the Windows registry under Wine, the two .reg
// files of VSF_REGISTRY_DIR on POSIX).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/support/process_environment.h"
#include "tests/support/temp_folder.h"

namespace link_test {

using platform::RegistryHive;

std::u16string utf16_of(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);
// A text file written in text mode, with the carriage returns that Windows adds taken out.
std::string read_text_file(const std::filesystem::path& path);
using vsf_test::program_folder;
using vsf_test::set_environment;

// The folders and files of one installed version.
struct InstalledVersion {
    std::filesystem::path folder;     // ".../Vistrel 9/"
    std::filesystem::path program;    // "BinName"
    std::filesystem::path resources;  // "ResourceFolder"
    std::filesystem::path library;    // "BinFolder"
};

class LinkTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path_of(const std::string& name) const { return folder_ / name; }

    // Values under "SOFTWARE\Tesmar\" + key ("" for the base key itself).
    void set_string(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                    const std::u16string& text);
    void set_dword(RegistryHive hive, const std::u16string& key, const std::u16string& name,
                   std::uint32_t value);

    // A usable installation of version in folder "<hive>/Vistrel <version>/": a program file (a
    // copy of program when given), a resource folder and a library folder, with "BinName",
    // "ResourceFolder" and "BinFolder" in key "Vistrel <version>" of hive.
    InstalledVersion install(RegistryHive hive, int version,
                             const std::filesystem::path& program = {});

    std::filesystem::path folder_;

  private:
    std::unique_ptr<vsf_test::TempFolder> temp_;
#ifdef _WIN32
    void remove_registry();
#else
    // Per hive, the value lines of each key; the hive's .reg file is written anew on each change.
    std::map<RegistryHive, std::map<std::u16string, std::vector<std::u16string> > > sections_;
    void write_hive(RegistryHive hive);
#endif
};

}  // namespace link_test
