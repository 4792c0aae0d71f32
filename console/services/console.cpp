// Modes, colours, the machine's bytes and ports, time, chance and the ways a
// program ends.
#include "console_state.h"

#include <host/host.h>
#include <host/program_end.h>
#include <pc/pc.h>
#include <session/program_start.h>
#include <session/session.h>

#include <cctype>
#include <cmath>
#include <cstring>

namespace console {

// screen and screen_mode cast between the two enums by number, so a renumbered mode has to stop
// the build here.
static_assert(static_cast<int>(ScreenMode::text80) == static_cast<int>(VideoMode::text80) &&
              static_cast<int>(ScreenMode::text40) == static_cast<int>(VideoMode::text40) &&
              static_cast<int>(ScreenMode::cga320) == static_cast<int>(VideoMode::cga320) &&
              static_cast<int>(ScreenMode::ega640) == static_cast<int>(VideoMode::ega640));

Console::Console(Pc& pc, Host& host, Session& session)
    : pc_(pc), host_(host), session_(session), state_(std::make_unique<State>()) {
    // The clock starts at the host's time of day moved on by the time already run, paired with
    // that same moment of host time.
    pc_.start_clock(host_.start_time_of_day() + host_.now(), host_.now());
    if (session.settings().seed) {
        state_->random_state = *session.settings().seed & 0xFFFFFF;
    }
}

Console::~Console() = default;

void Console::touched() {
    host_.screen_touched();
}

// A new mode also drops the program's window coordinates and resets the colours, so whatever a
// program set with window or color before has to be set again.
void Console::screen(ScreenMode mode) {
    pc_.set_video_mode(static_cast<VideoMode>(mode));
    state_->window.off();
    state_->foreground = mode == ScreenMode::ega640 ? 15 : 7;
    state_->background = 0;
    touched();
}

ScreenMode Console::screen_mode() const {
    return static_cast<ScreenMode>(pc_.video.mode());
}

void Console::color(int foreground, int background) {
    state_->foreground = foreground & 31;
    state_->background = background & 15;
}

void Console::graphics_colors(int background, int palette) {
    const std::uint8_t select = pc_.video.colour_select();
    // Bit 4 keeps its old value, the background replaces the low four bits and the palette bit 5:
    // an old 0x10 with background 1 and palette 1 gives 0x31.
    pc_.video.write_colour_select(
        static_cast<std::uint8_t>((select & 0x10) | (background & 15) | (palette & 1) << 5));
    touched();
}

void Console::palette(int attribute, int value) {
    pc_.video.set_palette_register(attribute, value);
    touched();
}

// Keys due by now are in the buffer before a program reads or flushes its
// pointers: a wait that ends at once delivers them.
std::uint8_t Console::peek(std::uint16_t segment, std::uint16_t offset) const {
    host_.sleep_until(host_.now());
    // Ticks due by now are delivered before the read, so a program that peeks at the time of day
    // sees it move.
    run_bios_timer();
    return pc_.read_byte(segment, offset);
}

void Console::poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    host_.sleep_until(host_.now());
    pc_.write_byte(segment, offset, value);
}

// Any port write counts as a change of the screen; the port number is not looked at.
void Console::out(std::uint16_t port, std::uint8_t value) {
    pc_.out(port, value);
    touched();
}

// Zero or negative seconds skip the wait but still end idle print jobs.
void Console::pause(double seconds) {
    if (seconds > 0) {
        host_.sleep_until(host_.now() + seconds);
    }
    pc_.end_idle_print_jobs();
}

// The console's programs leave the timer interrupt to the BIOS, whose
// ticks keep the time of day at 0040:006C.
void Console::run_bios_timer() const {
    pc_.deliver_timer_ticks(host_.now(), [this] { pc_.bios_timer_tick(); });
}

float Console::timer() const {
    run_bios_timer();
    return static_cast<float>(pc_.bios_clock.seconds());
}

// A 24-bit linear congruential generator, like the BASIC runtime's.
float Console::rnd() {
    // A taped value replaces the generator's, whose state then stays where it was.
    if (const std::optional<float> taped = session_.next_tape_value()) {
        return *taped;
    }
    // The wrap at 32 bits does no harm, as only the low 24 bits are kept. State 0 moves to
    // 2531011, which gives about 0.1509; the result is at least 0 and below 1, and 24 bits fit a
    // float exactly.
    state_->random_state = (state_->random_state * 214013u + 2531011u) & 0xFFFFFFu;
    return static_cast<float>(state_->random_state) / 16777216.0f;
}

void Console::randomize_from_clock() {
    // With a fixed seed each call goes back to the start of the same sequence.
    if (session_.settings().seed) {
        state_->random_state = *session_.settings().seed & 0xFFFFFF;
        return;
    }
    // A run's own seed stands for the clock, so that its recording replays.
    if (session_.settings().drawn_seed) {
        state_->random_state = session_.next_drawn_state();
        return;
    }
    const float now = timer();
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof now);
    std::memcpy(&bits, &now, sizeof bits);
    // The shift binds before the exclusive or, so the float's top byte, lost to the mask, still
    // counts through bits 16 to 23. At 32768 seconds the bits are 0x47000000 and the state becomes
    // 0x470000.
    state_->random_state = (bits ^ bits >> 8) & 0xFFFFFF;
}

const std::vector<std::string>& Console::arguments() const {
    return session_.settings().arguments;
}

// Arguments are joined by single blanks, leading blanks dropped and letters raised: " /a" and "b"
// give "/A B". Text of blanks alone becomes empty.
std::string Console::command_tail() const {
    std::string tail;
    for (const std::string& argument : session_.arguments()) {
        if (!tail.empty()) {
            tail += ' ';
        }
        tail += argument;
    }
    const std::size_t first = tail.find_first_not_of(' ');
    tail.erase(0, first == std::string::npos ? tail.size() : first);
    for (char& c : tail) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return tail;
}

bool Console::can_start(std::string_view name) const {
    return session_.is_built_in(name) || find_program(name).has_value();
}

std::string_view Console::previous_program() const {
    return session_.previous_program();
}

void Console::start_program(std::string_view name, std::string_view arguments) {
    std::string event = "start " + std::string(name);
    if (!arguments.empty()) {
        event += ' ';
        event += arguments;
    }
    // The event must be traced before the throw, which ends this method. The name and arguments
    // travel as copies, since the views may point into strings the unwinding destroys.
    session_.trace().event(host_.now(), event);
    throw ProgramEnd{exit_status::ok, std::string(name), std::string(arguments)};
}

void Console::end() {
    throw ProgramEnd{exit_status::ok};
}

// Never returns. Callers count on that: open_text, for one, uses its path right after the check
// without a return of its own.
void Console::fatal(std::string_view message) {
    throw FatalError{std::string(message)};
}

}  // namespace console
