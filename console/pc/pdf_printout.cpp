/*
 * Lays the struck characters out in points and lets cairo turn them into a PDF. write_pdf opens a
 * temporary file and hands it to draw_pages, which prepares the surface, the font and a table of
 * 256 glyphs, then draws the pages in order, with any paper marks under the ink. Cairo's output
 * comes back through write_to_file. A drawing error travels as an exception to write_pdf, which
 * closes the file before it either renames it or removes it and throws.
 */
#include "pdf_printout.h"

#include "code_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace console {

namespace {

constexpr double inch_pt = 72;
constexpr double column_pt = inch_pt / 10;
constexpr double line_pt = inch_pt / 6;
constexpr double font_size_pt = 12;  // a typewriter face of 10 characters an inch
constexpr double baseline_pt = 9;    // below the top of its line
// 66 lines of 12 points are 792 points, exactly 11 inches.
constexpr double form_height_pt = page_lines * line_pt;

// Ribbon ink, a little translucent so that a cell struck twice is darker.
constexpr double ink_rgba[] = {0.10, 0.10, 0.14, 0.82};
constexpr double green_band_rgb[] = {0.84, 0.93, 0.84};
constexpr double hole_rgb[] = {0.80, 0.80, 0.80};
constexpr double perforation_rgb[] = {0.70, 0.70, 0.70};
constexpr double tractor_strip_pt = inch_pt / 2;
constexpr double hole_radius_pt = inch_pt * 5 / 64;
constexpr double hole_pitch_pt = inch_pt / 2;
constexpr int band_lines = 3;

// The paper, and where its first column is: a whole number of columns from
// the left edge, as the paper was put into the tractor.
struct Sheet {
    double width_pt;
    double height_pt;
    double left_pt;
};

// Each left margin leaves room for 80 columns, which take 576 points. A4 is about 595 points wide,
// so it gets one column of margin: 7.2 + 576 = 583.2 fits, while three columns would end at 597.6.
// On greenbar the text runs from 57.6 to 633.6, inside the right strip that starts at 648.
Sheet sheet_of(Paper paper) {
    switch (paper) {
        case Paper::letter:
            break;
        case Paper::a4:
            return {210 / 25.4 * inch_pt, 297 / 25.4 * inch_pt, column_pt};
        case Paper::greenbar:
            return {9.5 * inch_pt, 11 * inch_pt, tractor_strip_pt + 3 * column_pt};
    }
    return {8.5 * inch_pt, 11 * inch_pt, 3 * column_pt};
}

// The destroy function is part of the type, so the smart pointers below need no deleter object
// passed to them.
template <typename T, void (*destroy)(T*)>
struct Deleter {
    void operator()(T* object) const { destroy(object); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontFace =
    std::unique_ptr<cairo_font_face_t, Deleter<cairo_font_face_t, cairo_font_face_destroy>>;

// Taking the array by reference fixes its length at three, so the four-part ink colour cannot be
// passed by mistake.
void set_rgb(cairo_t* cr, const double (&rgb)[3]) {
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
}

void draw_greenbar(cairo_t* cr, const Sheet& sheet, double top_pt) {
    set_rgb(cr, green_band_rgb);
    for (int line = 0; line < page_lines; line += 2 * band_lines) {
        cairo_rectangle(cr, tractor_strip_pt, top_pt + line * line_pt,
                        sheet.width_pt - 2 * tractor_strip_pt, band_lines * line_pt);
    }
    // Filling also clears the path, so the perforation lines start from an empty one.
    cairo_fill(cr);
    set_rgb(cr, perforation_rgb);
    cairo_set_line_width(cr, 0.5);
    const double dashes[] = {2, 2};
    cairo_set_dash(cr, dashes, 2, 0);
    for (const double x : {tractor_strip_pt, sheet.width_pt - tractor_strip_pt}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, sheet.height_pt);
    }
    cairo_stroke(cr);
    // The dash pattern is context state and would otherwise carry over to later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    set_rgb(cr, hole_rgb);
    // The first hole is centred 18 points down and the rest follow every 36, which gives 22 a side
    // on 792 points.
    for (double y = hole_pitch_pt / 2; y < sheet.height_pt; y += hole_pitch_pt) {
        for (const double x : {tractor_strip_pt / 2, sheet.width_pt - tractor_strip_pt / 2}) {
            // Without a new sub-path, cairo_arc would join each hole to the one before with a
            // straight line, and the fill would cover the area between.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, hole_radius_pt, 0, 2 * 3.14159265358979);
        }
    }
    cairo_fill(cr);
}

// The face's glyph of each code, found once.
class Glyphs {
public:
    // The font is used only during construction. A code that does not become exactly one glyph
    // keeps index 0, but its text is still stored.
    explicit Glyphs(cairo_scaled_font_t* font) {
        for (int code = 0; code < 256; ++code) {
            std::string text;
            append_utf8(text, static_cast<std::uint8_t>(code));
            utf8_[code] = text;
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            if (cairo_scaled_font_text_to_glyphs(
                    font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                    nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                count == 1) {
                index_[code] = glyphs[0].index;
            }
            // Cairo allocated this array because the pointer passed in was null.
            cairo_glyph_free(glyphs);
        }
    }
    unsigned long index(std::uint8_t code) const { return index_[code]; }
    const std::string& utf8(std::uint8_t code) const { return utf8_[code]; }

private:
    std::array<unsigned long, 256> index_{};
    std::array<std::string, 256> utf8_;
};

// The text of a page as glyphs at their cells, with the characters they
// stand for, so that the PDF's text can be copied and searched.
void draw_strikes(cairo_t* cr, const Glyphs& glyphs, const PrintedPage& page, double left_pt,
                  double top_pt) {
    // A page that was only fed out has no strikes; draw_pages still emits it as a sheet.
    if (page.strikes.empty()) {
        return;
    }
    std::vector<cairo_glyph_t> placed;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
    for (const Strike& strike : page.strikes) {
        placed.push_back({glyphs.index(strike.code), left_pt + strike.column * column_pt,
                          top_pt + strike.line * line_pt + baseline_pt});
        const std::string& utf8 = glyphs.utf8(strike.code);
        text += utf8;
        // Each cluster ties a run of UTF-8 bytes to one glyph, so a two-byte character gives {2,
        // 1}. The clusters must add up to the whole text and all the glyphs, or cairo reports an
        // error.
        clusters.push_back({static_cast<int>(utf8.size()), 1});
    }
    cairo_set_source_rgba(cr, ink_rgba[0], ink_rgba[1], ink_rgba[2], ink_rgba[3]);
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), placed.data(),
                           static_cast<int>(placed.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

// The pattern names the font by its file, so no lookup by family takes place. A failure does not
// show here; draw_pages finds it in the scaled font's status.
FontFace typewriter_face() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(PV_PRINT_FONT));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FontFace face(cairo_ft_font_face_create_for_pattern(pattern));
    FcPatternDestroy(pattern);
    return face;
}

// A short write puts the surface into an error state, which draw_pages reads once the surface is
// finished.
cairo_status_t write_to_file(void* file, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(file)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

void draw_pages(std::FILE* file, const std::vector<PrintedPage>& pages, Paper paper) {
    const Sheet sheet = sheet_of(paper);
    // Centres the form on the sheet: 0 on the 11-inch papers, about 25 points on A4.
    const double top_pt = (sheet.height_pt - form_height_pt) / 2;
    // The surface keeps the file pointer and may write until it is finished or destroyed, so the
    // caller must close the file only after this function has ended, by return or by exception.
    Surface surface(
        cairo_pdf_surface_create_for_stream(write_to_file, file, sheet.width_pt, sheet.height_pt));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Pellanorvixam");
    Context cr(cairo_create(surface.get()));
    const FontFace face = typewriter_face();
    cairo_set_font_face(cr.get(), face.get());
    cairo_set_font_size(cr.get(), font_size_pt);
    // The context owns this font, so it is not destroyed here.
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr.get());
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot load the printer font ") + PV_PRINT_FONT);
    }
    const Glyphs glyphs(font);
    for (const PrintedPage& page : pages) {
        if (paper == Paper::greenbar) {
            draw_greenbar(cr.get(), sheet, top_pt);
        }
        draw_strikes(cr.get(), glyphs, page, sheet.left_pt, top_pt);
        cairo_show_page(cr.get());
    }
    cr.reset();
    // Finishing writes what is left of the PDF, so the status is checked only after it.
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get());
        status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
}

}  // namespace

void write_pdf(const std::string& path, const std::vector<PrintedPage>& pages, Paper paper) {
    // The temporary name lies in the target's directory, since rename cannot move a file to
    // another file system.
    const std::string temporary = pdf_temporary_name(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }
    std::string problem;
    try {
        draw_pages(file, pages, paper);
    } catch (const std::runtime_error& error) {
        // The message is held back so that the file is still closed and removed below.
        problem = error.what();
    }
    // The data is forced to disk before the rename, so that the final name does not come to stand
    // for a file whose contents were not yet stored.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Saved now because fclose may change errno.
    const int flush_error = errno;
    // fclose stands first so that it runs even when the flush failed.
    if (std::fclose(file) != 0 || !flushed) {
        // The earliest problem is kept, as later ones often follow from it.
        problem = problem.empty() ? std::strerror(flushed ? errno : flush_error) : problem;
    }
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path + ": " + problem);
    }
}

}  // namespace console
