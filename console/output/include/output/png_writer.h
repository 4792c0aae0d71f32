#pragma once

#include <pc/video_adapter.h>

#include <optional>
#include <string>

namespace console {

// The shape of a pixel as the ratio of pixels per unit across to pixels per
// unit down (the PNG's pHYs chunk): 6:5 for 320 x 200 shown at 4:3.
struct PixelDensity {
    unsigned across = 1;
    unsigned down = 1;
    bool operator==(const PixelDensity&) const = default;
};

// The density that shows the frame as a 4:3 picture.
PixelDensity density_at_4_3(int width, int height);

// Writes the frame as an 8-bit RGB PNG, with the pixels' shape when given;
// throws std::runtime_error with the reason when the file cannot be written
// whole.
void write_png(const std::string& path, const Frame& frame,
               std::optional<PixelDensity> density = std::nullopt);

}  // namespace console
