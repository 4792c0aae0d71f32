/*
 * Builds the order form once as a single string and sends it to a printer in small steps.
 * find_ready_printer picks a port, start_print_job sets the job to the first character, and
 * repeated print_step calls move it on until the form feed puts line back to 0. The job's position
 * and line advance together, so the form must hold exactly order_form_lines line feeds.
 */
#include "order_form.h"

#include "screen_text.h"

#include <array>
#include <string>

namespace trotwell {
namespace {

constexpr std::string_view box_edge = "******************************************************";
constexpr std::string_view box_blank = "*                                                    *";
constexpr std::string_view address_indent = "                       ";

// The text is padded or cut to 53 characters, its opening star included, so that the closing star
// is the 54th.
std::string box_line_with(std::string_view text) {
    std::string line = "*" + std::string(text);
    line.resize(form_box_width - 1, ' ');
    return line + "*";
}

std::string make_order_form() {
    const std::array<std::string, order_form_lines> lines{
        std::string(box_edge),
        box_line_with("        Order form for Z44 " + std::string(author)),
        std::string(box_blank),
        "*      Please send me Z44 right away.  If I am       *",
        "*      not totally satisfied, I can return the       *",
        "*      program within 90 days for a full refund.     *",
        std::string(box_blank),
        std::string(box_blank),
        "*  Name ___________________________________________  *",
        std::string(box_blank),
        "*  Address ________________________________________  *",
        std::string(box_blank),
        "*  City, ST, Zip  _________________________________  *",
        std::string(box_blank),
        "*              PRICE:  ONLY  $59.95                  *",
        "*        (CT residents please add sales tax)         *",
        std::string(box_edge),
        "",
        "",
        "Send your order along with $59.95 to:",
        "",
        "",
        std::string(address_indent) + "Marren Ashgrove",
        std::string(address_indent) + "Box 4417, Fallowby Road",
        std::string(address_indent) + "Quillhaven, CT 06999",
    };
    std::string form;
    for (const std::string& line : lines) {
        form += line + "\r\n";
    }
    return form;
}

}  // namespace

// Built at the first call and kept until the program ends, so the view stays valid from one print
// step to the next.
std::string_view order_form() {
    static const std::string form = make_order_form();
    return form;
}

// Port 1 is left alone when port 0 is ready. A status of 0x90 has no fault bit set and passes;
// 0x30 & 0x29 gives 0x20, so that port is passed over.
std::optional<int> find_ready_printer(const std::function<std::uint8_t(int port)>& initialise) {
    for (const int port : {0, 1}) {
        if ((initialise(port) & printer_fault_bits) == 0) {
            return port;
        }
    }
    return std::nullopt;
}

void start_print_job(PrintJob& job) {
    job.line = 1;
    job.position = 0;
}

PrintStep print_step(PrintJob& job, const std::function<void(std::uint8_t)>& print) {
    if (job.line == 0) {
        return PrintStep::idle;
    }
    if (job.line > order_form_lines) {
        print(form_feed);
        job.line = 0;
        return PrintStep::form_done;
    }
    const std::string_view form = order_form();
    // A boxed line of 54 characters takes 18 full steps and a nineteenth for its CR and LF; an
    // empty line goes out in one step.
    for (int sent = 0; sent < characters_per_step;) {
        const char character = form[job.position++];
        print(static_cast<std::uint8_t>(character));
        if (character == '\n') {
            ++job.line;
            break;
        }
        ++sent;
    }
    return PrintStep::sent;
}

}  // namespace trotwell
