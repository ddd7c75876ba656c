/*
 * Creates a uniquely named scratch folder under the system temporary folder, gives UTF-8 paths
 * into it, reads and writes whole files there and removes the whole tree on destruction.
 */
#include "tests/support/temp_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace vsf_test {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    // A counter shared by all instances in the process, plus two random numbers, makes each name
    // unique; up to 100 names are tried before giving up.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + "-" + std::to_string(counter++) + "-" +
                           std::to_string(random()) + "-" + std::to_string(random());
        for (char& c : name) {
            // Both separators become underscores so the name stays a single path component: prefix
            // "a/b" gives "a_b-0-…".
            c = c == '/' || c == '\\' ? '_' : c;  // parameterised test names hold a slash
        }
        const fs::path candidate = base / fs::u8path(name);
        std::error_code error;
        // create_directory returns false for a name that already exists, which moves on to the
        // next attempt.
        if (fs::create_directory(candidate, error)) {
            name_ = name;
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.u8string());
}

TempFolder::~TempFolder() {
    // Errors are swallowed so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& name) const {
    return (path_ / fs::u8path(name)).u8string();
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    const fs::path target = path_ / fs::u8path(name);
    // Nothing reports a failed open; the path is returned either way.
    std::ofstream(target, std::ios::binary) << bytes;
    return target.u8string();
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(path_ / fs::u8path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vsf_test
