// The running-instance list: the tagged text in which the renderer's live library names the
// running renderers. Per instance, in this order: "<vistrel_instance>" (no closing tag is looked
// for), "<version_major>N</version_major>", "<livelink_port>P</livelink_port>"; anything else is
// ignored.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>

namespace zyl {

// The live-link ports (ascending, distinct) of the instances whose major version is at least
// min_major. A port is searched from its instance's version on, regardless of instance bounds,
// so an instance without a port takes the next one's. Parsing stops at the first missing tag; a
// text that is no number reads as 0. No "<vistrel_instance>" at all: an empty set.
std::set<std::int32_t> parse_instance_list(std::string_view text, std::int32_t min_major);

}  // namespace zyl
