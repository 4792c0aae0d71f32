/*
 * Draws the pages with cairo into a string and only then replaces the file, so a drawing error
 * leaves an existing file as it was. The font is loaded first, because its ascent and descent
 * settle the scale and position of the form; the page size and the glyph table follow, then each
 * page in turn. Paper decoration uses sheet coordinates in points, while characters are placed in
 * the form's own coordinates under a translation and a scale.
 */
#include <printing/pdf_printout.h>

#include <files/output_file.h>
#include <pc/code_page.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace console {

namespace {

constexpr double inch_pt = 72;
constexpr double column_pt = inch_pt / 10;
constexpr double line_pt = inch_pt / 6;
constexpr double font_size_pt = 12;  // a typewriter face of 10 characters an inch
constexpr double baseline_pt = 9;    // below the top of its line

// Ribbon ink, a little translucent so that a cell struck twice is darker.
constexpr double ink_rgba[] = {0.10, 0.10, 0.14, 0.82};
constexpr double green_band_rgb[] = {0.84, 0.93, 0.84};
constexpr double hole_rgb[] = {0.80, 0.80, 0.80};
constexpr double perforation_rgb[] = {0.70, 0.70, 0.70};
constexpr double tractor_strip_pt = inch_pt / 2;
constexpr double hole_radius_pt = inch_pt * 5 / 64;
constexpr double hole_pitch_pt = inch_pt / 2;
constexpr int band_lines = 3;

// A sheet and where the form lies on it: letter and A4 hold the whole
// 66-line form, scaled to lie inside margins a printer can print; greenbar
// is the fan-fold form itself, its first column a whole number of columns
// from the left edge, as the paper was put into the tractor.
struct Sheet {
    double width_pt;
    double height_pt;
    double left_pt = 0;
    double top_pt = 0;
    double scale = 1;
};

constexpr double printable_margin_pt = inch_pt / 4;

// The form's glyphs reach from ascent_pt above the first baseline to
// descent_pt below the last.
Sheet sheet_of(Paper paper, double ascent_pt, double descent_pt) {
    // The left edge is 36 + 21.6 = 57.6 points, eight columns in. The form ends at 633.6, short of
    // the right strip at 648, so it needs no scaling.
    if (paper == Paper::greenbar) {
        return {9.5 * inch_pt, 11 * inch_pt, tractor_strip_pt + 3 * column_pt, 0, 1};
    }
    Sheet sheet{8.5 * inch_pt, 11 * inch_pt};
    if (paper == Paper::a4) {
        sheet = {210 / 25.4 * inch_pt, 297 / 25.4 * inch_pt};
    }
    // Glyphs can reach outside their lines: an ascent of 10 stands 1 point above the first line,
    // and a descent of 4 hangs 1 point below the last, which makes the form 794 points high.
    const double above_pt = std::max(0.0, ascent_pt - baseline_pt);
    const double below_pt = std::max(0.0, baseline_pt + descent_pt - line_pt);
    const double form_width_pt = page_columns * column_pt;
    const double form_height_pt = above_pt + page_lines * line_pt + below_pt;
    // The tighter direction decides, and 1.0 keeps the form from being enlarged. On letter with
    // that 794-point form, the width allows 576 / 576 = 1 and the height 756 / 794, about 0.952,
    // which is used.
    sheet.scale = std::min({1.0, (sheet.width_pt - 2 * printable_margin_pt) / form_width_pt,
                            (sheet.height_pt - 2 * printable_margin_pt) / form_height_pt});
    sheet.left_pt = (sheet.width_pt - form_width_pt * sheet.scale) / 2;
    // This is the top of the first line, not of its tallest glyph, so the scaled overhang is added
    // to the centring margin: 18 + 0.95 points in the same example.
    sheet.top_pt = (sheet.height_pt - form_height_pt * sheet.scale) / 2 + above_pt * sheet.scale;
    return sheet;
}

// The destroy function is part of the type, so the deleter has no state and a unique_ptr needs no
// function pointer at run time.
template <typename T, void (*destroy)(T*)>
struct Deleter {
    void operator()(T* object) const { destroy(object); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontFace =
    std::unique_ptr<cairo_font_face_t, Deleter<cairo_font_face_t, cairo_font_face_destroy>>;

void set_rgb(cairo_t* cr, const double (&rgb)[3]) {
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
}

void draw_greenbar(cairo_t* cr, const Sheet& sheet, double top_pt) {
    set_rgb(cr, green_band_rgb);
    for (int line = 0; line < page_lines; line += 2 * band_lines) {
        cairo_rectangle(cr, tractor_strip_pt, top_pt + line * line_pt,
                        sheet.width_pt - 2 * tractor_strip_pt, band_lines * line_pt);
    }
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
    // The dash pattern is state of the context and would otherwise stay for later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    set_rgb(cr, hole_rgb);
    // The first hole is centred 18 points down and the rest follow every 36, which puts 22 on each
    // side of the 792-point sheet.
    for (double y = hole_pitch_pt / 2; y < sheet.height_pt; y += hole_pitch_pt) {
        for (const double x : {tractor_strip_pt / 2, sheet.width_pt - tractor_strip_pt / 2}) {
            // Without a new sub-path, cairo_arc would draw a line from the previous hole to this
            // one, and the fill would take it in.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, hole_radius_pt, 0, 2 * 3.14159265358979);
        }
    }
    cairo_fill(cr);
}

// The face's glyph of each code, found once.
class Glyphs {
public:
    explicit Glyphs(cairo_scaled_font_t* font) {
        for (int code = 0; code < 256; ++code) {
            std::string text;
            append_utf8(text, static_cast<std::uint8_t>(code));
            utf8_[code] = text;
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            // Each code must give exactly one glyph, because draw_strikes() places one glyph per
            // cell. A code that fails this keeps index 0, by convention the face's missing-glyph
            // shape.
            if (cairo_scaled_font_text_to_glyphs(
                    font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                    nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                count == 1) {
                index_[code] = glyphs[0].index;
            }
            // cairo allocated the array, as glyphs went in null; freeing a null pointer does
            // nothing.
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
void draw_strikes(cairo_t* cr, const Glyphs& glyphs, const PrintedPage& page) {
    if (page.strikes.empty()) {
        return;
    }
    std::vector<cairo_glyph_t> placed;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
    for (const Strike& strike : page.strikes) {
        placed.push_back({glyphs.index(strike.code), strike.column * column_pt,
                          strike.line * line_pt + baseline_pt});
        const std::string& utf8 = glyphs.utf8(strike.code);
        text += utf8;
        // A cluster ties the character's UTF-8 bytes to its one glyph; a two-byte character gives
        // {2, 1}. The byte counts must add up to the length of text and the glyph counts to that
        // of placed, or cairo rejects the call.
        clusters.push_back({static_cast<int>(utf8.size()), 1});
    }
    cairo_set_source_rgba(cr, ink_rgba[0], ink_rgba[1], ink_rgba[2], ink_rgba[3]);
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), placed.data(),
                           static_cast<int>(placed.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

// The face of the font file; without one, the face fontconfig gives for
// "monospace".
FontFace typewriter_face(const std::string& font_file) {
    FcPattern* pattern = FcPatternCreate();
    if (font_file.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    } else {
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(font_file.c_str()));
        // A font file can hold several faces; index 0 takes the first.
        FcPatternAddInteger(pattern, FC_INDEX, 0);
    }
    FontFace face(cairo_ft_font_face_create_for_pattern(pattern));
    FcPatternDestroy(pattern);
    return face;
}

// cairo hands over the PDF piece by piece; bytes is the string that draw_pages() gave to the
// surface.
cairo_status_t append_to(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// SOURCE_DATE_EPOCH as a date in the form cairo takes; without it cairo's
// own date of now would make every file differ, so the date is left empty.
std::string creation_date() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') {
        return "";
    }
    // A value of 86400 gives 1970-01-02T00:00:00Z; text that does not start with a number counts
    // as 0.
    const std::time_t seconds = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return date;
}

// The PDF's bytes.
std::string draw_pages(const std::vector<PrintedPage>& pages, Paper paper,
                       const std::string& font_file) {
    // Declared before the surface so that it is destroyed after it: when an exception unwinds,
    // closing the surface can still write here.
    std::string bytes;
    // The real size depends on the font's extents, which need a context on a surface, so it is set
    // further down, before anything is drawn.
    Surface surface(cairo_pdf_surface_create_for_stream(append_to, &bytes, 1, 1));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Pellanorvixam");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                   creation_date().c_str());
    Context cr(cairo_create(surface.get()));
    const FontFace face = typewriter_face(font_file);
    cairo_set_font_face(cr.get(), face.get());
    cairo_set_font_size(cr.get(), font_size_pt);
    // The context owns this font, so it is not destroyed here. It is fetched before any scaling,
    // so the extents below are in unscaled points, as sheet_of() expects.
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr.get());
    // cairo records errors in its objects instead of throwing, so a font that cannot be loaded
    // shows up here.
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot load the printer font " + font_file);
    }
    cairo_font_extents_t extents;
    cairo_font_extents(cr.get(), &extents);
    const Sheet sheet = sheet_of(paper, extents.ascent, extents.descent);
    cairo_pdf_surface_set_size(surface.get(), sheet.width_pt, sheet.height_pt);
    const Glyphs glyphs(font);
    for (const PrintedPage& page : pages) {
        // Drawn before the translation, since bands, holes and perforations are measured from the
        // sheet's edges. Characters come afterwards and so lie over the bands.
        if (paper == Paper::greenbar) {
            draw_greenbar(cr.get(), sheet, sheet.top_pt);
        }
        // Without the save and restore, each page's translation and scale would add to those of
        // the page before.
        cairo_save(cr.get());
        cairo_translate(cr.get(), sheet.left_pt, sheet.top_pt);
        cairo_scale(cr.get(), sheet.scale, sheet.scale);
        draw_strikes(cr.get(), glyphs, page);
        cairo_restore(cr.get());
        cairo_show_page(cr.get());
    }
    // The context is released first because it holds a reference to the surface. Finishing then
    // writes the rest of the PDF, so only afterwards is bytes complete and the status final.
    cr.reset();
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get());
        status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
    return bytes;
}

}  // namespace

void write_pdf(const std::string& path, const std::vector<PrintedPage>& pages, Paper paper,
               const std::string& font_file) {
    std::string bytes;
    try {
        bytes = draw_pages(pages, paper, font_file);
    } catch (const std::runtime_error& error) {
        // Only the drawing is inside the try block, so the path is put in front of drawing errors
        // alone; what replace_file() throws passes unchanged.
        throw std::runtime_error("cannot write " + path + ": " + error.what());
    }
    replace_file(path,
                 std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace console
