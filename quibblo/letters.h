// The letter tests of the turn menu and the turn actions.
#pragma once

#include <string_view>

namespace quibblo {

enum class LetterClass { vowel, consonant, other };

// The first character with bit 5 cleared, as the game upper-cased keys:
// letters become capitals, other keys change too and then match no key
// letter. An empty key gives NUL.
char upper_key(std::string_view key);

// Whether the letter (a small letter taken as its capital) occurs in the set.
bool letter_in_set(char letter, std::string_view set);

// Vowels and consonants in either case; everything else is other.
LetterClass letter_class(char character);

// True when no consonant of the phrase is still among the available letters.
bool only_vowels_hidden(std::string_view phrase, std::string_view available_letters);

}  // namespace quibblo
