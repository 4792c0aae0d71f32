/*
 * Gathers printed text in memory and turns it into a PDF file at each job's end. write() takes
 * everything; end_job() lays out the whole of printout_, looks for the font the first time there
 * are pages, and writes the file.
 */
#include "print_pdf.h"

#include <files/output_file.h>
#include <printing/page_maker.h>
#include <printing/pdf_printout.h>
#include <printing/print_font.h>

#include <stdexcept>

namespace console {

PrintPdf::PrintPdf(std::string path, Paper paper, std::string font_file,
                   std::function<void(const std::string&)> warn)
    : path_(std::move(path)),
      paper_(paper),
      font_file_(std::move(font_file)),
      warn_(std::move(warn)) {}

std::string PrintPdf::check() {
    const std::string reason = can_create(path_);
    return reason.empty() ? "" : "cannot write " + path_ + ": " + reason;
}

std::size_t PrintPdf::write(std::string_view bytes, std::chrono::milliseconds) {
    // printout_ is never cleared, as each job's end makes the file from the start; only job_bytes_
    // goes back to 0.
    printout_ += bytes;
    job_bytes_ += bytes.size();
    return bytes.size();
}

JobEnd PrintPdf::end_job() {
    JobEnd end;
    const std::vector<PrintedPage> pages = make_pages(printout_);
    if (pages.empty()) {
        job_bytes_ = 0;
        return end;  // nothing on paper yet
    }
    if (!font_found_) {
        const PrintFont font = find_print_font(font_file_);
        font_file_ = font.file;
        font_found_ = true;
        if (!font.warning.empty() && warn_) {
            warn_(font.warning);
        }
    }
    try {
        write_pdf(path_, pages, paper_, font_file_);
        end.written = true;
    } catch (const std::runtime_error& error) {
        // Only this job's bytes are reported lost, yet their text stays in printout_ and is laid
        // out again at the next job's end.
        end.lost = job_bytes_;
        end.problem = error.what();
    }
    job_bytes_ = 0;
    return end;
}

}  // namespace console
