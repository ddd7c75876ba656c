// A fresh, empty folder of its own under the system's temporary folder, removed with everything
// in it when the object goes: the one scratch folder of every test area.
#pragma once

#include <filesystem>
#include <string>

namespace vsf_test {

class TempFolder {
  public:
    // The folder's name starts with prefix (UTF-8, may hold non-ASCII letters); a number unique
    // in this process and a random part follow, so parallel test programs never share one.
    explicit TempFolder(const std::string& prefix = "vsf-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder's own name (UTF-8) and its path as UTF-16, the form the host gives.
    const std::string& name() const { return name_; }
    std::u16string wide() const { return path_.u16string(); }

    // The UTF-8 path of the file of that (relative, UTF-8) name in the folder.
    std::string file(const std::string& name) const;
    // Writes bytes to the file of that name in the folder (its folders must exist); its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The bytes of the file of that name in the folder; empty when it cannot be read.
    std::string read(const std::string& name) const;

  private:
    std::string name_;
    std::filesystem::path path_;
};

}  // namespace vsf_test
