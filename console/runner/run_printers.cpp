/*
 * Turns a session's print settings into a Printers object whose callbacks pass events on to the
 * trace, standard error and the window, and at the end turns its failures into trace lines. The
 * callbacks keep references to the session and to the caller's host pointer, so both must outlive
 * the Printers.
 */
#include "run_printers.h"

#include <host/host.h>
#include <printing/print_font.h>
#include <session/session.h>

#include <iostream>

namespace console {

std::unique_ptr<Printers> make_printers(Session& session, const std::unique_ptr<Host>& host) {
    const Settings& settings = session.settings();
    PrintersSetup setup;
    setup.sink1 = settings.printer;
    setup.sink2 = settings.printer2;
    setup.paper = settings.paper;
    setup.idle_s = settings.print_idle_s;
    setup.font_file = default_print_font();
    // Gives 0.0 while there is no host, so an event before the host is made still gets a time.
    const auto now = [&host] { return host ? host->now() : 0.0; };
    PrintEvents events;
    events.printed = [&session, &host, now](const std::string& sink) {
        session.trace().event(now(), "print " + sink);
        if (host) {
            host->notice("Printed to " + sink);
        }
    };
    events.report = [&session, &host](const std::string& report) {
        std::cerr << session.info().name << ": " << report << '\n';
        if (host) {
            host->notice(report);
        }
    };
    return std::make_unique<Printers>(setup, now, std::move(events));
}

bool finish_printers(Printers& printers, Session& session, double now) {
    const std::vector<std::string> failures = printers.finish();
    for (const std::string& failure : failures) {
        session.trace().event(now, "error " + failure);
    }
    return failures.empty();
}

}  // namespace console
