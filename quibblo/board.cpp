/*
 * Builds the tile pictures once by drawing them on the screen and capturing them, then shows the
 * puzzle by putting those pictures at places worked out from phrase_walk and tile_corner.
 * build_tiles must therefore run before the drawing functions that use game.images. Covered tiles
 * are drawn first, and letters later replace them, one letter at a time or all at once.
 */
#include "board.h"

#include "display_output.h"
#include "pause.h"
#include "sound_effects.h"

#include <string>

namespace quibblo {

namespace {

// Where the tiles are drawn and captured during start-up.
constexpr int build_left_x = 66;
constexpr int build_top_y = 147;
constexpr int tile_width = 18;
constexpr int tile_height = 17;
// In 320 x 200 graphics this text cell covers x 72 to 79 and y 152 to 159, which lies inside the
// three outlines of a letter tile.
constexpr int build_letter_row = 20;
constexpr int build_letter_column = 10;
constexpr int available_letters_row = 16;
constexpr int available_letters_column = 7;
constexpr int wipe_pause_counts = 300;

// The right and bottom edges are inclusive, hence the - 1: the area runs from x 66 to 83 and y 147
// to 163.
constexpr int build_right_x = build_left_x + tile_width - 1;
constexpr int build_bottom_y = build_top_y + tile_height - 1;

console::StoredPicture capture_build_area(console::Console& console) {
    return console.get(build_left_x, build_top_y, build_right_x, build_bottom_y);
}

void outline(console::Console& console, int inset, int colour) {
    console.box(build_left_x + inset, build_top_y + inset, build_right_x - inset,
                build_bottom_y - inset, colour);
}

}  // namespace

PixelPoint tile_corner(const TileSpot& spot) {
    return {20 * spot.column + 10, 20 * spot.line + 60};
}

// Needs the 320 x 200 graphics mode to be set already, since switching the output back on writes
// that mode's value.
void build_tiles(console::Console& console, Images& images) {
    switch_display_off(console);
    outline(console, 0, 1);
    outline(console, 1, 2);
    outline(console, 2, 3);
    for (std::size_t letter = 0; letter < alphabet.size(); ++letter) {
        // Printing moves the cursor on, so it is set back for each letter, which then overwrites
        // the one before inside the same outlines.
        console.locate(build_letter_row, build_letter_column);
        console.print(alphabet.substr(letter, 1));
        images.letter_tiles[letter] = capture_build_area(console);
    }
    console.cls();
    int colour = 3;
    // The seven nested boxes take the colours 3, 2, 1, 0, 3, 2, 1 from the outside in.
    for (int inset = 0; inset <= 6; ++inset) {
        outline(console, inset, colour);
        colour = colour == 0 ? 3 : colour - 1;
    }
    images.blank_tile = capture_build_area(console);
    // A picture combined with itself by exclusive or gives 0 everywhere, which erases the build
    // area.
    console.put(build_left_x, build_top_y, images.blank_tile, console::PutMode::exclusive_or);
    switch_display_on(console);
}

void draw_board(console::Console& console, const GameState& game) {
    console.locate(1, centred_column(game.category));
    console.print(game.category);
    for (const TileSpot& spot : phrase_walk(game.puzzle)) {
        if (spot.character != ' ') {
            const PixelPoint corner = tile_corner(spot);
            // Exclusive or shows the tile only on an empty background; drawing the board again
            // over itself would remove the tiles.
            console.put(static_cast<float>(corner.x), static_cast<float>(corner.y),
                        game.images.blank_tile, console::PutMode::exclusive_or);
        }
    }
}

void show_available_letters(console::Console& console, const GameState& game) {
    console.locate(available_letters_row, available_letters_column);
    console.print(game.available_letters);
}

// The letter must be A to Z, as it indexes letter_tiles. A letter that is not in the phrase
// returns 0 without a sound or a pause.
int uncover_letter(console::Console& console, const GameState& game, char letter) {
    int count = 0;
    for (const TileSpot& spot : phrase_walk(game.puzzle)) {
        if (spot.character != letter) {
            continue;
        }
        ++count;
        ding(console, game.options);
        const PixelPoint corner = tile_corner(spot);
        // Eleven upright lines in colour 0 clear the middle of the tile from left to right,
        // leaving its rim for the letter picture to replace.
        for (int x = corner.x + 4; x <= corner.x + 14; ++x) {
            console.line(static_cast<float>(x), static_cast<float>(corner.y + 4),
                         static_cast<float>(x), static_cast<float>(corner.y + 12), 0);
            pause_counts(console, wipe_pause_counts);
            click(console, game.options);
        }
        console.put(static_cast<float>(corner.x), static_cast<float>(corner.y),
                    game.images.letter_tiles[letter - 'A'], console::PutMode::replace);
    }
    return count;
}

void mark_letter_used(console::Console& console, GameState& game, char letter) {
    // A blank instead of a removal keeps the other letters at their index, so C stays at 2
    // whatever was called before.
    game.available_letters[letter - 'A'] = ' ';
    show_available_letters(console, game);
}

void uncover_phrase(console::Console& console, const GameState& game) {
    for (const TileSpot& spot : phrase_walk(game.puzzle)) {
        // The range test keeps the index within 0 to 25; a digit or an apostrophe leaves its tile
        // as it is.
        if (spot.character >= 'A' && spot.character <= 'Z') {
            const PixelPoint corner = tile_corner(spot);
            console.put(static_cast<float>(corner.x), static_cast<float>(corner.y),
                        game.images.letter_tiles[spot.character - 'A'], console::PutMode::replace);
        }
    }
}

}  // namespace quibblo
