#pragma once

#include <console/console.h>

namespace cragmire {

// Yellow and white on blue, the credit block, then waits for any key and
// leaves a cleared white-on-black screen.
void show_title_screen(console::Console& console);

}  // namespace cragmire
