/*
 * Keeps one record file per running renderer in a per-user folder and reads the records back.
 * write_record formats four key/value lines into a temporary file that it creates exclusively,
 * then renames that file into place. running_records scans the folder, parses each ".instance"
 * file with read_record, keeps those whose pid still runs and sorts them by port; record_for_port
 * and instance_list_text build on it. Every writer and reader calls records_folder again, so the
 * folder's ownership and mode are checked on each use. new_secret makes the random text stored in
 * a record.
 */
#include "standin/renderer/instance_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vistrel_standin {

namespace {

// Only this many bytes of a record file are read and parsed.
constexpr std::size_t kMaxRecordBytes = 1024;

// lstat does not follow symlinks, so a link to a folder fails the S_ISDIR test. (mode & 077) == 0
// means the folder grants no group or other permission bits.
bool private_folder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// A process runs when it exists and is no zombie (a killed child not yet waited for).
bool process_runs(std::int64_t pid) {
    // kill with signal 0 only checks that the pid exists and can be signalled. A pid of 0 or below
    // would address process groups instead, so such values are refused first.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) {
        return false;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // A stat line reads "pid (name) state ...", and the name may itself contain ')' or spaces. The
    // code therefore looks for the last ')' and takes the state letter two bytes after it. An
    // unreadable or short stat line counts as running.
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

std::optional<InstanceRecord> read_record(const std::string& path) {
    // O_NOFOLLOW refuses a symlink, and O_NONBLOCK keeps open from blocking when the name is a
    // FIFO. fstat then requires a regular file owned by this user.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    char bytes[kMaxRecordBytes];
    ssize_t length = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid()) {
        // A single read is made; length stays -1 when the checks above fail, so the record is
        // rejected below.
        length = ::read(fd, bytes, sizeof bytes);
    }
    ::close(fd);
    if (length <= 0) {
        return std::nullopt;
    }
    std::istringstream in(std::string(bytes, static_cast<std::size_t>(length)));
    InstanceRecord record;
    std::string key;
    int seen = 0;
    // seen gets one bit per key, and a result of 15 needs all four. For example, "version 9 port
    // 5557 secret ab pid 42" gives 1|2|4|8 = 15. An unknown key or an unparsable value rejects the
    // whole record, and a repeated key overwrites the earlier value.
    while (in >> key) {
        if (key == "version" && in >> record.version) {
            seen |= 1;
        } else if (key == "port" && in >> record.port) {
            seen |= 2;
        } else if (key == "secret" && in >> record.secret) {
            seen |= 4;
        } else if (key == "pid" && in >> record.pid) {
            seen |= 8;
        } else {
            return std::nullopt;
        }
    }
    return seen == 15 ? std::optional<InstanceRecord>(record) : std::nullopt;
}

}  // namespace

std::string records_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used when it is set and not empty; otherwise the folder is placed under
    // /tmp with the uid in its name.
    std::string folder = runtime && *runtime
                             ? std::string(runtime) + "/vistrel-instances"
                             : "/tmp/vistrel-instances-" + std::to_string(::getuid());
    // EEXIST is accepted because private_folder then checks whatever entry already exists there.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return private_folder(folder) ? folder : std::string();
}

std::string write_record(const InstanceRecord& record) {
    const std::string folder = records_folder();
    if (folder.empty()) {
        return {};
    }
    // The file is named by pid, so a process that writes its record again replaces its own file.
    const std::string path = folder + "/" + std::to_string(record.pid) + ".instance";
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {};
    }
    std::ostringstream text;
    text << "version " << record.version << "\nport " << record.port << "\nsecret " << record.secret
         << "\npid " << record.pid << "\n";
    const std::string bytes = text.str();
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The record appears under its final name only after all its bytes are written and the file is
    // closed; rename replaces an older record of the same pid in one step.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return {};
    }
    return path;
}

std::vector<InstanceRecord> running_records() {
    std::vector<InstanceRecord> records;
    const std::string folder = records_folder();
    DIR* directory = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!directory) {
        return records;
    }
    const std::string suffix = ".instance";
    // The folder can also hold temporary files: "42.instance.new" ends in ".new" and is skipped
    // here. Records of processes that have exited are filtered out by process_runs.
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::optional<InstanceRecord> record = read_record(folder + "/" + name);
        if (record && process_runs(record->pid)) {
            records.push_back(*record);
        }
    }
    ::closedir(directory);
    // Records are ordered by port. std::sort is not stable, so the order among records with equal
    // ports is unspecified.
    std::sort(records.begin(), records.end(),
              [](const InstanceRecord& a, const InstanceRecord& b) { return a.port < b.port; });
    return records;
}

std::string instance_list_text(const std::vector<InstanceRecord>& records) {
    std::ostringstream text;
    for (const InstanceRecord& record : records) {
        // One element per record, each on its own line; the text is empty when no record runs.
        text << "<vistrel_instance><version_major>" << record.version
             << "</version_major><livelink_port>" << record.port
             << "</livelink_port></vistrel_instance>\n";
    }
    return text.str();
}

std::optional<InstanceRecord> record_for_port(std::int32_t port) {
    // Rescans the folder on every call; the first record in port order with this port is returned.
    for (const InstanceRecord& record : running_records()) {
        if (record.port == port) {
            return record;
        }
    }
    return std::nullopt;
}

std::string new_secret() {
    unsigned char bytes[16] = {};
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        // getrandom can return fewer bytes than asked or be interrupted with EINTR, so the loop
        // runs until all 16 bytes are filled. A failure of -1 with EINTR adds nothing, and any
        // other error aborts.
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0 && errno != EINTR) {
            std::abort();  // without randomness there is no secret worth the name
        }
        filled += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    static const char digits[] = "0123456789abcdef";
    std::string secret;
    // Each byte becomes two lowercase hex digits, high nibble first (for example 0xa7 gives "a7"),
    // so 16 bytes yield 32 characters.
    for (const unsigned char byte : bytes) {
        secret += digits[byte >> 4];
        secret += digits[byte & 15];
    }
    return secret;
}

}  // namespace vistrel_standin
