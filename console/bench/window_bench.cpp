// Drawing the window on the processor: the frame of the 320 x 200 screen,
// finding what changed in it and scaling that into a 960 x 720 window.
#include <scaling/frame_scaler.h>
#include <window/frame_changes.h>

#include <benchmark/benchmark.h>

#include <string>

namespace console {
namespace {

Frame noise(std::uint32_t seed) {
    Frame frame{320, 200, std::vector<std::uint32_t>(320 * 200)};
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i) + seed * 0x9E3779B9u;
        frame.pixels[i] = (n * 2654435761u >> 8) & 0xFFFFFF;
    }
    return frame;
}

void BM_RenderCga320(benchmark::State& state) {
    VideoAdapter video;
    video.set_mode(VideoMode::cga320);
    for (auto _ : state) {
        benchmark::DoNotOptimize(video.render());
    }
}
BENCHMARK(BM_RenderCga320)->Unit(benchmark::kMicrosecond);

// The sampler's horse: 192 x 106 pixels of a 320 x 200 frame (Arg 0), or
// the whole frame (Arg 1), scaled by each scaler.
void BM_ScaleChangedRectangle(benchmark::State& state) {
    const auto scaler = static_cast<Scaler>(state.range(1));
    const Frame frame = noise(1);
    const ScreenRect changed =
        state.range(0) ? ScreenRect{0, 0, 320, 200} : ScreenRect{96, 37, 192, 106};
    std::vector<std::uint32_t> window(960 * 720);
    FrameScaler frame_scaler(scaler);
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame_scaler.scale(frame, 960, 720, window, 960, changed));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(scaler_name(scaler)));
}
BENCHMARK(BM_ScaleChangedRectangle)
    ->ArgsProduct({{0, 1}, {static_cast<int>(Scaler::sharp), static_cast<int>(Scaler::crt)}})
    ->Unit(benchmark::kMicrosecond);

// Comparing a frame with the one shown: the same (Arg 0), or every pixel
// changed (Arg 1).
void BM_FindFrameChanges(benchmark::State& state) {
    const Frame before = noise(1);
    const Frame after = state.range(0) ? noise(2) : before;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame_changes(after, before));
    }
}
BENCHMARK(BM_FindFrameChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace console
