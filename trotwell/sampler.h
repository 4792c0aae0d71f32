// The sampler's one state record, alive for the whole run, and the
// operations on it that reach the machine.
#pragma once

#include "direction.h"
#include "order_form.h"
#include "pacing.h"
#include "picture_file.h"

#include <machine/machine.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace trotwell {

struct Printing {
    bool ready = false;  // once a port has passed the check, for the rest of the run
    int port = 0;
    bool problem_shown = false;  // the printer problem message stands on the message row
    PrintJob job;
};

struct Sampler {
    explicit Sampler(console::Machine& machine) : machine(machine) {}

    console::Machine& machine;
    std::int16_t error_code = 0;
    bool quit = false;
    std::uint8_t saved_video_mode = 0;
    bool mode_switched = false;

    int current_frame = 1;
    Direction direction;
    Pacing pacing;

    TimerState timer;
    bool timer_installed = false;
    console::InterruptVector previous_timer_handler;

    std::optional<std::uint16_t> file_handle;
    std::optional<std::uint16_t> picture_segment;  // the picture buffer, while held
    Picture picture;

    Printing printing;
};

// Text at a place of the grid (clamped to row 24, column 39), through the
// DOS string output at the cursor.
void write_at(console::Machine& machine, int row, int column, std::string_view text);
void erase_message_row(console::Machine& machine);
void write_help_lines(console::Machine& machine);

// Shows the code on the message row and waits for a key; the program then
// winds down and ends with exit code 1.
void report_error(Sampler& sampler, std::int16_t code);

}  // namespace trotwell
