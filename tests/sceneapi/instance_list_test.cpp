// The running-instance list that the live library reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "importers/sceneapi/dev/instance_list.h"

namespace {

using Ports = std::set<std::int32_t>;

// Two instances: the first has major version 7 and port 5556, the second major version 9 and port
// 5557. So a minimum of 8 keeps only 5557, a minimum of 5 keeps both, and a minimum of 10 keeps
// neither.
const std::string two_instances =
    "<vistrel_instances>\n"
    "  <vistrel_instance><version_major>7</version_major><version_minor>3</version_minor>"
    "<livelink_port>5556</livelink_port></vistrel_instance>\n"
    "  <vistrel_instance><version_major>9</version_major>"
    "<livelink_port>5557</livelink_port></vistrel_instance>\n"
    "</vistrel_instances>\n";

// The result is compared as a std::set, so a port seen twice counts once and the order in the text
// does not matter. For example, 6000, 5000, 6000 compares equal to {5000, 6000}. The cases show
// three rules: a port text that is no number is read as 0; a version that is no number falls below
// a minimum of 1; and out-of-range numbers clamp, so 99999999999 passes a minimum of 8 and
// -99999999999 becomes INT32_MIN.
TEST(InstanceList, ParsesThePortsOfInstancesFromTheMinimumVersionOn) {
    const struct {
        const char* name;
        std::string text;
        std::int32_t min_major;
        Ports ports;
    } cases[] = {
        {"minimum 8", two_instances, 8, {5557}},
        {"minimum 5", two_instances, 5, {5556, 5557}},
        {"minimum 10", two_instances, 10, {}},
        {"no instance tag",
         "<version_major>9</version_major><livelink_port>5557</livelink_port>",
         5,
         {}},
        {"empty text", "", 5, {}},
        {"same port twice, out of order",
         "<vistrel_instance><version_major>9</version_major><livelink_port>6000</livelink_port>"
         "<vistrel_instance><version_major>9</version_major><livelink_port>5000</livelink_port>"
         "<vistrel_instance><version_major>9</version_major><livelink_port>6000</livelink_port>",
         8,
         {5000, 6000}},
        // An instance without a port takes the next instance's.
        {"instance without a port",
         "<vistrel_instance><version_major>9</version_major>"
         "<vistrel_instance><version_major>9</version_major><livelink_port>5557</livelink_port>",
         8,
         {5557}},
        {"no closing version tag",
         "<vistrel_instance><version_major>9</version_major><livelink_port>5556</livelink_port>"
         "<vistrel_instance><version_major>9<livelink_port>5557</livelink_port>",
         8,
         {5556}},
        {"no closing port tag",
         "<vistrel_instance><version_major>9</version_major><livelink_port>5556",
         8,
         {}},
        {"empty port",
         "<vistrel_instance><version_major>9</version_major><livelink_port>"
         "</livelink_port>",
         8,
         {}},
        {"texts that are no numbers",
         "<vistrel_instance><version_major>9</version_major><livelink_port>port</livelink_port>",
         8,
         {0}},
        {"version no number is below the minimum",
         "<vistrel_instance><version_major>x</version_major><livelink_port>1</livelink_port>",
         1,
         {}},
        {"huge numbers saturate",
         "<vistrel_instance><version_major>99999999999</version_major>"
         "<livelink_port>-99999999999</livelink_port>",
         8,
         {INT32_MIN}},
    };
    // The case name is streamed into the failure message so that a failing row can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(zyl::parse_instance_list(c.text, c.min_major), c.ports) << c.name;
    }
}

}  // namespace
