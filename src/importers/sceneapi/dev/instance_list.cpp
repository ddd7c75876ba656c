/*
 * Scans the running-instance text from one "<vistrel_instance>" to the next. For each instance it
 * reads the major version, and for a version at or above min_major it reads the next live-link
 * port after that version. The ports go into a set, so duplicates merge and the result comes out
 * ascending. A missing version, version end, port or port end tag ends the scan and keeps the
 * ports found so far.
 */
#include "importers/sceneapi/dev/instance_list.h"

#include "importers/sceneapi/dev/leading_number.h"

namespace zyl {

namespace {

constexpr std::string_view instance_tag = "<vistrel_instance>";
constexpr std::string_view version_tag = "<version_major>";
constexpr std::string_view version_end_tag = "</version_major>";
constexpr std::string_view port_tag = "<livelink_port>";
constexpr std::string_view port_end_tag = "</livelink_port>";

}  // namespace

std::set<std::int32_t> parse_instance_list(std::string_view text, std::int32_t min_major) {
    constexpr std::size_t none = std::string_view::npos;
    std::set<std::int32_t> ports;
    std::size_t instance = text.find(instance_tag);
    while (instance != none) {
        const std::size_t version_tag_at = text.find(version_tag, instance);
        if (version_tag_at == none) {
            break;
        }
        const std::size_t version_at = version_tag_at + version_tag.size();
        const std::size_t version_end = text.find(version_end_tag, version_at + 1);
        if (version_end == none) {
            break;
        }
        const std::int32_t major =
            leading_number(text.substr(version_at, version_end - version_at));
        // Older instances resume the search just after their version, so their port tag is passed
        // over.
        std::size_t position = version_at;
        if (major >= min_major) {
            const std::size_t port_tag_at = text.find(port_tag, version_at);
            if (port_tag_at == none) {
                break;
            }
            const std::size_t port_at = port_tag_at + port_tag.size();
            const std::size_t port_end = text.find(port_end_tag, port_at);
            if (port_end == none) {
                break;
            }
            // An empty port, as in "<livelink_port></livelink_port>", adds nothing.
            if (port_end > port_at) {
                // With min_major 6,
                // "<vistrel_instance><version_major>7</version_major><livelink_port>9000</livelink_port>"
                // yields the set {9000}.
                ports.insert(leading_number(text.substr(port_at, port_end - port_at)));
            }
            position = port_at;
        }
        // The +1 moves the search past the current position, so the same tag is never found twice
        // and the loop always advances.
        instance = text.find(instance_tag, position + 1);
    }
    return ports;
}

}  // namespace zyl
