// Reads arbitrary text as a settings file: every line is a setting taken or
// a warning, and the warnings stop at ten and a count.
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
    return 0;
}
