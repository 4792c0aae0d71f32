/*
 * Reduces a decoded picture of any size to the one-bit bitmap of a graphic. fit_image composites
 * the picture on white, finds the box of what it shows, averages that box down to a Field of at
 * most 86 by 50 samples, and then inks a sample for its tone, its drawn lines or its place on the
 * silhouette. graphic_as_is skips the trimming and shrinking and cuts a picture of the exact size
 * at mid grey. Each step hands its result to the next by value and keeps no state, and the
 * returned graphic has no name yet.
 */
#include "glyph_fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace glyphory::maker {

namespace {

// 320 x 200 pixels shown at 4:3: each is 240 / 200 = 1.2 times taller than
// wide.
constexpr double pixel_height_to_width = 1.2;
// A blank pixel all round keeps the picture off the edge of its field.
constexpr int margin_pixels = 1;
constexpr int picture_width_pixels = graphic_width_pixels - 2 * margin_pixels;
constexpr int picture_height_pixels = graphic_height_pixels - 2 * margin_pixels;
// The height in units of one pixel's width, 50 * 1.2 = 60, so that a single scale serves both
// directions.
constexpr double picture_height_units = picture_height_pixels * pixel_height_to_width;
// Above this alpha a pixel counts as content when the picture is trimmed, while one pixel below
// opaque_alpha is enough to treat the whole picture as having a transparent background.
constexpr float transparent_alpha = 0.1f;
constexpr float opaque_alpha = 0.9f;
constexpr float blank_lightness = 0.96f;  // lighter than this is paper
constexpr float line_lightness = 0.35f;   // darker than this is a drawn line
// A field pixel a sixth or more covered by drawn lines is ink, so that
// thin outlines survive the shrinking.
constexpr float line_share = 0.15f;

// The picture composited on white paper, as grey levels 0 (black) to 1.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<float> lightness;
    std::vector<float> alpha;
    bool transparent = false;  // any part of it see-through
};

GreyPicture grey_picture(const Image& image) {
    GreyPicture grey{image.width, image.height, {}, {}, false};
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    grey.lightness.resize(count);
    grey.alpha.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        // The weights add up to 1, so white gives exactly the top of the 0 to 1 range.
        const float luminance = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        const float alpha = p[3] / 255.0f;
        grey.alpha[i] = alpha;
        // The paper shows through by 1 - alpha: black at alpha 0.5 gives 0.5, and a fully
        // transparent pixel gives 1 whatever colour it stores.
        grey.lightness[i] = alpha * luminance + (1.0f - alpha);
        grey.transparent = grey.transparent || alpha < opaque_alpha;
    }
    return grey;
}

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest box around everything that is not background.
Box content_box(const GreyPicture& grey) {
    // The bounds start inside out, so the first shown pixel sets all four. If none is shown, right
    // stays -1 and the box comes back with width 0, which fit_image tests before shrink divides by
    // it.
    int left = grey.width;
    int right = -1;
    int top = grey.height;
    int bottom = -1;
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * grey.width + x;
            // With transparency alpha alone decides, so white parts of a figure stay inside the
            // box; in an opaque picture near-white has to serve as background.
            const bool shown = grey.transparent ? grey.alpha[i] > transparent_alpha
                                                : grey.lightness[i] < blank_lightness;
            if (shown) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// One field pixel: what the source pixels under it show on average.
struct Sample {
    float lightness = 1.0f;
    float coverage = 0.0f;    // share of opaque picture
    float line_cover = 0.0f;  // share of drawn lines
};

// The source pixels whose centres fall in [from, to); the nearest one when
// the field pixel is smaller than a source pixel.
std::pair<int, int> source_span(double from, double to, int limit) {
    // Pixel i has its centre at i + 0.5. Spans [0, 2.5) and [2.5, 5) give pixels 0 to 1 and 2 to
    // 4, so neighbouring spans neither share a pixel nor skip one.
    int first = static_cast<int>(std::ceil(from - 0.5));
    int end = static_cast<int>(std::ceil(to - 0.5));
    if (end <= first) {
        // When enlarging, a span can miss every centre: 0.6 to 0.9 gives first = end = 1, and the
        // middle, 0.75, then picks pixel 0.
        first = static_cast<int>(std::floor((from + to) / 2));
        end = first + 1;
    }
    // The differing limits leave at least one pixel in the span, so the count that shrink divides
    // by is not zero.
    return {std::clamp(first, 0, limit - 1), std::clamp(end, 1, limit)};
}

// Samples are stored row by row; at() does not check its coordinates, so callers must test the
// bounds first.
struct Field {
    int columns = 0;
    int rows = 0;
    std::vector<Sample> samples;
    const Sample& at(int x, int y) const {
        return samples[static_cast<std::size_t>(y) * columns + x];
    }
};

Field shrink(const GreyPicture& grey, const Box& box) {
    // The tighter direction decides. A box of 400 by 400 gets min(86 / 400, 60 / 400) = 0.15,
    // hence 60 columns and 60 / 1.2 = 50 rows, which looks square on the screen. The scale may
    // exceed 1, so small pictures are enlarged.
    const double scale = std::min(picture_width_pixels / static_cast<double>(box.width),
                                  picture_height_units / box.height);
    Field field;
    // A box 1 wide and 1000 high scales to 0.06 columns, which rounds to 0; the lower limit keeps
    // one column and keeps step_x finite.
    field.columns =
        std::clamp(static_cast<int>(std::lround(box.width * scale)), 1, picture_width_pixels);
    field.rows =
        std::clamp(static_cast<int>(std::lround(box.height * scale / pixel_height_to_width)), 1,
                   picture_height_pixels);
    field.samples.resize(static_cast<std::size_t>(field.columns) * field.rows);
    // The steps come from the rounded sizes rather than from scale, so the samples span the box
    // exactly from end to end.
    const double step_x = static_cast<double>(box.width) / field.columns;
    const double step_y = static_cast<double>(box.height) / field.rows;
    for (int row = 0; row < field.rows; ++row) {
        const auto [y0, y1] =
            source_span(box.y + row * step_y, box.y + (row + 1) * step_y, grey.height);
        for (int column = 0; column < field.columns; ++column) {
            const auto [x0, x1] =
                source_span(box.x + column * step_x, box.x + (column + 1) * step_x, grey.width);
            double lightness = 0;
            double coverage = 0;
            double lines = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * grey.width + x;
                    lightness += grey.lightness[i];
                    coverage += grey.alpha[i] > 0.5f ? 1 : 0;
                    // Dark pixels are counted apart from the mean: one black pixel among five
                    // white-paper ones, itself included, averages 0.8 and looks light, but its
                    // share of 0.2 passes line_share.
                    lines += grey.lightness[i] < line_lightness ? 1 : 0;
                }
            }
            const double count = static_cast<double>(y1 - y0) * (x1 - x0);
            field.samples[static_cast<std::size_t>(row) * field.columns + column] = {
                static_cast<float>(lightness / count), static_cast<float>(coverage / count),
                static_cast<float>(lines / count)};
        }
    }
    return field;
}

