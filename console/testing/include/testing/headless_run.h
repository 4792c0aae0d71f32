// Runs a program in-process on the headless host, as the tests of every
// program do, and collects what the run left behind.
#pragma once

#include <machine/dos_setup.h>
#include <pc/pc.h>
#include <pc/video_adapter.h>

#include <runner/built_in_program.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace console::testing {

struct RunOptions {
    std::string keys;           // key script text
    std::vector<float> random;  // random tape
    std::optional<std::uint32_t> seed;
    double clock = 43200;
    Adapter adapter = Adapter::ega;
    std::vector<std::string> arguments;
    std::vector<std::string> data_dirs;
    bool printer_ready = true;  // false: no printer ("none")
    std::string printer_sink;   // another sink than the run's own file
    std::string printer2_sink;  // the second port's sink (default none)
    bool wav = false;
    // Sets the machine up before the program starts.
    std::function<void(Pc&)> prepare;
    // What the operating system answers a machine program.
    DosSetup dos;
    // Other places for the outputs than the run's own (relative to the run's
    // directory): a missing folder, a full device.
    std::string screenshot;
    std::string textdump;
    std::string trace;  // instead of trace.txt, which result.trace reads
    std::string wav_path;
    std::string capture_video;  // an MP4 of the run
    // The programs built in: a program started in another's place runs next
    // in the same run (--session) when it is one of them.
    std::span<const BuiltInProgram> built_in;
};

struct RunResult {
    int status = -1;
    std::string trace;
    std::string text_dump;  // of the screen at the end
    Frame screen;           // the screen at the end, rendered
    ScreenMode mode = ScreenMode::text80;
    std::string printer;  // everything printed to "PRN"
    // The run's own directory (snapshots, WAV), removed with the last copy
    // of the result.
    std::filesystem::path dir;
    std::shared_ptr<const void> dir_owner;

    // The trace lines whose event starts with the word, without their times.
    std::vector<std::string> events(std::string_view word) const;
};

// The run happens in a fresh temporary directory, which is its current
// directory while it runs.
RunResult run_headless(const ProgramInfo& info, ProgramRun run, const RunOptions& options = {});
RunResult run_machine_headless(const ProgramInfo& info, MachineProgramRun run,
                               const RunOptions& options = {});
// A run of the built-in programs of the options, as --session runs them,
// from the first.
RunResult run_session_headless(const RunOptions& options);

// A fresh folder of its own in the temporary folder, removed with all it
// holds when it goes (made writable first, for tests that take rights).
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    void write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string read(const std::filesystem::path& name) const;

private:
    std::filesystem::path path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// What a shell command wrote on its standard output.
std::string command_output(const std::string& command);
// Row (from 1) of a text dump; empty past its end.
std::string text_row(const std::string& dump, int row);

}  // namespace console::testing
