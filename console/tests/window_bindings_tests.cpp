/*
 * Covers the path from key text in the settings to the action a key press triggers. Text is parsed
 * into chords, bound to actions, cleared of clashes, then looked up by chord or printed as help.
 * Bindings start from the defaults, and binding an action replaces its keys instead of adding to
 * them. Clashes are settled after all the binds, since a later one may free a key that an earlier
 * one took.
 */
#include <session/window_bindings.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

TEST(WindowBindings, KeyListsReadInAnyCaseAndWriteBackAsTheyRead) {
    // Left is what a user may type, right the one spelling written back: modifiers in the order
    // Ctrl, Alt, Shift, without stray spaces. Duplicates are dropped after names are resolved, so
    // "Esc,escape" leaves a single Escape.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+F5", "Ctrl+F5"},
        {"ctrl+f5, PrintScreen", "Ctrl+F5, PrintScreen"},
        {" Alt + Enter ", "Alt+Enter"},
        {"shift+ctrl+f7", "Ctrl+Shift+F7"},
        {"Ctrl+Alt+Shift+pageup", "Ctrl+Alt+Shift+PageUp"},
        {"Esc,escape", "Escape"},
        {"Ctrl+F5,Ctrl+F5", "Ctrl+F5"},
        {"a, Ctrl+1, F12, scrolllock", "A, Ctrl+1, F12, ScrollLock"},
        {"none", "none"},
        {" NONE ", "none"},
    };
    for (const auto& [text, written] : cases) {
        const std::vector<KeyChord> keys = parse_key_list(text);
        EXPECT_EQ(key_list_text(keys), written) << text;
        // The written form has to parse to the same chords, or saving and reloading would change a
        // binding.
        EXPECT_EQ(parse_key_list(key_list_text(keys)), keys) << text;
    }
}

TEST(WindowBindings, ABadKeyListNamesThePartItCannotRead) {
    // Messages quote the part as typed, so "ctrl" keeps its small letter. Empty text is an error,
    // unlike "none", which stands for no keys.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+F13", "not a key: F13"},
        {"F0", "not a key: F0"},
        {"Ctrl+", "no key after the modifiers in Ctrl+"},
        {"Hyper+F5", "not Ctrl, Alt or Shift: Hyper"},
        {"Ctrl+ctrl+F5", "a modifier twice in Ctrl+ctrl+F5"},
        {"F5,,F6", "a key missing between the commas"},
        {"", "a key missing between the commas"},
        {"Ctrl F5", "not a key: Ctrl F5"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parse_key_list(text);
            // Reached only if parsing succeeded. It records a failure without throwing, so the
            // handler below can't swallow it.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), message) << text;
        }
    }
}

TEST(WindowBindings, TheDefaultsAreTheListedKeysWithExactModifiers) {
    const WindowBindings bindings;
    // Keys are padded to 10 characters and followed by two spaces. Ctrl+Shift+F7 is longer and
    // pushes its description to the right.
    EXPECT_EQ(bindings.help(),
              "  Ctrl+F1     this list of the window keys\n"
              "  Alt+Enter   fullscreen or back\n"
              "  Ctrl+F5     screenshot (PNG in the capture folder)\n"
              "  Ctrl+F6     start or stop recording the keys typed\n"
              "  Ctrl+F7     start or stop an animated capture (GIF in the capture folder)\n"
              "  Ctrl+Shift+F7  start or stop a video with sound (MP4 in the capture folder)\n"
              "  Ctrl+F8     sound off or on\n"
              "  Ctrl+F9     pause or resume the program\n"
              "  Ctrl+F10    next scaler: sharp, integer, smooth, crt\n"
              "  Ctrl+F11    volume down\n"
              "  Ctrl+F12    volume up\n");
    // The flags after the key are Ctrl, Alt and Shift. An extra modifier makes a different chord:
    // Ctrl+Shift+F5 does nothing although Ctrl+F5 is bound.
    const std::pair<KeyChord, std::optional<WindowAction>> cases[] = {
        {{host_function_key(7), true, false, false}, WindowAction::gif},
        {{host_function_key(7), true, false, true}, WindowAction::video},
        {{HostKey::enter, false, true, false}, WindowAction::fullscreen},
        {{host_function_key(5), true, false, true}, std::nullopt},
        {{host_function_key(5), false, false, false}, std::nullopt},
        {{HostKey::enter, true, true, false}, std::nullopt},
    };
    for (const auto& [chord, action] : cases) {
        EXPECT_EQ(bindings.action_of(chord), action) << chord_text(chord);
    }
}

