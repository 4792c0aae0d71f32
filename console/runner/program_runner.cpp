// The main of the programs: the settings, --help and --version, then the
// run of the program and of those started in its place.
#include <runner/run_session.h>

#include <host/program_end.h>
#include <host/stop_request.h>
#include <session/program_start.h>
#include <session/session.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace console {

namespace {

// settings comes in beside info because the window keys and pad buttons are shown as the settings
// leave them. info.files and info.exit_statuses are set between fixed lines as they stand, so
// unless empty each must end with its own newline.
void print_help(const ProgramInfo& info, const Settings& settings) {
    std::cout << "Usage: " << info.name << " [OPTIONS] [ARGUMENTS]\n" << info.summary << "\n\n";
    if (!info.help.empty()) {
        std::cout << info.help << '\n';
    }
    std::cout << "Options (each also an environment variable PV_NAME):\n"
              << settings_help()
              << "  --help, --version   print this help or the version, and exit\n"
                 "\nWindow keys (key.ACTION in the settings file):\n"
              << settings.window_keys.help()
              << "\nGamepad (pad.BUTTON in the settings file):\n"
                 "  d-pad, left stick  the arrow keys\n"
                 "  "
              << settings.pad.text() << "\n\nFiles:\n"
              << info.files
              << "  $XDG_CONFIG_HOME/pellanorvixam/settings.conf\n"
                 "              the settings file (~/.config/pellanorvixam/settings.conf when\n"
                 "              XDG_CONFIG_HOME is not set): lines \"name = value\" with the\n"
                 "              options' names (capture_dir for --capture-dir); the\n"
                 "              environment and the options win over it\n"
                 "  $XDG_STATE_HOME/pellanorvixam/window.conf\n"
                 "              what the window was left with (scaler, sound, size and\n"
                 "              place, fullscreen; ~/.local/state when XDG_STATE_HOME is\n"
                 "              not set), read after the settings file; --reset-window\n"
                 "              forgets it\n"
                 "\nExit status:\n"
                 "  0  the program ended, or started another in its place\n"
              << info.exit_statuses
              << "  2  a fatal error, reported in one line on standard error\n"
                 "  3  headless: the key script ran out while the program waited for a key\n"
                 "  4  headless: one hour of virtual time passed\n";
}

// help_info: what --help and --version tell, when not the program's own.
int run_main(const SessionProgram& program, int argc, char** argv, RunHooks hooks,
             const ProgramInfo* help_info = nullptr) {
    // Decides only who speaks in the help and in the messages below; the program that runs is the
    // one in program either way. For the bare executable the two differ: it speaks as
    // pellanorvixam and runs the menu.
    const ProgramInfo& info = help_info ? *help_info : program.info;
    Settings settings;
    try {
        settings = read_settings(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << info.name << ": " << error.what() << "\n";
        return exit_status::fatal_error;
    }
    for (const std::string& warning : settings.warnings) {
        std::cerr << info.name << ": " << warning << '\n';
    }
    if (settings.help) {
        print_help(info, settings);
        return exit_status::ok;
    }
    if (settings.version) {
        std::cout << info.name << " (Pellanorvixam) " << PV_VERSION << '\n';
        return exit_status::ok;
    }
    // Control goes back to whatever started a machine program in its place
    // from another process.
    if (const char* starter = std::getenv(started_by_variable)) {
        // hooks is this function's own copy, so the name can be put in here. The variable is then
        // cleared so that child processes do not inherit this run's starter; run_session sets it
        // anew when it hands over to an outside program.
        hooks.return_to = starter;
        unsetenv(started_by_variable);
    }
    // Comes after the exits for help and version. run_session asks for a stop request between two
    // programs, and then starts no other.
    catch_stop_signals();
    return run_session(program, std::move(settings), hooks);
}

}  // namespace

// The empty hooks have no built_in to ask, so a program started in this one's place is looked up
// as an outside executable and takes over the process.
int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run) {
    return run_main({info, console_program(std::move(run))}, argc, argv, {});
}

// Picks the program by the name the executable was called by, then by the first argument, and else
// takes the first entry of programs, which therefore must not be empty. With argc 0 the called
// name is empty and argv[0] is not read.
int run_built_in_programs(std::span<const BuiltInProgram> programs, int argc, char** argv) {
    const std::string called = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    const BuiltInProgram* program = find_built_in(programs, called);
    // A first argument with a dash is an option, so "pellanorvixam --headless" goes on to the
    // menu; any other word must name a program.
    if (program == nullptr && argc > 1 && argv[1][0] != '-') {
        // pellanorvixam PROGRAM [ARGUMENTS]: the program's name is its argv[0].
        program = find_built_in(programs, argv[1]);
        if (program == nullptr) {
            std::cerr << called << ": no program named " << argv[1] << "; choose one of:";
            for (const BuiltInProgram& p : programs) {
                std::cerr << ' ' << p.info.name;
            }
            std::cerr << '\n';
            return exit_status::fatal_error;
        }
        // For "pellanorvixam cragmire --headless" argc goes from 3 to 2 and argv[0] becomes
        // cragmire, as if called through a link.
        ++argv;
        --argc;
    }
    // Alone, the executable starts the menu, and its help tells of them all.
    std::string help;
    std::optional<ProgramInfo> magazine;
    if (program == nullptr) {
        program = &programs.front();
        help =
            "Started as one of its programs (through a link of that name), or as\n"
            "pellanorvixam PROGRAM [ARGUMENTS], it runs that program; alone, the menu.\n"
            "A program started in another's place runs in the same window.\n"
            "\n"
            "Programs:\n";
        for (const BuiltInProgram& p : programs) {
            // Lines up the summaries: ledgerly has 8 letters and gets 4 spaces. From 11 letters on
            // a name gets one space; the min also keeps the unsigned subtraction from wrapping.
            help += "  " + std::string(p.info.name) +
                    std::string(12 - std::min<std::size_t>(p.info.name.size(), 11), ' ') +
                    std::string(p.info.summary) + '\n';
        }
        help +=
            "\n"
            "Keys:\n"
            "  see the page of each program; those of the menu, which starts alone,\n"
            "  are on the page of " +
            std::string(program->info.name) +
            "\n"
            "\n"
            "Examples:\n"
            "  pellanorvixam\n"
            "  pellanorvixam ledgerly --printer report.pdf\n"
            "  pellanorvixam cragmire --headless --keys k.txt --screenshot s.png\n";
        magazine = ProgramInfo{"pellanorvixam", "Pellanorvixam",
                               "The disk magazine Pellanorvixam: its menu and programs", help,
                               program->info.files};
    }
    // Comes before the settings are read: a command that returns a status ends the process with
    // it, and one that returns nothing lets the normal run go on.
    if (program->command) {
        if (const std::optional<int> status = program->command(argc, argv)) {
            return *status;
        }
    }
    return run_main(session_program(*program), argc, argv, built_in_hooks(programs),
                    magazine ? &*magazine : nullptr);
}

}  // namespace console
