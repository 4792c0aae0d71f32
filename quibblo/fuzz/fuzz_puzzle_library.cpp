// Feeds arbitrary files to the puzzle-library reader and plays the whole
// library: every chosen puzzle's tiles must lie on the board.
#include "board.h"
#include "puzzle_library.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    console::TextFile file(std::string(reinterpret_cast<const char*>(data), size));
    std::optional<quibblo::PuzzleLibrary> library = quibblo::read_library(file);
    // A file the reader turns down is a valid outcome, not a failure.
    if (!library) {
        return 0;
    }
    if (library->entries.size() > quibblo::library_entries_max) {
        std::abort();
    }
    std::uint32_t state = 1;
    // The fixed starting state makes the same input replay the same choices. The state is captured
    // by reference, so the sequence runs on from call to call.
    const quibblo::RandomSource random = [&state] {
        state = state * 1103515245u + 12345u;
        // Sixteen bits divided by 65536 give a value from 0 up to 65535/65536, so 1 is never
        // reached.
        return static_cast<float>(state >> 8 & 0xFFFF) / 65536.0f;
    };
    for (std::size_t round = 0; round < library->entries.size(); ++round) {
        const std::optional<std::size_t> index = quibblo::choose_puzzle(*library, random);
        if (!index) {
            return 0;
        }
        const quibblo::LibraryEntry& entry = library->entries.at(*index);
        if (entry.category.empty() || entry.category.size() > 38) {
            std::abort();
        }
        for (const quibblo::TileSpot& spot : quibblo::phrase_walk(entry.phrase)) {
            const quibblo::PixelPoint corner = quibblo::tile_corner(spot);
            if (corner.x < 30 || corner.x > 290 || corner.y < 60 || corner.y > 100) {
                std::abort();
            }
        }
    }
    return 0;
}
