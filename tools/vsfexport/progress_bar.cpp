/*
 * Draws the host's progress as one terminal line that is redrawn in place. A start draws 0%, an
 * update redraws only on a changed percentage, and the end erases the line if one was drawn.
 */
#include "tools/vsfexport/progress_bar.h"

#include <algorithm>

#include "platform/utf.h"

namespace vsfexport {

namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kTitleWidth = 36;

}  // namespace

void ProgressBar::show(const standin::ProgressEvent& event) {
    switch (event.kind) {
        case standin::ProgressEvent::Kind::start:
            shown_percent_ = -1;
            draw(0, event.title);
            break;
        case standin::ProgressEvent::Kind::update:
            if (event.percent != shown_percent_) {
                draw(event.percent, event.title);
            }
            break;
        case standin::ProgressEvent::Kind::end:
            if (drawn_) {
                std::fprintf(out_, "\r\033[K");
                std::fflush(out_);
                drawn_ = false;
            }
            break;
    }
}

void ProgressBar::draw(int percent, const std::u16string& title) {
    percent = std::clamp(percent, 0, 100);
    shown_percent_ = percent;
    // Integer division rounds down: 50% fills 15 of 30 cells, and 99% fills 29.
    const int filled = percent * kBarWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::string name = platform::utf16_to_utf8(title);
    if (name.size() > kTitleWidth) {
        std::size_t cut = kTitleWidth;
        // A byte of the form 10xxxxxx continues a UTF-8 character. If name[36] is such a byte, the
        // cut moves back so that no partial character is kept.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a character
        }
        name.resize(cut);
    }
    // The carriage return and the erase-to-end sequence clear the old line before the new one is
    // drawn.
    std::fprintf(out_, "\r\033[K[%s] %3d%%  %s%s", bar.c_str(), percent, prefix_.c_str(),
                 name.c_str());
    std::fflush(out_);
    drawn_ = true;
}

}  // namespace vsfexport
