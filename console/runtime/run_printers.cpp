/*
 * Ties the PC's two printer ports to the run around them, from the setup of both ports to the
 * report of what failed at the end.
 */
#include "run_printers.h"

#include "../host/host.h"
#include "../pc/pc.h"
#include "session.h"

#include <iostream>

namespace console {

void connect_printers(Pc& pc, Session& session, Host& host) {
    for (PrinterPort* port : {&pc.printer1, &pc.printer2}) {
        port->set_paper(session.settings().paper);
        port->on_first_output([port, &session, &host] {
            session.trace().event(host.now(), "print " + port->sink());
            host.notice("Printed to " + port->sink());
        });
    }
}

bool finish_printers(Pc& pc, Session& session, double now) {
    bool finished = true;
    for (PrinterPort* port : {&pc.printer1, &pc.printer2}) {
        // The loop goes on after a failure, so the second port is finished even when the first has
        // a problem.
        if (const std::string problem = port->finish(); !problem.empty()) {
            std::cerr << session.info().name << ": " << problem << '\n';
            session.trace().event(now, "error " + problem);
            finished = false;
        }
    }
    return finished;
}

}  // namespace console
