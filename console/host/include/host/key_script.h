// The key script of a run: text typed key by key, with tokens in braces for
// special keys, timed arrivals, snapshots and the end of the run.
#pragma once

#include <pc/keyboard_buffer.h>
#include <pc/named_keys.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct ScriptItem {
    enum class Kind { key, wait, snap, quit };
    Kind kind = Kind::key;
    KeyPress key;
    int wait_ms = 0;
    // {AHEAD MS}: the wait counts from the previous key's arrival, taken or
    // not, so that a key typed ahead arrives while that one is still unread.
    bool ahead = false;
    std::string snap_name;
};

// What a recording tells of the run it was made in, in tokens before its
// first key, so that the script alone replays it.
struct ScriptHeader {
    std::optional<std::uint32_t> seed;        // {SEED N}: as --seed N
    std::optional<std::uint32_t> drawn_seed;  // {RANDOMIZE N}: an unseeded run's own seed
    std::optional<double> clock;              // {CLOCK S}: time of day at the start
    std::optional<std::string> adapter;       // {ADAPTER A}: as --adapter A
    std::vector<std::string> random_tape;     // {RANDOM V ...}: the random tape's values
};

struct KeyScript {
    ScriptHeader header;
    std::vector<ScriptItem> items;
};

// Reads the script as UTF-8: each character is typed as its code-page
// character. Throws std::invalid_argument with the line and column of an
// unknown token, a character the code page lacks, text that is not UTF-8, a
// snapshot name that is not a relative path below the current directory or
// a header token after the first key.
KeyScript read_key_script(std::string_view text);
// The same, without the header.
std::vector<ScriptItem> parse_key_script(std::string_view text);

// The header's tokens, a line that read_key_script reads back (the random
// tape on lines of its own); empty when it holds nothing.
std::string script_header_text(const ScriptHeader& header);

// The script text that types the key: a named key's token, the character
// itself when it types this scan code, else {KEY CHARACTER SCAN}.
std::string script_text_for(KeyPress key);

// Types a parsed script into the keyboard buffer as the program runs.
class ScriptTyping {
public:
    using SnapFunction = std::function<void(const std::string& name)>;

    explicit ScriptTyping(std::vector<ScriptItem> items) : items_(std::move(items)) {}

    // Types the timed keys due by the time; stops at a snapshot or the end.
    void type_due(double now, KeyboardBuffer& keyboard);
    // Notes the time when the key typed last has left the buffer (read or
    // flushed): the next wait counts from then. Called before time moves on.
    void notice_taken(double now, const KeyboardBuffer& keyboard);
    // The program looks for a key: types due keys, carries out the snapshots
    // and the end that come next once the keys before them have been taken
    // from the buffer (and their waits have passed), and when it waits on an
    // empty buffer types the next untimed key. {QUIT} throws ProgramEnd.
    void look(double now, KeyboardBuffer& keyboard, bool waiting, const SnapFunction& snap);
    // When the next key, snapshot or end is timed, its time.
    std::optional<double> next_arrival() const;
    // Nothing but waits is left.
    bool finished() const { return upcoming().at >= items_.size(); }

private:
    // The next item that is not a wait, and its time when waits come first.
    struct Upcoming {
        std::size_t at;
        bool timed;
        double due;
    };
    Upcoming upcoming() const;
    void typed(double now, KeyboardBuffer& keyboard, KeyPress key);

    std::vector<ScriptItem> items_;
    std::size_t position_ = 0;
    // When the key typed last left the buffer, or a snapshot came due: the
    // start of the next wait. Until that key is taken nothing timed is due.
    double last_taken_ = 0;
    bool taken_ = true;
    double last_typed_ = 0;            // when the key typed last arrived: {AHEAD} counts from it
    std::uint64_t typed_ordinal_ = 0;  // the keyboard's count of keys put in
};

}  // namespace console
