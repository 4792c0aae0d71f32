// The console services on a headless host with no key script, for the
// benchmarks and tests that call a program's parts directly: every key poll
// finds none, and waits pass in virtual time.
#pragma once

#include <console/console.h>
#include <session/program_info.h>

#include <memory>

namespace console::testing {

class HeadlessConsole {
public:
    explicit HeadlessConsole(const ProgramInfo& info);
    ~HeadlessConsole();
    HeadlessConsole(const HeadlessConsole&) = delete;
    HeadlessConsole& operator=(const HeadlessConsole&) = delete;

    Console& console();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace console::testing
