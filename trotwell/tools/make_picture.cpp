// Writes TROTWELL.PIC, the frames of the sampler's trotting horse, in the
// current directory. Run it in trotwell/data to remake the shipped file.
#include <files/output_file.h>
#include "horse_drawing.h"
#include "picture_packing.h"
#include "trot_gait.h"

#include <iostream>
#include <stdexcept>
#include <string_view>

// Exit codes are 0 when the file is written or an option answered, 1 when writing fails and 2 for
// an unknown argument. Only the first argument is looked at, and with one present nothing is
// drawn.
int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        if (option == "--help") {
            std::cout << "Usage: make_trotwell_picture\n"
                         "Writes TROTWELL.PIC, the trotting horse of Z44 Sampler, in the current "
                         "directory.\n";
            return 0;
        }
        if (option == "--version") {
            std::cout << "make_trotwell_picture " << TROTWELL_VERSION << "\n";
            return 0;
        }
        std::cerr << "make_trotwell_picture: unknown argument " << option << "\n";
        return 2;
    }
    std::vector<trotwell::tools::Canvas> frames;
    for (int frame = 0; frame < trotwell::tools::trot_frames; ++frame) {
        frames.push_back(trotwell::tools::draw_horse_frame(frame));
    }
    // The whole file is packed in memory first, so an existing picture is not touched until every
    // frame has been drawn.
    const std::vector<std::uint8_t> file = trotwell::tools::picture_file(frames);
    constexpr const char* name = "TROTWELL.PIC";
    try {
        console::replace_file(name, file);
    } catch (const std::runtime_error& error) {
        std::cerr << "make_trotwell_picture: " << error.what() << "\n";
        return 1;
    }
    // Reached only after replace_file returns without an error, so the message is never printed
    // for a failed write.
    std::cout << "wrote " << name << " (" << frames.size() << " frames, " << file.size()
              << " bytes)\n";
    return 0;
}
