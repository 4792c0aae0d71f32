/*
 * Builds the heights by midpoint subdivision: each level halves the lattice spacing and sets each
 * new point to the average of its edge's two ends plus a random offset whose range shrinks with
 * the level. The random numbers form one chain kept in the landscape, so the order in which edges
 * are visited decides the result. Heights sit in a folded table whose index depends on size, which
 * must be set before any access.
 */
#include "landscape.h"

#include <console/number_format.h>

#include <cmath>
#include <string>

namespace cragmire {

namespace {

constexpr float random_multiplier = 9973.0f;
constexpr float scale_base = 1.8f;
constexpr int scale_numerator = 10000;

int cell_index(int size, int x, int y) {
    const Cell cell = folded_cell(size, x, y);
    return cell.row * table_cells + cell.column;
}

// 2^level in single precision, rounded, as the lattice steps are computed.
int power_of_two(int level) {
    return static_cast<int>(std::lround(std::exp2(static_cast<float>(level))));
}

// Nearest integer, halves to even as the coprocessor stores a single.
std::int16_t to_height(float value) {
    return static_cast<std::int16_t>(std::nearbyint(value));
}

// With scale 5000 and both ends at 0, r = 0.5 gives 1250 + 1 - 1250 = 1; r from 0 to 1 spans about
// -1249 to 1251.
void set_midpoint(Landscape& landscape, const Edge& edge, int scale) {
    const int a = height_at(landscape, edge.from_x, edge.from_y);
    const int b = height_at(landscape, edge.to_x, edge.to_y);
    const int average = (a + b) / 2;
    const float r = next_random(landscape);
    const float t = static_cast<float>(average) + static_cast<float>(scale / 2) * r;
    const float value = t + static_cast<float>(1 - scale / 4);
    set_height(landscape, edge.mid_x, edge.mid_y, to_height(value));
}

}  // namespace

int lattice_size(int levels) {
    return 1 << levels;
}

// Moves the upper part of the triangle into cells the lower part leaves free: with size 128, (128,
// 128) goes to (0, 1). Moved points have the first value below the second, unmoved ones have x >=
// y, so no two share a cell.
Cell folded_cell(int size, int x, int y) {
    const int mid = size / 2;
    if (y <= mid) {
        return {x, y};
    }
    return {size - x, size - y + 1};
}

std::int16_t height_at(const Landscape& landscape, int x, int y) {
    return landscape.cells[cell_index(landscape.size, x, y)];
}

void set_height(Landscape& landscape, int x, int y, std::int16_t value) {
    landscape.cells[cell_index(landscape.size, x, y)] = value;
}

float random_step(float v) {
    const float p = v * random_multiplier;
    // A product too large for a single is a whole number: no fraction.
    if (!std::isfinite(p)) {
        return 0.0f;
    }
    return p - std::floor(p);
}

float next_random(Landscape& landscape) {
    landscape.random_state = random_step(landscape.random_state);
    return landscape.random_state;
}

// Level 1: 1.8 rounds to 2, giving 5000; level 3: 5.832 rounds to 6, giving 1666.
int level_scale(int level) {
    const float power = std::pow(scale_base, static_cast<float>(level));
    return scale_numerator / static_cast<int>(std::lround(power));
}

// level must not exceed the lattice's number of levels, or half would be 0 and the loops would not
// advance. Edge ends lie on multiples of step, so they are settled before this level starts.
void for_each_level_edge(int size, int level, const std::function<void(const Edge&)>& visit) {
    const int half = size / power_of_two(level);
    const int step = 2 * half;
    for (int y = 0; y <= size - 1; y += step) {
        for (int x = y + half; x <= size; x += step) {
            visit({x, y, x - half, y, x + half, y});
        }
    }
    for (int x = size; x >= 1; x -= step) {
        for (int y = half; y <= x; y += step) {
            visit({x, y, x, y + half, x, y - half});
        }
    }
    // Diagonal edges: with size 4 at level 1, (2, 2) lies between (0, 0) and (4, 4).
    for (int d = 0; d <= size - 1; d += step) {
        for (int j = half; j <= size - d; j += step) {
            visit({d + j, j, d + j - half, j - half, d + j + half, j + half});
        }
    }
}

void generate_landscape(Landscape& landscape, int levels, float seed,
                        const ProgressLine& progress) {
    // The three corners are never midpoints and keep this 0.
    landscape.cells.fill(0);
    landscape.size = lattice_size(levels);
    landscape.random_state = random_step(seed / 10.0f);
    for (int level = 1; level <= levels; ++level) {
        const int scale = level_scale(level);
        progress("Working on level" + console::format_number(static_cast<float>(level)));
        for_each_level_edge(landscape.size, level,
                            [&](const Edge& edge) { set_midpoint(landscape, edge, scale); });
    }
}

}  // namespace cragmire
