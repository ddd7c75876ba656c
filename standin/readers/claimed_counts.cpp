#include "standin/readers/claimed_counts.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "standin/readers/scene_json_error.h"

namespace standin {

namespace {

namespace fs = std::filesystem;

// Headers are short; a count further in is not looked for.
constexpr std::size_t kHeaderBytes = 4096;

struct Claim {
    unsigned long long count;
    std::string what;  // "vertices", "faces", "vertex elements", ...
};

// A decimal count; the largest value for one too long to hold (still a claim to check).
unsigned long long parse_count(const std::string& token, bool& ok) {
    ok = !token.empty() && std::isdigit(static_cast<unsigned char>(token[0])) != 0;
    if (!ok) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(token.c_str(), &end, 10);
    ok = end != nullptr && *end == '\0';
    return errno == ERANGE ? ~0ULL : value;
}

// The header's words, comments (from '#' to the end of the line) left out.
std::vector<std::string> header_words(const std::string& header) {
    std::vector<std::string> words;
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line.substr(0, line.find('#')));
        std::string word;
        while (in >> word) {
            words.push_back(word);
        }
    }
    return words;
}

// OFF and its variants (COFF, NOFF, STOFF, 4OFF, ...): the keyword, then the numbers of
// vertices, faces and edges.
std::vector<Claim> off_claims(const std::vector<std::string>& words) {
    std::vector<Claim> claims;
    const char* const names[] = {"vertices", "faces"};
    for (std::size_t i = 0; i < 2 && i + 1 < words.size(); ++i) {
        bool ok = false;
        const unsigned long long count = parse_count(words[i + 1], ok);
        if (!ok) {
            break;
        }
        claims.push_back({count, names[i]});
    }
    return claims;
}

// PLY: "element NAME COUNT" lines up to "end_header".
std::vector<Claim> ply_claims(const std::vector<std::string>& words) {
    std::vector<Claim> claims;
    for (std::size_t i = 0; i + 2 < words.size() && words[i] != "end_header"; ++i) {
        if (words[i] == "element") {
            bool ok = false;
            const unsigned long long count = parse_count(words[i + 2], ok);
            if (ok) {
                claims.push_back({count, words[i + 1] + " elements"});
            }
        }
    }
    return claims;
}

bool ends_with_off(const std::string& word) {
    return word.size() >= 3 && word.compare(word.size() - 3, 3, "OFF") == 0 && word.size() <= 6;
}

}  // namespace

void check_claimed_counts(const std::string& path) {
    std::ifstream in(fs::u8path(path), std::ios::binary);
    std::error_code ec;
    if (!in || !fs::is_regular_file(fs::u8path(path), ec)) {
        return;
    }
    const auto size = fs::file_size(fs::u8path(path), ec);
    if (ec) {
        return;
    }
    std::string header(kHeaderBytes, '\0');
    in.read(&header[0], static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));

    std::vector<Claim> claims;
    if (header.compare(0, 3, "ply") == 0) {
        claims = ply_claims(header_words(header));
    } else {
        const std::vector<std::string> words = header_words(header);
        if (!words.empty() && ends_with_off(words[0])) {
            claims = off_claims(words);
        }
    }
    for (const Claim& claim : claims) {
        if (claim.count > size) {
            throw SceneFileError(path, "claims " + std::to_string(claim.count) + " " + claim.what +
                                           " in a " + std::to_string(size) + "-byte file");
        }
    }
}

}  // namespace standin
