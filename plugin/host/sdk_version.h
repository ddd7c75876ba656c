// The host's SDK version constant, by host release: what a plug-in's LibVersion returns and what
// the host checks before it uses a library. (release number << 16) | (API number << 8) | revision.
#pragma once

#include <cstdint>

namespace host {

struct HostRelease {
    int year;            // the release as users name it (2013, ..., 2020)
    int release_number;  // the host's internal release number
    int api_number;
    int sdk_revision;
};

// The supported host releases, oldest first.
constexpr HostRelease kHostReleases[] = {
    {2013, 15000, 40, 0}, {2015, 17000, 44, 0}, {2017, 19000, 48, 0},
    {2018, 20000, 50, 0}, {2019, 21000, 52, 0}, {2020, 22000, 55, 0},
};

constexpr std::uint32_t sdk_version(const HostRelease& release) {
    return (static_cast<std::uint32_t>(release.release_number) << 16) |
           (static_cast<std::uint32_t>(release.api_number) << 8) |
           static_cast<std::uint32_t>(release.sdk_revision);
}

// The SDK version of the release `year`; 0 for a release that is not supported.
constexpr std::uint32_t sdk_version_of(int year) {
    for (const HostRelease& release : kHostReleases) {
        if (release.year == year) {
            return sdk_version(release);
        }
    }
    return 0;
}

}  // namespace host
