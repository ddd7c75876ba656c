/*
 * SIGINT handling rests on process-wide sig_atomic_t flags that the handler sets and the queries
 * read. install_cancel_signal registers a one-shot handler and unblocks SIGINT. Normally an
 * interrupt only sets the flag that cancel_requested reports. While a StopOnInterruptWhileLoading
 * exists, the handler instead writes the stopped message to the guard's descriptor and calls _exit
 * with 130.
 */
#include "tools/vsfexport/cancel_signal.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>

namespace vsfexport {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t loading = 0;
// This is standard error until a guard stores another descriptor.
volatile std::sig_atomic_t loading_message_fd = STDERR_FILENO;

void on_interrupt(int /*signal*/) {
    interrupted = 1;
    if (loading != 0) {
        // Only what is safe in a signal handler: write(2) and _exit.
        const char* text = kStoppedWhileLoadingMessage;
        std::size_t length = 0;
        // The message length is counted by hand instead of with a library call.
        while (text[length] != '\0') {
            ++length;
        }
        ssize_t ignored = write(loading_message_fd, text, length);
        ignored = write(loading_message_fd, "\n", 1);
        static_cast<void>(ignored);
        _exit(kExitStoppedWhileLoading);
    }
}

}  // namespace

void install_cancel_signal() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // One-shot: the second Ctrl-C finds the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    // The signal mask is inherited from the parent process, so SIGINT is unblocked explicitly.
    sigprocmask(SIG_UNBLOCK, &interrupts, nullptr);
}

bool cancel_requested() {
    return interrupted != 0;
}

StopOnInterruptWhileLoading::StopOnInterruptWhileLoading(int message_fd) {
    loading_message_fd = message_fd;
    // The descriptor is stored before the flag is raised, so the handler never pairs the loading
    // flag with an old descriptor.
    loading = 1;
}

StopOnInterruptWhileLoading::~StopOnInterruptWhileLoading() {
    loading = 0;
}

}  // namespace vsfexport
