/*
 * Parses a comma list of frames and ranges into inclusive pairs, checks membership by scanning
 * those pairs, and prints the pairs back. parse starts from none(), so a parsed selection is never
 * all, even when its ranges happen to cover everything.
 */
#include "exporter/common/frame_selection.h"

#include <stdexcept>

namespace vsf {

namespace {

// A frame number: decimal digits only, within int.
int parse_frame(const std::string& digits, const std::string& item) {
    // At most nine digits keeps std::stoi inside int, since 999999999 is below INT_MAX. Signs,
    // spaces and empty parts are rejected.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        throw std::invalid_argument("not a frame or a range of frames: \"" + item + "\"");
    }
    return std::stoi(digits);
}

}  // namespace

FrameSelection FrameSelection::parse(const std::string& text) {
    FrameSelection selection = none();
    if (text.empty()) {
        throw std::invalid_argument("no frames listed");
    }
    std::size_t start = 0;
    // The loop runs while start equals the text size, so a trailing comma yields an empty last
    // item, which throws; "1,,2" throws as well.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string item = text.substr(start, comma - start);
        // Only the first dash splits the item: "1-2-3" sends "2-3" to parse_frame, which throws,
        // and "-5" has an empty first part.
        const std::size_t dash = item.find('-');
        const int first = parse_frame(item.substr(0, dash), item);
        const int last =
            dash == std::string::npos ? first : parse_frame(item.substr(dash + 1), item);
        if (last < first) {
            throw std::invalid_argument("a range of frames that ends before it starts: \"" + item +
                                        "\"");
        }
        // Duplicates and overlapping ranges are kept as written, neither merged nor sorted.
        selection.ranges_.emplace_back(first, last);
        start = comma + 1;
    }
    return selection;
}

FrameSelection FrameSelection::none() {
    FrameSelection selection;
    selection.all_ = false;
    return selection;
}

bool FrameSelection::contains(int index) const {
    if (all_) {
        return true;
    }
    for (const auto& [first, last] : ranges_) {
        if (index >= first && index <= last) {
            return true;
        }
    }
    return false;
}

std::string FrameSelection::text() const {
    std::string out;
    for (const auto& [first, last] : ranges_) {
        if (!out.empty()) {
            out += ',';
        }
        out += std::to_string(first);
        // A one-frame range such as "5-5" prints as "5".
        if (last != first) {
            out += '-' + std::to_string(last);
        }
    }
    return out;
}

}  // namespace vsf
