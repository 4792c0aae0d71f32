// DOS version and memory: the program's own block, allocated blocks and
// their bytes. Each block is preceded by one paragraph of arena header.
#include "machine_state.h"

#include <pc/pc.h>

namespace console {

std::uint8_t Machine::dos_major_version() {
    deliver_ticks();
    return state_->dos.major_version;
}

ProgramBlock Machine::program_block() {
    // The end is the configured one and does not follow resize_block.
    deliver_ticks();
    return {state_->dos.program_segment, state_->dos.program_block_end};
}

namespace {

// The first segment past the blocks before it that a block at segment may
// grow to: the next block's header, or the top of memory.
std::uint32_t room_end(const std::map<std::uint16_t, std::uint16_t>& blocks, std::uint32_t segment,
                       std::uint32_t top) {
    // upper_bound skips a block that starts at the segment itself, so a block never limits its own
    // growth. The 1 taken off is the next block's header: a block at 0x2001 leaves room up to
    // 0x2000.
    const auto next = blocks.upper_bound(static_cast<std::uint16_t>(segment));
    return next == blocks.end() ? top : std::uint32_t{next->first} - 1;
}

}  // namespace

DosResult Machine::resize_block(std::uint16_t segment, std::uint16_t paragraphs) {
    deliver_ticks();
    State& state = *state_;
    const std::uint32_t top = state_->dos.program_block_end;
    if (state_->dos.refuse_resize) {
        return {0, dos_error::memory_blocks_destroyed};
    }
    // The program's own block is not in the map; its size is kept apart. The sums are 32 bits
    // wide, since 0x9000 + 0x8000 would wrap in 16.
    if (segment == state_->dos.program_segment && !state.memory.empty()) {
        if (segment + std::uint32_t{paragraphs} > room_end(state.blocks, segment, top)) {
            return {0, dos_error::insufficient_memory};
        }
        // allocate starts its search at this size's end, so shrinking the program makes room for
        // blocks.
        state.program_paragraphs = paragraphs;
        return {};
    }
    const auto block = state.blocks.find(segment);
    if (block == state.blocks.end()) {
        return {0, dos_error::invalid_block};
    }
    if (segment + std::uint32_t{paragraphs} > room_end(state.blocks, segment, top)) {
        return {0, dos_error::insufficient_memory};
    }
    block->second = paragraphs;
    return {};
}

// First fit, above the program's block.
DosResult Machine::allocate(std::uint16_t paragraphs) {
    deliver_ticks();
    State& state = *state_;
    if (state_->dos.refuse_allocate || state.memory.empty()) {
        return {0, dos_error::insufficient_memory};
    }
    const std::uint32_t top = state_->dos.program_block_end;
    // The first free paragraph, which would hold the new header. With the program at 0x1000 and
    // 0x200 paragraphs long it is 0x1200, and the block would start at 0x1201.
    std::uint32_t free = std::uint32_t{state_->dos.program_segment} + state.program_paragraphs;
    for (const auto& [segment, size] : state.blocks) {
        // The map runs in segment order, so each gap ends at the next block's header. Before a
        // block at 0x1221, 0x10 paragraphs fit: 0x1211 is not above 0x1220.
        if (free + 1 + paragraphs <= std::uint32_t{segment} - 1) {
            break;
        }
        free = std::uint32_t{segment} + size;
    }
    if (free + 1 + paragraphs > top) {
        return {0, dos_error::insufficient_memory};
    }
    const auto segment = static_cast<std::uint16_t>(free + 1);
    // A request for 0 paragraphs still takes a header, so it gets a segment of its own.
    state.blocks[segment] = paragraphs;
    return {segment, 0};
}

DosResult Machine::release(std::uint16_t segment) {
    deliver_ticks();
    if (state_->dos.refuse_release) {
        return {0, dos_error::memory_blocks_destroyed};
    }
    // The program's own segment is an invalid block here, as allocate gives only segments above
    // it.
    if (state_->blocks.erase(segment) == 0) {
        return {0, dos_error::invalid_block};
    }
    return {};
}

std::span<std::uint8_t> Machine::block_memory(std::uint16_t segment) {
    const auto block = state_->blocks.find(segment);
    if (block == state_->blocks.end()) {
        return {};
    }
    // Byte 0 of memory is the start of the program's segment: with that at 0x1000, segment 0x1201
    // starts at byte 0x2010. The span keeps its length when the block is resized later.
    const std::size_t start = (std::size_t{segment} - state_->dos.program_segment) * 16;
    return std::span<std::uint8_t>(state_->memory).subspan(start, std::size_t{block->second} * 16);
}

}  // namespace console
