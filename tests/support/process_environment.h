// The test program's surroundings: its environment, which programs it starts inherit, and the
// folder it runs from, where the helpers built beside it sit.
#pragma once

#include <filesystem>
#include <string>

namespace vsf_test {

// Sets a variable of this process's environment, seen by getenv and by programs it starts.
void set_environment(const char* name, const std::string& value);

// The folder that holds the running test program (and the helpers built beside it).
std::filesystem::path program_folder();

}  // namespace vsf_test
