// Headless video captures of real programs, as ffprobe and ffmpeg read
// them: H.264 and AAC at 4:3, the screen's frames at their times, the
// speaker's sound as the WAV has it.
#include "built_in_programs.h"

#include <testing/headless_run.h>
#include <video/video_capture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pellanorvixam {
namespace {

using console::Frame;
using console::VideoCapture;
using console::testing::command_output;

bool tools_missing() {
    if (std::system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") == 0) {
        return false;
    }
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") {
        ADD_FAILURE() << "missing on this machine: ffmpeg and ffprobe (ffmpeg)";
    }
    return true;
}

// The built-in program of that name first, so that the run starts with it.
console::testing::RunResult run_program(std::string_view name,
                                        console::testing::RunOptions options) {
    static std::vector<console::BuiltInProgram> programs;
    programs.assign(built_in_programs().begin(), built_in_programs().end());
    std::erase_if(programs, [name](const auto& p) { return p.info.name != name; });
    programs.insert(programs.end(), built_in_programs().begin(), built_in_programs().end());
    options.built_in = programs;
    options.capture_video = "run.mp4";
    return console::testing::run_session_headless(options);
}

// "KEY=VALUE" lines of ffprobe about the streams and the file.
std::string probe(const std::string& path) {
    return command_output(
        "ffprobe -v error -show_entries "
        "stream=codec_name,width,height,display_aspect_ratio,r_frame_rate:"
        "format=duration -of default=noprint_wrappers=1 '" +
        path + "'");
}

Frame decoded(const std::string& command, int width, int height) {
    const std::string bytes = command_output(command + " -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    Frame frame{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    if (bytes.size() != frame.pixels.size() * 3) {
        ADD_FAILURE() << command << ": " << bytes.size() << " bytes";
        return frame;
    }
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(&bytes[i * 3]);
        frame.pixels[i] = static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
    }
    return frame;
}

double psnr_db(const Frame& a, const Frame& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const double d =
                double(a.pixels[i] >> shift & 0xFF) - double(b.pixels[i] >> shift & 0xFF);
            squares += d * d;
        }
    }
    const double mean = squares / (3.0 * a.pixels.size());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

std::vector<float> decoded_sound(const std::string& path, int rate) {
    const std::string bytes = command_output("ffmpeg -v error -i '" + path + "' -vn -ac 1 -ar " +
                                             std::to_string(rate) + " -f f32le - 2>/dev/null");
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / std::max<std::size_t>(samples.size(), 1));
}

bool ffmpeg_loaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return mapped.find("/libavcodec.so") != std::string::npos;
}

// First of the captures in this file: FFmpeg's libraries come with the first
// capture of the process, not with the program.
TEST(VideoCapture, FfmpegIsLoadedOnlyWhenACaptureStarts) {
    ASSERT_FALSE(ffmpeg_loaded());
    console::testing::RunOptions options;
    options.keys = "{WAIT 100}{QUIT}";
    const auto result = run_program("trotwell", options);
    ASSERT_EQ(result.status, 3) << result.trace;
    EXPECT_GT(std::filesystem::file_size(result.dir / "run.mp4"), 0u);
    EXPECT_TRUE(ffmpeg_loaded());
}

TEST(VideoCapture, TenSecondsOfTheHorseAreH264AndAacAt4To3WithTheScreenOfEachMoment) {
    if (tools_missing()) {
        GTEST_SKIP() << "needs ffmpeg and ffprobe";
    }
    console::testing::RunOptions options;
    options.keys = "{WAIT 5000}{SNAP five}{WAIT 5000}{QUIT}";
    const auto result = run_program("trotwell", options);
    ASSERT_EQ(result.status, 3) << result.trace;
    const std::string video = (result.dir / "run.mp4").string();
    const std::string probed = probe(video);
    EXPECT_NE(probed.find("codec_name=h264\nwidth=" + std::to_string(VideoCapture::width_px) +
                          "\nheight=" + std::to_string(VideoCapture::height_px) +
                          "\ndisplay_aspect_ratio=4:3\nr_frame_rate=60/1\n"),
              std::string::npos)
        << probed;
    EXPECT_NE(probed.find("codec_name=aac\n"), std::string::npos) << probed;
    const std::size_t at = probed.find("duration=");
    ASSERT_NE(at, std::string::npos) << probed;
    EXPECT_NEAR(std::stod(probed.substr(at + 9)), 10.0, 1.0 / 60) << probed;

    // Frame 300 shows the screen at 5 s, scaled as the video scales it. Each
    // pixel of 320 x 200 is a 2 x 2 block, so even the colour kept at half
    // resolution (4:2:0) is whole; what is left is the encoder's error and
    // the rounding of the colour conversions, about 53 dB.
    const Frame frame =
        decoded("ffmpeg -v error -i '" + video + "' -vf 'select=eq(n\\,300)' -frames:v 1",
                VideoCapture::width_px, VideoCapture::height_px);
    const Frame shot =
        decoded("ffmpeg -v error -i '" + (result.dir / "five.png").string() + "'", 320, 200);
    EXPECT_GT(psnr_db(frame, console::video_picture(shot)), 45);
    // And not the screen of a moment later.
    const Frame later =
        decoded("ffmpeg -v error -i '" + video + "' -vf 'select=eq(n\\,420)' -frames:v 1",
                VideoCapture::width_px, VideoCapture::height_px);
    EXPECT_LT(psnr_db(later, console::video_picture(shot)), 30);
}

TEST(VideoCapture, TheSoundOfASpinHasTheWavsLengthAndLevel) {
    if (tools_missing()) {
        GTEST_SKIP() << "needs ffmpeg and ffprobe";
    }
    console::testing::RunOptions options;
    // Past the title and the welcome, one player, a spin of the wheel.
    options.keys = "xy1BOB{ENTER}S";
    options.seed = 3;
    options.wav = true;
    const auto result = run_program("quibblo", options);
    ASSERT_EQ(result.status, 3) << result.trace;
    const std::vector<float> wav = decoded_sound((result.dir / "sound.wav").string(), 48000);
    const std::vector<float> video = decoded_sound((result.dir / "run.mp4").string(), 48000);
    ASSERT_GT(wav.size(), 48000u);
    EXPECT_NEAR(double(video.size()), double(wav.size()), 48000.0 / 60);
    const double wav_level = rms(wav);
    EXPECT_GT(wav_level, 0.05);
    EXPECT_NEAR(20 * std::log10(rms(video) / wav_level), 0, 0.5);
}

}  // namespace
}  // namespace pellanorvixam
