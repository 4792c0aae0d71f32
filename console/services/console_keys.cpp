// Keys: the poll, the wait, and line input with its echo and editing.
#include "console_state.h"

#include <host/host.h>
#include <pc/pc.h>
#include <session/session.h>

#include <cmath>
#include <utility>
#include <vector>

namespace console {

namespace {

constexpr std::size_t line_max = 255;
constexpr std::uint8_t key_backspace = 8;
constexpr std::uint8_t key_enter = 13;
constexpr std::uint8_t key_escape = 27;

std::string trim_blanks(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

// A printer left idle while the program waits ends its job here.
std::string Console::take_key(bool wait) {
    host_.poll_keys();
    pc_.end_idle_print_jobs();
    if (wait && pc_.keyboard.empty()) {
        host_.wait_for_key();
        pc_.end_idle_print_jobs();
    }
    const std::optional<KeyPress> key = pc_.take_key();
    if (!key) {
        host_.poll_missed();
        return {};
    }
    if (key->character == 0) {
        return std::string(1, '\0') + static_cast<char>(key->scan);
    }
    return std::string(1, static_cast<char>(key->character));
}

std::string Console::inkey() {
    return take_key(false);
}

std::string Console::wait_key() {
    return take_key(true);
}

// Blanks the cell without moving on, so that a cell in the last column
// neither wraps nor scrolls the screen.
void Console::erase_echo(int row, int column) {
    locate(row, column);
    write_character(pc_, row, column, state_->foreground, state_->background, ' ');
    touched();
}

std::string Console::input_line(std::string_view prompt, bool question_mark) {
    print(question_mark ? std::string(prompt) + "? " : std::string(prompt));
    std::string line;
    // Where each echoed character went, so Backspace can take it back even
    // across a row end, and the scroll count then, to follow it up the screen.
    struct Echo {
        int row;
        int column;
        long scrolls;
    };
    std::vector<Echo> echoed;
    while (true) {
        // After the last column the next character goes to the next row.
        const VideoBios& bios = pc_.video_bios;
        if (bios.column() < pc_.video.columns()) {
            pc_.video.show_cursor(bios.row(), bios.column());
        } else {
            // Rows 24 and 25 do not move down: row 24 scrolls, row 25 wraps.
            pc_.video.show_cursor(bios.row() < 23 ? bios.row() + 1 : bios.row(), 0);
        }
        const std::string key = wait_key();
        const auto c = static_cast<std::uint8_t>(key[0]);
        if (c == key_enter) {
            break;
        }
        if (c == key_backspace || c == key_escape) {
            const std::size_t keep = c == key_escape ? 0 : line.size() - (line.empty() ? 0 : 1);
            while (line.size() > keep) {
                line.pop_back();
                const Echo& echo = echoed.back();
                const int row = echo.row - static_cast<int>(state_->scrolls - echo.scrolls);
                if (row >= 1) {
                    erase_echo(row, echo.column);
                }
                echoed.pop_back();
            }
            continue;
        }
        if (c < 32 || line.size() >= line_max) {
            continue;  // extended and control keys take no part in a line
        }
        if (pc_.video_bios.column() >= pc_.video.columns()) {
            next_row();
        }
        echoed.push_back({pc_.video_bios.row() + 1, pc_.video_bios.column() + 1, state_->scrolls});
        line += static_cast<char>(c);
        print(key);
    }
    pc_.video.hide_cursor();
    next_row();
    touched();
    return trim_blanks(std::move(line));
}

float Console::input_number(std::string_view prompt, bool question_mark) {
    while (true) {
        const std::string answer = input_line(prompt, question_mark);
        if (is_number(answer)) {
            const float value = number_value(answer);
            if (std::isfinite(value)) {
                return value;
            }
        }
        print_line("?Redo from start");
    }
}

}  // namespace console
