// The console services: what quibblo, ledgerly, cragmire, glyphory and the
// menu take from the PC. Rows and columns count from 1, pixels from 0.
// Numbers are single precision, as the programs computed them.
#pragma once

#include <console/number_format.h>
#include <session/data_files.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace console {

class Pc;
class Host;
class Session;

// The values are the modes' BIOS numbers.
enum class ScreenMode : std::uint8_t {
    text80 = 0x03,  // 80 x 25 text, 16 colours
    text40 = 0x01,  // 40 x 25 text, 16 colours
    cga320 = 0x04,  // 320 x 200, 4 colours, 40 x 25 cells of 8 x 8
    ega640 = 0x10,  // 640 x 350, 16 of 64 colours, 80 x 25 cells of 8 x 14
};

// How a stored picture is combined with the screen.
enum class PutMode {
    replace,       // the picture's pixels as stored
    invert,        // each pixel c written as (colours - 1) - c
    exclusive_or,  // each pixel combined with the screen's by exclusive-or
};

// A rectangle of a graphics screen: word 0 its width in bits (2 bits a pixel
// on 320 x 200, 4 on 640 x 350), word 1 its height, then byte-aligned rows,
// leftmost pixel in the highest bits.
using StoredPicture = std::vector<std::uint8_t>;

// A printer or other device that cannot take output. The one failure a
// program may trap; uncaught, it ends the program with the error report.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text file opened for reading; closed when it goes out of scope.
class TextFile {
public:
    explicit TextFile(std::string contents);
    bool at_end() const;
    // The next line without its CR LF; an empty text at the end.
    std::string read_line();
    // The next number: blanks, commas and line ends separate numbers; text
    // that is no number reads as 0.
    float read_number();

private:
    std::string contents_;
    std::size_t position_ = 0;
};

// A file of fixed-length records read one after the other.
class RecordFile {
public:
    RecordFile(std::vector<std::uint8_t> contents, std::size_t record_length);
    std::size_t length_in_bytes() const { return contents_.size(); }
    // The next record; past the end of the file a record of zero bytes, and a
    // short last record is filled up with zero bytes.
    std::vector<std::uint8_t> read_next();

private:
    std::vector<std::uint8_t> contents_;
    std::size_t record_length_;
    std::size_t next_record_ = 0;
};

// The output stream of "CON" (the screen) or "PRN" (the printer).
class OutputStream {
public:
    virtual ~OutputStream() = default;
    virtual void print(std::string_view text) = 0;
    void print_line(std::string_view text = {});
    // Advances to the column (from 1) of the current line, or of the next
    // line when the line has passed it.
    virtual void tab(int column) = 0;
    // Writes what is still buffered; a printer failure throws DeviceError.
    virtual void close() = 0;
};

class Console {
public:
    Console(Pc& pc, Host& host, Session& session);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console();

    // Screen modes. A mode change clears the screen and homes the cursor.
    void screen(ScreenMode mode);
    ScreenMode screen_mode() const;

    // Colours. Text modes: foreground 0-15 (16-31 blink), background 0-7.
    // 640 x 350: foreground and background attributes 0-15.
    void color(int foreground, int background);
    // 320 x 200: background and border colour 0-15, palette 0 or 1.
    void graphics_colors(int background, int palette);
    // 640 x 350: palette register (attribute 0-15) to a 6-bit rgbRGB value.
    void palette(int attribute, int value);

    // Text at the cursor.
    void locate(int row, int column);
    void locate_row(int row);
    void locate_column(int column);
    int cursor_row() const;
    int cursor_column() const;
    void cls();
    // A text that does not fit on the rest of the row starts on the next row
    // unless the cursor is in column 1; longer texts wrap. A line end on the
    // last scrolling row scrolls rows 1 to 24.
    void print(std::string_view text);
    void print_line(std::string_view text = {});
    void tab(int column);

