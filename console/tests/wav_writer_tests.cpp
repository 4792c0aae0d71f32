/*
 * Writes WAV files into the test temp directory and reads them back as raw bytes, so header fields
 * and samples are checked at their exact offsets without relying on the writer's own code. Small
 * helpers decode little-endian numbers and four-letter tags. The second test covers paths and
 * durations that must end in an exception.
 */
#include <output/wav_writer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {
namespace {

std::vector<unsigned char> read_file(const std::string& path) {
    // Stream buffer iterators copy every byte, whitespace included. A file that didn't open gives
    // an empty vector.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t u32_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    // The top byte is made unsigned before the shift, as a value of 128 or more moved up by 24
    // would reach the sign bit of an int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t u16_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string tag_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

TEST(WavWriter, WritesAToneAsMono16BitPcm) {
    const std::string path = ::testing::TempDir() + "wav_writer_tone.wav";
    const std::vector<SoundSegment> segments = {{0.25, 1.25, 1000, Voice::tone}};
    write_wav(path, segments, 1.5);
    const std::vector<unsigned char> bytes = read_file(path);
    std::remove(path.c_str());

    const std::uint32_t sample_count = 66150;  // 1.5 s at 44100 Hz
    // Fatal on a mismatch, because the reads below index the bytes unchecked. Expected here: 44 +
    // 132300 = 132344.
    ASSERT_EQ(bytes.size(), 44 + 2 * sample_count);
    EXPECT_EQ(tag_at(bytes, 0), "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size, so 44 becomes 36.
    EXPECT_EQ(u32_at(bytes, 4), 36 + 2 * sample_count);
    EXPECT_EQ(tag_at(bytes, 8), "WAVE");
    EXPECT_EQ(tag_at(bytes, 12), "fmt ");
    EXPECT_EQ(u32_at(bytes, 16), 16u);
    EXPECT_EQ(u16_at(bytes, 20), 1);  // PCM
    EXPECT_EQ(u16_at(bytes, 22), 1);  // mono
    EXPECT_EQ(u32_at(bytes, 24), 44100u);
    EXPECT_EQ(u32_at(bytes, 28), 88200u);
    EXPECT_EQ(u16_at(bytes, 32), 2);
    EXPECT_EQ(u16_at(bytes, 34), 16);
    EXPECT_EQ(tag_at(bytes, 36), "data");
    EXPECT_EQ(u32_at(bytes, 40), 2 * sample_count);

    // Silent outside the tone, near 0.3 of full scale and 1000 Hz inside it.
    const std::uint32_t tone_start = 11025;
    // 0.25 s and 1.25 s times 44100; the end is exclusive.
    const std::uint32_t tone_end = 55125;
    int loudest = 0;
    int crossings = 0;
    std::int16_t previous = 0;
    for (std::uint32_t i = 0; i < sample_count; ++i) {
        const auto sample = static_cast<std::int16_t>(u16_at(bytes, 44 + 2 * i));
        if (i < tone_start || i >= tone_end) {
            ASSERT_EQ(sample, 0) << "sample " << i;
        } else {
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            crossings += previous < 0 && sample >= 0;
        }
        // Updated in silence too, so the tone's first sample is compared with 0 and isn't counted
        // as a crossing.
        previous = sample;
    }
    EXPECT_NEAR(loudest, 0.3 * 32767, 100);
    EXPECT_NEAR(crossings, 1000, 1);
}

TEST(WavWriter, ReportsWhatItCannotWrite) {
    const std::vector<SoundSegment> segments = {{0, 1, 440, Voice::tone}};
    EXPECT_THROW(write_wav(::testing::TempDir() + "no-such-dir/x.wav", segments, 1),
                 std::runtime_error);
    // On Linux this device opens normally and fails when data is written out, so an error after
    // opening must be noticed as well.
    EXPECT_THROW(write_wav("/dev/full", segments, 1), std::runtime_error);
    const std::string path = ::testing::TempDir() + "wav_writer_bad.wav";
    EXPECT_THROW(write_wav(path, segments, std::nan("")), std::runtime_error);
    EXPECT_THROW(write_wav(path, segments, -1), std::runtime_error);
    // At 88200 bytes a second this is about 8.8e13 bytes, far beyond a 32-bit size field.
    EXPECT_THROW(write_wav(path, segments, 1e9), std::runtime_error);
    EXPECT_THROW(write_wav(path, segments, 1, 0), std::runtime_error);
}

}  // namespace
}  // namespace console
