#include "trotwell.h"

#include "animation.h"
#include "error_codes.h"
#include "fast_timer.h"
#include "order_printing.h"
#include "picture_loader.h"
#include "sampler.h"

namespace trotwell {
namespace {

constexpr std::uint8_t oldest_dos = 2;
// Paragraphs of 16 bytes kept for code, data and stack; the rest of the
// program's block goes back to the system for the picture buffer.
constexpr std::uint16_t kept_paragraphs = 360;

// A screen already in mode 4 is left as it is, palette and pictures too.
void set_up_screen(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    const std::uint8_t mode = machine.video_mode();
    if (mode == console::video_mode::cga320) {
        return;
    }
    sampler.saved_video_mode = mode;
    machine.set_video_mode(console::video_mode::cga320);
    machine.set_background(0);
    machine.set_palette(0);
    sampler.mode_switched = true;
}

bool check_system(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    if (machine.dos_major_version() < oldest_dos) {
        report_error(sampler, error_code::old_system);
        return false;
    }
    const console::ProgramBlock block = machine.program_block();
    if (block.end_segment <= block.segment) {
        report_error(sampler, error_code::no_memory_block);
        return false;
    }
    if (!machine.resize_block(block.segment, kept_paragraphs).ok()) {
        report_error(sampler, error_code::cannot_shrink);
        return false;
    }
    return true;
}

// Start-up stops at the first step that fails.
void start_up(Sampler& sampler) {
    set_up_screen(sampler);
    if (!check_system(sampler)) {
        return;
    }
    write_help_lines(sampler.machine);
    check_printer(sampler);
    install_fast_timer(sampler);
    open_picture_file(sampler);
    if (sampler.quit) {
        return;
    }
    load_picture(sampler);
}

int exit_sequence(Sampler& sampler) {
    if (sampler.timer_installed) {
        restore_timer(sampler);
    }
    release_picture_buffer(sampler);
    if (sampler.mode_switched) {
        sampler.machine.set_video_mode(sampler.saved_video_mode);
    }
    return sampler.error_code != error_code::none ? 1 : 0;
}

}  // namespace

int run(console::Machine& machine) {
    Sampler sampler(machine);
    start_up(sampler);
    if (!sampler.quit) {
        run_animation(sampler);
    }
    return exit_sequence(sampler);
}

}  // namespace trotwell
