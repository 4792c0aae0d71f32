// The printers of a run, made from its settings: the trace's "print SINK"
// and a notice in the window when a printout is on its way, a report on
// standard error for every problem, and at the end the failures, which
// make the run fail.
#pragma once

#include <printing/printers.h>

#include <memory>

namespace console {

class Host;
class Session;

// host is read when an event comes: it may not be made yet, or be gone.
std::unique_ptr<Printers> make_printers(Session& session, const std::unique_ptr<Host>& host);
// Ends the last jobs; each failure is recorded in the trace. Returns false
// when one failed.
bool finish_printers(Printers& printers, Session& session, double now);

}  // namespace console
