#include "run_session.h"

#include "../host/headless/headless_host.h"
#include "../host/program_end.h"
#ifdef PV_HAVE_WEB
#include "../host/web/web_host.h"
#endif
#include "../host/window_host.h"
#include "../output/png_writer.h"
#include "../output/text_dump.h"
#include "../output/wav_writer.h"
#include "../pc/pc.h"
#include "input_file.h"
#include "output_file.h"
#include "program_start.h"
#include "run_printers.h"
#include "session.h"

#include <console/console.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace console {

namespace {

void write_snapshot(const Pc& pc, const std::string& name) {
    try {
        const std::filesystem::path folder = std::filesystem::path(name).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
            throw std::runtime_error(error.message());
        }
        write_png(name + ".png", pc.video.render());
        write_text_file(name + ".txt", text_dump(pc.video));
    } catch (const std::runtime_error& error) {
        throw FatalError{"cannot write the snapshot " + name + ": " + error.what()};
    }
}

// Writes the screenshot, text dump and WAV the settings name; returns a
// message for each that could not be written whole.
std::vector<std::string> write_outputs(const Settings& settings, Pc& pc, double now) {
    std::vector<std::string> failures;
    auto write = [&failures](const char* what, const std::string& path, const auto& writer) {
        if (path.empty()) {
            return;
        }
        try {
            writer(path);
        } catch (const std::runtime_error& error) {
            failures.push_back("cannot write the " + std::string(what) + " " + path + ": " +
                               error.what());
        }
    };
    write("screenshot", settings.screenshot,
          [&pc](const std::string& path) { write_png(path, pc.video.render()); });
    write("text dump", settings.textdump,
          [&pc](const std::string& path) { write_text_file(path, text_dump(pc.video)); });
    write("WAV", settings.wav, [&pc, now](const std::string& path) {
        const std::vector<SoundSegment> segments = pc.sound.all();
        double end = now;
        for (const SoundSegment& segment : segments) {
            end = std::max(end, segment.end);
        }
        write_wav(path, segments, end);
    });
    return failures;
}

std::vector<ScriptItem> read_script(const Settings& settings) {
    if (settings.keys.empty()) {
        return {};
    }
    std::string text;
    try {
        text = read_input_file(settings.keys, "key script");
    } catch (const std::runtime_error& error) {
        throw FatalError{error.what()};
    }
    try {
        return parse_key_script(text);
    } catch (const std::invalid_argument& error) {
        throw FatalError{"key script " + settings.keys + ": " + error.what()};
    }
}

std::unique_ptr<Host> make_host(const Session& session, std::vector<ScriptItem> script,
                                ScriptTyping::SnapFunction snap) {
    if (session.settings().headless) {
        return std::make_unique<HeadlessHost>(std::move(script), session.settings().clock,
                                              std::move(snap));
    }
#if defined(PV_HAVE_SDL)
    return make_window_host(session, std::move(script), std::move(snap));
#elif defined(PV_HAVE_WEB)
    return make_web_host(session, std::move(script), std::move(snap));
#else
    throw FatalError{"this build has no window; --headless runs without one"};
#endif
}

void print_help(const ProgramInfo& info) {
    std::cout << "Usage: " << info.name << " [OPTIONS] [ARGUMENTS]\n" << info.summary << "\n\n";
    if (!info.help.empty()) {
        std::cout << info.help << '\n';
    }
    std::cout << "Options (each also an environment variable PV_NAME):\n"
                 "  --headless          no window and no sound device, virtual clock\n"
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

}  // namespace

ProgramBody console_program(ProgramRun run) {
    return [run = std::move(run)](Pc& pc, Host& host, Session& session) {
        Console console(pc, host, session);
        run(console);
        return exit_status::ok;
    };
}

ProgramBody machine_program(MachineProgramRun run) {
    return [run = std::move(run)](Pc& pc, Host& host, Session& session) {
        Machine machine(pc, host, session);
        try {
            return run(machine);
        } catch (const MachineExit& exit) {
            return exit.code;
        }
    };
}

