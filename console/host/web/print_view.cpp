#include "print_view.h"

#include <files/input_file.h>
#include <pc/code_page.h>
#include <printing/page_maker.h>
#include <printing/sheet_layout.h>

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace console {

namespace {

// A monospaced face's reach above and below its baseline, in points at
// the printout's size: the page's own face is not known here.
constexpr double ascent_pt = 10;
constexpr double descent_pt = 3;
// Some 1500 pages: more than a print view is for.
constexpr std::size_t printout_view_limit_bytes = 8 * 1024 * 1024;

void append_json_string(std::string& json, const std::string& text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    json += '"';
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

}  // namespace

std::string print_view_json(std::string_view printout) {
    std::string json = "{\"pages\":[";
    bool first_page = true;
    for (const PrintedPage& page : make_pages(printout)) {
        std::array<std::array<std::uint8_t, page_columns>, page_lines> cells{};
        for (const Strike& strike : page.strikes) {
            cells[strike.line][strike.column] = strike.code;
        }
        json += first_page ? "[" : ",[";
        first_page = false;
        for (int line = 0; line < page_lines; ++line) {
            std::string text;
            int end = page_columns;
            while (end > 0 && cells[line][end - 1] <= ' ') {
                --end;
            }
            for (int column = 0; column < end; ++column) {
                const std::uint8_t code = cells[line][column];
                if (code < ' ') {
                    text += ' ';
                } else {
                    append_utf8(text, code);
                }
            }
            if (line > 0) {
                json += ',';
            }
            append_json_string(json, text);
        }
        json += ']';
    }
    json += "],\"column\":" + number(column_pt) + ",\"line\":" + number(line_pt) +
            ",\"font\":" + number(print_font_size_pt) + ",\"baseline\":" + number(baseline_pt) +
            ",\"strip\":" + number(tractor_strip_pt) +
            ",\"bands\":" + std::to_string(green_band_lines) + ",\"sheets\":{";
    const std::pair<const char*, Paper> papers[] = {
        {"letter", Paper::letter}, {"a4", Paper::a4}, {"greenbar", Paper::greenbar}};
    bool first_sheet = true;
    for (const auto& [name, paper] : papers) {
        const Sheet sheet = sheet_of(paper, ascent_pt, descent_pt);
        json += std::string(first_sheet ? "" : ",") + '"' + name +
                "\":{\"width\":" + number(sheet.width_pt) +
                ",\"height\":" + number(sheet.height_pt) + ",\"left\":" + number(sheet.left_pt) +
                ",\"top\":" + number(sheet.top_pt) + ",\"scale\":" + number(sheet.scale) + '}';
        first_sheet = false;
    }
    return json + "}}";
}

}  // namespace console

// The page's call (site.js), also after the run has ended: the view of the
// printout in the file as it is now, in memory the page frees; none when the
// file cannot be read or is too large to view.
extern "C" EMSCRIPTEN_KEEPALIVE char* pv_print_view(const char* path) {
    std::string json;
    try {
        json = console::print_view_json(
            console::read_input_file(path, "printout", console::printout_view_limit_bytes));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    char* text = static_cast<char*>(std::malloc(json.size() + 1));
    if (text) {
        std::memcpy(text, json.c_str(), json.size() + 1);
    }
    return text;
}
