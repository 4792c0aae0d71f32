// The landscape generator: midpoint displacement on a triangular lattice of
// 1 to 7 levels, driven by the landscape's own random sequence. Pure: no
// console, the progress lines go to a callback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace cragmire {

constexpr int min_levels = 1;
constexpr int max_levels = 7;
// 2 to the power max_levels, plus one.
constexpr int table_cells = 129;

// The lattice of N levels: points (x, y) with 0 <= y <= x <= size, size = 2^N.
int lattice_size(int levels);

// Heights of the lattice triangle, folded into rows 0 to size / 2 of a
// 129 x 129 table of 16-bit cells. Sea level is 0.
struct Landscape {
    std::array<std::int16_t, table_cells * table_cells> cells{};  // cell (c, r) at r * 129 + c
    int size = 2;                                                 // lattice size of the heights
    float random_state = 0;
};

struct Cell {
    int column;
    int row;
};

// Where lattice point (x, y) of a lattice of the size lives in the table:
// points above the middle row are turned over into the columns left of the
// direct points, so the triangle fits in rows 0 to size / 2.
Cell folded_cell(int size, int x, int y);

std::int16_t height_at(const Landscape& landscape, int x, int y);
void set_height(Landscape& landscape, int x, int y, std::int16_t value);

// One step of the landscape's random sequence: the fractional part of v
// times 9973, in single precision. In [0, 1) for every finite v.
float random_step(float v);
// Advances the random state and returns the new value.
float next_random(Landscape& landscape);

// 10000 div round(1.8^level): the spread of the offsets at that level.
int level_scale(int level);

// An edge of the mesh and its midpoint, the point the edge gives a height.
struct Edge {
    int mid_x, mid_y;
    int from_x, from_y;
    int to_x, to_y;
};

// Calls visit for the edges split at the level, in the order that gives each
// midpoint its random value: pass A along x, pass B along y (descending x),
// pass C along the diagonal.
void for_each_level_edge(int size, int level, const std::function<void(const Edge&)>& visit);

using ProgressLine = std::function<void(std::string_view line)>;

// Builds the landscape of the levels from the seed, starting from a cleared
// table so that the same levels and seed always give the same heights.
// Reports "Working on level" and the level's number for each level.
void generate_landscape(Landscape& landscape, int levels, float seed, const ProgressLine& progress);

}  // namespace cragmire
