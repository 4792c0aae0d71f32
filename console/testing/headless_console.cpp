/*
 * Assembles a session, a machine, a host and a console behind one pointer, from default settings
 * turned headless.
 */
#include <testing/headless_console.h>

#include <headless/headless_host.h>
#include <pc/pc.h>
#include <session/session.h>

namespace console::testing {

namespace {

Settings headless_settings() {
    Settings settings = default_settings();
    settings.headless = true;
    return settings;
}

// Attaches within the console's initializer, so the host has its machine before the console's
// constructor runs.
Host& attached(Host& host, Pc& pc) {
    host.attach(pc);
    return host;
}

}  // namespace

// Members are built in this order and destroyed in reverse; the console is made from the three
// above it and has to stay last.
struct HeadlessConsole::Parts {
    explicit Parts(const ProgramInfo& info) : session(info, headless_settings()) {}
    Session session;
    Pc pc{Adapter::ega};
    HeadlessHost host{{}, 43200, [](const std::string&) {}};
    Console console{pc, attached(host, pc), session};
};

HeadlessConsole::HeadlessConsole(const ProgramInfo& info) : parts_(std::make_unique<Parts>(info)) {}

HeadlessConsole::~HeadlessConsole() = default;

Console& HeadlessConsole::console() {
    return parts_->console;
}

}  // namespace console::testing
