// Drawing speed on both graphics screens; argument 0 is 320 x 200, 1 is
// 640 x 350.
#include <console/graphics_ops.h>

#include <benchmark/benchmark.h>

#include <climits>

namespace console {
namespace {

// Each benchmark draws on an adapter of its own, so nothing is left over from the one before.
VideoAdapter screen_for(const benchmark::State& state) {
    VideoAdapter video;
    video.set_mode(state.range(0) == 0 ? VideoMode::cga320 : VideoMode::ega640);
    return video;
}

void BM_LineAcrossTheScreen(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    int colour = 0;
    for (auto _ : state) {
        draw_line(video, 0, 0, video.width() - 1, video.height() - 1, ++colour);
        // A steep line drawn upwards: 37 columns over the full height, where the first one is
        // flat, 319 columns by 199 rows at 320 x 200.
        draw_line(video, 3, video.height() - 1, 40, 0, colour);
    }
    // Reading a pixel back makes the result count as used, so the compiler cannot drop the
    // drawing.
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_LineAcrossTheScreen)->Arg(0)->Arg(1);

// A line whose ends are far off the screen costs no more than its visible part.
void BM_LineFromFarOffTheScreen(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    for (auto _ : state) {
        // The ends lie further apart than an int can hold. At x = 0 the line is near y = 179
        // million, so it meets no pixel of the screen.
        draw_line(video, INT_MIN, INT_MIN / 3, INT_MAX, INT_MAX / 2, 1);
        // This one does cross the screen, between rows 10 and 11, with nearly all of its 1.8
        // million columns outside.
        draw_line(video, -900'000, 10, 900'000, 11, 2);
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_LineFromFarOffTheScreen)->Arg(0)->Arg(1);

void BM_FilledBox(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    int colour = 0;
    for (auto _ : state) {
        // Both corners belong to the box: rows 100 to 199 on a screen 200 high.
        fill_box(video, 0, video.height() / 2, video.width() - 1, video.height() - 1, ++colour);
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_FilledBox)->Arg(0)->Arg(1);

// The whole screen: a cleared screen with a few border-coloured obstacles.
void BM_FloodFillWholeScreen(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    const int border = video.colour_count() - 1;
    for (int k = 1; k < 8; ++k) {
        // Centres stand at each eighth of the width and radii grow from 12 to 84; the corner 0, 0,
        // where the fill starts, is outside them all.
        draw_circle(video, video.width() * k / 8, video.height() / 2, 12.0f * k, border);
    }
    int fill = 0;
    for (auto _ : state) {
        // Runs through 1 to border - 1, so the fill never takes the obstacles' colour. With border
        // 3 it goes 1, 2, 1, 2, each pass having a new colour to lay.
        fill = fill % (border - 1) + 1;
        flood_fill(video, 0, 0, fill, border);
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_FloodFillWholeScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Half the screen as one picture, put by each mode in turn.
void BM_PutHalfScreenPicture(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    for (int y = 0; y < video.height() / 2; ++y) {
        draw_line(video, 0, y, video.width() - 1, y / 2, y);
    }
    const StoredPicture picture =
        capture_picture(video, 0, 0, video.width() - 1, video.height() / 2 - 1);
    const PutMode modes[] = {PutMode::replace, PutMode::invert, PutMode::exclusive_or};
    int turn = 0;
    for (auto _ : state) {
        // The picture is half the screen high, so it just fits below the middle. The time reported
        // is a mean over the three modes.
        put_picture(video, 0, video.height() / 2, picture, modes[turn++ % 3]);
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_PutHalfScreenPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The clip-art size, 88 x 52, partly off the right edge.
void BM_PutSmallPictureClipped(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    const StoredPicture picture = capture_picture(video, 0, 0, 87, 51);
    for (auto _ : state) {
        // Only 40 of the 88 columns are on the screen.
        put_picture(video, video.width() - 40, 17, picture, PutMode::invert);
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_PutSmallPictureClipped)->Arg(0)->Arg(1);

void BM_RedrawWholeScreenWithLines(benchmark::State& state) {
    VideoAdapter video = screen_for(state);
    int colour = 0;
    for (auto _ : state) {
        ++colour;
        // One call for each row, 200 or 350 a pass, so the cost of starting a line counts too.
        for (int y = 0; y < video.height(); ++y) {
            draw_line(video, 0, y, video.width() - 1, y, colour);
        }
    }
    benchmark::DoNotOptimize(video.pixel(1, 1));
}
BENCHMARK(BM_RedrawWholeScreenWithLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace console
