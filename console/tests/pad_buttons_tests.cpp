/*
 * Checks how the text of a gamepad button's target becomes a key press, a window action or
 * nothing, and how the default mapping reads as text and answers for single buttons.
 */
#include <session/pad_buttons.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace console {
namespace {

TEST(PadButtons, ATargetIsANamedKeyACharacterAWindowActionOrNone) {
    const std::pair<const char*, PadTarget> cases[] = {
        {"ENTER", {KeyPress{13, 28}, std::nullopt}},
        {"esc", {KeyPress{27, 1}, std::nullopt}},
        {" F1 ", {KeyPress{0, 59}, std::nullopt}},
        {"kp+", {KeyPress{'+', 78}, std::nullopt}},
        {"Y", {KeyPress{'Y', 21}, std::nullopt}},
        {"n", {KeyPress{'n', 49}, std::nullopt}},
        {"?", {KeyPress{'?', 53}, std::nullopt}},
        {"help", {std::nullopt, WindowAction::help}},
        {"Pause", {std::nullopt, WindowAction::pause}},
        {"volume-up", {std::nullopt, WindowAction::volume_up}},
        {"none", {}},
    };
    for (const auto& [text, target] : cases) {
        EXPECT_EQ(parse_pad_target(text), target) << text;
        // Writing a target out and parsing it again must give the same target, though the text
        // itself may differ in case or spaces.
        EXPECT_EQ(parse_pad_target(pad_target_text(target)), target) << text;
    }
    // A longer text has to be a known name, so yes is refused where Y alone is a key. The last
    // entry is one accented letter, but two bytes in UTF-8.
    for (const char* bad : {"", "ENTERR", "Ctrl+F5", "yes", "\xC3\xA9"}) {
        EXPECT_THROW(parse_pad_target(bad), std::invalid_argument) << bad;
    }
}

TEST(PadButtons, TheDefaultsAnswerThePrograms) {
    EXPECT_EQ(PadMapping().text(), "A ENTER, B ESC, X N, Y Y, Start help, Back pause");
    EXPECT_EQ(PadMapping().of(PadButton::b).key, (KeyPress{27, 1}));
    EXPECT_EQ(PadMapping().of(PadButton::back).action, WindowAction::pause);
}

}  // namespace
}  // namespace console
