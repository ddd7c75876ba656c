// A stand-in renderer installation as the link finds a real one: a "Vistrel <major>" key in the
// HKEY_CURRENT_USER.reg file of a registry folder (the folder VSF_REGISTRY_DIR names).
#pragma once

#include <cstdint>
#include <string>

namespace vistrel_standin {

struct InstallationValues {
    std::int32_t version = 9;
    std::string bin_name;         // the renderer program
    std::string bin_folder;       // the folder of zylvistrellive6_64.so
    std::string resource_folder;  // must exist for the installation to be usable
    std::int32_t port = 5557;
    std::int32_t max_port = 5566;
};

// Writes the key into <registry_folder>/HKEY_CURRENT_USER.reg, keeping the file's other keys
// and replacing an earlier key of the same version; the file is replaced only once the new one
// is complete. Throws std::runtime_error naming the file when it cannot.
void write_installation(const std::string& registry_folder, const InstallationValues& values);

}  // namespace vistrel_standin
