// Prints arbitrary bytes on the 80-column forms: every character struck
// lies on a page's 66 lines and 80 columns, and no byte strikes twice.
#include <printing/page_maker.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace console;
    const std::vector<PrintedPage> pages = make_pages({reinterpret_cast<const char*>(data), size});
    std::size_t strikes = 0;
    for (const PrintedPage& page : pages) {
        for (const Strike& strike : page.strikes) {
            if (strike.line < 0 || strike.line >= page_lines || strike.column < 0 ||
                strike.column >= page_columns) {
                __builtin_trap();
            }
        }
        strikes += page.strikes.size();
    }
    if (strikes > size) {
        __builtin_trap();
    }
    return 0;
}
