/*
 * Runs a program from its settings to its exit status, together with the programs started in its
 * place. The key script is read first, since its header can change the settings that the Session
 * then takes over. A loop gives each program a fresh PC, while host, sound and printers stay; a
 * program ends by returning or by throwing ProgramEnd, which may name the next one. Fatal errors
 * leave the loop but not the function, so the printers, the output files and the trace are still
 * finished. Only after that does a program that is not built in replace the process.
 */
#include <runner/run_session.h>

#include "headless_video.h"
#include "run_printers.h"

#include <files/input_file.h>
#include <files/output_file.h>
#include <headless/headless_host.h>
#include <host/program_end.h>
#include <host/stop_request.h>
#include <output/png_writer.h>
#include <output/text_dump.h>
#include <output/wav_writer.h>
#include <pc/pc.h>
#include <session/program_start.h>
#include <session/session.h>
#ifdef PV_HAVE_SDL
#include <window/window_host.h>
#endif
#ifdef PV_HAVE_WEB
#include <web/web_host.h>
#endif

#include <console/console.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace console {

namespace {

// The name is a stem: "shots/a" makes the folder shots and the files shots/a.png and shots/a.txt,
// and a bare "a" needs no folder. A failure becomes a FatalError, which ends the run, unlike the
// outputs at the end, whose failures are collected.
void write_snapshot(const Pc& pc, const std::string& name) {
    try {
        const std::filesystem::path folder = std::filesystem::path(name).parent_path();
        std::error_code error;
        // create_directories also returns false for a folder that is already there, so only error
        // tells a real failure.
        if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
            throw std::runtime_error(error.message());
        }
        write_png(name + ".png", pc.video.render());
        write_text_file(name + ".txt", text_dump(pc.video));
    } catch (const std::runtime_error& error) {
        throw FatalError{"cannot write the snapshot " + name + ": " + error.what()};
    }
}

// Writes the screenshot and text dump of the last screen and the WAV of the
// whole run; returns a message for each that could not be written whole.
std::vector<std::string> write_outputs(const Settings& settings, const Pc& pc,
                                       const SoundTimeline& sound, double now) {
    std::vector<std::string> failures;
    // An empty path means the output was not asked for. The error is caught for each output, so
    // one that fails does not keep the others from being written.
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
    write("WAV", settings.wav, [&sound, now](const std::string& path) {
        const std::vector<SoundSegment> segments = sound.all();
        // Sound may be queued past the end of the run: with now at 10.0 and a last segment ending
        // at 10.4 the end is 10.4. After a silent close it stays at now.
        double end = now;
        for (const SoundSegment& segment : segments) {
            end = std::max(end, segment.end);
        }
        write_wav(path, segments, end);
    });
    return failures;
}

// Without a key script the result is empty, and its header then changes no setting. Both kinds of
// error become FatalError, but only the parse error needs the path put in front, since the read
// error already names the file.
KeyScript read_script(const Settings& settings) {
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
        return read_key_script(text);
    } catch (const std::invalid_argument& error) {
        throw FatalError{"key script " + settings.keys + ": " + error.what()};
    }
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    // equivalent sees through links but fails when a path does not exist, as with a recording not
    // made yet; the normalized paths are compared then.
    return std::filesystem::weakly_canonical(a, error) ==
           std::filesystem::weakly_canonical(b, error);
}

// A recording's header sets the run up as the recorded one was, in place of
// the settings of the same meaning.
void take_header(const ScriptHeader& header, Settings& settings) {
    // Only one of seed and drawn_seed may stay set, so taking one clears the other. If a header
    // has both, drawn_seed wins, being taken last.
    if (header.seed) {
        settings.seed = header.seed;
        settings.drawn_seed.reset();
    }
    if (header.drawn_seed) {
        settings.drawn_seed = header.drawn_seed;
        settings.seed.reset();
    }
    if (header.clock) {
        settings.clock = *header.clock;
    }
    if (header.adapter) {
        const std::optional<Adapter> adapter = adapter_named(*header.adapter);
        if (!adapter) {
            throw FatalError{"key script " + settings.keys + ": {ADAPTER " + *header.adapter +
                             "}: one of ega, cga, mono, other"};
        }
        settings.adapter = *adapter;
    }
}

// The run's seed when none is set: the window's unseeded run draws its own
// from the clock, once, so that its recording can name it; headless runs
// keep seeding from their virtual clock, the same every run.
void draw_seed(Settings& settings) {
#if defined(PV_HAVE_SDL)
    if (!settings.headless && !settings.seed && !settings.drawn_seed) {
        // Keeps the low 32 bits of the tick count, the part that changes fastest: 4294967301 ticks
        // would give 5.
        settings.drawn_seed =
            static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
#else
    (void)settings;
#endif
}

std::unique_ptr<Host> make_host(const Session& session, KeyScript script,
                                ScriptTyping::SnapFunction snap) {
    if (session.settings().headless) {
        return std::make_unique<HeadlessHost>(std::move(script.items), session.settings().clock,
                                              std::move(snap));
    }
#if defined(PV_HAVE_SDL)
    // Only the items are moved out of script, so its header can still be read in the same call.
    return make_window_host(session, std::move(script.items), std::move(snap), script.header.clock);
#elif defined(PV_HAVE_WEB)
    return make_web_host(session, std::move(script.items), std::move(snap));
#else
    throw FatalError{"this build has no window; --headless runs without one"};
#endif
}

}  // namespace

