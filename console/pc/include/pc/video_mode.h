// The video modes of the adapter, by their BIOS mode numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

enum class VideoMode : std::uint8_t {
    text40 = 0x01,  // 40 x 25 text, 16 colours
    text80 = 0x03,  // 80 x 25 text, 16 colours
    cga320 = 0x04,  // 320 x 200, 4 colours
    ega640 = 0x10,  // 640 x 350, 16 of 64 colours
};

// The mode of a BIOS mode number, if the adapter has it.
inline std::optional<VideoMode> video_mode_of(std::uint8_t number) {
    switch (static_cast<VideoMode>(number)) {
        case VideoMode::text40:
        case VideoMode::text80:
        case VideoMode::cga320:
        case VideoMode::ega640:
            return static_cast<VideoMode>(number);
    }
    return std::nullopt;
}

// The name the trace gives a mode.
inline std::string_view video_mode_name(VideoMode mode) {
    switch (mode) {
        case VideoMode::text80:
            return "text80";
        case VideoMode::text40:
            return "text40";
        case VideoMode::cga320:
            return "cga320";
        case VideoMode::ega640:
            return "ega640";
    }
    return "";
}

}  // namespace console
