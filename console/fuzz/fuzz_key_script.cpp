// Reads arbitrary text as a key script and types it through a run of looks
// and waits.
#include "host/key_script.h"
#include "host/program_end.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    std::vector<ScriptItem> items;
    try {
        items = parse_key_script({reinterpret_cast<const char*>(data), size});
    } catch (const std::invalid_argument&) {
        // A script the parser refuses is an expected result, not a finding; any other exception
        // would escape and stop the fuzzer.
        return 0;
    }
    ScriptTyping typing(std::move(items));
    KeyboardBuffer keyboard;
    double now = 0;
    try {
        for (int step = 0; step < 1000 && !typing.finished(); ++step) {
            // Even steps look as a waiting program does and odd ones as a poll, since an untimed
            // key is typed only for a waiting look.
            typing.look(now, keyboard, step % 2 == 0, [](const std::string&) {});
            if (const auto arrival = typing.next_arrival()) {
                // Jumping to the arrival makes even a long wait cost one step.
                now = *arrival;
            }
            typing.type_due(now, keyboard);
            keyboard.pop();
        }
    } catch (const ProgramEnd&) {
    }
    return 0;
}
