// The values of the best renderer installation in a version range (see renderer_installation.h).
// Each call searches the registry anew and closes every key before it returns.
#pragma once

#include <cstdint>
#include <string>

namespace zyl {

// "BinFolder", the folder that holds the renderer's live library; empty when no installation is
// found or the value is missing or longer than 259 characters. version, when given, receives the
// installation's major version (0 when none is found).
std::u16string read_bin_folder(std::int32_t min_version, std::int32_t max_version,
                               std::int32_t* version = nullptr);

// "BinName", the renderer's program file; empty as for read_bin_folder.
std::u16string read_bin_name(std::int32_t min_version, std::int32_t max_version);

// "ResourceFolder"; empty as for read_bin_folder.
std::u16string read_resource_folder(std::int32_t min_version, std::int32_t max_version);

// The statuses of read_live_link_ports.
constexpr std::int32_t ports_read = 0;
constexpr std::int32_t ports_no_maximum = -1;  // port read, maximum missing
constexpr std::int32_t ports_unreadable = -2;  // installation found, port missing
constexpr std::int32_t ports_no_installation = -3;

// Reads "LiveLinkPort" and "LiveLinkMaxPort", each as a 4-byte number if it reads as one (its
// type is not examined), else as decimal text (up to 255 characters). Sets port and max_port
// only where read: the caller initialises them (to -1). Returns one of the statuses above.
std::int32_t read_live_link_ports(std::int32_t min_version, std::int32_t max_version,
                                  std::int32_t& port, std::int32_t& max_port);

}  // namespace zyl
