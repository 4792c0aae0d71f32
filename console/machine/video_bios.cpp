// The video BIOS services and the mode-4 video memory.
#include "machine_state.h"

#include <host/host.h>
#include <pc/pc.h>

namespace console {

std::uint8_t Machine::video_mode() {
    deliver_ticks();
    return static_cast<std::uint8_t>(pc_.video.mode());
}

// A mode the adapter does not have is ignored, as the BIOS does.
void Machine::set_video_mode(std::uint8_t mode) {
    deliver_ticks();
    // The screen is marked as touched only when the mode number was known and has been set.
    if (const std::optional<VideoMode> known = video_mode_of(mode)) {
        pc_.set_video_mode(*known);
        host_.screen_touched();
    }
}

// The background and the palette share one colour select value. Bits 0 to 4 are replaced here and
// bit 5, the palette, is kept: 20h with colour 13h gives 33h.
void Machine::set_background(std::uint8_t colour) {
    deliver_ticks();
    const std::uint8_t select = pc_.video.colour_select();
    pc_.video.write_colour_select(static_cast<std::uint8_t>((select & 0x20) | (colour & 0x1F)));
    host_.screen_touched();
}

// The counterpart of set_background: bits 0 to 4 stay and bit 5 is replaced. Only the lowest bit
// of the palette counts, so 3 selects the same as 1.
void Machine::set_palette(std::uint8_t palette) {
    deliver_ticks();
    const std::uint8_t select = pc_.video.colour_select();
    pc_.video.write_colour_select(static_cast<std::uint8_t>((select & 0x1F) | (palette & 1) << 5));
    host_.screen_touched();
}

// Only the column is limited to the screen: 200 becomes 79 when there are 80 columns. The row is
// passed on as given.
void Machine::set_cursor(CursorPosition position) {
    deliver_ticks();
    pc_.video_bios.set_cursor(position.row,
                              std::min<int>(position.column, pc_.video.columns() - 1));
}

// A column at or past the screen's width is reported as the last one, 39 on a screen of 40.
CursorPosition Machine::cursor() {
    deliver_ticks();
    const VideoBios& bios = pc_.video_bios;
    return {static_cast<std::uint8_t>(bios.row()),
            static_cast<std::uint8_t>(std::min(bios.column(), pc_.video.columns() - 1))};
}

void Machine::write_video_memory(std::size_t offset, std::span<const std::uint8_t> bytes) {
    deliver_ticks();
    pc_.video.write_cga_memory(offset, bytes);
    host_.screen_touched();
}

// An offset past the adapter's memory reads as FFh and never indexes the buffer.
std::uint8_t Machine::read_video_memory(std::size_t offset) {
    deliver_ticks();
    return offset < cga_memory_bytes ? pc_.video.cga_memory()[offset] : 0xFF;
}

void Machine::write_character(std::uint8_t character) {
    deliver_ticks();
    const bool graphics = pc_.video.graphics();
    pc_.video_bios.teletype(character, graphics ? TextColours{teletype_graphics_ink, 0}
                                                : TextColours{teletype_text_attribute, 0});
    host_.screen_touched();
}

// The text ends before the first '$', or at its own end when there is none: "AB$C" writes A and B.
// Ticks are delivered before each character, as write_character does so.
void Machine::write_string(std::string_view text) {
    for (const char c : text.substr(0, text.find('$'))) {
        write_character(static_cast<std::uint8_t>(c));
    }
}

}  // namespace console
