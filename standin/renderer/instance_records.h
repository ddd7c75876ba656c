// The running renderers' instance records: one small file per running renderer, "<pid>.instance",
// in a folder of the user's alone ($XDG_RUNTIME_DIR/vistrel-instances, else
// /tmp/vistrel-instances-<uid>). A record holds the renderer's major version, live-link port,
// the secret a connection must present, and its process id; records of processes that no longer
// run are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vistrel_standin {

struct InstanceRecord {
    std::int32_t version = 0;
    std::int32_t port = 0;
    std::string secret;
    std::int64_t pid = 0;
};

// The records folder, made (mode 0700) when missing; empty when it cannot be made or is not a
// folder owned by this user with no access for others.
std::string records_folder();

// Writes this process's record (readable and writable by the user alone), complete before it
// becomes visible. Returns its path, or empty on failure.
std::string write_record(const InstanceRecord& record);

// The records of running processes, in the order of their ports.
std::vector<InstanceRecord> running_records();

// The running-instance list text of the given records.
std::string instance_list_text(const std::vector<InstanceRecord>& records);

// The record of the running renderer that listens on port, if any.
std::optional<InstanceRecord> record_for_port(std::int32_t port);

// 32 random hexadecimal digits.
std::string new_secret();

}  // namespace vistrel_standin
