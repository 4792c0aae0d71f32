/*
 * Renders sound segments to a mono 16-bit WAV file, a chunk at a time, so that a long recording
 * needs little memory. write_wav fixes the number of samples first, because the header comes
 * before the data and states its size. It then writes the header and lets the synthesiser fill
 * each chunk, which is converted to little-endian integers and written. The commit comes last,
 * after every sample.
 */
#include <output/wav_writer.h>

#include <files/output_file.h>
#include <pc/square_synth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace console {

namespace {

constexpr std::uint32_t header_bytes = 44;
constexpr std::uint32_t bytes_per_sample = 2;
// One second at 44100 Hz takes ten full chunks and a last one of 3140 samples.
constexpr std::size_t chunk_samples = 4096;
// The RIFF size field counts everything after itself in 32 bits.
constexpr double most_samples = (0xFFFFFFFFu - (header_bytes - 8)) / bytes_per_sample;

// WAV numbers are stored low byte first, whatever the byte order of the machine.
void put_u16(std::vector<char>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

void put_u32(std::vector<char>& bytes, std::uint32_t value) {
    put_u16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    put_u16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The array of 5 admits only tags of four letters with their terminating zero, which is not
// copied.
void put_tag(std::vector<char>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<char> wav_header(std::uint32_t sample_count, int sample_rate) {
    const std::uint32_t data_bytes = sample_count * bytes_per_sample;
    std::vector<char> bytes;
    put_tag(bytes, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes, so it is 36 more
    // than the data.
    put_u32(bytes, header_bytes - 8 + data_bytes);
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put_u32(bytes, 16);  // size of the format chunk
    put_u16(bytes, 1);   // integer PCM
    put_u16(bytes, 1);   // mono
    put_u32(bytes, static_cast<std::uint32_t>(sample_rate));
    // Bytes per second: 88200 at 44100 Hz.
    put_u32(bytes, static_cast<std::uint32_t>(sample_rate) * bytes_per_sample);
    put_u16(bytes, bytes_per_sample);  // bytes of one frame
    put_u16(bytes, 8 * bytes_per_sample);
    put_tag(bytes, "data");
    put_u32(bytes, data_bytes);
    return bytes;
}

}  // namespace

void write_wav(const std::string& path, std::span<const SoundSegment> segments,
               double duration_seconds, int sample_rate) {
    if (sample_rate <= 0) {
        throw std::runtime_error("the sample rate is not positive");
    }
    const double samples = std::round(duration_seconds * sample_rate);
    // Written as a negated test so that a duration that is not a number fails too. The limit also
    // keeps the 32-bit sums in wav_header from overflowing.
    if (!(samples >= 0 && samples <= most_samples)) {
        throw std::runtime_error("the duration is out of range");
    }
    const auto sample_count = static_cast<std::uint32_t>(samples);

    OutputFile file(path);
    const std::vector<char> header = wav_header(sample_count, sample_rate);
    file.write({header.data(), header.size()});

    const SquareSynth synth(sample_rate);
    std::vector<float> chunk(chunk_samples);
    std::vector<char> bytes;
    for (std::uint32_t done = 0; done < sample_count;) {
        const std::size_t count = std::min<std::size_t>(chunk_samples, sample_count - done);
        std::span<float> part(chunk.data(), count);
        // The start time is worked out from the sample count, not added up chunk by chunk, so
        // rounding errors do not build up.
        synth.render(segments, static_cast<double>(done) / sample_rate, part);
        bytes.clear();
        for (float sample : part) {
            // A sample of 1.0 becomes 32767 and one of -1.0 becomes -32767, stored as the bytes
            // 01h 80h.
            put_u16(bytes, static_cast<std::uint16_t>(
                               static_cast<std::int16_t>(std::lround(sample * 32767.0f))));
        }
        file.write({bytes.data(), bytes.size()});
        done += static_cast<std::uint32_t>(count);
    }
    file.commit();
}

}  // namespace console
