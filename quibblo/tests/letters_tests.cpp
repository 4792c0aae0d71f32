/*
 * Pins down how typed characters are folded to capitals and sorted into vowels, consonants and the
 * rest, and how a phrase is judged to have no consonant left to call. The tables lean on the
 * characters next to the letter ranges, where a careless range check or bit mask would go wrong.
 */
#include "letters.h"

#include <gtest/gtest.h>

#include <string>

namespace quibblo {
namespace {

TEST(UpperKey, ClearsBitFiveOfTheFirstCharacter) {
    // Clearing the bit subtracts 32 where it is set, so '1' (0x31) becomes 0x11, while '\r' (0x0D)
    // stays as it is. The "\0H" key needs its explicit length, or the string would end at the
    // null.
    const struct {
        std::string key;
        char upper;
    } cases[] = {
        {"a", 'A'}, {"z", 'Z'},   {"Q", 'Q'}, {"1", '\x11'}, {std::string("\0H", 2), '\0'},
        {"", '\0'}, {"\r", '\r'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upper_key(c.key), c.upper) << c.key;
    }
}

TEST(LetterInSet, TakesSmallLettersAsCapitals) {
    // Unlike upper_key, only a to z are folded here: '{' and '`' lie 32 above '[' and '@' and must
    // not match them.
    const struct {
        char letter;
        const char* set;
        bool in;
    } cases[] = {
        {'z', "XYZ", true}, {'Z', "XYZ", true}, {'a', "XYZ", false}, {'a', "ABC", true},
        {'{', "[", false},  {'`', "@", false},  {' ', "A B", true},  {'Q', "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(letter_in_set(c.letter, c.set), c.in) << c.letter << " in " << c.set;
    }
}

TEST(LetterClass, SortsVowelsConsonantsAndOthersInEitherCase) {
    for (const char c : std::string("AaEeIiOoUu")) {
        EXPECT_EQ(letter_class(c), LetterClass::vowel) << c;
    }
    for (const char c : std::string("BbCcDdFfGgHhJjKkLlMmNnPpQqRrSsTtVvWwXxYyZz")) {
        EXPECT_EQ(letter_class(c), LetterClass::consonant) << c;
    }
    for (const char c : std::string(" *'-19@[`{\r\x11")) {
        EXPECT_EQ(letter_class(c), LetterClass::other) << int(c);
    }
    // Tested apart because a string built from a literal stops at its first null.
    EXPECT_EQ(letter_class('\0'), LetterClass::other);
}

TEST(OnlyVowelsHidden, LooksForConsonantsStillAvailable) {
    const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string without_consonants = all;
    for (const char c : std::string("BCDFGHJKLMNPQRSTVWXYZ")) {
        // A called letter becomes a blank in its own place, so the string keeps 26 positions.
        without_consonants[c - 'A'] = ' ';
    }
    std::string nothing_left(26, ' ');
    const struct {
        const char* phrase;
        std::string available;
        bool only_vowels;
    } cases[] = {
        {"HE WHO DIES", all, false},
        {"HE WHO DIES", without_consonants, true},
        {"AIEOU*EAU", all, true},
        {"HE WHO DIES", nothing_left, true},
        // Small letters and other characters can never be uncovered.
        {"abc DON'T", std::string("ABC") + std::string(23, ' '), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(only_vowels_hidden(c.phrase, c.available), c.only_vowels)
            << c.phrase << " / " << c.available;
    }
}

}  // namespace
}  // namespace quibblo
