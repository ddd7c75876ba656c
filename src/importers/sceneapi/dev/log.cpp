/*
 * Supports the log: it holds the tick source and the first time stamp's tick in atomics, and the
 * log file handle in a plain static. NowTime appends to the local time the elapsed milliseconds
 * modulo 1000, counted from that first stamp. Output2FILE opens the file lazily on the first line
 * and keeps it open. write_text writes and flushes each finished line.
 */
#include "importers/sceneapi/dev/log.h"

#include <atomic>
#include <cerrno>
#include <optional>

#include "importers/sceneapi/dev/installation_values.h"
#include "platform/clock.h"
#include "platform/file_io.h"

namespace zyl {

namespace {

constexpr std::uint64_t log_size_limit = 20u * 1024u * 1024u;
// A sentinel that no uint32 tick can equal, so any tick, 0 included, can be the start.
constexpr std::int64_t no_start_tick = -1;

std::atomic<TickSource> tick_source{&platform::tick_count_ms};
std::atomic<std::int64_t> start_tick{no_start_tick};
std::FILE* log_file_handle = nullptr;

std::uint32_t now_tick() {
    return tick_source.load()();
}

// The tick of the first time stamp; the first caller sets it, also when several race to it.
std::uint32_t first_tick(std::uint32_t now) {
    std::int64_t expected = no_start_tick;
    // Only replaces the sentinel, so when calls race, the first tick stored wins and everyone
    // reads that tick.
    start_tick.compare_exchange_strong(expected, now);
    return static_cast<std::uint32_t>(start_tick.load());
}

}  // namespace

const char* level_name(std::int32_t level) {
    static const char* const names[] = {"ERROR",  "WARNING", "INFO",   "DEBUG", "DEBUG1",
                                        "DEBUG2", "DEBUG3",  "DEBUG4", "NONE"};
    // Any value from log_none upward, or any negative one, maps to "NONE".
    return level >= 0 && level < log_none ? names[level] : names[log_none];
}

std::string NowTime() {
    const std::string time = platform::local_time_text();
    if (time.empty()) {
        return "Error in NowTime()";
    }
    const std::uint32_t now = now_tick();
    // Unsigned wrap: start 0xFFFFFF00 and now 0x100 give an elapsed count of 0x200 = 512.
    const std::uint32_t elapsed = now - first_tick(now);  // Unsigned: wraps like the tick count.
    char text[256];
    // For an elapsed count of 12345, the stamp ends in ".345".
    std::snprintf(text, sizeof text, "%s.%03ld", time.c_str(), static_cast<long>(elapsed % 1000));
    return text;
}

void set_tick_source(TickSource source) {
    tick_source.store(source ? source : &platform::tick_count_ms);
    // Clearing the start tick makes the next time stamp a new first one, counted by the new
    // source.
    start_tick.store(no_start_tick);
}

const char* source_base_name(const char* source) {
    const char* base = source;
    // The last separator wins: "a/b\c.cpp" yields "c.cpp", and a text with no separator is
    // returned whole.
    for (const char* c = source; *c; ++c) {
        if (*c == '/' || *c == '\\') {
            base = c + 1;
        }
    }
    return base;
}

std::FILE* Output2FILE::log_file() {
    if (log_file_handle) {
        return log_file_handle;
    }
    const std::u16string folder = read_resource_folder(5, 20);
    if (folder.empty()) {
        return nullptr;
    }
    const std::u16string path = folder + u"\\sceneapi.log";
    const std::optional<std::uint64_t> size = platform::file_size(path);
    // A size that cannot be read leaves the file to be appended to; a file at or over 20 MiB is
    // emptied instead.
    log_file_handle = platform::open_file(path, size && *size >= log_size_limit ? "w" : "a");
    if (!log_file_handle) {
        // errno is saved because fputs and fflush can change it, and perror prints the current
        // errno.
        const int error = errno;
        std::fputs("could not open log file:\n", stderr);
        std::fflush(stderr);  // Before perror's text, where standard error is buffered.
        errno = error;
        std::perror("opening log");
    }
    return log_file_handle;
}

void Output2FILE::write_text(const std::string& line) {
    if (std::FILE* file = log_file()) {
        std::fwrite(line.data(), 1, line.size(), file);
        // Each line is flushed at once, so the file holds every finished line even if the process
        // then crashes.
        std::fflush(file);
    }
}

void Output2FILE::close_log_file() {
    if (log_file_handle) {
        std::fclose(log_file_handle);
        // Clearing the handle lets the next log_file call open the file again.
        log_file_handle = nullptr;
    }
}

}  // namespace zyl
