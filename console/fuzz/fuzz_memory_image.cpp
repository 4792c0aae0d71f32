// Reads arbitrary bytes as a memory-image file of a title-picture store and
// puts its data as a stored picture on both graphics screens.
#include <console/graphics_ops.h>
#include <console/memory_image.h>

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    const MemoryImage image = read_memory_image({data, size}, 8204);
    if (image.data.size() > 8204) {
        __builtin_trap();
    }
    static VideoAdapter video;
    for (const VideoMode mode : {VideoMode::cga320, VideoMode::ega640}) {
        video.set_mode(mode);
        const int x = size > 0 ? data[0] * 3 - 100 : 0;
        const int y = size > 1 ? data[size - 1] * 2 - 100 : 0;
        for (const PutMode put : {PutMode::replace, PutMode::invert, PutMode::exclusive_or}) {
            put_picture(video, x, y, image.data, put);
        }
    }
    return 0;
}
