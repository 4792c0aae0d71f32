// Reads arbitrary text as a key script, writes each of its keys and its
// header back as script text, which must read as the same, and types it
// through a run of looks and waits.
#include <host/key_script.h>
#include <host/program_end.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    KeyScript script;
    try {
        script = read_key_script({reinterpret_cast<const char*>(data), size});
    } catch (const std::invalid_argument&) {
        return 0;
    }
    for (const ScriptItem& item : script.items) {
        if (item.kind == ScriptItem::Kind::key) {
            const std::vector<ScriptItem> back = parse_key_script(script_text_for(item.key));
            if (back.size() != 1 || back[0].key != item.key) {
                std::abort();
            }
        }
    }
    const KeyScript header = read_key_script(script_header_text(script.header));
    if (header.header.seed != script.header.seed ||
        header.header.drawn_seed != script.header.drawn_seed ||
        header.header.adapter != script.header.adapter ||
        header.header.random_tape != script.header.random_tape || !header.items.empty()) {
        std::abort();
    }
    ScriptTyping typing(std::move(script.items));
    KeyboardBuffer keyboard;
    double now = 0;
    try {
        for (int step = 0; step < 1000 && !typing.finished(); ++step) {
            typing.look(now, keyboard, step % 2 == 0, [](const std::string&) {});
            if (const auto arrival = typing.next_arrival()) {
                now = *arrival;
            }
            typing.type_due(now, keyboard);
            keyboard.pop();
        }
    } catch (const ProgramEnd&) {
    }
    return 0;
}
