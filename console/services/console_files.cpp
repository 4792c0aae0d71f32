// Files and devices: text files, record files, memory images, "CON" and
// "PRN".
#include "console_state.h"

#include <console/memory_image.h>
#include <files/input_file.h>
#include <host/host.h>
#include <pc/pc.h>
#include <session/session.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace console {

namespace {

// Far more than the disks of the programs' time held.
constexpr std::size_t data_file_limit_bytes = 16 * mebibyte;

// Turns a read error into the console's fatal end. No return follows the handler because fatal
// throws.
std::string read_data_file(Console& console, const std::filesystem::path& path) {
    try {
        return read_input_file(path.string(), "data file", data_file_limit_bytes);
    } catch (const std::runtime_error& error) {
        console.fatal(error.what());
    }
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // toupper is undefined for negative values, which a plain char above 127 can be, hence the
        // cast through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// Holds a reference to the console, so the stream must not outlive it.
class ScreenStream : public OutputStream {
public:
    explicit ScreenStream(Console& console) : console_(console) {}
    // A line end in the text ends the screen line, as print_line does.
    void print(std::string_view text) override {
        // "a\nb" becomes print_line("a") and then print("b"), which leaves the screen line open
        // for the next text.
        for (std::size_t end = text.find('\n'); end != std::string_view::npos;
             end = text.find('\n')) {
            console_.print_line(text.substr(0, end));
            text.remove_prefix(end + 1);
        }
        console_.print(text);
    }
    void tab(int column) override { console_.tab(column); }
    void close() override {}

private:
    Console& console_;
};

// How long "PRN" waits for the printer to take a character before the
// write fails: a slow printer is waited for, a dead one is reported.
constexpr std::chrono::seconds printer_device_time_out{5};

// The printer takes lines as they are: no wrapping, tabs as blanks. A
// printer that cannot take them is the device error programs trap.
class PrinterStream : public OutputStream {
public:
    // A failed or absent printer throws here, so open_output gives no stream for it. A busy one is
    // accepted, since it may be ready by the first character.
    explicit PrinterStream(PrinterPort& port) : port_(port) {
        // A missing printer shows now.
        switch (port_.state()) {
            case PrinterState::ready:
            case PrinterState::busy:
                break;
            case PrinterState::failed:
            case PrinterState::absent:
                throw DeviceError(port_.problem());
        }
    }
    void print(std::string_view text) override {
        for (const char c : text) {
            // A line end goes out as carriage return and line feed. The column is set to 0 because
            // the increment after the line feed brings it to 1, the first column.
            if (c == '\n') {
                send('\r');
                column_ = 0;
            }
            send(c);
            ++column_;
        }
    }
    // Columns count from 1. At column 5, tab(10) sends five blanks, while tab(3) first ends the
    // line and then sends two. At the column itself nothing is sent, and the max covers columns
    // below 1.
    void tab(int column) override {
        if (column_ > column) {
            print("\n");
        }
        print(std::string(static_cast<std::size_t>(std::max(0, column - column_)), ' '));
    }
    // The printer prints on; its job ends when it has been idle a while.
    void close() override {}

private:
    // Returns only when the character was taken. Otherwise it throws, and the rest of the text
    // given to print is not sent.
    void send(char c) {
        switch (port_.print(static_cast<std::uint8_t>(c), printer_device_time_out)) {
            case PrinterState::ready:
                return;
            case PrinterState::busy:
                throw DeviceError("Printer error: " + port_.sink() + " took nothing in " +
                                  std::to_string(printer_device_time_out.count()) + " s");
            case PrinterState::failed:
            case PrinterState::absent:
                break;
        }
        throw DeviceError(port_.problem());
    }

    PrinterPort& port_;
    int column_ = 1;
};

}  // namespace

// Two calls let each stream treat the line end in its own way: the screen ends its row, the
// printer gets carriage return and line feed.
void OutputStream::print_line(std::string_view text) {
    print(text);
    print("\n");
}

TextFile::TextFile(std::string contents) : contents_(std::move(contents)) {
    // A Ctrl-Z ends a DOS text file.
    if (const std::size_t end = contents_.find('\x1A'); end != std::string::npos) {
        // The mark itself goes too: "ab", Ctrl-Z, "cd" leaves "ab", and at_end is then true after
        // "ab".
        contents_.resize(end);
    }
}

bool TextFile::at_end() const {
    return position_ >= contents_.size();
}

// Lines may end in LF or CR LF, and a last line without either is returned whole. The position
// never passes the size, so reading on at the end gives empty lines instead of an error.
std::string TextFile::read_line() {
    const std::size_t end = std::min(contents_.find('\n', position_), contents_.size());
    std::string line = contents_.substr(position_, end - position_);
    position_ = std::min(end + 1, contents_.size());
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Skips blanks, commas and line ends, then reads up to the next one, so "1,,2" gives 1 and 2 and
// an empty field is not a zero. The separator after the number stays unread: a read_line after the
// last number of a line returns the empty rest of that line, not the next one.
float TextFile::read_number() {
    auto separator = [](char c) { return c == ',' || c == '\n' || c == '\r'; };
    while (position_ < contents_.size() &&
           (contents_[position_] == ' ' || separator(contents_[position_]))) {
        ++position_;
    }
    const std::size_t start = position_;
    while (position_ < contents_.size() && contents_[position_] != ' ' &&
           !separator(contents_[position_])) {
        ++position_;
    }
    return number_value(std::string_view(contents_).substr(start, position_ - start));
}

RecordFile::RecordFile(std::vector<std::uint8_t> contents, std::size_t record_length)
    : contents_(std::move(contents)), record_length_(std::max<std::size_t>(record_length, 1)) {}

// The record is always full length, with zeros for what the file lacks. With 10 bytes and a length
// of 4, record 2 (counted from 0) holds two bytes and two zeros, and later ones are all zeros. The
// count moves on past the end as well.
std::vector<std::uint8_t> RecordFile::read_next() {
    std::vector<std::uint8_t> record(record_length_, 0);
    const std::size_t start = next_record_ * record_length_;
    if (start < contents_.size()) {
        const std::size_t count = std::min(record_length_, contents_.size() - start);
        std::copy_n(contents_.begin() + static_cast<std::ptrdiff_t>(start), count, record.begin());
    }
    ++next_record_;
    return record;
}

// The whole file is read here, so the TextFile works on its own copy and later changes on disk do
// not show.
TextFile Console::open_text(std::string_view name) {
    const auto path = session_.find_file(name);
    if (!path) {
        fatal("File not found: " + std::string(name));
    }
    return TextFile(read_data_file(*this, *path));
}

RecordFile Console::open_records(std::string_view name, std::size_t record_length) {
    // The length is checked before the file is looked for, so a bad one is fatal even when the
    // file is missing.
    if (record_length == 0 || record_length > 32767) {
        fatal("Bad record length: " + std::to_string(record_length));
    }
    const auto path = session_.find_file(name);
    // Unlike open_text, a missing file is no error: it acts as an empty one, whose records read as
    // zeros.
    const std::string bytes = path ? read_data_file(*this, *path) : std::string();
    return RecordFile({bytes.begin(), bytes.end()}, record_length);
}

std::size_t Console::load_memory_image(std::string_view name, std::span<std::uint8_t> buffer) {
    const auto path = session_.find_file(name);
    if (!path) {
        fatal("File not found: " + std::string(name));
    }
    const std::string text = read_data_file(*this, *path);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The buffer's size is passed as the limit, and the copy below relies on the data fitting it.
    // A shorter image leaves the rest of the buffer as it was, so the caller needs the returned
    // count.
    const MemoryImage image = read_memory_image(bytes, buffer.size());
    if (!image.error.empty()) {
        fatal("Bad file: " + std::string(name) + " " + image.error);
    }
    std::copy(image.data.begin(), image.data.end(), buffer.begin());
    return image.data.size();
}

std::optional<DataFileLocation> Console::locate_file(std::string_view name) const {
    return session_.locate_file(name);
}

std::unique_ptr<OutputStream> Console::open_output(std::string_view device) {
    // Device names match in either case. A name that is none of these devices is fatal, and no
    // file is created for it.
    const std::string name = upper(device);
    if (name == "CON" || name == "SCRN:") {
        return std::make_unique<ScreenStream>(*this);
    }
    if (name == "PRN" || name == "LPT1" || name == "LPT1:") {
        // Streams opened on the same port share the printer but each counts its own columns from
        // 1, wherever the paper stands.
        return std::make_unique<PrinterStream>(pc_.printer1);
    }
    if (name == "LPT2" || name == "LPT2:") {
        return std::make_unique<PrinterStream>(pc_.printer2);
    }
    fatal("Bad file name: " + std::string(device));
}

}  // namespace console
