// Makes PVXTITLE.BIN in the current directory: draws the title picture on a
// headless console and writes it as a memory-image file, through a temporary
// file and a rename, so that a failed run leaves the old file whole.
#include <runner/built_in_program.h>

#include <files/output_file.h>
#include "title_art.h"

#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* output_name = "PVXTITLE.BIN";

void make_title(console::Console& console) {
    const std::vector<std::uint8_t> image =
        quibblo::tools::memory_image(quibblo::tools::draw_title_picture(console));
    try {
        console::replace_file(output_name, image);
    } catch (const std::runtime_error& error) {
        console.fatal(error.what());
    }
    std::cout << "wrote " << output_name << " (" << image.size() << " bytes)\n";
    console.end();
}

}  // namespace

int main(int argc, char** argv) {
    static constexpr console::ProgramInfo info{"make_title", "make_title",
                                               "Writes the title picture PVXTITLE.BIN of LEXORAMA"};
    // Always headless: the picture is drawn, never shown.
    std::vector<char*> arguments(argv, argv + argc);
    static char headless[] = "--headless";
    arguments.insert(arguments.begin() + 1, headless);
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return console::run_program(info, count, arguments.data(), make_title);
}