// A ProgramRun returns no status, so a plain return counts as ok. Any other status has to leave
// the body as a thrown ProgramEnd or error, which run_session catches.
ProgramBody console_program(ProgramRun run) {
    return [run = std::move(run)](Pc& pc, Host& host, Session& session) {
        Console console(pc, host, session);
        run(console);
        return exit_status::ok;
    };
}

// The status is what run returns or the code of a MachineExit thrown from within it. Other
// exceptions, ProgramEnd among them, pass through to run_session.
ProgramBody machine_program(MachineProgramRun run, const DosSetup& dos) {
    return [run = std::move(run), dos](Pc& pc, Host& host, Session& session) {
        Machine machine(pc, host, session, dos);
        try {
            return run(machine);
        } catch (const MachineExit& exit) {
            return exit.code;
        }
    };
}

// machine_run decides the kind, even if run is set too. The last value is returns_to_starter,
// which sends control back to the starter when a machine program returns.
SessionProgram session_program(const BuiltInProgram& program) {
    if (program.machine_run) {
        return {program.info, machine_program(program.machine_run), true};
    }
    return {program.info, console_program(program.run), false};
}

// The first match wins, whatever the case of its letters. The pointer leads into the caller's
// array, and null means no such program.
const BuiltInProgram* find_built_in(std::span<const BuiltInProgram> programs,
                                    std::string_view name) {
    const auto same = [name](const BuiltInProgram& program) {
        return same_ignoring_case(program.info.name, name);
    };
    const auto found = std::find_if(programs.begin(), programs.end(), same);
    return found == programs.end() ? nullptr : &*found;
}

RunHooks built_in_hooks(std::span<const BuiltInProgram> programs) {
    RunHooks hooks;
    // The closure copies the span but not the entries, so the array must live as long as the
    // hooks.
    hooks.built_in = [programs](std::string_view name) -> std::optional<SessionProgram> {
        if (const BuiltInProgram* found = find_built_in(programs, name)) {
            return session_program(*found);
        }
        return std::nullopt;
    };
    return hooks;
}

