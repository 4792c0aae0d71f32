// Reads arbitrary text as the window's state file: what it takes is in
// range, and written again it reads back the same.
#include <session/window_memory.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    const WindowMemory memory = parse_window_memory({reinterpret_cast<const char*>(data), size});
    if ((memory.volume && (*memory.volume < 0 || *memory.volume > 100)) ||
        (memory.place && (memory.place->width <= 0 || memory.place->height <= 0)) ||
        parse_window_memory(window_memory_text(memory)) != memory) {
        __builtin_trap();
    }
    return 0;
}
