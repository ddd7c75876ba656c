/*
 * Implements the clock functions on POSIX: local time comes from localtime_r and strftime, and
 * ticks come from the monotonic clock.
 */
#include <time.h>

#include "platform/clock.h"

namespace platform {

std::string local_time_text() {
    const time_t now = ::time(nullptr);
    struct tm local = {};
    char text[16] = {};
    // If either call fails, or strftime writes nothing, the result is the empty string the header
    // promises.
    if (!::localtime_r(&now, &local) || ::strftime(text, sizeof text, "%H:%M:%S", &local) == 0) {
        return std::string();
    }
    return text;
}

std::uint32_t tick_count_ms() {
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Keeping only the low 32 bits makes the count wrap like GetTickCount: 4294967296 ms reads as
    // 0.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace platform
