/*
 * Shows the title, welcome and farewell screens, and checks the title picture before it is drawn.
 * title_and_welcome loads the picture into the game's title_store, plays the animation, writes the
 * welcome text and at the end saves the top half of the screen in the same store. exit_sequence
 * draws from that store, so title_and_welcome must have run before it. The coordinates assume a
 * screen of 320 by 200 pixels, on which a text row is 8 pixels high.
 */
#include "title_screens.h"

#include "display_output.h"
#include "pause.h"
#include "puzzle_library.h"
#include "scoreboard.h"
#include "sound_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace quibblo {

namespace {

constexpr std::string_view title_file = "PVXTITLE.BIN";
constexpr std::size_t picture_header_bytes = 4;
constexpr int bits_per_pixel = 2;
constexpr int screen_right_x = 319;
constexpr int half_height = 100;
constexpr int title_pause_counts = 1000;

// Written from column 4; the text itself lies within columns 7 to 34, inside
// the panel's frame.
constexpr std::array<std::string_view, 4> credit_lines = {
    "    LEXORAMA, rebuilt anew for",
    "    the PELLANORVIXAM console.",
    "     Spin the wheel, call the",
    "     letters, solve and bank!",
};

// The low byte comes first: 0x80, 0x02 gives 0x80 | 0x200 = 640. The offset is not checked here,
// so the caller must know that both bytes exist.
int word_at(std::span<const std::uint8_t> data, std::size_t offset) {
    return data[offset] | data[offset + 1] << 8;
}

void press_any_key(console::Console& console, int row) {
    console.locate(row, 12);
    console.print("Press any key...");
    console.wait_key();
}

void horizontal_line(console::Console& console, int y, int colour) {
    console.line(0, static_cast<float>(y), screen_right_x, static_cast<float>(y), colour);
}

console::StoredPicture capture_line(console::Console& console, int y) {
    return console.get(0, static_cast<float>(y), screen_right_x, static_cast<float>(y));
}

void load_title_picture(console::Console& console, GameState& game) {
    // Gives the store its full size whatever the file's length; the later copy of the top half
    // relies on that room.
    game.title_store.assign(title_store_bytes, 0);
    const std::size_t length = console.load_memory_image(title_file, game.title_store);
    // Only the bytes that were loaded are checked and drawn, not the zeros behind them.
    const std::span<const std::uint8_t> data(game.title_store.data(), length);
    if (const std::optional<std::string> fault = title_picture_fault(data)) {
        console.fatal(std::string(title_file) + ": " + *fault);
    }
    // On a blank screen exclusive_or shows the picture unchanged, since 0 xor a pixel is that
    // pixel.
    console.put(0, 0, data, console::PutMode::exclusive_or);
}

// The top half turns to its negative line by line while a true copy builds
// up in the bottom half; then the top half is cleared.
void animate_title(console::Console& console, const GameState& game) {
    pause_counts(console, title_pause_counts);
    for (int y = 0; y < half_height; ++y) {
        // The row must be captured before it is inverted, because the same strip also supplies the
        // true copy 100 rows further down.
        const console::StoredPicture strip = capture_line(console, y);
        console.put(0, static_cast<float>(y), strip, console::PutMode::invert);
        console.put(0, static_cast<float>(y + half_height), strip, console::PutMode::replace);
        title_sweep(console, game.options, y);
    }
    for (int y = 0; y < half_height; ++y) {
        horizontal_line(console, y, 0);
    }
}

void write_welcome(console::Console& console, const std::string& count_text) {
    console.locate(14, 1);
    console.print_line("    Welcome to LEXORAMA!!!");
    console.locate(15, 1);
    console.print(" There are");
    console.print(count_text);
    console.print_line(" puzzles in my library.");
    console.locate(16, 1);
    console.print_line(" To add puzzles run PUZLMAKR from the");
    console.locate(17, 1);
    console.print_line("      system prompt. Thanks....");
    // The four lines take text rows 19 to 22, which are pixel rows 144 to 175, just inside the
    // frame that turn_panel draws at 142 and 176.
    for (std::size_t i = 0; i < credit_lines.size(); ++i) {
        console.locate(19 + static_cast<int>(i), 4);
        console.print_line(credit_lines[i]);
    }
}

// The framed panel turns to colour 2 with dark letters, from both sides to
// the middle.
void turn_panel(console::Console& console) {
    console.box(47, 142, 272, 176, 2);
    for (int x = 0; x <= 112; ++x) {
        for (int y = 143; y <= 175; ++y) {
            // The two columns close in from 48 and 272 and reach 160 when x is 112.
            for (const int px : {48 + x, 272 - x}) {
                const auto fx = static_cast<float>(px);
                const auto fy = static_cast<float>(y);
                // The choice depends on what the screen shows at this moment: colour 3, in which
                // the text was printed, becomes 0, and another colour becomes 2. The text must
                // therefore be written before the panel is turned.
                console.pset(fx, fy, console.point(fx, fy) == 3 ? 0 : 2);
            }
        }
    }
}

// The picture shrinks to a line, the line to a dot, and the dot goes out.
void close_picture(console::Console& console) {
    int x1 = 0;
    int y1 = 0;
    int x2 = screen_right_x;
    int y2 = 199;
    // The gap between y1 and y2 starts at 199 and shrinks by 2, so it is exactly 1 after 99
    // frames, with y1 = 99 and y2 = 100. With an even gap at the start the loop would not end.
    while (y1 + 1 != y2) {
        console.box(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                    static_cast<float>(y2), 0);
        ++x1;
        ++y1;
        --x2;
        --y2;
    }
    horizontal_line(console, 99, 1);
    // The ends move inwards and meet at columns 159 and 160, so the whole line is gone after 160
    // rounds.
    for (int i = 0; i < 160; ++i) {
        console.pset(static_cast<float>(i), 99, 0);
        console.pset(static_cast<float>(screen_right_x - i), 99, 0);
        // An empty loop from 0 to (i - 150) / 4: a few counts near the end.
        const float last = static_cast<float>(i - 150) * 0.25f;
        // Below i = 150 the value is negative and there is no pause. At 150 it is 0, which gives
        // one count; at 159 it is 2.25, which gives three.
        if (last >= 0) {
            pause_counts(console, std::floor(last) + 1);
        }
    }
    console.pset(160, 99, 1);
    // The delay grows by 25 through both loops below: 50 at the first pause, 275 at the tenth, and
    // 300 for the last one before the dot goes out.
    float delay = 50;
    for (int k = 1; k <= 5; ++k) {
        console.pset(160, static_cast<float>(99 - k), 2);
        console.pset(160, static_cast<float>(99 + k), 2);
        pause_counts(console, delay);
        delay += 25;
    }
    // Runs backwards, so that the arms, which reached rows 94 and 104, draw in from their tips.
    for (int k = 5; k >= 1; --k) {
        console.pset(160, static_cast<float>(99 - k), 0);
        console.pset(160, static_cast<float>(99 + k), 0);
        pause_counts(console, delay);
        delay += 25;
    }
    pause_counts(console, delay);
    console.pset(160, 99, 0);
}

}  // namespace

