// The picture of a fatal error report: the message in a box on a black
// screen, in the text modes' 8 x 16 font.
#pragma once

#include <pc/video_adapter.h>

#include <string_view>

namespace console {

// 640 x 400; the message wraps at blanks to fit the box.
Frame message_frame(std::string_view program_name, std::string_view message);

}  // namespace console