int run_session(const SessionProgram& first, Settings settings, const RunHooks& hooks) {
    // The key script first: a recording's header says how the run was set up.
    KeyScript script;
    // Kept instead of reported, since the session whose trace and name the report needs is not
    // made yet; it is thrown again inside the main try below.
    std::optional<FatalError> script_failure;
    try {
        if (!settings.record.empty() && !settings.keys.empty() &&
            same_file(settings.keys, settings.record)) {
            throw FatalError{"the recording " + settings.record +
                             " would replace the key script it replays"};
        }
        script = read_script(settings);
        take_header(script.header, settings);
    } catch (const FatalError& error) {
        script_failure = error;
    }
    // Must follow take_header, so that a seed from a recording is not replaced by a drawn one, and
    // precede the move of settings into the session.
    draw_seed(settings);
    Session session(first.info, std::move(settings));
    if (hooks.built_in) {
        session.set_built_in(
            [&hooks](std::string_view name) { return hooks.built_in(name).has_value(); });
    }
    const Settings& s = session.settings();
    // Headless runs stop at a program start unless they are asked to go on.
    const bool chained = !s.headless || s.session;
    // What outlives each program: the host, the speaker's sound and the
    // printers.
    SoundTimeline sound(!s.wav.empty());
    // The order of these declarations matters, as they are destroyed in reverse: the PC goes
    // before the printers whose sinks it was given, the printers before the host their callbacks
    // look at, and the sound last.
    std::unique_ptr<Host> host;
    std::unique_ptr<HeadlessVideo> video;  // of a headless run, on the host's clock
    const std::unique_ptr<Printers> printers = make_printers(session, host);
    auto pc = std::make_unique<Pc>(s.adapter, sound, printers->sink(0), printers->sink(1));
    SessionProgram program = first;
    std::string starter = hooks.return_to;
    std::optional<ProgramEnd> outside_start;
    int status = exit_status::ok;
    // Only reports and sets the status; the code after the call goes on, so the outputs are
    // written after a fatal error too.
    auto report_fatal = [&](const std::string& message) {
        std::cerr << session.info().name << ": " << message << '\n';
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
        if (script_failure) {
            throw *script_failure;
        }
        // Any failure here becomes a FatalError, so that it is reported without the "internal
        // error" prefix.
        try {
            session.load_random_tape(script.header.random_tape);
        } catch (const std::exception& error) {
            throw FatalError{error.what()};
        }
        // Takes the script over, so the random tape in its header had to be loaded before. The
        // snapshot function refers to the pointer pc, not to the PC it holds now, and so shows
        // whichever program is running.
        host = make_host(session, std::move(script),
                         [&pc](const std::string& name) { write_snapshot(*pc, name); });
        if (s.headless && !s.capture_video.empty()) {
            video = start_headless_video(s.capture_video, sound, *host, pc);
            std::cerr << session.info().name << ": capturing video to " << s.capture_video << '\n';
        }
        host->set_upkeep([&printers](double now) {
            printers->end_idle_jobs(now);
            return printers->next_job_end();
        });
        if (hooks.prepare) {
            hooks.prepare(*pc);
        }
        while (true) {
            host->attach(*pc);
            pc->set_event_log(
                [&](std::string_view event) { session.trace().event(host->now(), event); });
            std::optional<ProgramEnd> next;
            try {
                status = program.body(*pc, *host, session);
                // If program A starts machine program B, starter is "A" while B runs; when B
                // returns 0, next becomes {0, "A"} and A runs again on a fresh PC. A console
                // program that returns ends the loop instead.
                if (program.returns_to_starter && !starter.empty() && chained) {
                    session.trace().event(host->now(), "start " + starter);
                    next = ProgramEnd{status, starter};
                }
            } catch (const ProgramEnd& end) {
                status = end.status;
                if (!end.start_name.empty() && chained) {
                    next = end;
                }
            }
            pc->set_event_log({});
            // A stop request wins over a start that the program has just asked for.
            if (!next || stop_requested()) {
                break;
            }
            std::optional<SessionProgram> built_in =
                hooks.built_in ? hooks.built_in(next->start_name) : std::nullopt;
            if (!built_in) {
                outside_start = next;
                break;
            }
            // A fresh PC, as a new process would have; what was typed ahead
            // is still in the keyboard, and the speaker plays out what it
            // was given.
            auto next_pc =
                std::make_unique<Pc>(s.adapter, sound, printers->sink(0), printers->sink(1));
            // The old PC must still exist here for its keyboard to be copied. The host is given
            // the new one at the top of the loop.
            next_pc->keyboard = pc->keyboard;
            pc = std::move(next_pc);
            // Must be read before program is replaced on the next line.
            starter = std::string(program.info.name);
            program = std::move(*built_in);
            session.begin_program(program.info, argument_words(next->start_arguments));
        }
    } catch (const FatalError& error) {
        report_fatal(error.message);
    } catch (const DeviceError& error) {
        report_fatal(error.what());
    } catch (const std::exception& error) {
        report_fatal(std::string("internal error: ") + error.what());
    }
    // An error leaves the loop without passing the same call there, so the log is taken off here
    // as well.
    pc->set_event_log({});
    std::optional<std::filesystem::path> outside_path;
    if (outside_start) {
        // Looked up before the outputs and the end of the trace, so that a missing program still
        // gets its error line there and a fatal status.
        outside_path = find_program(outside_start->start_name);
        if (!outside_path) {
            report_fatal("cannot start " + outside_start->start_name + ": program not found");
            outside_start.reset();
        }
    }
    const double now = host ? host->now() : 0;
    if (hooks.at_end) {
        hooks.at_end(*pc);
    }
    // An output that could not be written makes the run a failure, and the
    // next program is then not started.
    bool outputs_failed = !finish_printers(*printers, session, now);
    std::vector<std::string> failures = write_outputs(s, *pc, sound, now);
    if (video) {
        if (const std::optional<std::string> failure = video->finish(now)) {
            failures.push_back(*failure);
        } else {
            std::cerr << session.info().name << ": video saved: " << s.capture_video << '\n';
        }
    }
    for (const std::string& failure : failures) {
        std::cerr << session.info().name << ": " << failure << '\n';
        session.trace().event(now, "error " + failure);
        outputs_failed = true;
    }
    if (outputs_failed) {
        status = exit_status::fatal_error;
    }
    if (status == exit_status::script_ended && s.headless && s.keys.empty()) {
        std::cerr << session.info().name
                  << ": a headless run types its keys from a key script, and none was given"
                     " (--keys FILE)\n";
    }
    session.trace().event(now, "exit " + std::to_string(status));
    session.trace().close();
    // Some write errors may show only on closing, when the trace can no longer record them, so
    // this one goes to standard error alone. A failure from the start was already reported.
    if (!session.trace().failure().empty() && !trace_failed_at_start) {
        std::cerr << session.info().name << ": " << session.trace().failure() << '\n';
        status = exit_status::fatal_error;
        outputs_failed = true;
    }
    if (outside_start && !outputs_failed) {
        // exec replaces the process without running destructors, so the host is closed by hand
        // first. exec_program comes back only when the start failed, with the reason; the trace is
        // closed by then.
        host.reset();
        // A machine program that this one starts comes back to it when it ends.
        setenv(started_by_variable, std::string(session.info().name).c_str(), 1);
        const std::string reason =
            exec_program(*outside_path, outside_start->start_name, outside_start->start_arguments);
        std::cerr << session.info().name << ": cannot start " << outside_start->start_name << ": "
                  << reason << '\n';
        return exit_status::fatal_error;
    }
    return status;
}

}  // namespace console
