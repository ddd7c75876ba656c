// PNG files where libpng is not built in (the Windows cross-build of the stand-in host): no image
// can be written or read, and callers are told so as for any file that cannot be written or read.
#include "standin/host/png_file.h"

namespace standin {

bool write_png(const std::string&, int, int, const std::vector<std::uint8_t>&) {
    return false;
}

bool read_png(const std::string&, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    width = 0;
    height = 0;
    rgba.clear();
    return false;
}

}  // namespace standin
