/*
 * Works out the size of a sheet and where and how large the printed form sits on it. Greenbar has
 * a fixed place at full size; on the other papers the form is shrunk if it must be, and centred.
 */
#include <printing/page_maker.h>
#include <printing/sheet_layout.h>

#include <algorithm>

namespace console {

namespace {

constexpr double printable_margin_pt = inch_pt / 4;

}  // namespace

Sheet sheet_of(Paper paper, double ascent_pt, double descent_pt) {
    if (paper == Paper::greenbar) {
        return {9.5 * inch_pt, 11 * inch_pt, tractor_strip_pt + 3 * column_pt, 0, 1};
    }
    Sheet sheet{8.5 * inch_pt, 11 * inch_pt};
    if (paper == Paper::a4) {
        sheet = {210 / 25.4 * inch_pt, 297 / 25.4 * inch_pt};
    }
    const double above_pt = std::max(0.0, ascent_pt - baseline_pt);
    const double below_pt = std::max(0.0, baseline_pt + descent_pt - line_pt);
    const double form_width_pt = page_columns * column_pt;
    const double form_height_pt = above_pt + page_lines * line_pt + below_pt;
    // The tighter direction decides, and 1.0 keeps the form from being enlarged. The 8.5 by 11
    // inch sheet leaves 8 by 10.5 inches inside its margins.
    sheet.scale = std::min({1.0, (sheet.width_pt - 2 * printable_margin_pt) / form_width_pt,
                            (sheet.height_pt - 2 * printable_margin_pt) / form_height_pt});
    sheet.left_pt = (sheet.width_pt - form_width_pt * sheet.scale) / 2;
    // Moved down by what the font reaches above the first line, so that top_pt is the top of that
    // line.
    sheet.top_pt = (sheet.height_pt - form_height_pt * sheet.scale) / 2 + above_pt * sheet.scale;
    return sheet;
}

}  // namespace console