int run_session(const ProgramInfo& info, Settings settings, const ProgramBody& body,
                const RunHooks& hooks) {
    Session session(info, std::move(settings));
    const Settings& s = session.settings();
    Pc pc(s.adapter, s.printer, s.printer2, !s.wav.empty());
    if (hooks.prepare) {
        hooks.prepare(pc);
    }
    std::unique_ptr<Host> host;
    int status = exit_status::ok;
    std::optional<ProgramEnd> start;
    std::optional<std::filesystem::path> start_path;
    auto report_fatal = [&](const std::string& message) {
        std::cerr << info.name << ": " << message << '\n';
        session.trace().event(host ? host->now() : 0, "error " + message);
        if (host) {
            host->show_fatal(message);
        }
        status = exit_status::fatal_error;
    };
    // A trace that cannot be made is reported once, at the start.
    const bool trace_failed_at_start = !session.trace().failure().empty();
    try {
        if (trace_failed_at_start) {
            throw FatalError{session.trace().failure()};
        }
        try {
            session.load_random_tape();
        } catch (const std::exception& error) {
            throw FatalError{error.what()};
        }
        host = make_host(session, read_script(s),
                         [&pc](const std::string& name) { write_snapshot(pc, name); });
        host->attach(pc);
        connect_printers(pc, session, *host);
        pc.set_event_log(
            [&](std::string_view event) { session.trace().event(host->now(), event); });
        status = body(pc, *host, session);
        if (!hooks.return_to.empty() && !s.headless) {
            start = ProgramEnd{status, hooks.return_to};
        }
    } catch (const ProgramEnd& end) {
        status = end.status;
        if (!end.start_name.empty() && !s.headless) {
            start = end;
        }
    } catch (const FatalError& error) {
        report_fatal(error.message);
    } catch (const DeviceError& error) {
        report_fatal(error.what());
    } catch (const std::exception& error) {
        report_fatal(std::string("internal error: ") + error.what());
    }
    pc.set_event_log({});
    if (start) {
        start_path = find_program(start->start_name);
        if (!start_path) {
            report_fatal("cannot start " + start->start_name + ": program not found");
            start.reset();
        }
    }
    const double now = host ? host->now() : 0;
    if (hooks.at_end) {
        hooks.at_end(pc);
    }
    // An output that could not be written makes the run a failure, and the
    // next program is then not started.
    bool outputs_failed = !finish_printers(pc, session, now);
    for (const std::string& failure : write_outputs(s, pc, now)) {
        std::cerr << info.name << ": " << failure << '\n';
        session.trace().event(now, "error " + failure);
        outputs_failed = true;
    }
    if (outputs_failed) {
        status = exit_status::fatal_error;
    }
    session.trace().event(now, "exit " + std::to_string(status));
    session.trace().close();
    if (!session.trace().failure().empty() && !trace_failed_at_start) {
        std::cerr << info.name << ": " << session.trace().failure() << '\n';
        status = exit_status::fatal_error;
        outputs_failed = true;
    }
    if (start && !outputs_failed) {
        host.reset();  // the window hands over its place before the next program opens it
        // A machine program that this one starts comes back to it when it ends.
        setenv(started_by_variable, std::string(info.name).c_str(), 1);
        const std::string reason =
            exec_program(*start_path, start->start_name, start->start_arguments);
        std::cerr << info.name << ": cannot start " << start->start_name << ": " << reason << '\n';
        return exit_status::fatal_error;
    }
    return status;
}

namespace {

int run_main(const ProgramInfo& info, int argc, char** argv, const ProgramBody& body,
             const RunHooks& hooks) {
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
        print_help(info);
        return exit_status::ok;
    }
    if (settings.version) {
        std::cout << info.name << " (Pellanorvixam) " << PV_VERSION << '\n';
        return exit_status::ok;
    }
    return run_session(info, std::move(settings), body, hooks);
}

}  // namespace

int run_program(const ProgramInfo& info, int argc, char** argv, ProgramRun run) {
    return run_main(info, argc, argv, console_program(std::move(run)), {});
}

int run_machine_program(const ProgramInfo& info, int argc, char** argv, MachineProgramRun run) {
    // Control goes back to whatever started the program: the menu, when it
    // started this one in its place.
    RunHooks hooks;
    if (const char* starter = std::getenv(started_by_variable)) {
        hooks.return_to = starter;
        unsetenv(started_by_variable);
    }
    return run_main(info, argc, argv, machine_program(std::move(run)), hooks);
}

}  // namespace console
