#include <web/web_host.h>

#include <headless/headless_host.h>
#include <host/program_end.h>
#include <pc/pc.h>
#include <scaling/presentation.h>
#include <session/session.h>
#include "web_keys.h"
#include "web_page.h"
#include "web_speaker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace console {

namespace {

constexpr double frame_s = 1.0 / 60;
// A program that computes without waiting gives the browser its thread this
// often, so that the page draws and takes its key events.
constexpr double yield_interval_s = 0.025;
// A scripted run, which nobody types into, gives it less often: each time
// costs the browser a frame drawn.
constexpr double scripted_yield_interval_s = 0.25;
// Drawing looks at the clock once in so many touches of the screen.
constexpr unsigned calls_between_clock_reads = 256;
// A poll that finds no key and no change on the screen waits this long.
constexpr double idle_poll_sleep_s = 0.001;
constexpr double cursor_blink_s = 0.25;
constexpr double fatal_message_s = 10;

// With a key script the run keeps the headless runs' virtual clock, so that
// the canvas shows what their screenshots show; once the script has run out
// the clock goes on in real time and the keys are the user's.
class WebHost : public Host {
public:
    WebHost(const Session& session, std::vector<ScriptItem> script)
        : session_(session),
          start_ms_(page::now_ms()),
          start_time_of_day_(script.empty() ? page::time_of_day_s() : session.settings().clock) {
        page::exit_when_main_returns();
        if (!script.empty()) {
            scripted_ = std::make_unique<HeadlessHost>(
                std::move(script), start_time_of_day_,
                [this](const std::string& name) { keep_frame(name); });
        }
    }

    // Each program of the run comes with a PC of its own; the speaker, the
    // clock and what is left of the key script go on.
    void attach(Pc& pc) override {
        pc_ = &pc;
        if (!speaker_) {
            speaker_.emplace(pc.sound, session_.settings().mute, session_.settings().volume);
        }
        if (scripted_) {
            scripted_->attach(pc);
        }
        generation_at_miss_ = pc.video.generation();
        const ProgramInfo& info = session_.info();
        page::program_started(info.name, info.title.empty() ? info.name : info.title);
        present();
    }

    double now() const override { return scripted_ ? scripted_->now() : real_now() + live_offset_; }
    double start_time_of_day() const override { return start_time_of_day_; }

    void sleep_until(double time) override {
        if (scripted_ && run_scripted([&] { scripted_->sleep_until(time); })) {
            return;
        }
        while (true) {
            take_events();
            if (changed()) {
                present();
            }
            const double current = now();
            if (current >= time) {
                return;
            }
            wait(std::min(time, current + frame_s));
        }
    }

    void poll_keys() override {
        if (scripted_ && run_scripted([&] { scripted_->poll_keys(); })) {
            return;
        }
        take_events();
        if (now() - last_yield_ >= yield_interval_s) {
            if (changed()) {
                present();
            }
            wait(now());
        }
    }

    void poll_missed() override {
        if (scripted_ && run_scripted([&] { scripted_->poll_missed(); })) {
            return;
        }
        const std::uint64_t generation = pc_->video.generation();
        if (generation == generation_at_miss_) {
            sleep_until(now() + idle_poll_sleep_s);
        } else {
            generation_at_miss_ = generation;
            screen_touched();
        }
    }

    void idle_until(double time) override {
        if (scripted_ && run_scripted([&] { scripted_->idle_until(time); })) {
            return;
        }
        take_events();
        if (!pc_->keyboard.empty()) {
            return;
        }
        if (changed()) {
            present();
        }
        wait(std::min(time, now() + frame_s));
    }

    void wait_for_key() override {
        if (scripted_ && run_scripted([&] { scripted_->wait_for_key(); })) {
            return;
        }
        while (true) {
            take_events();
            if (!pc_->keyboard.empty()) {
                return;
            }
            if (changed()) {
                present();
            }
            std::optional<double> wake;
            if (pc_->video.cursor_visible()) {
                wake = (std::floor(now() / cursor_blink_s) + 1) * cursor_blink_s;
            }
            if (speaker_->sounding(now())) {
                wake = std::min(wake.value_or(now() + frame_s), now() + frame_s);
            }
            if (wake) {
                wait(*wake);
            } else {
                page::wait(-1);
                last_yield_ = now();
            }
        }
    }

    void screen_touched() override {
        if (scripted_) {
            give_way();
            return;
        }
        if (!clock_read_due()) {
            return;
        }
        if (now() - last_present_ >= frame_s && changed()) {
            present();
        }
        if (now() - last_yield_ >= yield_interval_s) {
            take_events();
            wait(now());
        }
    }

    void show_fatal(std::string_view message) override {
        page::message(session_.info().name, message);
        const double until = real_now() + fatal_message_s;
        while (real_now() < until) {
            page::wait((until - real_now()) * 1000);
            if (take_events()) {
                return;
            }
        }
    }