// A key bound to two actions stays with the one the settings bound it to,
// else with the earlier one; the other loses it.
TEST(WindowBindings, AClashIsAWarningNamingBothAndOneKeepsTheKey) {
    struct Case {
        std::vector<std::pair<WindowAction, const char*>> bound;
        std::vector<std::string> warnings;
        std::vector<std::pair<WindowAction, const char*>> keys;  // afterwards
    };
    // A warning names the two actions in their fixed order, whichever wins: help comes before
    // volume-up although volume-up keeps Ctrl+F1. The order of the bind calls doesn't matter
    // either; pause is bound first in the third case, yet mute keeps Pause. In the fourth, moving
    // record to Ctrl+F2 frees Ctrl+F6, so nothing clashes.
    const Case cases[] = {
        {{{WindowAction::screenshot, "Ctrl+F6"}},
         {"Ctrl+F6 is bound to both key.screenshot and key.record; it does screenshot"},
         {{WindowAction::screenshot, "Ctrl+F6"}, {WindowAction::record, "none"}}},
        {{{WindowAction::volume_up, "Ctrl+F1, PrintScreen"}},
         {"Ctrl+F1 is bound to both key.help and key.volume-up; it does volume-up"},
         {{WindowAction::help, "none"}, {WindowAction::volume_up, "Ctrl+F1, PrintScreen"}}},
        {{{WindowAction::pause, "Pause"}, {WindowAction::mute, "Pause, Ctrl+M"}},
         {"Pause is bound to both key.mute and key.pause; it does mute"},
         {{WindowAction::mute, "Pause, Ctrl+M"}, {WindowAction::pause, "none"}}},
        {{{WindowAction::screenshot, "Ctrl+F6"}, {WindowAction::record, "Ctrl+F2"}},
         {},
         {{WindowAction::screenshot, "Ctrl+F6"}, {WindowAction::record, "Ctrl+F2"}}},
        {{{WindowAction::help, "F1"}, {WindowAction::scaler, "F1"}, {WindowAction::mute, "F1"}},
         {"F1 is bound to both key.help and key.mute; it does help",
          "F1 is bound to both key.help and key.scaler; it does help"},
         {{WindowAction::help, "F1"}, {WindowAction::mute, "none"}}},
    };
    for (const Case& c : cases) {
        WindowBindings bindings;
        for (const auto& [action, text] : c.bound) {
            bindings.bind(action, parse_key_list(text));
        }
        EXPECT_EQ(bindings.settle_clashes(), c.warnings) << c.bound[0].second;
        for (const auto& [action, text] : c.keys) {
            EXPECT_EQ(bindings.keys_text(action), text) << action_name(action);
        }
        // The losers gave up the key the first time, so a second call finds nothing to report.
        EXPECT_TRUE(bindings.settle_clashes().empty());
    }
}

TEST(WindowBindings, TheListShowsTheKeysInForceAndResetBringsTheDefaultBack) {
    WindowBindings bindings;
    bindings.bind(WindowAction::screenshot, parse_key_list("Ctrl+F5, PrintScreen"));
    // An empty list leaves the action without keys; help still lists it, with "none".
    bindings.bind(WindowAction::mute, {});
    const std::string help = bindings.help();
    // The line breaks at both ends pin the whole line, padding included.
    EXPECT_NE(help.find("\n  Ctrl+F5, PrintScreen  screenshot (PNG in the capture folder)\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  none        sound off or on\n"), std::string::npos) << help;
    // The second key of a list works like the first, here without modifiers.
    EXPECT_EQ(bindings.action_of({HostKey::print_screen}), WindowAction::screenshot);
    bindings.reset(WindowAction::screenshot);
    bindings.reset(WindowAction::mute);
    // Compared with a fresh object, so a trace left by either reset would show.
    EXPECT_EQ(bindings.help(), WindowBindings().help());
}

TEST(WindowBindings, ActionsAreNamedBothWays) {
    // Walks the actions by number, which relies on their values running from 0 without gaps.
    for (std::size_t i = 0; i < window_action_count; ++i) {
        const auto action = static_cast<WindowAction>(i);
        EXPECT_EQ(action_named(action_name(action)), action) << i;
    }
    EXPECT_EQ(action_name(WindowAction::volume_down), "volume-down");
    // An unknown name gives no action and doesn't throw, unlike a bad key list.
    EXPECT_EQ(action_named("capture"), std::nullopt);
}

}  // namespace
}  // namespace console
