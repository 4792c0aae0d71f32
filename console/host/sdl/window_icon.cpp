/*
 * Decodes the program's PNG with libpng's simplified API and hands the pixels to SDL as the
 * window's icon. A file that cannot be opened or decoded ends the function early, with the window
 * untouched.
 */
#include "window_icon.h"

#include <session/session.h>

#include <png.h>

#include <memory>
#include <string>
#include <vector>

namespace console {

void set_window_icon(SDL_Window* window, std::string_view program_name) {
    const std::string path = (project_data_dir().parent_path() / "icons/hicolor/64x64/apps" /
                              ("pellanorvixam-" + std::string(program_name) + ".png"))
                                 .string();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return;
    }
    // Set before the size is asked for, since PNG_IMAGE_SIZE depends on the format: 64 by 64
    // pixels at four bytes make 16384.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return;
    }
    // The surface borrows the vector's memory, so it is declared later and freed first.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> icon(
        SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
            static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (icon) {
        SDL_SetWindowIcon(window, icon.get());
    }
}

}  // namespace console
