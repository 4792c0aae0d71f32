// The browser build has neither cairo nor fontconfig: PDF printouts are made
// only by the native programs, and the page offers the printer's text as a
// download instead.
#include <printing/pdf_printout.h>
#include <printing/print_font.h>

#include <stdexcept>

namespace console {

std::string default_print_font() {
    return "";
}

PrintFont find_print_font(const std::string& wanted) {
    return {wanted, ""};
}

void write_pdf(const std::string& path, const std::vector<PrintedPage>&, Paper,
               const std::string&) {
    throw std::runtime_error("cannot write " + path +
                             ": PDF printouts are made only by the native programs");
}

}  // namespace console
