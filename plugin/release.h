// The host release a build is made for, from the one macro VSF_HOST_RELEASE (2013, 2015, 2017,
// 2018, 2019 or 2020), and what follows from it.
#pragma once

#include <cstdint>

#include "plugin/host/sdk_version.h"

#ifndef VSF_HOST_RELEASE
#error "VSF_HOST_RELEASE names the host release of the build (2013, 2015, 2017, 2018, 2019, 2020)"
#endif

namespace vsf {

constexpr int kHostRelease = VSF_HOST_RELEASE;

// What LibVersion returns: the SDK version of the release.
constexpr std::uint32_t kLibVersion = host::sdk_version_of(kHostRelease);
static_assert(kLibVersion != 0, "VSF_HOST_RELEASE is not a supported host release");

// Whether the menu is kept in place through the host's menu notifications (2018 and later).
constexpr bool kMenuFollowsNotifications = kHostRelease >= 2018;

}  // namespace vsf
