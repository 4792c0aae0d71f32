// Where an 80-column form lies on a sheet of paper: the layout of the PDF
// printouts, and of the browser's paged print view.
#pragma once

#include <printing/paper.h>

namespace console {

inline constexpr double inch_pt = 72;
inline constexpr double column_pt = inch_pt / 10;
inline constexpr double line_pt = inch_pt / 6;
inline constexpr double print_font_size_pt = 12;  // a typewriter face of 10 characters an inch
inline constexpr double baseline_pt = 9;          // below the top of its line
inline constexpr double tractor_strip_pt = inch_pt / 2;
inline constexpr int green_band_lines = 3;

// A sheet and where the form lies on it: letter and A4 hold the whole
// 66-line form, scaled to lie inside margins a printer can print; greenbar
// is the fan-fold form itself, its first column a whole number of columns
// from the left edge, as the paper was put into the tractor.
struct Sheet {
    double width_pt;
    double height_pt;
    double left_pt = 0;
    double top_pt = 0;  // of the first line's top
    double scale = 1;
};

// The form's glyphs reach from ascent_pt above the first baseline to
// descent_pt below the last.
Sheet sheet_of(Paper paper, double ascent_pt, double descent_pt);

}  // namespace console
