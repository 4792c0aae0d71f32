// Makes a program's icons and screenshots from its screen shot headless.
//   make_icons icon SCREEN.png X,Y,WIDTH,HEIGHT THEME_DIR NAME [SMALL.txt]
//       THEME_DIR/SIZExSIZE/apps/NAME.png at each size of the hicolor theme;
//       the smallest is SMALL.txt, drawn for that size, when it is given
//   make_icons screenshot SCREEN.png WIDTH OUTPUT.png
//       the whole screen at 4:3, WIDTH pixels wide
#include "icon_picture.h"
#include "png_file.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The smallest size must stay first: main takes the size of the hand-drawn icon from the front.
constexpr std::array icon_sizes_px{16, 32, 48, 64, 128, 256};

// Checks only the form of the text; whether the crop lies inside the screen is left to
// icon_from_screen.
packaging::Crop parse_crop(const std::string& text) {
    packaging::Crop crop;
    char end = 0;
    // The extra character catches text after the last number: 0,0,32,32 fills four fields and
    // passes, 0,0,32,32x fills five and 0,0,32 only three.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &crop.x, &crop.y, &crop.width, &crop.height,
                    &end) != 4) {
        throw std::invalid_argument("the crop " + text + " is not X,Y,WIDTH,HEIGHT");
    }
    return crop;
}

// Status 2 marks a wrong command line, apart from the 1 for work that failed.
int usage() {
    std::cerr << "usage: make_icons icon SCREEN.png X,Y,WIDTH,HEIGHT THEME_DIR NAME [SMALL.txt]\n"
                 "       make_icons screenshot SCREEN.png WIDTH OUTPUT.png\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "icon" && (argc == 6 || argc == 7)) {
            const packaging::Picture screen = packaging::read_png(argv[2]);
            const packaging::Crop crop = parse_crop(argv[3]);
            std::optional<packaging::Picture> small;
            if (argc == 7) {
                // A file that cannot be opened reads as an empty drawing, whose 0 x 0 size is
                // refused below.
                std::ifstream file(argv[6]);
                const std::string drawing{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
                small = packaging::picture_from_drawing(drawing);
                // Checked before the loop, so a drawing of the wrong size leaves no folders or
                // icons behind.
                if (small->width != icon_sizes_px.front() ||
                    small->height != icon_sizes_px.front()) {
                    throw std::invalid_argument(std::string(argv[6]) + " is not a drawing of " +
                                                std::to_string(icon_sizes_px.front()) + " by " +
                                                std::to_string(icon_sizes_px.front()) + " pixels");
                }
            }
            for (const int size : icon_sizes_px) {
                const std::string folder = std::to_string(size) + "x" + std::to_string(size);
                const std::filesystem::path apps = std::filesystem::path(argv[4]) / folder / "apps";
                std::filesystem::create_directories(apps);
                // The drawing replaces the scaled crop at its own size only; the other sizes are
                // cut from the screen.
                packaging::write_png((apps / (std::string(argv[5]) + ".png")).string(),
                                     small && size == small->width
                                         ? *small
                                         : packaging::icon_from_screen(screen, crop, size));
            }
            return 0;
        }
        if (command == "screenshot" && argc == 5) {
            const packaging::Picture screen = packaging::read_png(argv[2]);
            // A width that does not start with a number makes stoi throw, which ends in the
            // handler below with status 1.
            packaging::write_png(argv[4], packaging::screenshot_at_4_3(screen, std::stoi(argv[3])));
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "make_icons: " << error.what() << '\n';
        return 1;
    }
    // Reached for no command, an unknown one or a wrong number of arguments.
    return usage();
}
