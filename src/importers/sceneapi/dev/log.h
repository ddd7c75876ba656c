// The scene library's diagnostic log: "sceneapi.log" in the renderer's resource folder, one
// flushed line per statement, so that it survives a crash of the host. A line reads
//   <source base name>:<line> - <HH:mm:ss.mmm> <LEVEL>:  <message>
// where the milliseconds count from the process's first time stamp, not from the second.
//
// A statement:  ZYL_LOG(zyl::log_debug, "importers/sceneapi/dev/LightLinkFactory") << "abc";
// It does nothing above max_level, or while there is no log file (no installation with a resource
// folder, or the file cannot be opened, which is said on standard error); it never throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

namespace zyl {

enum LogLevel : std::int32_t {
    log_error = 0,
    log_warning = 1,
    log_info = 2,
    log_debug = 3,
    log_debug1 = 4,
    log_debug2 = 5,
    log_debug3 = 6,
    log_debug4 = 7,
    log_none = 8,
};

// The most detailed level that is written.
constexpr std::int32_t max_level = log_debug4;

// "ERROR", "WARNING", "INFO", "DEBUG", "DEBUG1" to "DEBUG4", "NONE"; "NONE" for any other value.
const char* level_name(std::int32_t level);

// The local time as "HH:mm:ss.mmm"; "Error in NowTime()" when the time cannot be formatted.
std::string NowTime();

// The millisecond tick count behind NowTime (the system's by default). Replacing it (null
// restores the system's) also restarts the count: the next time stamp is the new first one.
using TickSource = std::uint32_t (*)();
void set_tick_source(TickSource source);

// Where finished lines go: the log file, opened once and kept open.
class Output2FILE {
  public:
    // The open log file, opening it on first use: "sceneapi.log" in the resource folder of the
    // best installation of versions 5 to 20, emptied when it has reached 20 MiB, else appended
    // to. Null when there is no resource folder, or when the open fails (then reported on
    // standard error); a later call tries again.
    static std::FILE* log_file();

    // Writes one finished line to the log file, if there is one, and flushes it.
    static void write_text(const std::string& line);

    // Closes the log file; the next statement opens it again. The system itself keeps the file
    // open for the life of the process; tests use this to start afresh.
    static void close_log_file();
};

// One log line under construction; the destructor ends it with a line feed and hands it to
// Output::write_text.
template <typename Output>
class Log {
  public:
    Log() = default;
    virtual ~Log() {
        stream_ << '\n';
        Output::write_text(stream_.str());
    }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Writes the line's prefix (source base name, line number, time, level) and returns the
    // stream that takes the message.
    std::ostringstream& start_line(std::int32_t level, const char* source, int line);

  protected:
    std::ostringstream stream_;
};

// The type that log statements create.
class FILELog : public Log<Output2FILE> {};

// The part of source after its last "/" or "\".
const char* source_base_name(const char* source);

template <typename Output>
std::ostringstream& Log<Output>::start_line(std::int32_t level, const char* source, int line) {
    stream_ << source_base_name(source) << ":" << line << " "
            << "- " << NowTime() << " " << level_name(level) << ": "
            << " ";
    return stream_;
}

}  // namespace zyl

// A log statement at level from source (a path whose base name appears in the line); stream the
// message into it. The message is not even built when nothing would be written.
#define ZYL_LOG(level, source)                                                     \
    if ((level) > ::zyl::max_level || ::zyl::Output2FILE::log_file() == nullptr) { \
    } else                                                                         \
        ::zyl::FILELog().start_line((level), (source), __LINE__)