    // The printout can be downloaded from the page from its first line on.
    void notice(std::string_view text) override {
        page::message(session_.info().name, text);
        notice_ = std::string(session_.info().name) + ": " + std::string(text);
        lay_out();
        for (const PrinterPort* port : {&pc_->printer1, &pc_->printer2}) {
            std::error_code error;
            if (std::filesystem::is_regular_file(port->sink(), error)) {
                page::offer_file(port->sink());
            }
        }
    }

private:
    double real_now() const { return (page::now_ms() - start_ms_) / 1000; }

    // Drawing touches the screen far more often than the clock needs
    // reading, and reading it from the page costs more than most drawing.
    bool clock_read_due() {
        if (++calls_since_clock_read_ < calls_between_clock_reads) {
            return false;
        }
        calls_since_clock_read_ = 0;
        return true;
    }

    // Gives the browser its thread until the time or the next key event.
    void wait(double time) {
        speaker_->keep_up(now());
        page::wait(std::max(0.0, (time - now()) * 1000));
        last_yield_ = now();
    }

    // A scripted run computes as fast as it can, but lets the browser draw
    // now and then; the user's keys wait until the script has run out.
    void give_way() {
        if (!clock_read_due() || real_now() - last_real_yield_ < scripted_yield_interval_s) {
            return;
        }
        if (changed()) {
            present();
        }
        page::wait(0);
        speaker_->keep_up(now());
        page::KeyEvent ignored;
        while (page::take_key(ignored)) {
        }
        last_real_yield_ = real_now();
    }

    // Carries out the call on the virtual clock; false when the script has
    // ended where the headless run would end (run out while the program
    // waits for a key, {QUIT}, the hour up), and the run has gone live.
    template <typename Call>
    bool run_scripted(const Call& call) {
        try {
            call();
        } catch (const ProgramEnd& end) {
            if (end.status != exit_status::script_ended && end.status != exit_status::time_limit) {
                throw;
            }
            go_live();
            return false;
        }
        give_way();
        return true;
    }

    // The script has run out: the canvas shows the end as the headless
    // screenshot does, and the run goes on with the user's keys.
    void go_live() {
        keep_frame("end");
        live_offset_ = scripted_->now() - real_now();
        scripted_.reset();
        last_yield_ = now();
    }

    // The screen without the cursor, as a screenshot takes it, kept for tests.
    void keep_frame(const std::string& name) {
        page::draw(pc_->video.render());
        page::keep_frame(name);
        shown_generation_ = pc_->video.generation();
        shown_cursor_lit_ = false;
    }

    bool cursor_lit() const {
        return pc_->video.cursor_visible() &&
               static_cast<long long>(std::floor(now() / cursor_blink_s)) % 2 == 0;
    }

    bool changed() const {
        return pc_->video.generation() != shown_generation_ || cursor_lit() != shown_cursor_lit_ ||
               page::page_size().resized;
    }

    // The canvas and the notice where the window would put them in a
    // window of the page's size.
    void lay_out() {
        const page::PageSize size = page::page_size();
        const ScreenRect picture = fit_4_3(size.width, size.height);
        const NoticeLayout notice = notice_layout(notice_, size.width, size.height, picture);
        page::lay_out(picture, notice.box, notice.over_picture);
    }

    void present() {
        shown_generation_ = pc_->video.generation();
        shown_cursor_lit_ = cursor_lit();
        Frame frame = pc_->video.render();
        if (shown_cursor_lit_) {
            pc_->video.draw_cursor(frame);
        }
        page::draw(frame);
        lay_out();
        last_present_ = now();
    }

    // Puts the page's key events into the keyboard buffer; true when there
    // were any.
    bool take_events() {
        bool any = false;
        page::KeyEvent event;
        while (page::take_key(event)) {
            any = true;
            const BrowserKey key{event.code,
                                 event.character,
                                 (event.modifiers & 1) != 0,
                                 (event.modifiers & 2) != 0,
                                 (event.modifiers & 4) != 0,
                                 (event.modifiers & 8) != 0};
            if (const std::optional<KeyPress> press = pc_key(key)) {
                pc_->keyboard.push(*press);
            }
        }
        return any;
    }

    const Session& session_;
    Pc* pc_ = nullptr;
    double start_ms_;
    double start_time_of_day_;
    std::unique_ptr<HeadlessHost> scripted_;
    double live_offset_ = 0;
    double last_real_yield_ = 0;
    unsigned calls_since_clock_read_ = 0;
    std::optional<WebSpeaker> speaker_;
    double last_yield_ = 0;
    double last_present_ = 0;
    std::uint64_t shown_generation_ = 0;
    bool shown_cursor_lit_ = false;
    std::uint64_t generation_at_miss_ = 0;
    std::string notice_;  // as the page shows it
};

}  // namespace

std::unique_ptr<Host> make_web_host(const Session& session, std::vector<ScriptItem> script,
                                    ScriptTyping::SnapFunction) {
    return std::make_unique<WebHost>(session, std::move(script));
}

}  // namespace console
