// The session's printout as the browser's paged print view: the pages the
// native PDF printer makes of the same bytes, and where each paper holds
// the form, for the page to lay out as HTML (it asks pv_print_view, in
// print_view.cpp).
#pragma once

#include <string>
#include <string_view>

namespace console {

// JSON: {"pages": [[66 lines of text]...], "column": pt, "line": pt,
// "font": pt, "baseline": pt, "strip": greenbar's tractor strips in pt,
// "bands": lines a green band, "sheets": {"letter": {"width", "height",
// "left", "top", "scale"}, "a4": ..., "greenbar": ...}}. A cell struck
// more than once shows its last character.
std::string print_view_json(std::string_view printout);

}  // namespace console
