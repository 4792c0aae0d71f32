#include "letters.h"

namespace quibblo {

namespace {

constexpr std::string_view vowels = "AaEeIiOoUu";
constexpr std::string_view consonants = "BbCcDdFfGgHhJjKkLlMmNnPpQqRrSsTtVvWwXxYyZz";
constexpr std::string_view capital_consonants = "BCDFGHJKLMNPQRSTVWXYZ";

}  // namespace

char upper_key(std::string_view key) {
    return key.empty() ? '\0' : static_cast<char>(static_cast<unsigned char>(key[0]) & 0xDF);
}

bool letter_in_set(char letter, std::string_view set) {
    if (letter > 96 && letter < 123) {
        letter = static_cast<char>(letter & 0xDF);
    }
    return set.find(letter) != std::string_view::npos;
}

LetterClass letter_class(char character) {
    if (vowels.find(character) != std::string_view::npos) {
        return LetterClass::vowel;
    }
    if (consonants.find(character) != std::string_view::npos) {
        return LetterClass::consonant;
    }
    return LetterClass::other;
}

// The hidden text is every phrase character that is still available; it
// holds a consonant exactly when some consonant of the phrase is available.
bool only_vowels_hidden(std::string_view phrase, std::string_view available_letters) {
    for (const char c : phrase) {
        if (available_letters.find(c) != std::string_view::npos &&
            letter_in_set(c, capital_consonants)) {
            return false;
        }
    }
    return true;
}

}  // namespace quibblo
