// The BIOS and DOS services of the machine, alone and beside the console.
#include <headless/headless_host.h>
#include <pc/pc.h>
#include <session/session.h>
#include <testing/headless_run.h>

#include <console/console.h>
#include <machine/machine.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace console {
namespace {

namespace fs = std::filesystem;

constexpr ProgramInfo info{"machinetest", "MACHINE", "machine tests"};

using console::testing::read_file;

TEST(MachineVideo, Mode4MemoryIsTheScreenTheConsoleDrawsOn) {
    // The machine and the console share one Pc, host and session, so a byte written through one
    // has to show in what the other reads.
    Pc pc(Adapter::ega);
    HeadlessHost host({}, 43200, {});
    host.attach(pc);
    Session session(info, default_settings());
    Machine machine(pc, host, session);
    Console console(pc, host, session);

    EXPECT_EQ(machine.video_mode(), video_mode::text80);
    machine.set_video_mode(video_mode::cga320);
    EXPECT_EQ(console.screen_mode(), ScreenMode::cga320);
    // Line 36 (even) at 80 * 18 + 24, line 37 (odd) in the second bank.
    const std::uint8_t pixels[] = {0x1B, 0xE4};  // 0 1 2 3, 3 2 1 0
    // A byte holds four pixels, the leftmost in its top two bits, so byte 24 of a row starts at x
    // = 96. At x = 5 the loop is in the second byte and expects 7 - 5 = 2.
    machine.write_video_memory(1464, pixels);
    machine.write_video_memory(8192 + 1464, pixels);
    for (int x = 0; x < 8; ++x) {
        const int expected = x < 4 ? x : 7 - x;
        EXPECT_EQ(console.point(static_cast<float>(96 + x), 36), expected) << x;
        EXPECT_EQ(console.point(static_cast<float>(96 + x), 37), expected) << x;
    }
    // The 192 bytes at the end of each bank hold what is written and show
    // nothing.
    const std::vector<std::uint8_t> hidden(192, 0xFF);
    const Frame before = pc.video.render();
    machine.write_video_memory(8000, hidden);
    machine.write_video_memory(16192, hidden);
    EXPECT_EQ(pc.video.render().pixels, before.pixels);
    EXPECT_EQ(machine.read_video_memory(8191), 0xFF);
    EXPECT_EQ(machine.read_video_memory(16383), 0xFF);

    console.pset(104, 36, 3);  // and what the console draws is in the memory
    // x = 104 is the first pixel of byte 104 / 4 = 26 in its row, two past the first byte written
    // above. Colour 3 sets the top two bits and the other three pixels are still 0, which gives
    // 0xC0.
    EXPECT_EQ(machine.read_video_memory(1464 + 2), 0xC0);
}

TEST(MachineVideo, WritesTextAtTheCursorAndSetsPaletteAndBackground) {
    const auto result = testing::run_machine_headless(info, [](Machine& m) {
        m.set_video_mode(video_mode::cga320);
        m.set_background(1);
        m.set_palette(0);
        m.set_cursor({23, 2});
        // The string ends at the dollar sign, so CD is not written. A and B take columns 2 and 3,
        // the space 4 and E 5, which leaves the cursor at 6.
        m.write_string("AB$CD");
        m.write_character(' ');
        m.write_character('E');
        const CursorPosition at = m.cursor();
        return at.row == 23 && at.column == 6 ? 0 : 1;
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.events("mode"), (std::vector<std::string>{"mode cga320"}));
    std::istringstream rows(result.text_dump);
    std::string row;
    for (int r = 0; r < 24; ++r) {
        std::getline(rows, row);
    }
    EXPECT_EQ(row, "  AB E");
    EXPECT_EQ(result.screen.pixels[0], 0x0000AAu);  // background colour 1, blue
}

TEST(MachineKeyboard, TheTestLeavesTheKeyAndTheReadTakesItWithItsScanCode) {
    testing::RunOptions options;
    options.keys = "{WAIT 5}a{WAIT 5}{UP}";
    const auto result = testing::run_machine_headless(
        info,
        [](Machine& m) {
            // Each test of the keyboard moves the headless clock on, so the wait in the key script
            // runs out while this loop spins.
            while (!m.key_waiting()) {
            }
            // Testing again must still find the key, since only read_key takes it away.
            if (!m.key_waiting()) {
                return 1;
            }
            const BiosKey a = m.read_key();
            const BiosKey up = m.read_key();
            return a.character == 'a' && a.scan == 0x1E && up.character == 0 && up.scan == 72 ? 0
                                                                                              : 1;
        },
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.events("key"), (std::vector<std::string>{"key 97 30", "key 0 72"}));
}

TEST(MachineDos, OpensFilesWithoutRegardToCaseAndReadsThem) {
    const testing::TemporaryFolder data("machine-dos");
    fs::create_directories(data / "Folder.Pic");
    data.write("Horse.Pic", "0123456789");
    testing::RunOptions options;
    options.data_dirs = {data.path().string()};
    std::string log;
    testing::run_machine_headless(
        info,
        [&log](Machine& m) {
            const DosResult file = m.open_read("HORSE.PIC");
            std::uint8_t buffer[16] = {};
            const DosResult first = m.read(file.value, std::span(buffer, 4));
            // Four of the ten bytes are gone, so six come back although there is room for 16. They
            // land at the start of the buffer, and the read at the end of the file returns 0 and
            // leaves them there for the log.
            const DosResult rest = m.read(file.value, buffer);  // a short read
            const DosResult end = m.read(file.value, buffer);
            log = std::to_string(file.error) + ' ' + std::to_string(first.value) + ' ' +
                  std::to_string(rest.value) + ' ' + std::string(buffer, buffer + 6) + ' ' +
                  std::to_string(end.value) + ' ' + std::to_string(m.open_read("NONE.PIC").error) +
                  ' ' + std::to_string(m.open_read("FOLDER.PIC").error) + ' ' +
                  std::to_string(m.read(99, buffer).error);
            return 0;
        },
        options);
    // Error 2 is DOS's file not found, given for the missing name and for the folder alike; 6 is
    // its invalid handle, given for 99.
    EXPECT_EQ(log, "0 4 6 456789 0 2 2 6");
}

TEST(MachineDos, GivesItsVersionAndMemoryAndFailsWhenSetUpTo) {
    auto memory_log = [](Machine& m, std::string& log) {
        const ProgramBlock own = m.program_block();
        // The program's own block has to shrink before allocate can succeed: in the case that
        // refuses the resize, allocate gives error 8.
        const DosResult shrink = m.resize_block(own.segment, 360);
        const DosResult block = m.allocate(100);
        // 100 paragraphs of 16 bytes are 1600. After a failed allocate the size is 0 and both
        // releases give 9, DOS's invalid block address.
        const std::size_t bytes = m.block_memory(block.value).size();
        const DosResult release = m.release(block.value);
        const DosResult again = m.release(block.value);
        log = std::to_string(m.dos_major_version()) + ' ' +
              std::to_string(own.end_segment > own.segment) + ' ' + std::to_string(shrink.error) +
              ' ' + std::to_string(block.error) + ' ' + std::to_string(bytes) + ' ' +
              std::to_string(release.error) + ' ' + std::to_string(again.error);
    };
    struct Case {
        const char* name;
        std::function<void(DosSetup&)> set;
        const char* log;
    };
    // A log reads: version, whether the program's block has any length, resize error, allocate
    // error, block size, and the errors of the two releases. A refused release gives 7 twice,
    // where a release that worked gives 0 and then 9.
    const Case cases[] = {
        {"as it is", [](DosSetup&) {}, "3 1 0 0 1600 0 9"},
        {"old version", [](DosSetup& dos) { dos.major_version = 1; }, "1 1 0 0 1600 0 9"},
        {"no block", [](DosSetup& dos) { dos.program_block_end = dos.program_segment; },
         "3 0 9 8 0 9 9"},
        {"no shrink", [](DosSetup& dos) { dos.refuse_resize = true; }, "3 1 7 8 0 9 9"},
        {"no memory", [](DosSetup& dos) { dos.refuse_allocate = true; }, "3 1 0 8 0 9 9"},
        {"no release", [](DosSetup& dos) { dos.refuse_release = true; }, "3 1 0 0 1600 7 7"},
    };
    for (const Case& c : cases) {
        std::string log;
        testing::RunOptions options;
        c.set(options.dos);
        testing::run_machine_headless(
            info,
            [&](Machine& m) {
                memory_log(m, log);
                return 0;
            },
            options);
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST(MachineDos, TheExitCodeIsTheStatusOfTheRun) {
    EXPECT_EQ(testing::run_machine_headless(info, [](Machine&) { return 1; }).status, 1);
    // The return type is spelt out because the lambda has no return statement; exit ends the run,
    // and its argument becomes the status.
    const auto exited = testing::run_machine_headless(info, [](Machine& m) -> int { m.exit(1); });
    EXPECT_EQ(exited.status, 1);
    EXPECT_EQ(exited.events("exit"), (std::vector<std::string>{"exit 1"}));
    EXPECT_EQ(testing::run_machine_headless(info, [](Machine&) { return 0; }).status, 0);
}

TEST(MachinePrinter, PortsAnswerForTheirOwnSinksAndWriteAtOnce) {
    testing::RunOptions options;
    options.printer2_sink = "second.txt";
    std::string log;
    const auto result = testing::run_machine_headless(
        info,
        [&log](Machine& m) {
            const std::uint8_t first = m.printer_initialise(0);
            const std::uint8_t second = m.printer_initialise(1);
            m.printer_print(1, 'Z');
            // The mask 0x29 keeps bits 5, 3 and 0 of the BIOS printer status: out of paper, I/O
            // error and time-out. The file is read while the program still runs, so the Z must not
            // be held back until the end.
            log = std::to_string(first & 0x29) + ' ' + std::to_string(second) + ' ' +
                  read_file("second.txt") + ' ' + std::to_string(m.printer_initialise(2) & 0x29);
            return 0;
        },
        options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(log, "0 144 Z " + std::to_string(0x28));

    options.printer_ready = false;
    options.printer2_sink = "none";
    testing::run_machine_headless(
        info,
        [&log](Machine& m) {
            // With the printer not ready, initialising and printing both report 0x28, which is 40
            // in the log.
            log = std::to_string(m.printer_initialise(0) & 0x29) + ' ' +
                  std::to_string(m.printer_print(0, 'x') & 0x29);
            return 0;
        },
        options);
    EXPECT_EQ(log, "40 40");
}

}  // namespace
}  // namespace console
