/*
 * Feeds music strings to parse_music and checks both what it returns, a list of notes with pitch
 * and durations, and what it leaves in the MusicState passed to it. The table runs each string
 * from a fresh state, so its cases don't depend on their order. The tests after it pass one state
 * through several calls, or set its fields by hand first.
 */
#include <console/music_string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

struct MusicCase {
    const char* text;
    // A whole note lasts 240 / tempo seconds, so the total is 240 / (120 * 4) = 0.5 by default and
    // 7/8 of it, 0.4375, sounds. Each dot multiplies both by 1.5. A rest has pitch 0 and no
    // sounding time but keeps its total.
    std::vector<MusicNote> notes;  // hz, sound_seconds, total_seconds
};

// From the default state: O4, L4, T120, 7/8 sounding.
const MusicCase music_cases[] = {
    {"MB L4 O3 A#", {{466.16f, 0.4375, 0.5}}},
    {"O3 A", {{440.0f, 0.4375, 0.5}}},
    {"O3 A+ O3 B-", {{466.16f, 0.4375, 0.5}, {466.16f, 0.4375, 0.5}}},
    {"o3 a", {{440.0f, 0.4375, 0.5}}},
    {"T240 L8 C", {{523.25f, 0.109375, 0.125}}},
    {"T32 L1 C", {{523.25f, 6.5625, 7.5}}},
    {"T255 L64 C", {{523.25f, 240.0 / (255 * 64) * 0.875, 240.0 / (255 * 64)}}},
    // A length after a note is that note's own; L stays.
    {"C8 C", {{523.25f, 0.21875, 0.25}, {523.25f, 0.4375, 0.5}}},
    {"C. C8..", {{523.25f, 0.65625, 0.75}, {523.25f, 0.4921875, 0.5625}}},
    // Dots after the fourth are ignored.
    {"C.........", {{523.25f, 0.5 * 5.0625 * 0.875, 0.5 * 5.0625}}},
    {"N37", {{261.63f, 0.4375, 0.5}}},
    {"N84", {{3951.07f, 0.4375, 0.5}}},
    {"N0 N1.", {{0.0f, 0.0, 0.5}, {32.70f, 0.65625, 0.75}}},
    {"P4 P8. P2..", {{0.0f, 0.0, 0.5}, {0.0f, 0.0, 0.375}, {0.0f, 0.0, 2.25}}},
    {"ML C MS C MN C", {{523.25f, 0.5, 0.5}, {523.25f, 0.375, 0.5}, {523.25f, 0.4375, 0.5}}},
    // Octave steps stop at 0 and 6; sharps and flats past the ends clamp.
    {"O0 < C", {{32.70f, 0.4375, 0.5}}},
    {"O6 > C", {{2093.00f, 0.4375, 0.5}}},
    {"O3 > A < < A", {{880.0f, 0.4375, 0.5}, {220.0f, 0.4375, 0.5}}},
    {"O0 C-", {{32.70f, 0.4375, 0.5}}},
    {"O6 B#", {{3951.07f, 0.4375, 0.5}}},
    // Malformed parts are skipped; the rest plays.
    {"O9 Z L0 C", {{523.25f, 0.4375, 0.5}}},
    {"T31 T256 C65 L65 C", {{523.25f, 0.4375, 0.5}, {523.25f, 0.4375, 0.5}}},
    {"N85 P0 P65 O L T N", {}},
    {"L99999999999999 C", {{523.25f, 0.4375, 0.5}}},
    {"M MQ C", {{523.25f, 0.4375, 0.5}}},
    // Substrings and numbers from variables are ignored.
    {"XTUNE$; O3 A", {{440.0f, 0.4375, 0.5}}},
    {"O=I; A", {{880.0f, 0.4375, 0.5}}},
    {"", {}},
};

TEST(MusicString, GivesPitchesAndDurationsFromTheDefaultState) {
    for (const MusicCase& test_case : music_cases) {
        SCOPED_TRACE(test_case.text);
        MusicState state;
        std::vector<MusicNote> notes = parse_music(test_case.text, state);
        // The loop indexes both lists by the same i, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(notes.size(), test_case.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(notes[i].hz, test_case.notes[i].hz, 0.01);
            EXPECT_NEAR(notes[i].sound_seconds, test_case.notes[i].sound_seconds, 1e-9);
            EXPECT_NEAR(notes[i].total_seconds, test_case.notes[i].total_seconds, 1e-9);
        }
    }
}

TEST(MusicString, StatePersistsFromOneStringToTheNext) {
    MusicState state;
    // Commands that only set the state give no notes.
    EXPECT_TRUE(parse_music("O2 L8 T60 MS MB", state).empty());
    EXPECT_EQ(state.octave, 2);
    EXPECT_EQ(state.length, 8);
    EXPECT_EQ(state.tempo, 60);
    EXPECT_EQ(state.articulation, MusicState::Articulation::staccato);
    EXPECT_TRUE(state.background);

    // The note is played before the step up, so it is the C of octave 2, and the octave is 3 only
    // afterwards. It lasts 240 / (60 * 8) = 0.5 s, and staccato sounds 3/4 of that, 0.375 s.
    std::vector<MusicNote> notes = parse_music("C >", state);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].hz, 130.81, 0.01);
    EXPECT_NEAR(notes[0].total_seconds, 0.5, 1e-9);
    EXPECT_NEAR(notes[0].sound_seconds, 0.375, 1e-9);
    EXPECT_EQ(state.octave, 3);

    parse_music("MF ML", state);
    EXPECT_FALSE(state.background);
    EXPECT_EQ(state.articulation, MusicState::Articulation::legato);
}

TEST(MusicString, BadCommandsLeaveTheStateAlone) {
    MusicState state;
    parse_music("MB L8 O3 T200", state);
    // These values lie just outside the accepted ranges: octave 0 to 6, length 1 to 64, tempo 32
    // to 255. They are dropped, not clamped, so the first string's settings stay.
    parse_music("O7 L0 L65 T31 T256 O=X; M", state);
    EXPECT_EQ(state.octave, 3);
    EXPECT_EQ(state.length, 8);
    EXPECT_EQ(state.tempo, 200);
    EXPECT_TRUE(state.background);
}

TEST(MusicString, StateSetOutOfRangeIsBroughtIntoRange) {
    MusicState state;
    state.tempo = 0;
    state.length = 0;
    state.octave = 99;
    // Fields set by the caller are clamped, unlike numbers in a string: tempo 0 becomes 32, length
    // 0 becomes 1 and octave 99 becomes 6. Unclamped, the two zeros would end up as divisors in
    // the duration.
    std::vector<MusicNote> notes = parse_music("C", state);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].hz, 2093.00, 0.01);
    EXPECT_NEAR(notes[0].total_seconds, 240.0 / 32, 1e-9);
}

}  // namespace
}  // namespace console
