// Numbers as the programs' BASIC runtime wrote and read them.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Free format: a blank or "-", up to 7 significant digits, a trailing blank:
// " 1986 ", " .5 ", "-5 ", " 1.234568E+07 ".
std::string format_number(float value);

// The number as text: the free format without its trailing blank (" 5").
std::string number_text(float value);

// A numeric template of "#" digit positions, an optional "," before the "."
// for thousands groups, and "."; right-aligned and rounded; a value too wide
// for the field is written whole after "%".
std::string format_using(std::string_view template_text, float value);

// A text template: two backslashes with n blanks between them give a field
// of n + 2 characters, left-aligned, padded or cut.
std::string format_using(std::string_view template_text, std::string_view text);

// The number a text begins with (leading blanks skipped, optional sign,
// digits, one ".", an exponent after E or D); 0 when it begins with none.
// Correctly rounded; +-infinity beyond the float range (check std::isfinite).
float number_value(std::string_view text);

// True when the whole text (blanks at either end aside) is one number within
// the float range; an empty text is a number (0).
bool is_number(std::string_view text);

}  // namespace console
