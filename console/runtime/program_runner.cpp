// The main of the programs: the settings, --help and --version, then the
// run of the program and of those started in its place.
#include "run_session.h"

#include "../host/program_end.h"
#include "../host/stop_request.h"
#include "../host/window_host.h"
#include "program_start.h"
#include "session.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace console {

namespace {

// The options are listed here as fixed text, not taken from read_settings, so an option added or
// changed there needs its line changed here by hand. The settings file is shown by the path that
// settings_file_path gives for this user, not by a general pattern.
void print_help(const ProgramInfo& info) {
    std::cout << "Usage: " << info.name << " [OPTIONS] [ARGUMENTS]\n" << info.summary << "\n\n";
    if (!info.help.empty()) {
        std::cout << info.help << '\n';
    }
    std::cout << "Options (each also an environment variable PV_NAME):\n"
                 "  --headless          no window and no sound device, virtual clock\n"
                 "  --session           headless: a program started in this one's place runs\n"
                 "                      next, as in the window (default: the run ends there)\n"
                 "  --keys FILE         key script typed before the keyboard\n"
                 "  --random FILE       random tape: numbers in [0, 1) used first\n"
                 "  --seed N            fixed seed instead of the clock\n"
                 "  --clock S           headless time of day at start (seconds)\n"
                 "  --screenshot FILE   PNG of the screen at the end\n"
                 "  --textdump FILE     text of the screen at the end\n"
                 "  --trace FILE        event log\n"
                 "  --wav FILE          everything the speaker played\n"
                 "  --printer SINK      file, |command, FILE.pdf or none (default PRINTER.TXT)\n"
                 "  --printer2 SINK     second printer port (default none)\n"
                 "  --print-idle S      a print job ends after S seconds idle (default 2)\n"
                 "  --paper P           paper of PDF printouts: letter, a4 or greenbar\n"
                 "  --adapter A         ega, cga, mono or other\n"
                 "  --data DIRS         extra data directories, colon-separated\n"
                 "  --fullscreen        start the window fullscreen\n"
                 "  --scale N           window of N times 320 x 240 (default: fit the desktop)\n"
                 "  --scaler S          sharp (default), integer, smooth or crt\n"
                 "  --no-aspect         square pixels instead of the 4:3 picture\n"
                 "  --mute              start with the sound off\n"
                 "  --volume N          speaker volume, 0 to 100 (default 100)\n"
                 "  --capture-dir DIR   folder of the window's screenshots and recordings\n"
                 "                      (default the current directory)\n"
                 "  --screenshot-aspect window screenshots as the 640 x 480 picture, not at\n"
                 "                      the screen's own resolution with its aspect stored\n"
                 "  --record FILE       write the keys typed in the window as a key script\n"
                 "  --capture-video FILE  MP4 of the screen and the speaker, in the window or\n"
                 "                      headless, from the start to the end of the run\n"
                 "  --help, --version   print this help or the version, and exit\n"
                 "\nWindow keys:\n"
              << window_keys_help << "\nSettings file: " << settings_file_path()
              << "\n  lines \"name = value\" with the options' names (capture_dir for\n"
                 "  --capture-dir); the environment and the options win over it.\n"
                 "\nExit status:\n"
                 "  0  the program ended, or started another in its place\n"
                 "  2  a fatal error, reported in one line on standard error\n"
                 "  3  headless: the key script ran out while the program waited for a key\n"
                 "  4  headless: one hour of virtual time passed\n";
}

// help_info: what --help and --version tell, when not the program's own.
int run_main(const SessionProgram& program, int argc, char** argv, RunHooks hooks,
             const ProgramInfo* help_info = nullptr) {
    // help_info changes the name in the messages and the text of the help, but not what runs:
    // program is passed on to run_session untouched. A null pointer means that the program speaks
    // for itself.
    const ProgramInfo& info = help_info ? *help_info : program.info;
    Settings settings;
    try {
        settings = read_settings(argc, argv);
    } catch (const std::invalid_argument& error) {
        // Only std::invalid_argument, a setting that cannot be used, is reported here; an
        // exception of another type leaves this function.
        std::cerr << info.name << ": " << error.what() << "\n";
        return exit_status::fatal_error;
    }
    // Warnings do not stop the run. They are printed before the help and version are looked at, so
    // they show up with those as well, on standard error and apart from the text asked for.
    for (const std::string& warning : settings.warnings) {
        std::cerr << info.name << ": " << warning << '\n';
    }
    // Help is looked at first, so with both --help and --version only the help is printed.
    if (settings.help) {
        print_help(info);
        return exit_status::ok;
    }
    if (settings.version) {
        std::cout << info.name << " (Pellanorvixam) " << PV_VERSION << '\n';
        return exit_status::ok;
    }
    // Control goes back to whatever started a machine program in its place
    // from another process.
    if (const char* starter = std::getenv(started_by_variable)) {
        // Must be read before the variable is cleared on the next line. Clearing it keeps the name
        // to this run, since processes started from here would otherwise inherit it and take it
        // for their own starter.
        hooks.return_to = starter;
        unsetenv(started_by_variable);
    }
    // Placed after the early returns, so printing the help or version leaves the signal handling
    // as it was.
    catch_stop_signals();
    return run_session(program, std::move(settings), hooks);
}

}  // namespace

