/*
 * Brings the picture file from disk into one allocated block and draws frames out of it.
 * open_picture_file must have stored a handle before load_picture runs, which uses it without a
 * test. load_picture sizes the block from the file's header, reads the rest behind the header and
 * indexes the frames. The picture only refers to bytes in that block, so no frame may be drawn
 * once release_picture_buffer has given it back. Failures go to report_error, which also sets
 * quit.
 */
#include "picture_loader.h"

#include "error_codes.h"
#include "frame_drawing.h"

#include <algorithm>
#include <array>

namespace trotwell {
namespace {

constexpr std::uint16_t paragraph_bytes = 16;

// Gives the buffer back after a failed load; a refusal keeps it held, so
// the exit sequence reports it.
void drop_picture_buffer(Sampler& sampler) {
    if (sampler.machine.release(*sampler.picture_segment).ok()) {
        sampler.picture_segment.reset();
    }
}

}  // namespace

// The general code is also what index_frames gives for a file shorter than its stated length.
std::int16_t read_error_code(std::uint16_t dos_error) {
    switch (dos_error) {
        case console::dos_error::access_denied:
            return error_code::read_access_denied;
        case console::dos_error::invalid_handle:
            return error_code::read_bad_handle;
        default:
            return error_code::read_failed;
    }
}

void open_picture_file(Sampler& sampler) {
    const console::DosResult opened = sampler.machine.open_read(picture_file_name);
    if (!opened.ok()) {
        report_error(sampler, error_code::cannot_open);
        return;
    }
    sampler.file_handle = opened.value;
}

void load_picture(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    std::array<std::uint8_t, picture_header_bytes> header_bytes{};
    const console::DosResult header_read = machine.read(*sampler.file_handle, header_bytes);
    if (!header_read.ok()) {
        report_error(sampler, read_error_code(header_read.error));
        return;
    }
    // A short file gives fewer than 26 bytes without a read error, so the span covers only what
    // arrived and its size tells check_header.
    const std::span<const std::uint8_t> header_span(header_bytes.data(), header_read.value);
    const PictureHeader header = parse_header(header_span);
    if (const std::int16_t code = check_header(header, header_span.size());
        code != error_code::none) {
        report_error(sampler, code);
        return;
    }

    // Rounded up to whole paragraphs: 1000 bytes need (1000 + 15) / 16 = 63. The sum is made in
    // int, so a length of 65535 does not wrap and gives 4096.
    const auto paragraphs =
        static_cast<std::uint16_t>((header.file_length + paragraph_bytes - 1) / paragraph_bytes);
    const console::DosResult allocated = machine.allocate(paragraphs);
    if (!allocated.ok()) {
        report_error(sampler, error_code::cannot_allocate);
        // Each report waits for its own key, and this second code is the one left in error_code.
        report_error(sampler, error_code::no_picture_buffer);
        return;
    }
    sampler.picture_segment = allocated.value;
    const std::span<std::uint8_t> memory = machine.block_memory(allocated.value);
    if (memory.size() < header.file_length) {
        drop_picture_buffer(sampler);
        report_error(sampler, error_code::cannot_allocate);
        report_error(sampler, error_code::no_picture_buffer);
        return;
    }
    const std::span<std::uint8_t> buffer = memory.first(header.file_length);
    // The file position is already past the header, so its bytes are copied in; frame starts count
    // from the beginning of the file. check_header has made sure that file_length is at least the
    // header's 26 bytes.
    std::copy(header_span.begin(), header_span.end(), buffer.begin());
    const console::DosResult rest_read =
        machine.read(*sampler.file_handle, buffer.subspan(header_span.size()));
    if (!rest_read.ok()) {
        report_error(sampler, read_error_code(rest_read.error));
        drop_picture_buffer(sampler);
        return;
    }
    // If the file ends early, data is shorter than file_length and index_frames answers with
    // read_failed.
    const auto data = buffer.first(header_span.size() + rest_read.value);
    if (const std::int16_t code = index_frames(header, data, sampler.picture);
        code != error_code::none) {
        report_error(sampler, code);
        drop_picture_buffer(sampler);
        return;
    }
    sampler.direction = Direction{.first_frame = 1, .last_frame = sampler.picture.frame_count};
}

// An out-of-range current_frame is clamped for the drawing alone and is not written back. A held
// frame counts as success and writes nothing.
void draw_current_frame(Sampler& sampler) {
    const std::int16_t code = draw_frame(
        sampler.picture, sampler.current_frame,
        [&machine = sampler.machine](std::size_t offset, std::span<const std::uint8_t> bytes) {
            machine.write_video_memory(offset, bytes);
        });
    if (code != error_code::none) {
        report_error(sampler, code);
    }
}

void release_picture_buffer(Sampler& sampler) {
    if (!sampler.picture_segment) {
        return;
    }
    const bool released = sampler.machine.release(*sampler.picture_segment).ok();
    // Forgotten even when the release is refused, unlike in drop_picture_buffer, so a second call
    // does nothing.
    sampler.picture_segment.reset();
    if (!released) {
        report_error(sampler, error_code::cannot_release);
    }
}

}  // namespace trotwell
