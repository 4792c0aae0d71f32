// The magazine's menu: lists the programs of this issue and starts the one
// chosen in its own place.
#pragma once

#include <console/console.h>

namespace navihome {

void run(console::Console& console);

}  // namespace navihome