// Otsu's threshold over the grey levels of the picture's own pixels: the
// level that best splits them into a dark and a light class.
float otsu_threshold(const Field& field) {
    constexpr int levels = 64;
    std::array<double, levels> histogram{};
    double total = 0;
    for (const Sample& s : field.samples) {
        // Paper is left out, since a large blank area would otherwise form the light class by
        // itself and pull the threshold up.
        if (s.lightness < blank_lightness) {
            histogram[std::min(levels - 1, static_cast<int>(s.lightness * levels))] += 1;
            total += 1;
        }
    }
    if (total == 0) {
        return 0.5f;
    }
    double sum_all = 0;
    for (int level = 0; level < levels; ++level) {
        sum_all += level * histogram[level];
    }
    // Starting below zero lets the first split with two filled classes win. If all samples share
    // one level there is no such split, and the middle level stands, giving 33 / 64, about 0.52.
    double best_spread = -1;
    int best_level = levels / 2;
    double dark_count = 0;
    double dark_sum = 0;
    for (int level = 0; level < levels - 1; ++level) {
        dark_count += histogram[level];
        dark_sum += level * histogram[level];
        const double light_count = total - dark_count;
        if (dark_count == 0 || light_count == 0) {
            continue;
        }
        const double dark_mean = dark_sum / dark_count;
        const double light_mean = (sum_all - dark_sum) / light_count;
        // This is the variance between the classes times the square of the total; that constant
        // factor does not change which level wins.
        const double spread =
            dark_count * light_count * (dark_mean - light_mean) * (dark_mean - light_mean);
        // Equal splits keep the lowest level: tones only at levels 10 and 50 tie from 10 to 49,
        // and the threshold becomes 11 / 64.
        if (spread > best_spread) {
            best_spread = spread;
            best_level = level;
        }
    }
    // The best level belongs to the dark class, so the threshold is that level's upper edge.
    return (best_level + 1.0f) / levels;
}

