// The Z44 order form and its printing, a few characters at a time between
// two frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace trotwell {

inline constexpr int order_form_lines = 25;
inline constexpr std::size_t form_box_width = 54;
inline constexpr int characters_per_step = 3;
inline constexpr std::uint8_t form_feed = 12;

inline constexpr std::string_view printer_problem_message =
    "Printer problem--cannot initialize it.";
inline constexpr std::string_view printing_message = "Printing Order. (Horse may hesitate).";
// Twelve blanks cover the rest of the printing message.
inline constexpr std::string_view thank_you_message = "Thank you for your order!            ";

// The 25 lines of the form, each ended by CR LF.
std::string_view order_form();

// Status bits 0 (time-out), 3 (I/O error) and 5 (out of paper) are faults.
inline constexpr std::uint8_t printer_fault_bits = 0x29;

// Initialises port 0 and, if it is not ready, port 1: the first ready port.
std::optional<int> find_ready_printer(const std::function<std::uint8_t(int port)>& initialise);

struct PrintJob {
    int line = 0;              // 0: no form; 1-25: the line being sent; 26: the form feed follows
    std::size_t position = 0;  // of the next character in the form
};

inline bool printing(const PrintJob& job) {
    return job.line != 0;
}
void start_print_job(PrintJob& job);

enum class PrintStep {
    idle,       // no form being printed
    sent,       // up to three characters, or the rest of a line up to its line feed
    form_done,  // the form feed went out; the job is over
};

// One step: at most three characters, a line feed always ending the step,
// and after the 25th line one form feed.
PrintStep print_step(PrintJob& job, const std::function<void(std::uint8_t)>& print);

}  // namespace trotwell
