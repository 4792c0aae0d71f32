// The picture file on the machine: opened, read whole into one allocated
// block (the picture buffer), drawn from it, and the block given back.
#pragma once

#include "sampler.h"

#include <cstdint>
#include <string_view>

namespace trotwell {

inline constexpr std::string_view picture_file_name = "TROTWELL.PIC";

// The sampler's code for a failed read with a DOS error number.
std::int16_t read_error_code(std::uint16_t dos_error);

// Each reports its failure; loading sets the first and last frames and the
// forward direction.
void open_picture_file(Sampler& sampler);
void load_picture(Sampler& sampler);
void draw_current_frame(Sampler& sampler);
void release_picture_buffer(Sampler& sampler);

}  // namespace trotwell
