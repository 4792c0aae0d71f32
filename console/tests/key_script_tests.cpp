/*
 * Tests the key scripts that drive a run from both sides. `parse_key_script` and `read_key_script`
 * turn text into items and a header, `ScriptTyping` puts those items into a `KeyboardBuffer` at
 * their times, and `KeyRecorder` turns typed keys back into script text. The typing tests play the
 * program's part: they pass the time in seconds to each call, pop keys from the buffer and report
 * this with `notice_taken`, since later waits count from that moment. Several tests feed written
 * text back to the reader, so the two directions have to agree.
 */
#include <host/key_recorder.h>
#include <host/key_script.h>
#include <host/program_end.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace console {
namespace {

// The key is a pair of character code and scan code. A character of 0 stands for a key that types
// none, such as {UP} as 0 and 72.
struct KeyCase {
    const char* script;
    KeyPress key;
};

TEST(KeyScript, TypesCharactersAndTokensWithTheirScanCodes) {
    // Shifted characters share the scan code of their key, so 1 and ! both have 2. {KP7} and
    // {HOME} share 71 and differ only in the character. Letters beyond ASCII become their code
    // page 437 code with scan code 0, a lone closing brace types itself, and token names may be in
    // lower case.
    const KeyCase cases[] = {
        {"a", {'a', 30}},          {"A", {'A', 30}},        {"1", {'1', 2}},
        {"!", {'!', 2}},           {"?", {'?', 53}},        {" ", {' ', 57}},
        {"{ENTER}", {13, 28}},     {"{ESC}", {27, 1}},      {"{BS}", {8, 14}},
        {"{TAB}", {9, 15}},        {"{SPACE}", {32, 57}},   {"{UP}", {0, 72}},
        {"{DOWN}", {0, 80}},       {"{LEFT}", {0, 75}},     {"{RIGHT}", {0, 77}},
        {"{HOME}", {0, 71}},       {"{END}", {0, 79}},      {"{PGUP}", {0, 73}},
        {"{PGDN}", {0, 81}},       {"{INS}", {0, 82}},      {"{DEL}", {0, 83}},
        {"{F1}", {0, 59}},         {"{F10}", {0, 68}},      {"{KP+}", {'+', 78}},
        {"{KP-}", {'-', 74}},      {"{KP0}", {'0', 82}},    {"{KP7}", {'7', 71}},
        {"{LBRACE}", {'{', 26}},   {"{RBRACE}", {'}', 27}}, {"}", {'}', 27}},
        {"\xC3\xA9", {130, 0}},    {"\xC2\xA3", {156, 0}},  {"\xE2\x96\x91", {176, 0}},
        {"{KEY 130 3}", {130, 3}}, {"{key 0 84}", {0, 84}},
    };
    for (const KeyCase& c : cases) {
        const auto items = parse_key_script(c.script);
        ASSERT_EQ(items.size(), 1u) << c.script;
        EXPECT_EQ(items[0].kind, ScriptItem::Kind::key) << c.script;
        EXPECT_EQ(items[0].key, c.key) << c.script;
    }
}

TEST(KeyScript, WritesEveryKeyAsTextThatReadsBackAsIt) {
    // Goes through all 65536 pairs, including those no keyboard sends, because a recording must be
    // able to hold any of them. The ASSERTs stop at the first pair that fails instead of reporting
    // thousands.
    for (int character = 0; character < 256; ++character) {
        for (int scan = 0; scan < 256; ++scan) {
            const KeyPress key{static_cast<std::uint8_t>(character),
                               static_cast<std::uint8_t>(scan)};
            const std::string text = script_text_for(key);
            const auto items = parse_key_script(text);
            ASSERT_EQ(items.size(), 1u) << text;
            ASSERT_EQ(items[0].key, key) << text;
        }
    }
}

TEST(KeyScript, SkipsLineEndsAndAByteOrderMarkAndReadsWaitSnapAndQuit) {
    const std::string script = "x\r\n{WAIT 250}{SNAP out/first}\n{QUIT}";
    // Runs the same script with and without the mark in front. Four items mean that neither the
    // mark nor the line ends became keys.
    for (const std::string& text : {script, "\xEF\xBB\xBF" + script}) {
        const auto items = parse_key_script(text);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].key, (KeyPress{'x', 45}));
        EXPECT_EQ(items[1].kind, ScriptItem::Kind::wait);
        EXPECT_EQ(items[1].wait_ms, 250);
        EXPECT_EQ(items[2].kind, ScriptItem::Kind::snap);
        EXPECT_EQ(items[2].snap_name, "out/first");
        EXPECT_EQ(items[3].kind, ScriptItem::Kind::quit);
    }
}

