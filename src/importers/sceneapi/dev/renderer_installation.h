// Finding the installed renderer in the registry: the best usable version within a range.
//
// Layout read (both hives, HKEY_CURRENT_USER first, then HKEY_LOCAL_MACHINE):
//   SOFTWARE\Tesmar\                 "VistrelActivePath" (an installation folder),
//                                    "VistrelVersion" (a key name such as "Vistrel 9")
//   SOFTWARE\Tesmar\Vistrel <major>  "BinName" (the program file), "BinFolder" (the live
//                                    library's folder), "ResourceFolder", "LiveLinkPort",
//                                    "LiveLinkMaxPort" (a number or a decimal text each)
// A version key is usable when its "BinName" names a regular file that can be opened for reading
// and its "ResourceFolder" names a directory; keys that are not are skipped as if absent.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/registry.h"

namespace zyl {

// The status of a failed search: Windows' ERROR_NOT_FOUND.
constexpr std::int32_t installation_not_found = 1168;

// The result of find_installation: status 0 with the open version key and its major version
// (greater than 0), or installation_not_found with no key. The key closes with the record.
struct Installation {
    std::int32_t status = installation_not_found;
    platform::RegistryKey key;
    std::int32_t version = 0;

    bool found() const { return status == 0; }
};

// The best usable installation with a version in [min_version, max_version]. In each hive the
// active path's version is taken when it lies in the range, else the "VistrelVersion" key's when
// it does, else the highest usable version of the range; of the two hives the higher version
// wins, HKEY_CURRENT_USER on a tie. Reads the registry afresh on every call.
Installation find_installation(std::int32_t min_version, std::int32_t max_version);

// The version number in an installation path: the number read (like wcstol) from the characters
// after the last of the letters of "Vistrel" up to the last "/" (or, when there is none, the last
// "\"); -1 when there is no such letter, no separator, or no character between the two. A folder
// ending in "Vistrel 9\" gives 9; one where no digits follow the letter gives 0.
std::int32_t version_from_path(std::u16string_view path);

}  // namespace zyl
