// Ctrl-C as the user's cancel: while a scene file loads, an interrupt ends the process at once
// with exit code 130 (nothing is written yet, and a reader cannot be stopped midway); during the
// export the first interrupt asks it to stop (it still closes its file well formed) and a second
// one ends the process at once.
#pragma once

namespace vsfexport {

// Installs the interrupt handler and makes sure interrupts are delivered (a parent may have
// blocked them). Call once, before any long work.
void install_cancel_signal();

// Whether an interrupt arrived since install_cancel_signal.
bool cancel_requested();

// The exit code of a command stopped while its scene loaded.
constexpr int kExitStoppedWhileLoading = 130;

// For its lifetime an interrupt ends the process at once: it prints "vsfexport: stopped while
// loading the scene" on message_fd (the terminal's standard error while the readers' output is
// held back) and exits with kExitStoppedWhileLoading. The caller checks cancel_requested() once
// it is in place, for an interrupt that came before.
class StopOnInterruptWhileLoading {
  public:
    explicit StopOnInterruptWhileLoading(int message_fd);
    ~StopOnInterruptWhileLoading();
    StopOnInterruptWhileLoading(const StopOnInterruptWhileLoading&) = delete;
    StopOnInterruptWhileLoading& operator=(const StopOnInterruptWhileLoading&) = delete;
};

// The line printed when loading stops, without its newline.
constexpr const char* kStoppedWhileLoadingMessage = "vsfexport: stopped while loading the scene";

}  // namespace vsfexport