// Paper gets no ink here: its samples start at 0.96, and the threshold reaches at most 61 / 64,
// about 0.95.
std::vector<bool> threshold_tones(const Field& field) {
    const float threshold = otsu_threshold(field);
    std::vector<bool> ink(field.samples.size());
    for (std::size_t i = 0; i < ink.size(); ++i) {
        ink[i] = field.samples[i].lightness < threshold;
    }
    return ink;
}

// Floyd-Steinberg, left to right on every row; paper stays paper and takes
// no error, so that no stray dots gather around the picture.
std::vector<bool> dither_tones(const Field& field) {
    // Errors gather in this copy; the samples stay untouched, so the test for paper does not shift
    // as errors arrive.
    std::vector<float> level(field.samples.size());
    for (std::size_t i = 0; i < level.size(); ++i) {
        level[i] = field.samples[i].lightness;
    }
    std::vector<bool> ink(level.size());
    auto spread = [&](int x, int y, float error) {
        // Error that would leave the sides or the last row is dropped. There is no test for y
        // below 0 because error moves only along the row or down.
        if (x < 0 || x >= field.columns || y >= field.rows) {
            return;
        }
        const std::size_t i = static_cast<std::size_t>(y) * field.columns + x;
        if (field.samples[i].lightness < blank_lightness) {
            level[i] += error;
        }
    };
    for (int y = 0; y < field.rows; ++y) {
        for (int x = 0; x < field.columns; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * field.columns + x;
            if (field.samples[i].lightness >= blank_lightness) {
                continue;
            }
            ink[i] = level[i] < 0.5f;
            // A level of 0.4 becomes ink with error +0.4, and the right neighbour is lightened by
            // 0.4 * 7 / 16 = 0.175. The four shares add up to 16 / 16.
            const float error = level[i] - (ink[i] ? 0.0f : 1.0f);
            spread(x + 1, y, error * 7 / 16);
            spread(x - 1, y + 1, error * 3 / 16);
            spread(x, y + 1, error * 5 / 16);
            spread(x + 1, y + 1, error * 1 / 16);
        }
    }
    return ink;
}

// Covered pixels next to uncovered ones (or the field's edge).
bool on_silhouette(const Field& field, int x, int y) {
    // Only covered samples qualify, so the outline runs inside the figure and does not widen it.
    if (field.at(x, y).coverage < 0.5f) {
        return false;
    }
    constexpr int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (nx < 0 || ny < 0 || nx >= field.columns || ny >= field.rows ||
            field.at(nx, ny).coverage < 0.5f) {
            return true;
        }
    }
    return false;
}

}  // namespace

Graphic fit_image(const Image& image, const FitOptions& options) {
    Graphic graphic;
    const GreyPicture grey = grey_picture(image);
    const Box box = content_box(grey);
    // A picture that shows nothing gives a blank graphic, not an error.
    if (box.width == 0) {
        return graphic;
    }
    const Field field = shrink(grey, box);
    std::vector<bool> ink =
        options.reduction == Reduction::dither ? dither_tones(field) : threshold_tones(field);
    // A field of 60 by 50 starts at column 14 and row 1. As the field is at most 86 by 50, both
    // offsets are at least 1 and set_ink stays inside the graphic; an odd remainder goes to the
    // right or the bottom.
    const int left = (graphic_width_pixels - field.columns) / 2;
    const int top = (graphic_height_pixels - field.rows) / 2;
    for (int y = 0; y < field.rows; ++y) {
        for (int x = 0; x < field.columns; ++x) {
            const bool lines = field.at(x, y).line_cover >= line_share;
            // In an opaque picture every sample is covered, so without the test for transparency
            // the outline would be a frame around the box.
            const bool edge = options.outline && grey.transparent && on_silhouette(field, x, y);
            const bool pixel =
                ink[static_cast<std::size_t>(y) * field.columns + x] || lines || edge;
            set_ink(graphic, left + x, top + y, pixel);
        }
    }
    return graphic;
}

// There is no margin here, so the drawing may touch the edges; transparent pixels count as white
// paper.
Graphic graphic_as_is(const Image& image) {
    if (image.width != graphic_width_pixels || image.height != graphic_height_pixels) {
        throw std::runtime_error("image is " + std::to_string(image.width) + " by " +
                                 std::to_string(image.height) + " pixels, not 88 by 52");
    }
    const GreyPicture grey = grey_picture(image);
    Graphic graphic;
    for (int y = 0; y < graphic_height_pixels; ++y) {
        for (int x = 0; x < graphic_width_pixels; ++x) {
            set_ink(graphic, x, y,
                    grey.lightness[static_cast<std::size_t>(y) * graphic_width_pixels + x] < 0.5f);
        }
    }
    return graphic;
}

}  // namespace glyphory::maker
