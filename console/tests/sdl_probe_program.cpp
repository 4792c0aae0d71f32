/*
 * Draws fixed pictures and answers single keys, so that a test can drive the window from outside
 * and know what it should show. probe_run draws the first picture, then loops: it waits for a key
 * and runs the matching drawing, sound, input or hand-over before it waits again. The drawing
 * helpers set the screen mode themselves, so they work in any order. probe_programs lists this
 * probe beside the machine one.
 */
#include "sdl_probe_program.h"

#include <cstdlib>
#include <string>

namespace console::testing {

namespace {

void draw_cga(Console& console) {
    console.screen(ScreenMode::cga320);
    console.graphics_colors(1, 0);
    console.box_filled(10, 10, 100, 60, 1);
    console.box_filled(110, 10, 200, 60, 2);
    console.box_filled(210, 10, 309, 60, 3);
    console.line(0, 199, 319, 70, 3);
    console.circle(160, 130, 50, 2);
    for (int x = 0; x < 320; x += 2) {
        // Dots on every second column of the last row, cycling through colours 1 to 3: x = 0, 2, 4
        // give 1, 2, 3 and x = 6 gives 1 again.
        console.pset(static_cast<float>(x), 199, 1 + x / 2 % 3);
    }
    console.locate(12, 3);
    console.print("PROBE 320");
}

void draw_text(Console& console, ScreenMode mode) {
    console.screen(mode);
    for (int colour = 0; colour < 16; ++colour) {
        // The background never equals the foreground, so every line stays readable: colour 3
        // stands on 4, colour 15 on 0.
        console.color(colour, 7 - colour % 8);
        console.locate(colour + 2, 2);
        console.print("Colour " + std::to_string(colour) + " \xC9\xCD\xBB\xB0\xB1\xB2\xDB");
    }
    console.color(14, 1);
    console.locate(1, 1);
    console.print("PROBE TEXT");
    // Without this, later text such as the KEY line would keep the title's colours.
    console.color(7, 0);
}

void draw_ega(Console& console) {
    console.screen(ScreenMode::ega640);
    for (int colour = 0; colour < 16; ++colour) {
        // Sixteen bars of 40 pixels fill the 640 columns without gaps; the last runs from 600 to
        // 639.
        const auto x = static_cast<float>(colour * 40);
        console.box_filled(x, 20, x + 39, 200, colour);
    }
    // Comes after the bars, so the bar already drawn in colour 1 has to change on the screen.
    console.palette(1, 0x3F);
    console.line(0, 349, 639, 210, 14);
    console.locate(20, 5);
    console.print("PROBE 640");
}

void animate(Console& console) {
    console.screen(ScreenMode::cga320);
    for (int frame = 0;; ++frame) {
        // Stays within 0 to 279, so the box ends at column 318 at most; frame 93 gives 279 and
        // frame 94 starts over at 2.
        const auto x = static_cast<float>(frame * 3 % 280);
        // Clears a band taller than the box, or the box would leave a trail.
        console.box_filled(0, 80, 319, 120, 0);
        console.box_filled(x, 85, x + 39, 115, 1 + frame % 3);
        console.pause(1.0 / 30);
        if (!console.inkey().empty()) {
            return;
        }
    }
}

}  // namespace

void probe_run(Console& console) {
    draw_cga(console);
    while (true) {
        const std::string key = console.wait_key();
        switch (key[0]) {
            case 'q':
                console.end();
            case 'c':
                draw_cga(console);
                break;
            case 't':
                draw_text(console, ScreenMode::text80);
                break;
            case 'f':
                draw_text(console, ScreenMode::text40);
                break;
            case 'e':
                draw_ega(console);
                break;
            case 'l': {
                console.locate(24, 1);
                const std::string line = console.input_line("NAME", true);
                console.locate(23, 1);
                console.print("LINE " + line);
                break;
            }
            case 'a':
                animate(console);
                break;
            case 'b':
                console.tone(440, 4);
                break;
            case 'n':
                console.tone(440, 36);
                break;
            case 'm':
                console.play("MB L8 CDEFGAB");
                break;
            case 'd':
                // Port 3D8h is the CGA's mode control register; this value leaves its video enable
                // bit, 08h, clear.
                console.out(0x3D8, 0x01);
                break;
            case 's':
                console.start_program(probe_info.name);
            case 'h': {
                // Hands over to itself as many times as its argument says.
                const int left = std::atoi(console.command_tail().c_str());
                if (left <= 1) {
                    console.end();
                }
                console.start_program(probe_info.name, std::to_string(left - 1));
            }
            default:
                console.locate(25, 1);
                // The casts keep characters from 128 up from printing as negative numbers, and the
                // blanks wipe digits left by a longer message.
                console.print(
                    "KEY " + std::to_string(static_cast<unsigned char>(key[0])) + ' ' +
                    std::to_string(key.size() > 1 ? static_cast<unsigned char>(key[1]) : 0) +
                    "   ");
                break;
        }
    }
}

std::span<const BuiltInProgram> probe_programs() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const BuiltInProgram programs[] = {
        ConsoleProgram{probe_info, probe_run},
        MachineProgram{machine_probe_info, machine_probe_run}};
    return programs;
}

}  // namespace console::testing
