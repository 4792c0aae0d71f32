/*
 * Connects the print job to the machine's printer ports and shows its progress on the message row.
 * start_printing has check_printer look for a port if none has been found yet, then starts the
 * job; run_print_step sends the next characters to the port stored by that check and leaves the
 * screen alone until the form is done.
 */
#include "order_printing.h"

#include "screen_text.h"

namespace trotwell {

void check_printer(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    Printing& printing = sampler.printing;
    const std::optional<int> port =
        find_ready_printer([&machine](int p) { return machine.printer_initialise(p); });
    printing.port = port.value_or(0);
    if (!port) {
        write_at(machine, message_row, 0, printer_problem_message);
        printing.problem_shown = true;
        return;
    }
    printing.ready = true;
    if (printing.problem_shown) {
        erase_message_row(machine);
        printing.problem_shown = false;
    }
}

void start_printing(Sampler& sampler) {
    Printing& printing = sampler.printing;
    // The qualified name is needed because the local reference printing hides the function.
    if (trotwell::printing(printing.job)) {
        return;
    }
    // A failed check leaves ready false, so the next call looks for a printer again.
    if (!printing.ready) {
        check_printer(sampler);
        if (!printing.ready) {
            return;
        }
    }
    start_print_job(printing.job);
    write_at(sampler.machine, message_row, 0, printing_message);
}

void run_print_step(Sampler& sampler) {
    console::Machine& machine = sampler.machine;
    const int port = sampler.printing.port;
    // The status of each character is not looked at: a printer that fails
    // in mid-form gets the rest all the same, each after the time-out.
    const PrintStep step = print_step(
        sampler.printing.job, [&machine, port](std::uint8_t c) { machine.printer_print(port, c); });
    if (step == PrintStep::form_done) {
        write_at(machine, message_row, 0, thank_you_message);
    }
}

}  // namespace trotwell