TEST(KeyScript, NamesWhatItRefusesAndItsPosition) {
    // Lines and columns count from 1, and a token's position is that of its opening brace. C0 AF
    // is an overlong form of the slash, which UTF-8 does not allow. The path a/../../x starts
    // below the current directory but climbs out of it: one step up cancels a, the second leaves.
    const char* bad[][2] = {
        {"ab\ncd{FOO}", "unknown token {FOO} at line 2, column 3"},
        {"{WAIT x}", "unknown token {WAIT x} at line 1, column 1"},
        {"{WAIT}", "unknown token {WAIT} at line 1, column 1"},
        {"12{ENTER", "unclosed token at line 1, column 3"},
        {"\xC3\xA9\xC2\xA3\n \xE2\x82\xAC", "no PC character for \xE2\x82\xAC at line 2, column 2"},
        {"ab\xC3", "text that is not UTF-8 at line 1, column 3"},
        {"\xC0\xAF", "text that is not UTF-8 at line 1, column 1"},
        {"x{SNAP /tmp/x}",
         "snapshot name not below the current directory {SNAP /tmp/x} at line 1, "
         "column 2"},
        {"{SNAP ../x}",
         "snapshot name not below the current directory {SNAP ../x} at line 1, "
         "column 1"},
        {"{SNAP a/../../x}",
         "snapshot name not below the current directory {SNAP a/../../x} at "
         "line 1, column 1"},
    };
    for (const auto& [script, message] : bad) {
        try {
            parse_key_script(script);
            // Reached only when the script was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << script;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(ScriptTyping, TypesUntimedKeysOnlyWhenTheProgramWaits) {
    ScriptTyping typing(parse_key_script("ab"));
    KeyboardBuffer keyboard;
    const auto no_snap = [](const std::string&) {};
    // The third argument says whether the program is waiting for a key. This look is a mere poll,
    // so the untimed a stays in the script.
    typing.look(1.0, keyboard, false, no_snap);
    EXPECT_TRUE(keyboard.empty());
    typing.look(1.0, keyboard, true, no_snap);
    EXPECT_EQ(keyboard.size(), 1);
    // A wait with a key still in the buffer types nothing more.
    typing.look(1.0, keyboard, true, no_snap);
    EXPECT_EQ(keyboard.size(), 1);
    EXPECT_EQ(keyboard.pop()->character, 'a');
    // The buffer is empty again, so the next wait gets the next key. One key per wait keeps
    // untimed keys from piling up in a buffer that holds fifteen.
    typing.look(1.0, keyboard, true, no_snap);
    EXPECT_EQ(keyboard.pop()->character, 'b');
    EXPECT_TRUE(typing.finished());
}

TEST(ScriptTyping, ATimedKeyArrivesItsWaitAfterThePreviousKeyWasTaken) {
    // Two waits in a row add up: c comes 200 ms after b is taken, at 3.0 + 0.2 = 3.2.
    ScriptTyping typing(parse_key_script("a{WAIT 500}b{WAIT 100}{WAIT 100}c"));
    KeyboardBuffer keyboard;
    const auto no_snap = [](const std::string&) {};
    typing.look(2.0, keyboard, true, no_snap);  // "a" typed and taken at 2.0
    keyboard.pop();
    typing.notice_taken(2.0, keyboard);
    ASSERT_TRUE(typing.next_arrival().has_value());
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 2.5);
    // `type_due` types what has come due without the program waiting for it, so a timed key can
    // arrive during a pause. At 2.4 nothing is due; at 2.5 b arrives.
    typing.type_due(2.4, keyboard);
    EXPECT_TRUE(keyboard.empty());
    typing.type_due(2.5, keyboard);
    EXPECT_EQ(keyboard.size(), 1);
    // "c" counts its waits from when the program takes "b".
    EXPECT_FALSE(typing.next_arrival().has_value());
    // Time passes while b is unread, but c does not come, because its wait has not begun.
    typing.type_due(3.0, keyboard);
    EXPECT_EQ(keyboard.size(), 1);
    EXPECT_EQ(keyboard.pop()->character, 'b');
    typing.notice_taken(3.0, keyboard);
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 3.2);
    typing.type_due(3.2, keyboard);
    EXPECT_EQ(keyboard.pop()->character, 'c');
}

