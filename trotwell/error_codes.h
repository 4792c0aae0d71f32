// The codes the sampler shows on the message row when a step fails; any of
// them ends the program with exit code 1.
#pragma once

#include <cstdint>

namespace trotwell::error_code {

inline constexpr std::int16_t none = 0;
inline constexpr std::int16_t old_system = 32765;       // DOS major version below 2
inline constexpr std::int16_t no_memory_block = 32766;  // the block ends at or before its start
inline constexpr std::int16_t cannot_shrink = 32767;
inline constexpr std::int16_t cannot_open = 885;
inline constexpr std::int16_t read_access_denied = 74;  // DOS error 5
inline constexpr std::int16_t read_bad_handle = 76;     // DOS error 6
inline constexpr std::int16_t read_failed = 77;         // any other read error, or a short file
inline constexpr std::int16_t too_many_frames = 8999;
inline constexpr std::int16_t no_frames = 8998;
inline constexpr std::int16_t zero_word_set = 8522;
inline constexpr std::int16_t bad_file_length = 8523;
inline constexpr std::int16_t cannot_allocate = 8431;
inline constexpr std::int16_t no_picture_buffer = 8566;
inline constexpr std::int16_t bad_row_width = 7320;
inline constexpr std::int16_t too_many_rows = 7321;
inline constexpr std::int16_t cannot_release = 8201;

}  // namespace trotwell::error_code
