/*
 * Runs the key ring on byte offsets, not indices, so programs can be shown the head and tail as
 * they are.
 */
#include <pc/keyboard_buffer.h>

namespace console {

// 0x3C steps to 0x3E, just past the last word, and so wraps to 0x1E.
std::uint8_t KeyboardBuffer::advance(std::uint8_t offset) {
    offset = static_cast<std::uint8_t>(offset + 2);
    return offset >= buffer_end ? buffer_start : offset;
}

bool KeyboardBuffer::push(KeyPress key) {
    const std::uint8_t next = advance(tail_);
    // Equal offsets mean empty, so a push that would make them meet is refused.
    if (next == head_) {
        return false;
    }
    words_[(tail_ - buffer_start) / 2] = key;
    tail_ = next;
    ++pushed_total_;
    return true;
}

std::optional<KeyPress> KeyboardBuffer::pop() {
    if (empty()) {
        return std::nullopt;
    }
    const KeyPress key = words_[(head_ - buffer_start) / 2];
    head_ = advance(head_);
    ++removed_total_;
    return key;
}

int KeyboardBuffer::size() const {
    const int words = (buffer_end - buffer_start) / 2;
    // Adding words keeps a wrapped tail from giving a negative count: head 0x3A and tail 0x20 give
    // -13 + 16 = 3.
    return ((tail_ - head_) / 2 + words) % words;
}

void KeyboardBuffer::set_head(std::uint8_t offset) {
    // Only word offsets inside the buffer are meaningful; others are ignored
    // so that the buffer never reads outside itself.
    if (offset >= buffer_start && offset < buffer_end && (offset - buffer_start) % 2 == 0) {
        const int before = size();
        head_ = offset;
        // Moving the head onto the tail with 3 keys waiting counts 3 as removed.
        if (size() < before) {
            removed_total_ += static_cast<std::uint64_t>(before - size());
        }
    }
}

}  // namespace console
