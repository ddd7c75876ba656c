// The script that makes the renderer render a frame sequence: run in the renderer's scripting
// console, it asks for the image format, size and limits, then imports frame files 1 to the last
// one in update mode and queues a render of each.
#pragma once

#include <string>

namespace vsf {

// The script's text for the sequence base (a UTF-8 path; every "\" becomes "/") and the number
// of the last frame, with "\n" line ends.
std::string render_script_text(const std::string& base, int last_frame);

// Writes render_script_text to base + ".py" in text mode, so that lines end as the platform's
// text files do ("\r\n" on Windows). An existing script is replaced only once the new one is
// complete. Failures are not reported: the sequence is written without a script.
void write_render_script(const std::string& base, int last_frame);

}  // namespace vsf
