/*
 * Sets up a printer for each port that has a sink and passes calls on to it. The sink's text
 * decides the kind of output; a port without one keeps a null pointer, which the loops over the
 * printers test for.
 */
#include <printing/printers.h>

#include "print_command.h"
#include "print_file.h"
#include "print_pdf.h"

namespace console {

namespace {

std::unique_ptr<PrintOutput> output_for(const std::string& sink, const PrintersSetup& setup,
                                        const PrintEvents& events) {
    // The caller leaves out empty sinks, so front() has a character to read. The bar is tested
    // before the PDF name: "|lp -d office" becomes the command "lp -d office", whatever the later
    // test would make of it.
    if (sink.front() == '|') {
        return std::make_unique<PrintCommand>(sink.substr(1));
    }
    if (is_pdf_sink(sink)) {
        return std::make_unique<PrintPdf>(sink, setup.paper, setup.font_file, events.report);
    }
    return std::make_unique<PrintFile>(sink);
}

}  // namespace

Printers::Printers(const PrintersSetup& setup, std::function<double()> clock, PrintEvents events) {
    const std::string sinks[] = {setup.sink1, setup.sink2};
    for (std::size_t port = 0; port < printers_.size(); ++port) {
        const std::string& sink = sinks[port];
        if (sink.empty() || sink == "none") {
            continue;
        }
        // Ports count from 0 in the code and from 1 in their names: port 0 is LPT1.
        printers_[port] = std::make_unique<BufferedPrinter>("LPT" + std::to_string(port + 1), sink,
                                                            output_for(sink, setup, events),
                                                            setup.idle_s, clock, events);
    }
}

Printers::~Printers() = default;

PrinterSink* Printers::sink(int port) {
    if (port < 0 || port >= static_cast<int>(printers_.size())) {
        return nullptr;
    }
    // Null as well for a port without a sink.
    return printers_[static_cast<std::size_t>(port)].get();
}

void Printers::end_idle_jobs(double now) {
    for (const auto& printer : printers_) {
        if (printer) {
            printer->end_idle_job(now);
        }
    }
}

std::optional<double> Printers::next_job_end() const {
    std::optional<double> next;
    for (const auto& printer : printers_) {
        if (const std::optional<double> end = printer ? printer->job_end() : std::nullopt) {
            // Keeps the earliest: ends at 12.5 and 9.0 give 9.0, and none at all gives no value.
            next = next ? std::min(*next, *end) : *end;
        }
    }
    return next;
}

std::vector<std::string> Printers::finish() {
    std::vector<std::string> failures;
    for (const auto& printer : printers_) {
        if (printer) {
            printer->finish();
            failures.insert(failures.end(), printer->failures().begin(), printer->failures().end());
        }
    }
    return failures;
}

}  // namespace console
