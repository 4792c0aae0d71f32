#include "board_layout.h"

namespace quibblo {

std::vector<TileSpot> phrase_walk(std::string_view phrase) {
    std::vector<TileSpot> spots;
    int line = 0;
    int column = 0;
    std::size_t i = 0;
    while (i < phrase.size()) {
        ++column;
        if (phrase[i] == '*') {
            ++line;
            column = 1;
            ++i;
        }
        // A character beyond the end reads as an empty text, here NUL.
        spots.push_back({column, line, i < phrase.size() ? phrase[i] : '\0'});
        ++i;
    }
    return spots;
}

int centred_column(std::string_view text) {
    return (40 - static_cast<int>(text.size())) / 2;
}

}  // namespace quibblo
