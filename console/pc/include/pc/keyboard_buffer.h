// The BIOS keyboard buffer: 16 words at 0040:001E-003D holding character and
// scan code pairs, with head and tail offsets at 0040:001A and 0040:001C.
// One word stays free, so it holds 15 keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace console {

struct KeyPress {
    std::uint8_t character = 0;
    std::uint8_t scan = 0;
    bool operator==(const KeyPress&) const = default;
};

class KeyboardBuffer {
public:
    static constexpr std::uint8_t buffer_start = 0x1E;
    static constexpr std::uint8_t buffer_end = 0x3E;
    static constexpr int capacity = 15;

    // False when the buffer is full (the key is lost, as on the PC).
    bool push(KeyPress key);
    std::optional<KeyPress> pop();
    bool empty() const { return head_ == tail_; }
    int size() const;

    // Keys ever put in and taken out (read, or dropped by a flush).
    std::uint64_t pushed_total() const { return pushed_total_; }
    std::uint64_t removed_total() const { return removed_total_; }

    std::uint8_t head() const { return head_; }
    std::uint8_t tail() const { return tail_; }
    // Writing the head pointer, as programs do to flush the buffer.
    void set_head(std::uint8_t offset);

private:
    static std::uint8_t advance(std::uint8_t offset);

    std::array<KeyPress, 16> words_{};
    std::uint8_t head_ = buffer_start;
    std::uint8_t tail_ = buffer_start;
    std::uint64_t pushed_total_ = 0;
    std::uint64_t removed_total_ = 0;
};

}  // namespace console
