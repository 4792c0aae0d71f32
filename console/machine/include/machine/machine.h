// The machine services: the firmware, the operating system and the timer
// hardware of the emulated PC, for a program that talks to them directly.
// Every call first delivers the timer interrupts that have fallen due on the
// run's clock, unless interrupts are off, so values shared with an interrupt
// handler change only between two calls.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace console {

class Pc;
class Host;
class Session;
struct DosSetup;

// BIOS video mode numbers.
namespace video_mode {
inline constexpr std::uint8_t text40 = 0x01;
inline constexpr std::uint8_t text80 = 0x03;
inline constexpr std::uint8_t cga320 = 0x04;
inline constexpr std::uint8_t ega640 = 0x10;
}  // namespace video_mode

// Mode-4 video memory at B800:0000: even lines from offset 0, odd lines from
// 8192, 80 bytes a line; each bank ends in 192 bytes that are not shown.
inline constexpr std::size_t cga_memory_bytes = 16384;

struct BiosKey {
    std::uint8_t character = 0;  // 0 for an extended key
    std::uint8_t scan = 0;
};

struct CursorPosition {
    std::uint8_t row = 0;  // from 0
    std::uint8_t column = 0;
};

// Status byte of a printer port, as the BIOS gives it.
namespace printer_status {
inline constexpr std::uint8_t time_out = 0x01;
inline constexpr std::uint8_t io_error = 0x08;
inline constexpr std::uint8_t selected = 0x10;
inline constexpr std::uint8_t out_of_paper = 0x20;
inline constexpr std::uint8_t not_busy = 0x80;
}  // namespace printer_status

// DOS error numbers the services give.
namespace dos_error {
inline constexpr std::uint16_t file_not_found = 2;
inline constexpr std::uint16_t access_denied = 5;
inline constexpr std::uint16_t invalid_handle = 6;
inline constexpr std::uint16_t memory_blocks_destroyed = 7;
inline constexpr std::uint16_t insufficient_memory = 8;
inline constexpr std::uint16_t invalid_block = 9;
}  // namespace dos_error

// What a DOS call gives: a value (a handle, a segment, a byte count) when
// error is 0, else the DOS error number.
struct DosResult {
    std::uint16_t value = 0;
    std::uint16_t error = 0;
    bool ok() const { return error == 0; }
};

// The program's own memory block, in paragraphs of 16 bytes: it starts at
// its program segment and ends at the segment the word at offset 2 of that
// segment names.
struct ProgramBlock {
    std::uint16_t segment = 0;
    std::uint16_t end_segment = 0;
};

// An interrupt handler as the vector table holds it. A copy calls the same
// handler; two vectors are equal when they name the same handler.
class InterruptVector {
public:
    InterruptVector() = default;
    // Any callable with no arguments.
    template <std::invocable Handler>
    explicit InterruptVector(Handler handler)
        : handler_(std::make_shared<Function<Handler>>(std::move(handler))) {}

    // Runs the handler as the interrupt would (for passing an interrupt on).
    void call() const {
        if (handler_) {
            handler_->call();
        }
    }
    bool operator==(const InterruptVector& other) const { return handler_ == other.handler_; }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void call() = 0;
    };
    template <class Handler>
    struct Function : Callable {
        explicit Function(Handler h) : handler(std::move(h)) {}
        void call() override { handler(); }
        Handler handler;
    };
    std::shared_ptr<Callable> handler_;
};

class Machine {
public:
    Machine(Pc& pc, Host& host, Session& session);
    // With the operating system's answers set (tests).
    Machine(Pc& pc, Host& host, Session& session, const DosSetup& dos);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    // Video BIOS (interrupt 10h).
    std::uint8_t video_mode();                 // 0Fh
    void set_video_mode(std::uint8_t mode);    // 00h: the screen is cleared
    void set_background(std::uint8_t colour);  // 0Bh, BH 0: background and border 0-15
    void set_palette(std::uint8_t palette);    // 0Bh, BH 1: palette 0 or 1
    void set_cursor(CursorPosition position);  // 02h, page 0
    CursorPosition cursor();                   // 03h, page 0

    // Mode-4 video memory, shown at once. Bytes past the end are not written.
    void write_video_memory(std::size_t offset, std::span<const std::uint8_t> bytes);
    std::uint8_t read_video_memory(std::size_t offset);

    // Keyboard BIOS (interrupt 16h).
    bool key_waiting();  // 01h: never removes the key
    BiosKey read_key();  // 00h: waits for a key

    // Printer BIOS (interrupt 17h), ports 0 and 1. Never throws: a port the
    // sink cannot serve answers with fault bits set, a character it does not
    // take within a short time-out with the time-out bit.
    std::uint8_t printer_initialise(int port);                     // 01h
    std::uint8_t printer_print(int port, std::uint8_t character);  // 00h

    // DOS (interrupt 21h).
    void write_string(std::string_view text);      // 09h: up to the first "$"
    void write_character(std::uint8_t character);  // 06h, DL below FFh
    std::uint8_t dos_major_version();              // 30h
    ProgramBlock program_block();
    DosResult resize_block(std::uint16_t segment, std::uint16_t paragraphs);  // 4Ah
    DosResult allocate(std::uint16_t paragraphs);                             // 48h: the segment
    DosResult release(std::uint16_t segment);                                 // 49h
    // The bytes of an allocated block (empty for a segment that is none).
    std::span<std::uint8_t> block_memory(std::uint16_t segment);
    // 3Dh, read only: the name looked up as every data file is.
    DosResult open_read(std::string_view name);
    // 3Fh: the number of bytes read into the buffer (0 at the end).
    DosResult read(std::uint16_t handle, std::span<std::uint8_t> buffer);
    InterruptVector timer_vector();                  // 35h, interrupt 08h
    void set_timer_vector(InterruptVector handler);  // 25h, interrupt 08h
    [[noreturn]] void exit(std::uint8_t code);       // 4Ch

    // Ports: 43h timer control, 40h channel 0 data, 20h interrupt controller.
    void out(std::uint16_t port, std::uint8_t value);
    std::uint8_t in(std::uint16_t port);
    // CLI and STI.
    void disable_interrupts();
    void enable_interrupts();

private:
    struct State;
    void deliver_ticks();

    Pc& pc_;
    Host& host_;
    Session& session_;
    std::unique_ptr<State> state_;
};

}  // namespace console