// Returns the first fault found, and the order matters: the length is checked before the words are
// read, and the largest sizes before the row bytes are multiplied out.
std::optional<std::string> title_picture_fault(std::span<const std::uint8_t> data) {
    if (data.size() < picture_header_bytes) {
        return "the picture has no sizes";
    }
    const int width_bits = word_at(data, 0);
    const int height = word_at(data, 2);
    if (width_bits == 0 || height == 0 || width_bits % bits_per_pixel != 0) {
        return "the picture's sizes are not those of a 320 by 200 screen picture";
    }
    if (width_bits / bits_per_pixel > title_width_max || height > title_height_max) {
        return "the picture is larger than 320 by 100 pixels";
    }
    // A row is rounded up to whole bytes: 20 bits take (20 + 7) / 8 = 3, so three rows need 4 + 9
    // = 13 bytes in all. Longer data is accepted.
    const std::size_t row_bytes = (static_cast<std::size_t>(width_bits) + 7) / 8;
    if (picture_header_bytes + row_bytes * static_cast<std::size_t>(height) > data.size()) {
        return "the picture is shorter than its sizes say";
    }
    return std::nullopt;
}

void title_and_welcome(console::Console& console, GameState& game) {
    load_title_picture(console, game);
    animate_title(console, game);
    const std::string count_text = library_count_text(console);
    console.locate(6, 12);
    console.print("  VERSION ");
    console.print(game.version);
    console.print_line();
    press_any_key(console, 8);
    for (int y = half_height; y < 2 * half_height; ++y) {
        const console::StoredPicture strip = capture_line(console, y);
        // The version and the key prompt still stand in the top half, so the picture must replace
        // what is there as it moves up.
        console.put(0, static_cast<float>(y - half_height), strip, console::PutMode::replace);
        horizontal_line(console, y, 0);
    }
    write_welcome(console, count_text);
    turn_panel(console);
    press_any_key(console, 24);
    for (int x = 0; x < 160; ++x) {
        const auto left = static_cast<float>(x);
        const auto right = static_cast<float>(screen_right_x - x);
        console.line(left, half_height, left, 199, 0);
        console.line(right, half_height, right, 199, 0);
    }
    const console::StoredPicture top_half = console.get(0, 0, screen_right_x, half_height - 1);
    // The top half takes 4 + 100 * 80 = 8004 bytes, which fits the store's 8204. The store keeps
    // its size, and the bytes behind the picture stay as they were.
    std::copy(top_half.begin(), top_half.end(), game.title_store.begin());
}

void exit_sequence(console::Console& console, GameState& game) {
    // The screen is built up with the display off, so that the player sees it only when it is
    // complete.
    switch_display_off(console);
    console.cls();
    draw_scoreboard(console, game);
    console.put(0, 0, game.title_store, console::PutMode::replace);
    console.locate(14, 5);
    console.print("Press Any Key to Return to PELLANORVIXAM");
    switch_display_on(console);
    console.wait_key();
    close_picture(console);
    console.screen(console::ScreenMode::text40);
    console.color(7, 0);
    console.cls();
    console.start_program("NAVIHOME");
}

}  // namespace quibblo