TEST(ScriptTyping, SnapsAtTheNextLookAfterTheKeysBeforeThem) {
    ScriptTyping typing(parse_key_script("a{SNAP one}{SNAP two}{QUIT}"));
    KeyboardBuffer keyboard;
    std::vector<std::string> snaps;
    const auto snap = [&snaps](const std::string& name) { snaps.push_back(name); };
    // Types a and stops there: the snapshots have to show the screen after the program has dealt
    // with that key.
    typing.look(0, keyboard, true, snap);
    EXPECT_TRUE(snaps.empty());
    keyboard.pop();
    try {
        // The buffer is empty now, so one look takes both snapshots in order and goes on to
        // {QUIT}, which throws. The program does not have to be waiting for this.
        typing.look(0, keyboard, false, snap);
        ADD_FAILURE() << "{QUIT} ends the run";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, exit_status::script_ended);
    }
    // Checked after the throw, to see that the end of the script did not drop the snapshots before
    // it.
    EXPECT_EQ(snaps, (std::vector<std::string>{"one", "two"}));
}

TEST(ScriptTyping, SnapsAfterTheirWaitAndTypesTheKeysAfterThem) {
    ScriptTyping typing(parse_key_script("a{WAIT 500}{SNAP mid}{WAIT 100}b{WAIT 200}"));
    KeyboardBuffer keyboard;
    std::vector<std::string> snaps;
    const auto snap = [&snaps](const std::string& name) { snaps.push_back(name); };
    typing.look(1.0, keyboard, true, snap);  // "a" typed and taken at 1.0
    keyboard.pop();
    typing.notice_taken(1.0, keyboard);
    typing.look(1.2, keyboard, false, snap);
    EXPECT_TRUE(snaps.empty());
    ASSERT_TRUE(typing.next_arrival().has_value());
    // The arrival time covers snapshots too, not just keys: the one named mid is due 500 ms after
    // a was taken.
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 1.5);
    typing.look(1.5, keyboard, false, snap);
    EXPECT_EQ(snaps, std::vector<std::string>{"mid"});
    // The wait after a snapshot counts from the snapshot: 1.5 + 0.1 = 1.6.
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 1.6);
    typing.type_due(1.6, keyboard);
    EXPECT_EQ(keyboard.pop()->character, 'b');
    typing.notice_taken(1.6, keyboard);
    // Only a wait is left: the script is done, and the window's keyboard
    // takes over.
    EXPECT_TRUE(typing.finished());
    EXPECT_FALSE(typing.next_arrival().has_value());
}

TEST(ScriptTyping, LeavesTimedKeysToTheProgramBeforeASnapOrTheEnd) {
    ScriptTyping typing(parse_key_script("{WAIT 100}x{WAIT 100}y{SNAP both}{QUIT}"));
    KeyboardBuffer keyboard;
    std::vector<std::string> snaps;
    const auto snap = [&snaps](const std::string& name) { snaps.push_back(name); };
    // The key was due at 0.1 and is typed at the first call after that. Its lateness does not
    // bring y along, whose wait starts when x is taken.
    typing.type_due(2.0, keyboard);  // "x" arrives while the program pauses
    typing.look(2.0, keyboard, false, snap);
    EXPECT_EQ(keyboard.size(), 1);
    EXPECT_EQ(keyboard.pop()->character, 'x');
    // There is no `notice_taken` in this test. This look finds the buffer empty after the pop and
    // so sets the time from which y counts its 100 ms, which makes it due at 2.1.
    typing.look(2.0, keyboard, false, snap);
    typing.type_due(2.1, keyboard);
    typing.look(2.1, keyboard, false, snap);
    EXPECT_TRUE(snaps.empty());  // "y" is still in the buffer
    EXPECT_EQ(keyboard.pop()->character, 'y');
    // With y taken, the same look takes the snapshot and then throws for {QUIT}.
    EXPECT_THROW(typing.look(2.1, keyboard, false, snap), ProgramEnd);
    EXPECT_EQ(snaps, std::vector<std::string>{"both"});
}

