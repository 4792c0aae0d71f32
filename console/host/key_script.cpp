/*
 * Turns script text into a header and a list of items, writes keys and headers as such text, and
 * feeds the items to a keyboard buffer on the caller's clock. read_key_script goes through the
 * whole text before anything is typed and throws at the first thing it cannot read. ScriptTyping
 * then walks the items with position_: upcoming works out what comes next and when, type_due types
 * timed keys, and look adds untimed keys, snapshots and the end. Waits count from last_taken_ or
 * last_typed_, so notice_taken must see the buffer before the clock moves.
 */
#include <host/key_script.h>

#include <host/program_end.h>
#include <pc/code_page.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace console {

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // toupper is defined only for unsigned char values and EOF, so a negative char has to be
        // cast first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

bool below_current_directory(std::string_view name) {
    if (name.starts_with('/')) {
        return false;
    }
    // Whole path parts are compared: "a..b" passes, while "a/../b" is refused even though it would
    // end up below.
    for (const std::filesystem::path& part : std::filesystem::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string script_text_for(KeyPress key) {
    if (const std::optional<std::string_view> name = key_name(key)) {
        return "{" + std::string(*name) + "}";
    }
    const unsigned char character = key.character;
    // An unnamed blank, a control character or a character with an unusual scan code goes on to
    // the {KEY ...} form, which keeps both numbers.
    if (character > ' ' && character != 0x7F && key_for_character(character) == key) {
        std::string text;
        append_utf8(text, character);
        return text;
    }
    return "{KEY " + std::to_string(key.character) + ' ' + std::to_string(key.scan) + '}';
}

std::string script_header_text(const ScriptHeader& header) {
    std::string text;
    if (header.seed) {
        text += "{SEED " + std::to_string(*header.seed) + '}';
    }
    if (header.drawn_seed) {
        text += "{RANDOMIZE " + std::to_string(*header.drawn_seed) + '}';
    }
    if (header.clock) {
        // Milliseconds, as the waits.
        char clock[32];
        std::snprintf(clock, sizeof clock, "%.3f", *header.clock);
        text += "{CLOCK " + std::string(clock) + '}';
    }
    if (header.adapter) {
        text += "{ADAPTER " + *header.adapter + '}';
    }
    if (!text.empty()) {
        text += '\n';
    }
    constexpr std::size_t values_per_line = 10;
    // Twenty-three values make lines of 10, 10 and 3. read_header_token appends each {RANDOM ...}
    // to the same tape, so the split does not change the values or their order.
    for (std::size_t at = 0; at < header.random_tape.size(); at += values_per_line) {
        text += "{RANDOM";
        for (std::size_t i = at; i < std::min(at + values_per_line, header.random_tape.size());
             ++i) {
            text += ' ' + header.random_tape[i];
        }
        text += "}\n";
    }
    return text;
}

namespace {

std::optional<std::uint32_t> whole_number(std::string_view text) {
    std::uint32_t value = 0;
    // from_chars accepts no leading blank or sign here and reports a value above 4294967295 as an
    // error. Comparing end with the end of the text refuses "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A time of day in seconds, with at most three decimals.
std::optional<double> time_of_day(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const std::optional<std::uint32_t> seconds = whole_number(whole);
    // "3600.5" passes; "86400", "12." and "1.2345" do not, and neither does ".5", whose whole part
    // is empty.
    if (!seconds || *seconds >= 86400 || fraction.size() > 3 ||
        (point != std::string_view::npos && fraction.empty()) ||
        fraction.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stod(std::string(text));
}

// Reads a header token into the header; false when the token is none.
bool read_header_token(const std::string& word, std::string_view argument, ScriptHeader& header) {
    if (word == "SEED" || word == "RANDOMIZE") {
        const std::optional<std::uint32_t> seed = whole_number(argument);
        // A known word with a bad argument is treated like a foreign one, so read_key_script goes
        // on to its later choices.
        if (!seed) {
            return false;
        }
        (word == "SEED" ? header.seed : header.drawn_seed) = seed;
        return true;
    }
    if (word == "CLOCK") {
        header.clock = time_of_day(argument);
        return header.clock.has_value();
    }
    if (word == "ADAPTER" && !argument.empty() && argument.find(' ') == std::string_view::npos) {
        header.adapter = std::string(argument);
        return true;
    }
    if (word == "RANDOM" && !argument.empty()) {
        std::size_t at = 0;
        while (at < argument.size()) {
            // find gives npos after the last value, which min turns into the end of the text.
            // Blanks in a row give end == at and add no value.
            const std::size_t end = std::min(argument.find(' ', at), argument.size());
            if (end > at) {
                header.random_tape.emplace_back(argument.substr(at, end - at));
            }
            at = end + 1;
        }
        return true;
    }
    return false;
}

// {KEY CHARACTER SCAN}: both codes in decimal, 0 to 255.
std::optional<KeyPress> key_code(std::string_view argument) {
    const std::size_t blank = argument.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    // "13 28" gives character 13 and scan code 28. A second blank would stay in the scan text, and
    // whole_number would refuse it.
    const std::optional<std::uint32_t> character = whole_number(argument.substr(0, blank));
    const std::optional<std::uint32_t> scan = whole_number(argument.substr(blank + 1));
    if (!character || !scan || *character > 255 || *scan > 255) {
        return std::nullopt;
    }
    return KeyPress{static_cast<std::uint8_t>(*character), static_cast<std::uint8_t>(*scan)};
}

}  // namespace

std::vector<ScriptItem> parse_key_script(std::string_view text) {
    return read_key_script(text).items;
}

KeyScript read_key_script(std::string_view text) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    KeyScript script;
    std::vector<ScriptItem>& items = script.items;
    int line = 1;
    int column = 1;
    // Outside tokens the column counts characters, not bytes: a two-byte character moves at by 2
    // and column by 1.
    for (std::size_t at = 0; at < text.size(); ++column) {
        const char c = text[at];
        const auto where =
            " at line " + std::to_string(line) + ", column " + std::to_string(column);
        if (c == '\n') {
            ++line;
            // The loop's ++column makes this 1 for the next line's first character. The line break
            // itself types nothing, so a script can be laid out in lines.
            column = 0;
            ++at;
            continue;
        }
        if (c == '\r') {
            ++at;
            continue;
        }
        if (c != '{') {
            // Each character is typed as the PC's character for it.
            const std::optional<Utf8Character> character = first_utf8_character(text.substr(at));
            if (!character) {
                throw std::invalid_argument("text that is not UTF-8" + where);
            }
            const std::optional<std::uint8_t> code = unicode_to_cp437(character->code);
            if (!code) {
                throw std::invalid_argument("no PC character for " +
                                            std::string(text.substr(at, character->length)) +
                                            where);
            }
            ScriptItem item;
            item.key = key_for_character(*code);
            items.push_back(item);
            at += character->length;
            continue;
        }
        const std::size_t close = text.find('}', at);
        const std::size_t newline = text.find('\n', at);
        // A token must close on its own line. With no newline left, npos is greater than any
        // close, so the last line passes.
        if (close == std::string_view::npos || newline < close) {
            throw std::invalid_argument("unclosed token" + where);
        }
        const std::string_view token = text.substr(at + 1, close - at - 1);
        const std::size_t blank = token.find(' ');
        const std::string word = upper(token.substr(0, blank));
        const std::string_view argument =
            blank == std::string_view::npos ? std::string_view{} : token.substr(blank + 1);
        // At most nine digits keep stoi within int, so 999999999 ms is the longest single wait.
        const bool digits = !argument.empty() && argument.size() <= 9 &&
                            argument.find_first_not_of("0123456789") == std::string_view::npos;
        ScriptItem item;
        if ((word == "WAIT" || word == "AHEAD") && digits) {
            item.kind = ScriptItem::Kind::wait;
            item.wait_ms = std::stoi(std::string(argument));
            item.ahead = word == "AHEAD";
        } else if (word == "SNAP" && !argument.empty()) {
            // Scripts are passed around: a snapshot stays below the current
            // directory.
            if (!below_current_directory(argument)) {
                throw std::invalid_argument("snapshot name not below the current directory {" +
                                            std::string(token) + "}" + where);
            }
            item.kind = ScriptItem::Kind::snap;
            item.snap_name = argument;
        } else if (word == "QUIT" && argument.empty()) {
            item.kind = ScriptItem::Kind::quit;
        } else if (word == "KEY" && key_code(argument)) {
            item.key = *key_code(argument);
        } else if (read_header_token(word, argument, script.header)) {
            // Waits and snapshots are items too, so a header token after {WAIT 5} is refused just
            // as after a key. The header has already been changed here, but the throw discards the
            // whole script.
            if (!items.empty()) {
                throw std::invalid_argument("{" + std::string(token) + "} after the first key" +
                                            where);
            }
            column += static_cast<int>(close - at);
            at = close + 1;
            continue;
        } else if (const std::optional<KeyPress> named = named_key(word);
                   named && argument.empty()) {
            item.key = *named;
        } else {
            throw std::invalid_argument("unknown token {" + std::string(token) + "}" + where);
        }
        items.push_back(item);
        // The loop adds the last one: {QUIT} at column 1 has close - at = 5, which makes 6 here
        // and 7 for the character after it.
        column += static_cast<int>(close - at);
        at = close + 1;
    }
    return script;
}

ScriptTyping::Upcoming ScriptTyping::upcoming() const {
    // While the last key is unread the due time is infinite, and adding waits leaves it so, which
    // holds back whatever follows a {WAIT}.
    Upcoming next{position_, false, taken_ ? last_taken_ : std::numeric_limits<double>::infinity()};
    // Only the first wait in a row chooses the starting time; later ones just add to it. For a key
    // typed at 2.0 and taken at 2.5, {WAIT 300} falls due at 2.8 and {AHEAD 300} at 2.3.
    if (next.at < items_.size() && items_[next.at].kind == ScriptItem::Kind::wait &&
        items_[next.at].ahead) {
        next.due = last_typed_;
    }
    while (next.at < items_.size() && items_[next.at].kind == ScriptItem::Kind::wait) {
        next.due += items_[next.at].wait_ms / 1000.0;
        next.timed = true;
        ++next.at;
    }
    return next;
}

std::optional<double> ScriptTyping::next_arrival() const {
    const Upcoming next = upcoming();
    // An infinite time depends on the program taking a key, so there is no moment to move the
    // clock to.
    if (next.timed && next.at < items_.size() && std::isfinite(next.due)) {
        return next.due;
    }
    return std::nullopt;
}

void ScriptTyping::notice_taken(double now, const KeyboardBuffer& keyboard) {
    // typed_ordinal_ is the count of keys put in when the last one went in. If that was the fifth,
    // it has left once five keys have been removed.
    if (!taken_ && keyboard.removed_total() >= typed_ordinal_) {
        taken_ = true;
        last_taken_ = now;
    }
}

void ScriptTyping::typed(double now, KeyboardBuffer& keyboard, KeyPress key) {
    last_typed_ = now;
    if (keyboard.push(key)) {
        typed_ordinal_ = keyboard.pushed_total();
        taken_ = false;
    } else {
        // A full buffer loses the key, as the PC did: it counts as taken.
        taken_ = true;
        // Without this the next {WAIT} would still hang on an earlier key, or count from its time.
        last_taken_ = now;
    }
}

void ScriptTyping::type_due(double now, KeyboardBuffer& keyboard) {
    notice_taken(now, keyboard);
    while (true) {
        const Upcoming next = upcoming();
        if (!next.timed || next.at >= items_.size() ||
            items_[next.at].kind != ScriptItem::Kind::key || next.due > now) {
            return;
        }
        position_ = next.at + 1;
        // The key is stamped with its due time, not with now, so a clock that jumps keeps the
        // spacing. With keys due at 1.0 and, by {AHEAD 100}, at 1.1, a jump to 3.0 types both in
        // this loop with those times.
        typed(next.due, keyboard, items_[next.at].key);
    }
}

void ScriptTyping::look(double now, KeyboardBuffer& keyboard, bool waiting,
                        const SnapFunction& snap) {
    while (true) {
        type_due(now, keyboard);
        const Upcoming next = upcoming();
        if (next.at >= items_.size()) {
            return;
        }
        const ScriptItem& item = items_[next.at];
        if (item.kind == ScriptItem::Kind::key) {
            // Untimed keys go in one at a time, each only when the program waits on an empty
            // buffer. A program that merely polls does not get them.
            if (!next.timed && waiting && keyboard.empty()) {
                position_ = next.at + 1;
                typed(now, keyboard, item.key);
            }
            return;  // a timed key is typed by type_due at its time
        }
        // A snapshot or the end shows what the program made of the keys
        // before it, so those must have been taken first.
        if (!keyboard.empty() || next.due > now) {
            return;
        }
        // Stepping past the item before the throw or the snap call keeps it from being carried out
        // twice.
        position_ = next.at + 1;
        // The next {WAIT} counts from when the snapshot fell due, not from when a look found it.
        // If it was due at 2.5 and seen at 2.7, a following {WAIT 500} ends at 3.0.
        last_taken_ = next.due;
        if (item.kind == ScriptItem::Kind::quit) {
            throw ProgramEnd{exit_status::script_ended};
        }
        snap(item.snap_name);
    }
}

}  // namespace console
