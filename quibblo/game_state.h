// The game state of LEXORAMA: one record alive from start-up to exit, which
// every part of the game reads and changes.
#pragma once

#include "puzzle_library.h"

#include <console/console.h>

#include <array>
#include <string>
#include <vector>

namespace quibblo {

inline constexpr int players_max = 4;
inline constexpr int wheel_segments = 19;
inline constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Wheel values that are no amount.
inline constexpr float segment_bankrupt = -1;
inline constexpr float segment_free_spin = -2;
inline constexpr float segment_lose_turn = -3;

inline constexpr int pointer_start_x = 154;

// Scores are single precision, as the game computed them.
struct Player {
    std::string name;
    float round_score = 0;
    float bank = 0;
    int free_spins = 0;
};

struct Options {
    bool sound_on = true;
    bool fast_spin = false;
    bool change_wheel = true;  // shuffle the wheel at every round start
    int background = 0;        // 0-15
    int palette = 1;           // 0 or 1
};

// The wheel as it starts: amounts, and the three special segments.
inline constexpr std::array<float, wheel_segments> wheel_start = {750,
                                                                  250,
                                                                  segment_bankrupt,
                                                                  500,
                                                                  400,
                                                                  300,
                                                                  200,
                                                                  segment_free_spin,
                                                                  100,
                                                                  200,
                                                                  450,
                                                                  segment_lose_turn,
                                                                  400,
                                                                  250,
                                                                  150,
                                                                  400,
                                                                  600,
                                                                  250,
                                                                  1000};

// The pictures built or loaded at start-up.
struct Images {
    console::StoredPicture blank_tile;
    std::array<console::StoredPicture, 26> letter_tiles;
    console::StoredPicture pointer;
};

struct GameState {
    std::string version = "1.3";
    int player_count = 1;
    std::array<Player, players_max> players;
    int current_player = 1;  // 1 .. player_count

    std::string puzzle;  // lines separated by "*"
    std::string category;
    std::string available_letters{alphabet};  // a called letter becomes a blank

    std::array<float, wheel_segments> wheel = wheel_start;
    int pointer_x = pointer_start_x;  // the pointer picture's left x
    int pointer_direction = 1;        // +1 or -1
    int last_segment = 0;             // of the last spin, 0 until the first one
    console::StoredPicture segment_picture;
    bool guess_allowed = false;
    bool round_over = false;

    Options options;
    PuzzleLibrary library;
    Images images;
    std::vector<std::uint8_t> title_store;  // the title picture, see title_screens.h
};

inline Player& current(GameState& game) {
    return game.players[game.current_player - 1];
}

// The turn passes on, from the last player back to the first.
inline void next_player(GameState& game) {
    game.current_player = game.current_player >= game.player_count ? 1 : game.current_player + 1;
}

}  // namespace quibblo