TEST(ScriptTyping, AFlushCountsAsTakingTheKeys) {
    ScriptTyping typing(parse_key_script("{WAIT 10}a{WAIT 10}b"));
    KeyboardBuffer keyboard;
    typing.type_due(0.5, keyboard);
    EXPECT_EQ(keyboard.size(), 1);
    // Moves the head up to the tail, the way programs empty the BIOS buffer without reading it. No
    // key is popped, but b still counts its 10 ms from here: 0.5 + 0.01 = 0.51.
    keyboard.set_head(keyboard.tail());
    typing.notice_taken(0.5, keyboard);
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 0.51);
}

TEST(KeyboardBuffer, HoldsFifteenKeysAndFlushesByItsHeadPointer) {
    KeyboardBuffer keyboard;
    // Fills the buffer with a to o. The BIOS ring has sixteen slots and keeps one free, because
    // equal head and tail mean that it is empty.
    for (int i = 0; i < 15; ++i) {
        EXPECT_TRUE(keyboard.push({static_cast<std::uint8_t>('a' + i), 0}));
    }
    EXPECT_FALSE(keyboard.push({'z', 0}));
    // The refused key has not overwritten the oldest one, and taking a single key makes room for
    // one more.
    EXPECT_EQ(keyboard.pop()->character, 'a');
    EXPECT_TRUE(keyboard.push({'z', 0}));
    EXPECT_EQ(keyboard.size(), 15);
    keyboard.set_head(keyboard.tail());
    EXPECT_TRUE(keyboard.empty());
    EXPECT_FALSE(keyboard.pop().has_value());
}

TEST(KeyRecorder, WritesEveryKeyTimedAsTheScriptTypesIt) {
    struct Typed {
        double time;
        KeyPress key;
    };
    // Mixes plain characters, keys with a name, pairs that need {KEY}, and keys that share a
    // moment or almost do.
    const Typed typed[] = {
        {0.5, {'h', 35}},    {0.75, {'I', 23}}, {0.75, {'{', 26}}, {1.0, {13, 28}},
        {1.0, {3, 46}},      {2.25, {0, 72}},   {2.5, {0, 84}},    {3.0, {' ', 57}},
        {3.0004, {'~', 41}}, {3.5, {130, 0}},   {3.5, {130, 3}},   {3.75, {0, 0}},
    };
    KeyboardBuffer keyboard;
    // The last argument is the time from which the first wait counts: the first key at 0.5 gives
    // {WAIT 250}, not 500.
    KeyRecorder recorder("run.keys", {}, 0.25);
    for (const Typed& t : typed) {
        // The program takes each key as it comes.
        keyboard.push(t.key);
        recorder.record(t.time, t.key, keyboard, false);
        keyboard.pop();
        recorder.notice_taken(t.time, keyboard);
    }
    // Ctrl+C, Shift+F1, a code-page letter on another key than the US
    // keyboard's and a key with neither code are escaped; keys less than a
    // millisecond apart still have their wait, so that a poll sees them.
    EXPECT_EQ(recorder.text(),
              "{WAIT 250}h{WAIT 250}I{WAIT 0}{LBRACE}{WAIT 250}{ENTER}\n{WAIT 0}{KEY 3 46}"
              "{WAIT 1250}{UP}{WAIT 250}{KEY 0 84}{WAIT 500}{SPACE}{WAIT 0}~"
              "{WAIT 500}\xC3\xA9{WAIT 0}{KEY 130 3}{WAIT 250}{KEY 0 0}");
    // Reads the recording back and drops the waits, so the comparison covers just the keys and
    // their order. The key at 3.5 follows 499.6 ms after the one before and was written as 500, so
    // the fraction is not simply cut off.
    std::vector<KeyPress> keys;
    for (const ScriptItem& item : parse_key_script(recorder.text())) {
        if (item.kind == ScriptItem::Kind::key) {
            keys.push_back(item.key);
        }
    }
    ASSERT_EQ(keys.size(), std::size(typed));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], typed[i].key) << i;
    }
}

