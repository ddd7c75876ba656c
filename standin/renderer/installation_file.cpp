/*
 * Rewrites a .reg text file so that it holds one fresh section for the given version. It reads the
 * existing file line by line and drops the header and value lines of any section whose header
 * equals the new one. It then appends a newly formatted section and swaps the result in through a
 * temporary file and a rename. quoted and dword produce the .reg string and 32-bit value notations
 * that this section uses.
 */
#include "standin/renderer/installation_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vistrel_standin {

namespace {

// Limit on the existing file: once the bytes read pass 16 MiB, the function throws rather than
// keep collecting text in memory.
constexpr std::size_t kMaxRegFile = std::size_t{16} << 20;

// A .reg string value: backslashes and quotes escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // For example, the text a\b"c becomes "a\\b\"c", with each backslash or quote preceded by
        // a backslash.
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string dword(std::int32_t value) {
    char text[16];
    // The cast to unsigned prints the 32 bits as they stand, so 5557 becomes dword:000015b5. The
    // 16-byte buffer holds "dword:", eight digits and the terminator.
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace

void write_installation(const std::string& registry_folder, const InstallationValues& values) {
    const std::string path = registry_folder + "/HKEY_CURRENT_USER.reg";
    const std::string section =
        "[HKEY_CURRENT_USER\\SOFTWARE\\Tesmar\\Vistrel " + std::to_string(values.version) + "]";
    std::string kept;
    // When the file is missing or cannot be opened, kept stays empty and the new file starts with
    // the header line below.
    if (std::ifstream in{path, std::ios::binary}) {
        std::string line;
        bool skipping = false;
        std::size_t total = 0;
        while (std::getline(in, line)) {
            // total counts the bytes read, including each line feed. It equals line.size() + 1
            // only on the first line, so the 0xff test applies to the first byte of the file
            // alone; that byte never occurs in UTF-8.
            total += line.size() + 1;
            if (total > kMaxRegFile || (total == line.size() + 1 && line.size() >= 2 &&
                                        static_cast<unsigned char>(line[0]) == 0xff)) {
                throw std::runtime_error(path + ": not a UTF-8 registry file of bounded size");
            }
            std::string bare = line;
            // Dropping a trailing carriage return lets a CRLF header compare equal to section, and
            // the kept lines are written back with plain line feeds.
            if (!bare.empty() && bare.back() == '\r') {
                bare.pop_back();
            }
            if (!bare.empty() && bare.front() == '[') {
                // Each header line turns skipping on when it equals this version's section and off
                // otherwise, so only that section is dropped. Lines before the first header are
                // always kept.
                skipping = bare == section;
            }
            if (!skipping) {
                kept += bare + "\n";
            }
        }
    }
    if (kept.empty()) {
        kept = "Windows Registry Editor Version 5.00\n";
    }
    std::ostringstream text;
    text << kept << "\n"
         << section << "\n"
         << "\"BinName\"=" << quoted(values.bin_name) << "\n"
         << "\"BinFolder\"=" << quoted(values.bin_folder) << "\n"
         << "\"ResourceFolder\"=" << quoted(values.resource_folder) << "\n"
         << "\"LiveLinkPort\"=" << dword(values.port) << "\n"
         << "\"LiveLinkMaxPort\"=" << dword(values.max_port) << "\n";
    // Writing to path + ".new" and then renaming means readers see either the old file or the
    // complete new one. On failure the temporary file is removed and the old file stays as it was.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        // close flushes the stream, so a failed write shows in the stream state only after it.
        if (!out) {
            std::remove(temporary.c_str());
            throw std::runtime_error(path + ": cannot write");
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": cannot replace");
    }
}

}  // namespace vistrel_standin
