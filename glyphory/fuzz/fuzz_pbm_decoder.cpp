// Any bytes given to the PBM decoder give an image or a std::runtime_error,
// and the picture then fits into a graphic.
#include "glyph_fitting.h"
#include "image.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const glyphory::maker::Image image =
            glyphory::maker::decode_pbm(std::vector<std::uint8_t>(data, data + size));
        if (image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
            __builtin_trap();
        }
        if (image.width <= 1024 && image.height <= 1024) {
            glyphory::maker::fit_image(image);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
