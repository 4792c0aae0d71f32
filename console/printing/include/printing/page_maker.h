// What an 80-column printer makes of its bytes on continuous forms: 10
// characters an inch, 6 lines an inch, 66 lines a page.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int page_columns = 80;
inline constexpr int page_lines = 66;

// One character struck on the paper; a cell struck twice is darker.
struct Strike {
    int line = 0;    // 0 at the top of the page
    int column = 0;  // 0 at the left margin
    std::uint8_t code = 0;
    bool operator==(const Strike&) const = default;
};

struct PrintedPage {
    std::vector<Strike> strikes;  // in the order they were printed
};

// Line feed (which returns the carriage too) and form feed advance the
// paper; CR alone returns the carriage, so that the next text overprints;
// BS steps back; TAB moves to the next multiple of 8; text past the 80th
// column wraps to the next line; other control codes are ignored. A page is
// made when something is printed on it or it was fed out; none for empty
// output.
std::vector<PrintedPage> make_pages(std::string_view bytes);

}  // namespace console