    // Keys: a one-character text, "\0" and the scan code for an extended key,
    // or empty when none waits (poll only). Keys are never echoed.
    std::string inkey();
    std::string wait_key();
    // Reads a typed line, echoed in the current colour, Backspace edits,
    // ENTER ends it (the cursor then moves to the next line). The prompt is
    // written first, then "? " when question_mark is set.
    std::string input_line(std::string_view prompt = {}, bool question_mark = false);
    // Asks until the line is a number; an empty line is 0. With a
    // non-number the answer "?Redo from start" is written and asked again.
    float input_number(std::string_view prompt = {}, bool question_mark = true);

    // Sound. A tone lasts ticks of 1/18.2 s; ticks 0 stops the sounding one.
    void tone(float hz, float ticks);
    void play(std::string_view music);
    void beep();

    // Graphics, in window coordinates once a window is set, else pixels.
    void pset(float x, float y, int colour);
    int point(float x, float y);
    void line(float x1, float y1, float x2, float y2, int colour);
    void box(float x1, float y1, float x2, float y2, int colour);
    void box_filled(float x1, float y1, float x2, float y2, int colour);
    // The radius is along x; y is scaled by the screen's aspect.
    void circle(float x, float y, float radius, int colour);
    // Fills from the point over every pixel that is not the border colour.
    void paint(float x, float y, int fill, int border);
    StoredPicture get(float x1, float y1, float x2, float y2);
    // A picture that reaches past the screen is clipped; one whose header
    // does not fit its data is refused.
    void put(float x, float y, std::span<const std::uint8_t> picture, PutMode mode);
    // x1 to x2 left to right, y1 to y2 bottom to top (smaller values lower).
    void window(float x1, float y1, float x2, float y2);
    void window_off();
    int pixel_row(float window_y) const;
    float window_y(int pixel_row) const;

    // Files, looked up by name without regard to case.
    // A missing text file is a fatal error report.
    TextFile open_text(std::string_view name);
    // A missing record file reads as empty; it is never created.
    RecordFile open_records(std::string_view name, std::size_t record_length);
    // Loads a memory-image file (byte FDh, segment, offset, length, data)
    // into the buffer and returns the data length. A file that is missing,
    // malformed or longer than the buffer is a fatal error report.
    std::size_t load_memory_image(std::string_view name, std::span<std::uint8_t> buffer);
    // "CON" or "PRN". A printer that is not ready throws DeviceError.
    std::unique_ptr<OutputStream> open_output(std::string_view device);
    // Where the file services find the file (for a tool that changes it);
    // nothing when there is none.
    std::optional<DataFileLocation> locate_file(std::string_view name) const;

    // Time and chance.
    void pause(double seconds);
    // Seconds since midnight, in steps of 1/18.2 s.
    float timer() const;
    // Uniform in [0, 1).
    float rnd();
    void randomize_from_clock();

    // The command line after the program's name, leading blanks removed,
    // in upper case.
    std::string command_tail() const;
    // The same as given: the program's arguments, in their own case.
    const std::vector<std::string>& arguments() const;

    // Whether a program of that name (any case) can be started: it is in
    // this program's directory or on PATH.
    bool can_start(std::string_view name) const;
    // The name of the program that ran before this one in the session (and
    // started this one in its place); empty for the session's first.
    std::string_view previous_program() const;
    // Ends this program and starts another in its place.
    [[noreturn]] void start_program(std::string_view name, std::string_view arguments = {});
    // Ends the program.
    [[noreturn]] void end();
    // Ends the program with the error report.
    [[noreturn]] void fatal(std::string_view message);

    // The few bytes and ports of the PC that the programs use directly:
    // BIOS data 0040:0063-0064, 0000:0043, 0040:0088, keyboard head 0000:041A
    // and tail 0000:041C; ports 3D8h (mode control) and 3D9h (colour select).
    std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) const;
    void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    void out(std::uint16_t port, std::uint8_t value);

private:
    struct State;
    std::string take_key(bool wait);
    void next_row();
    void erase_echo(int row, int column);
    void touched();
    void run_bios_timer() const;

    Pc& pc_;
    Host& host_;
    Session& session_;
    std::unique_ptr<State> state_;
};

}  // namespace console