// The hooks are empty: such a program knows of no built-in ones, and a name to return to can come
// only from the environment, through run_main.
int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run) {
    return run_main({info, console_program(std::move(run))}, argc, argv, {});
}

// Differs from run_program in the last value, true, which marks a program that hands control back
// to its starter when it ends.
int run_machine_program(const ProgramInfo& info, int argc, char** argv, MachineProgramRun run) {
    return run_main({info, machine_program(std::move(run)), true}, argc, argv, {});
}

// Tries the name the executable was called by, then the first argument, and falls back on the
// first entry. programs must hold at least one entry, and the pointers in it must not be null,
// since they are followed without a check.
int run_built_in_programs(std::span<const BuiltInProgram* const> programs, int argc, char** argv) {
    const std::string called = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
    const BuiltInProgram* program = find_built_in(programs, called);
    // Reached only when the called name is no program's. "pellanorvixam --mute" keeps program null
    // and so starts the menu with that option, while a word without a dash that matches nothing is
    // an error, not an argument for the menu.
    if (program == nullptr && argc > 1 && argv[1][0] != '-') {
        // pellanorvixam PROGRAM [ARGUMENTS]: the program's name is its argv[0].
        program = find_built_in(programs, argv[1]);
        if (program == nullptr) {
            std::cerr << called << ": no program named " << argv[1] << "; choose one of:";
            for (const BuiltInProgram* p : programs) {
                std::cerr << ' ' << p->info.name;
            }
            std::cerr << '\n';
            return exit_status::fatal_error;
        }
        // Drops the executable's own name: "pellanorvixam ledgerly x" with argc 3 becomes
        // "ledgerly x" with argc 2, so the program sees the same arguments as when called through
        // a link.
        ++argv;
        --argc;
    }
    // Alone, the executable starts the menu, and its help tells of them all.
    std::string help;
    std::optional<ProgramInfo> magazine;
    if (program == nullptr) {
        program = programs.front();
        help =
            "Started as one of its programs (through a link of that name), or as\n"
            "pellanorvixam PROGRAM [ARGUMENTS], it runs that program; alone, the menu.\n"
            "A program started in another's place runs in the same window.\n"
            "\n"
            "Programs:\n";
        for (const BuiltInProgram* p : programs) {
            // Pads each name to 12 columns: 8 letters get 4 spaces, 11 letters get 1. A name of 14
            // letters also gets 1, which moves its summary 3 columns to the right; without the min
            // the unsigned 12 - 14 would wrap to a huge count.
            help += "  " + std::string(p->info.name) +
                    std::string(12 - std::min<std::size_t>(p->info.name.size(), 11), ' ') +
                    std::string(p->info.summary) + '\n';
        }
        // Filled only when no program was named, and declared outside this block because run_main
        // below reads it through a pointer.
        magazine = ProgramInfo{"pellanorvixam", "Pellanorvixam",
                               "The disk magazine Pellanorvixam: its menu and programs", help};
    }
    // A program may have a command that does its work without a session. It sees the arguments
    // before read_settings does; a status from it is the exit status, and an empty result means
    // that the session is to run after all.
    if (program->command) {
        if (const std::optional<int> status = program->command(argc, argv)) {
            return *status;
        }
    }
    return run_main(session_program(*program), argc, argv, built_in_hooks(programs),
                    magazine ? &*magazine : nullptr);
}

}  // namespace console
