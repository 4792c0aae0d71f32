/*
 * Turns SDL's controller events into arrow keys, mapped keys and window actions. The d-pad and the
 * left stick both go through press and release, which keep in held_ who holds each direction and
 * in repeating_ and repeat_at_ which arrow repeats and when. The caller passes events to take and
 * asks repeat_due for repeats, with times from one clock in seconds. The open pads share this
 * state, so they act as one.
 */
#include "game_pads.h"

#include <pc/named_keys.h>

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace console {

namespace {

// As the PC keyboard's typematic default: half a second, then ten a second.
constexpr double repeat_delay_s = 0.5;
constexpr double repeat_interval_s = 0.1;
// The stick gives a direction past half its travel and lets it go inside a
// quarter, so that a stick resting near the edge does not flutter.
constexpr int stick_press = 16384;
constexpr int stick_release = 8192;

// Indexed by Direction, so the order must be that of the enum.
constexpr std::array<const char*, 4> arrow_names = {"UP", "DOWN", "LEFT", "RIGHT"};

constexpr std::pair<SDL_GameControllerButton, PadButton> pad_buttons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::a},         {SDL_CONTROLLER_BUTTON_B, PadButton::b},
    {SDL_CONTROLLER_BUTTON_X, PadButton::x},         {SDL_CONTROLLER_BUTTON_Y, PadButton::y},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start}, {SDL_CONTROLLER_BUTTON_BACK, PadButton::back},
};

std::optional<PadButton> pad_button(Uint8 button) {
    for (const auto& [sdl, pad] : pad_buttons) {
        if (sdl == button) {
            return pad;
        }
    }
    return std::nullopt;
}

}  // namespace

GamePads::GamePads(const PadMapping& mapping) : mapping_(mapping) {
    // The pads present now come as events of their own, as those plugged
    // in later.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// The pads are closed first, while the subsystem that owns them still runs.
GamePads::~GamePads() {
    for (SDL_GameController* controller : controllers_) {
        SDL_GameControllerClose(controller);
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

std::optional<double> GamePads::look_interval() const {
    // A pad in use is read as often as the window took its events before
    // it waited on the connection; one plugged in is found within a second.
    constexpr double pad_interval_s = 0.05;
    constexpr double plug_interval_s = 1;
    if (!initialised_) {
        return std::nullopt;
    }
    return controllers_.empty() ? plug_interval_s : pad_interval_s;
}

GamePads::Result GamePads::take(const SDL_Event& event, double now) {
    Result result;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                // An added event carries a device index, a removed one an instance id. Only the
                // instance id stays with a pad while it is open, so pads are compared by it.
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                // A pad already taken comes again when SDL sees it once more.
                if (std::any_of(controllers_.begin(), controllers_.end(), [id](auto* open) {
                        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id;
                    })) {
                    // SDL counts the opens of a pad, so this takes back only the open just made
                    // and the one in controllers_ stays valid.
                    SDL_GameControllerClose(controller);
                    break;
                }
                controllers_.push_back(controller);
                const char* name = SDL_GameControllerName(controller);
                result.notice = std::string("Gamepad connected: ") + (name ? name : "unnamed");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto gone = std::find_if(controllers_.begin(), controllers_.end(), [&](auto* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) ==
                       event.cdevice.which;
            });
            if (gone != controllers_.end()) {
                SDL_GameControllerClose(*gone);
                controllers_.erase(gone);
                // held_ does not tell which pad holds a direction, so all are let go. Otherwise an
                // arrow held on the lost pad would repeat on, as no release would come for it.
                held_.fill(0);
                repeating_.reset();
                repeat_at_.reset();
                result.notice = "Gamepad disconnected";
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 button = event.cbutton.button;
            if (button >= SDL_CONTROLLER_BUTTON_DPAD_UP &&
                button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                // SDL numbers the d-pad's buttons up, down, left, right, as Direction does, so the
                // difference is the direction.
                const auto direction =
                    static_cast<Direction>(button - SDL_CONTROLLER_BUTTON_DPAD_UP);
                if (down) {
                    result.key = press(direction, d_pad, now);
                } else {
                    release(direction, d_pad);
                }
            } else if (const std::optional<PadButton> pad = pad_button(button); pad && down) {
                // Buttons act once, when pressed: letting go gives nothing, and the repeat state
                // is not touched.
                result.key = mapping_.of(*pad).key;
                result.action = mapping_.of(*pad).action;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            result.key = stick_moved(static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                                     event.caxis.value, now);
            break;
        default:
            break;
    }
    return result;
}

// The next repeat counts from the time this one was due, not from the look. A key due at 1.0 and
// looked for at 1.02 puts the next at 1.1, so small delays do not add up. Looked for at 1.5, it
// puts the next at 1.5, and the repeats between are dropped.
std::optional<KeyPress> GamePads::repeat_due(double now) {
    if (!repeating_ || !repeat_at_ || now < *repeat_at_) {
        return std::nullopt;
    }
    // One key a look: a program that was busy gets no burst.
    repeat_at_ = std::max(*repeat_at_ + repeat_interval_s, now);
    return named_key(arrow_names[*repeating_]);
}

// Gives a key only when neither source held the direction before, so pushing the stick right with
// the d-pad already held right types nothing more. The newest direction takes the repeat over from
// an older one still held.
std::optional<KeyPress> GamePads::press(Direction direction, Source source, double now) {
    const bool was_held = held_[direction] != 0;
    held_[direction] |= source;
    if (was_held) {
        return std::nullopt;
    }
    repeating_ = direction;
    repeat_at_ = now + repeat_delay_s;
    return named_key(arrow_names[direction]);
}

// The direction ends only when both sources have let go. Letting go of an older direction leaves
// the newest repeating; letting go of the newest stops the repeat, even if an older one is still
// held.
void GamePads::release(Direction direction, Source source) {
    held_[direction] &= ~source;
    if (held_[direction] == 0 && repeating_ == direction) {
        repeating_.reset();
        repeat_at_.reset();
    }
}

std::optional<KeyPress> GamePads::stick_moved(SDL_GameControllerAxis axis, Sint16 value,
                                              double now) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
    }
    const Direction negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? left : up;
    const Direction positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? right : down;
    std::optional<KeyPress> key;
    // Both directions are checked at each move, as the stick can swing across without an event
    // near the middle. From -20000 to 20000 on the X axis, left has a travel of -20000 and is
    // released, then right has 20000 and is pressed. At 10000, between the two limits, nothing
    // changes. Only one side can be past stick_press, so one key is enough.
    for (const Direction direction : {negative, positive}) {
        // The negation is done in int, so -32768 becomes 32768 without overflow.
        const int travel = direction == negative ? -value : value;
        if (travel > stick_press && !(held_[direction] & stick)) {
            key = press(direction, stick, now);
        } else if (travel < stick_release && (held_[direction] & stick)) {
            release(direction, stick);
        }
    }
    return key;
}

}  // namespace console
