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
#include "program_start.h"
#include "run_printers.h"
#include "session.h"

#include <console/console.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

namespace console {

namespace {

std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FatalError{"cannot read the key script " + path};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write_snapshot(const Pc& pc, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    write_png(name + ".png", pc.video.render());
    write_text(name + ".txt", text_dump(pc.video));
}

void write_outputs(const Session& session, Pc& pc, double now) {
    const Settings& settings = session.settings();
    try {
        if (!settings.screenshot.empty()) {
            write_png(settings.screenshot, pc.video.render());
        }
        if (!settings.textdump.empty()) {
            write_text(settings.textdump, text_dump(pc.video));
        }
        if (!settings.wav.empty()) {
            const std::vector<SoundSegment> segments = pc.sound.all();
            double end = now;
            for (const SoundSegment& segment : segments) {
                end = std::max(end, segment.end);
            }
            write_wav(settings.wav, segments, end);
        }
    } catch (const std::exception& error) {
        std::cerr << session.info().name << ": " << error.what() << '\n';
    }
}

std::vector<ScriptItem> read_script(const Settings& settings) {
    if (settings.keys.empty()) {
        return {};
    }
    try {
        return parse_key_script(read_text_file(settings.keys));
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
                 "  --fullscreen, --scale N, --mute   window settings\n"
                 "  --help, --version   print this help or the version, and exit\n"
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
    try {
        try {
            session.load_random_tape();
        } catch (const std::invalid_argument& error) {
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
            start_path = find_program(end.start_name);
            if (!start_path) {
                report_fatal("cannot start " + end.start_name + ": program not found");
                start.reset();
            }
        }
    } catch (const FatalError& error) {
        report_fatal(error.message);
    } catch (const DeviceError& error) {
        report_fatal(error.what());
    } catch (const std::exception& error) {
        report_fatal(std::string("internal error: ") + error.what());
    }
    pc.set_event_log({});
    if (start && !start_path) {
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
    if (!finish_printers(pc, session, now)) {
        status = exit_status::fatal_error;
    }
    write_outputs(session, pc, now);
    session.trace().event(now, "exit " + std::to_string(status));
    if (start) {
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
