/*
 * Makes small pictures out of a screen or out of a text drawing. Icons and screenshots both go
 * through scale_into, which picks one of the screen's colours for each target pixel by a vote and
 * does not blend. icon_from_screen first checks the crop and works out the centred area to fill,
 * while screenshot_at_4_3 fills its whole picture. Drawings are not scaled: each character becomes
 * one pixel.
 */
#include "icon_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace packaging {

namespace {

// The crop must hold at least one pixel, as the result of max_element is dereferenced. When counts
// are equal the lowest colour value wins, because the map is in ascending order and the first
// maximum is returned.
std::uint32_t commonest_colour(const Picture& screen, Crop crop) {
    std::map<std::uint32_t, int> counts;
    for (int y = crop.y; y < crop.y + crop.height; ++y) {
        for (int x = crop.x; x < crop.x + crop.width; ++x) {
            ++counts[screen.at(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Scales the crop to an area of width x height of the picture, at offset
// (left, top), by sampling each target pixel on a grid fine enough to see
// every screen pixel under it.
void scale_into(const Picture& screen, Crop crop, Picture& target, int left, int top, int width,
                int height) {
    const std::uint32_t background = commonest_colour(screen, crop);
    // Screen pixels per target pixel in each direction; below 1 when the picture is enlarged.
    const double step_x = static_cast<double>(crop.width) / width;
    const double step_y = static_cast<double>(crop.height) / height;
    // At least two samples for each screen pixel: a step of 2.5 is rounded up to 3 and gives 6
    // samples, 2.5 / 6 or about 0.42 of a screen pixel apart.
    const int samples_x = std::max(1, static_cast<int>(std::ceil(step_x)) * 2);
    const int samples_y = std::max(1, static_cast<int>(std::ceil(step_y)) * 2);
    // A line one screen pixel wide covers 1 / step of an icon pixel; half
    // of that lets a figure win.
    const int figure_share = 2 * static_cast<int>(std::ceil(std::max(step_x, step_y)));
    std::map<std::uint32_t, int> votes;
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            votes.clear();
            for (int sy = 0; sy < samples_y; ++sy) {
                // The 0.5 puts each sample in the middle of its part of the target pixel, so the
                // last one still falls short of the crop's far edge.
                const int y = crop.y + static_cast<int>((ty + (sy + 0.5) / samples_y) * step_y);
                for (int sx = 0; sx < samples_x; ++sx) {
                    const int x = crop.x + static_cast<int>((tx + (sx + 0.5) / samples_x) * step_x);
                    ++votes[screen.at(x, y)];
                }
            }
            std::uint32_t chosen = background;
            int best = 0;
            int best_figure = 0;
            std::uint32_t figure = background;
            // The vote finds two winners: the commonest colour of all, and the commonest one other
            // than the background.
            for (const auto& [colour, count] : votes) {
                if (count > best) {
                    best = count;
                    chosen = colour;
                }
                if (colour != background && count > best_figure) {
                    best_figure = count;
                    figure = colour;
                }
            }
            // A figure can only displace the background, not another colour that won. With both
            // steps at 2.5 there are 36 samples and figure_share is 6, so 6 votes are enough; a
            // line one screen pixel wide covers about two fifths of the samples and wins.
            if (chosen == background && best_figure * figure_share >= samples_x * samples_y) {
                chosen = figure;
            }
            // The top byte is set to make the pixel opaque, whatever the screen's pixels hold
            // there.
            target.pixels[static_cast<std::size_t>(top + ty) * target.width + left + tx] =
                chosen | 0xff000000u;
        }
    }
}

// How tall a screen pixel is shown, its width being 1: the window shows
// every screen at 4:3.
double pixel_aspect(const Picture& screen) {
    // A 320 x 200 screen gives 960 / 800 = 1.2, a 640 x 350 screen about 1.37.
    return 3.0 * screen.width / (4.0 * screen.height);
}

}  // namespace

Picture icon_from_screen(const Picture& screen, Crop crop, int size) {
    // scale_into reads the screen without checks of its own, so a crop that is empty or reaches
    // outside has to stop here.
    if (crop.width <= 0 || crop.height <= 0 || crop.x < 0 || crop.y < 0 ||
        crop.x + crop.width > screen.width || crop.y + crop.height > screen.height) {
        throw std::invalid_argument("the crop is not inside the " + std::to_string(screen.width) +
                                    " x " + std::to_string(screen.height) + " screen");
    }
    const double shown_width = crop.width;
    const double shown_height = crop.height * pixel_aspect(screen);
    // The longer shown side fills the icon. A whole 320 x 200 screen is shown as 320 x 240, so at
    // size 16 it becomes 16 x 12 with 2 empty rows above and below.
    const double scale = size / std::max(shown_width, shown_height);
    // At least 1, so that a very narrow crop still shows and scale_into does not divide by zero.
    const int width = std::clamp(static_cast<int>(std::lround(shown_width * scale)), 1, size);
    const int height = std::clamp(static_cast<int>(std::lround(shown_height * scale)), 1, size);
    // Zero is fully transparent, and stays so outside the area filled below.
    Picture icon{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    scale_into(screen, crop, icon, (size - width) / 2, (size - height) / 2, width, height);
    return icon;
}

Picture picture_from_drawing(std::string_view drawing) {
    static constexpr std::uint32_t colours[16] = {0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa,
                                                  0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
                                                  0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff,
                                                  0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};
    Picture picture;
    while (!drawing.empty()) {
        // Without a newline find returns npos, and the minimum turns that into the end of the
        // text, so the last row needs no newline.
        const std::size_t end = std::min(drawing.find('\n'), drawing.size());
        const std::string_view row = drawing.substr(0, end);
        // The minimum keeps the cut inside the text; a newline at the very end adds no empty row.
        drawing.remove_prefix(std::min(end + 1, drawing.size()));
        // The first row sets the width for the rest. An empty drawing never gets here and gives a
        // picture of 0 x 0.
        if (picture.height > 0 && static_cast<int>(row.size()) != picture.width) {
            throw std::invalid_argument("row " + std::to_string(picture.height + 1) +
                                        " of the drawing is " + std::to_string(row.size()) +
                                        " pixels wide, not " + std::to_string(picture.width));
        }
        picture.width = static_cast<int>(row.size());
        for (const char pixel : row) {
            if (pixel == '.') {
                picture.pixels.push_back(0);
            } else if (pixel >= '0' && pixel <= '9') {
                picture.pixels.push_back(colours[pixel - '0']);
            } else if (pixel >= 'a' && pixel <= 'f') {
                picture.pixels.push_back(colours[pixel - 'a' + 10]);
            } else {
                throw std::invalid_argument(std::string("the drawing has a pixel '") + pixel +
                                            "', not 0 to 9, a to f or '.'");
            }
        }
        ++picture.height;
    }
    return picture;
}

Picture screenshot_at_4_3(const Picture& screen, int width) {
    const int height = width * 3 / 4;
    Picture shot{width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // The two directions are scaled separately, so stretching the whole screen to this size
    // already gives 4:3 and pixel_aspect is not needed.
    scale_into(screen, {0, 0, screen.width, screen.height}, shot, 0, 0, width, height);
    return shot;
}

}  // namespace packaging
