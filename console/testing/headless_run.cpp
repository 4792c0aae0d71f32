/*
 * Runs a program inside the test process, in a temporary folder, and gathers its trace, printer
 * text and final screen. The three entry points wrap their program and hand it to one body, which
 * turns the options into settings, runs the session and reads the output files back. That body
 * changes the current directory of the whole process, so two runs must not overlap in threads. The
 * remaining helpers handle folders, shell commands and text rows.
 */
#include <testing/headless_run.h>

#include <output/text_dump.h>
#include <runner/run_session.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace console::testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes apart and the counter keeps folders within one process
    // apart, as in "pv-run-4711-0" and "pv-run-4711-1".
    path_ = fs::temp_directory_path() / (std::string(prefix) + '-' + std::to_string(getpid()) +
                                         '-' + std::to_string(counter++));
    // A process id can come round again, so a folder left by an earlier process may bear this
    // name.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // Entries can be removed only from a folder with write permission, which a test may have taken
    // away. The error-code overloads keep a failure from throwing out of the destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void TemporaryFolder::write(const fs::path& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TemporaryFolder::read(const fs::path& name) const {
    return read_file(path_ / name);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string command_output(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // A count of zero ends the loop, at the end of the output or on a read error. Appending by
        // count keeps zero bytes in the output.
        while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, count);
        }
        pclose(pipe);
    }
    return output;
}

std::string text_row(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r) {
        if (r == row) {
            return line;
        }
    }
    return {};
}

std::vector<std::string> RunResult::events(std::string_view word) const {
    std::vector<std::string> found;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        // Everything up to the first blank is the time: "0.010 key 97 30" becomes "key 97 30".
        const std::size_t blank = line.find(' ');
        const std::string event = blank == std::string::npos ? "" : line.substr(blank + 1);
        // The word has to end where the event does or at a blank, so "key" finds "key 97 30" but
        // would not find "keys 1".
        if (event.compare(0, word.size(), word) == 0 &&
            (event.size() == word.size() || event[word.size()] == ' ')) {
            found.push_back(event);
        }
    }
    return found;
}

namespace {

RunResult run_body(const SessionProgram& program, const RunOptions& options) {
    RunResult result;
    const auto directory = std::make_shared<const TemporaryFolder>("pv-run");
    result.dir = directory->path();
    // The pointer to void still runs the folder's own destructor, since the shared pointer
    // remembers how it was made.
    result.dir_owner = directory;
    const fs::path previous = fs::current_path();
    fs::current_path(result.dir);

    Settings settings = default_settings();
    settings.headless = true;
    settings.clock = options.clock;
    settings.seed = options.seed;
    settings.adapter = options.adapter;
    settings.arguments = options.arguments;
    for (const std::string& dir : options.data_dirs) {
        // The caller's relative folders are resolved against the directory from before the change;
        // from inside the run's folder they would point elsewhere.
        settings.data_dirs.push_back(fs::absolute(previous / dir).string());
    }
    settings.trace = (result.dir / "trace.txt").string();
    settings.printer = options.printer_ready ? (result.dir / "printer.txt").string() : "none";
    if (!options.printer_sink.empty()) {
        settings.printer = options.printer_sink;
    }
    if (!options.printer2_sink.empty()) {
        settings.printer2 = options.printer2_sink;
    }
    if (options.wav) {
        settings.wav = (result.dir / "sound.wav").string();
    }
    settings.screenshot = options.screenshot;
    settings.textdump = options.textdump;
    // Comes after the default so that it wins; result.trace is still read from trace.txt in the
    // run's folder.
    if (!options.trace.empty()) {
        settings.trace = options.trace;
    }
    if (!options.wav_path.empty()) {
        settings.wav = options.wav_path;
    }
    settings.capture_video = options.capture_video;
    if (!options.keys.empty()) {
        settings.keys = (result.dir / "keys.txt").string();
        std::ofstream(settings.keys, std::ios::binary) << options.keys;
    }
    if (!options.random.empty()) {
        settings.random = (result.dir / "random.txt").string();
        std::ofstream tape(settings.random);
        // Nine significant digits are enough for a float to read back as the same value.
        tape.precision(9);
        for (const float value : options.random) {
            tape << value << '\n';
        }
    }
    RunHooks hooks = built_in_hooks(options.built_in);
    settings.session = !options.built_in.empty();
    hooks.prepare = options.prepare;
    // Takes the screen while the machine still exists. The reference to the result holds because
    // the hook's run ends before this function returns.
    hooks.at_end = [&result](const Pc& pc) {
        result.text_dump = text_dump(pc.video);
        result.screen = pc.video.render();
        result.mode = static_cast<ScreenMode>(pc.video.mode());
    };
    result.status = run_session(program, settings, hooks);
    // Leaves the folder before the result can go out of scope and remove it.
    fs::current_path(previous);
    result.trace = read_file(result.dir / "trace.txt");
    // With no printer or another sink this file is missing, and the text is empty.
    result.printer = read_file(result.dir / "printer.txt");
    return result;
}

}  // namespace

RunResult run_headless(const ProgramInfo& info, ProgramRun run, const RunOptions& options) {
    return run_body({info, console_program(std::move(run))}, options);
}

RunResult run_machine_headless(const ProgramInfo& info, MachineProgramRun run,
                               const RunOptions& options) {
    return run_body({info, machine_program(std::move(run), options.dos), true}, options);
}

RunResult run_session_headless(const RunOptions& options) {
    // The options must name at least one built-in program, as front needs a span that is not
    // empty.
    return run_body(session_program(options.built_in.front()), options);
}

}  // namespace console::testing
