// Gamepads through SDL's game controller API: the d-pad and the left stick
// type the arrow keys, repeated while held; the buttons give what the
// settings map them to. A pad plugged in while the program runs is taken.
#pragma once

#include <pc/keyboard_buffer.h>
#include <session/pad_buttons.h>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace console {

class GamePads {
public:
    struct Result {
        std::optional<KeyPress> key;
        std::optional<WindowAction> action;
        std::string notice;  // a pad taken or gone
    };

    // Without SDL's game controller support there are no pads, and no error.
    explicit GamePads(const PadMapping& mapping);
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // An event of the queue at the time; nothing for those not a pad's.
    Result take(const SDL_Event& event, double now);
    // The arrow key a held direction repeats by the time, if one is due.
    std::optional<KeyPress> repeat_due(double now);
    // When the held direction repeats next.
    std::optional<double> next_repeat() const { return repeat_at_; }
    // How long a wait may go without SDL taking its events: SDL reads the
    // pads and finds one plugged in only then, on no descriptor that the
    // wait could watch. None without SDL's game controller support.
    std::optional<double> look_interval() const;

private:
    enum Direction { up, down, left, right, direction_count };
    // Each direction held by the d-pad, the stick, or both.
    enum Source { d_pad = 1, stick = 2 };

    std::optional<KeyPress> press(Direction direction, Source source, double now);
    void release(Direction direction, Source source);
    std::optional<KeyPress> stick_moved(SDL_GameControllerAxis axis, Sint16 value, double now);

    const PadMapping& mapping_;
    bool initialised_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::array<int, direction_count> held_{};  // Source bits
    std::optional<Direction> repeating_;       // the direction pressed last, while held
    std::optional<double> repeat_at_;
};

}  // namespace console
