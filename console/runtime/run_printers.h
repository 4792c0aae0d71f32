// The printer ports of a run: their paper, the word that a port printed
// (the trace's "print SINK" and a notice in the window), and their output
// completed when the run ends.
#pragma once

namespace console {

class Host;
class Pc;
class Session;

void connect_printers(Pc& pc, Session& session, Host& host);
// Ends the ports' commands and writes their PDFs; a failure is reported on
// standard error and in the trace. Returns false when one failed.
bool finish_printers(Pc& pc, Session& session, double now);

}  // namespace console
