// Reads arbitrary text as a settings file: every line is a setting taken or
// a warning, and the warnings stop at ten and a count. The window keys it
// binds are written back as they read, and once their clashes are settled
// no key does two actions.
#include <session/settings.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    Settings settings = default_settings();
    apply_settings_text(settings, {reinterpret_cast<const char*>(data), size}, "settings.conf");
    if (settings.warnings.size() > 11 || settings.volume < 0 || settings.volume > 100 ||
        settings.scale < 0 || settings.scale > 16) {
        __builtin_trap();
    }
    settings.window_keys.settle_clashes();
    for (std::size_t i = 0; i < window_action_count; ++i) {
        const auto action = static_cast<WindowAction>(i);
        const std::vector<KeyChord>& keys = settings.window_keys.keys_of(action);
        if (parse_key_list(key_list_text(keys)) != keys) {
            __builtin_trap();
        }
        for (const KeyChord& key : keys) {
            if (settings.window_keys.action_of(key) != action) {
                __builtin_trap();
            }
        }
    }
    for (const PadTarget& target : settings.pad.targets) {
        if (parse_pad_target(pad_target_text(target)) != target) {
            __builtin_trap();
        }
    }
    return 0;
}
