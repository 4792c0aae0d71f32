// The browser build has no libpng: PNG files are made only by the native
// programs. The page offers a screenshot of the canvas as a download
// instead.
#include <output/png_writer.h>

#include <stdexcept>

namespace console {

void write_png(const std::string& path, const Frame&, std::optional<PixelDensity>) {
    throw std::runtime_error("cannot write " + path +
                             ": PNG files are written only by the native programs");
}

}  // namespace console