TEST(KeyRecorder, CountsAKeyTypedAheadFromTheOneBeforeItWhileThatIsUnread) {
    KeyboardBuffer keyboard;
    KeyRecorder recorder("run.keys", {}, 0);
    keyboard.push({'a', 30});
    recorder.record(1.0, {'a', 30}, keyboard, false);
    keyboard.push({'b', 48});
    // Nothing has been popped yet, though the buffer already holds b. The recorder must not take
    // this call for the taking of a, or b would be written with {WAIT} instead of {AHEAD}.
    recorder.notice_taken(1.1, keyboard);
    recorder.record(1.1, {'b', 48}, keyboard, false);
    keyboard.pop();
    recorder.notice_taken(1.5, keyboard);
    keyboard.pop();
    recorder.notice_taken(1.5, keyboard);
    keyboard.push({'c', 46});
    // Both earlier keys were taken at 1.5, so c is written as 500 ms after that and not as 900 ms
    // after b was typed.
    recorder.record(2.0, {'c', 46}, keyboard, false);
    EXPECT_EQ(recorder.text(), "{WAIT 1000}a{AHEAD 100}b{WAIT 500}c");
}

TEST(ScriptTyping, AKeyAfterAheadArrivesItsWaitAfterThePreviousOneCameTakenOrNot) {
    ScriptTyping typing(parse_key_script("{WAIT 1000}a{AHEAD 100}b{WAIT 500}c"));
    KeyboardBuffer keyboard;
    // Called 50 ms after a was due. The next arrival is still 1.1, so {AHEAD} counts from the time
    // a was due at 1.0 and not from this late call; otherwise it would be 1.15.
    typing.type_due(1.05, keyboard);
    EXPECT_EQ(keyboard.size(), 1);
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 1.1);
    typing.type_due(1.1, keyboard);
    // Both keys are in the buffer and a is unread: {AHEAD} does not wait for the program as {WAIT}
    // does.
    EXPECT_EQ(keyboard.size(), 2);
    keyboard.pop();
    keyboard.pop();
    typing.notice_taken(1.5, keyboard);
    EXPECT_DOUBLE_EQ(*typing.next_arrival(), 2.0);
}

TEST(KeyScript, ReadsAndWritesTheHeaderOfARecording) {
    ScriptHeader header;
    // Larger than a signed 32-bit integer holds, so this checks that seeds are written and read as
    // unsigned.
    header.drawn_seed = 4000000000u;
    header.clock = 45296.789;
    header.adapter = "cga";
    for (int i = 0; i < 12; ++i) {
        // The tape is kept as text, so values come back as they were written: the tenth is 0.10
        // and must keep its last zero.
        header.random_tape.push_back("0." + std::to_string(i + 1));
    }
    const std::string text = script_header_text(header);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "{RANDOMIZE 4000000000}{CLOCK 45296.789}{ADAPTER cga}");
    // The fixed seed is added after the written header and before the first key, the last place
    // where a header token may stand. It is kept apart from the drawn seed, so both can be
    // checked.
    const KeyScript script = read_key_script(text + "{SEED 7}x");
    EXPECT_EQ(script.header.seed, 7u);
    EXPECT_EQ(script.header.drawn_seed, header.drawn_seed);
    EXPECT_EQ(script.header.clock, header.clock);
    EXPECT_EQ(script.header.adapter, header.adapter);
    EXPECT_EQ(script.header.random_tape, header.random_tape);
    ASSERT_EQ(script.items.size(), 1u);
    // A header with nothing set writes nothing, so a script without settings gets no empty tokens.
    EXPECT_TRUE(script_header_text({}).empty());
    // The values lie just past their limits: 4294967296 is 2 to the 32nd, 86400 is a full day in
    // seconds, 256 does not fit in a byte. The clock takes three decimals, as in 45296.789 above,
    // but not four, and {KEY} needs both of its numbers. A header token after a key is refused
    // with a message of its own.
    const char* bad[][2] = {
        {"x{SEED 1}", "{SEED 1} after the first key at line 1, column 2"},
        {"{SEED 4294967296}", "unknown token {SEED 4294967296} at line 1, column 1"},
        {"{CLOCK 86400}", "unknown token {CLOCK 86400} at line 1, column 1"},
        {"{CLOCK 1.2345}", "unknown token {CLOCK 1.2345} at line 1, column 1"},
        {"{KEY 256 0}", "unknown token {KEY 256 0} at line 1, column 1"},
        {"{KEY 65}", "unknown token {KEY 65} at line 1, column 1"},
    };
    for (const auto& [script_text, message] : bad) {
        try {
            read_key_script(script_text);
            ADD_FAILURE() << script_text;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

}  // namespace
}  // namespace console
