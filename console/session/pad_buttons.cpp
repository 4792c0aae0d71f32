/*
 * Turns the settings' text for a pad button into a key or a window action, and back again.
 * parse_pad_target tries its readings in a fixed order and takes the first that fits;
 * pad_target_text does the reverse. The default mapping goes through the same parser as values
 * from the settings, so one set of rules covers both.
 */
#include <session/pad_buttons.h>

#include <pc/named_keys.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace console {

namespace {

// As the buttons are printed on the pad.
constexpr std::array<std::string_view, pad_button_count> button_labels = {"A", "B",     "X",
                                                                          "Y", "Start", "Back"};

// The cast to unsigned char matters: toupper is undefined for negative values other than EOF, and
// a plain char above 0x7F may be negative.
std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

PadTarget parse_pad_target(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    text = first == std::string_view::npos
               ? std::string_view{}
               : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // A lone printable character is taken before any name, its case kept, so y and Y are looked up
    // as different characters. Outer blanks are already gone: " Y " reads as Y.
    if (text.size() == 1 && text[0] > ' ' && text[0] < 0x7F) {
        return {key_for_character(static_cast<unsigned char>(text[0])), std::nullopt};
    }
    if (lower(text) == "none") {
        return {};
    }
    // Keys come before actions: a word known to both gives the key.
    if (const std::optional<KeyPress> key = named_key(upper(text))) {
        return {key, std::nullopt};
    }
    if (const std::optional<WindowAction> action = action_named(lower(text))) {
        return {std::nullopt, action};
    }
    throw std::invalid_argument(
        "not a key (ENTER, ESC, F1, a character) or a window action "
        "(help, pause, ...): " +
        std::string(text));
}

std::string pad_target_text(const PadTarget& target) {
    if (target.action) {
        return std::string(action_name(*target.action));
    }
    if (!target.key) {
        return "none";
    }
    if (const std::optional<std::string_view> name = key_name(*target.key)) {
        return std::string(*name);
    }
    // A key without a name is written as its character.
    return std::string(1, static_cast<char>(target.key->character));
}

std::string PadMapping::text() const {
    std::string text;
    for (std::size_t i = 0; i < pad_button_count; ++i) {
        text += (i == 0 ? "" : ", ") + std::string(button_labels[i]) + ' ' +
                pad_target_text(targets[i]);
    }
    return text;
}

std::array<PadTarget, pad_button_count> PadMapping::default_targets() {
    // In the order of PadButton, whose values index this array in PadMapping::of.
    return {parse_pad_target("ENTER"), parse_pad_target("ESC"),  parse_pad_target("N"),
            parse_pad_target("Y"),     parse_pad_target("help"), parse_pad_target("pause")};
}

}  // namespace console
