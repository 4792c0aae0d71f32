#include "web_host.h"

#include "../../pc/pc.h"
#include "../../runtime/session.h"
#include "web_keys.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace console {

namespace {

// The page's side: Module.pvKeys holds the key events not yet taken,
// Module.pvWake the resolver of a wait for the next event, Module.pvCanvas
// the canvas (see site.js).

EM_JS(double, page_now_ms, (), { return performance.now(); });

EM_JS(double, page_time_of_day_s, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
           now.getMilliseconds() / 1000;
});

// The oldest key event not taken: its code into the buffer, the character
// and the modifiers (1 Shift, 2 Ctrl, 4 Alt, 8 NumLock) into the pointers.
EM_JS(int, page_take_key, (char* code, int size, int* character, int* modifiers), {
    const event = Module.pvKeys.shift();
    if (!event) {
        return 0;
    }
    stringToUTF8(event.code, code, size);
    HEAP32[character >> 2] = event.character;
    HEAP32[modifiers >> 2] = event.modifiers;
    return 1;
});

// Resolves after the milliseconds, or sooner when a key event comes; the
// page's thread is the browser's meanwhile.
EM_ASYNC_JS(void, page_wait, (double timeout_ms), {
    if (Module.pvKeys.length > 0) {
        return;
    }
    await new Promise(function(resolve) {
        const timer = timeout_ms >= 0 ? setTimeout(resolve, timeout_ms) : null;
        Module.pvWake = function() {
            clearTimeout(timer);
            resolve();
        };
    });
    Module.pvWake = null;
});

EM_JS(void, page_draw, (const std::uint32_t* pixels, int width, int height), {
    const canvas = Module.pvCanvas;
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
    }
    const context = canvas.getContext("2d");
    const image = context.createImageData(width, height);
    const source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    const target = image.data;
    for (let i = 0; i < source.length; ++i) {
        const rgb = source[i];
        target[4 * i] = rgb >>> 16 & 255;
        target[4 * i + 1] = rgb >>> 8 & 255;
        target[4 * i + 2] = rgb & 255;
        target[4 * i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    Module.pvFrames = (Module.pvFrames || 0) + 1;
});

EM_JS(void, page_message, (const char* title, const char* text),
      { Module.pvMessage(UTF8ToString(title), UTF8ToString(text)); });

constexpr double frame_s = 1.0 / 60;
// A program that computes without waiting gives the browser its thread this
// often, so that the page draws and takes its key events.
constexpr double yield_interval_s = 0.025;
// A poll that finds no key and no change on the screen waits this long.
constexpr double idle_poll_sleep_s = 0.001;
constexpr double cursor_blink_s = 0.25;
constexpr double fatal_message_s = 10;

class WebHost : public Host {
public:
    WebHost(const Session& session, std::vector<ScriptItem> script, ScriptTyping::SnapFunction snap)
        : session_(session),
          start_ms_(page_now_ms()),
          start_time_of_day_(page_time_of_day_s()),
          typing_(std::move(script)),
          snap_(std::move(snap)) {}

    void attach(Pc& pc) override {
        pc_ = &pc;
        present();
    }

    double now() const override { return (page_now_ms() - start_ms_) / 1000; }
    double start_time_of_day() const override { return start_time_of_day_; }

    void sleep_until(double time) override {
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
        take_events();
        if (now() - last_yield_ >= yield_interval_s) {
            if (changed()) {
                present();
            }
            wait(now());
        }
        typing_.look(now(), pc_->keyboard, false, snap_);
    }

    void poll_missed() override {
        const std::uint64_t generation = pc_->video.generation();
        if (generation == generation_at_miss_) {
            sleep_until(now() + idle_poll_sleep_s);
        } else {
            generation_at_miss_ = generation;
            screen_touched();
        }
    }

    void idle_until(double time) override {
        take_events();
        if (!pc_->keyboard.empty()) {
            return;
        }
        if (changed()) {
            present();
        }
        double wake = std::min(time, now() + frame_s);
        if (const std::optional<double> arrival = typing_.next_arrival()) {
            wake = std::min(wake, *arrival);
        }
        wait(wake);
    }

    void wait_for_key() override {
        while (true) {
            take_events();
            typing_.look(now(), pc_->keyboard, true, snap_);
            if (!pc_->keyboard.empty()) {
                return;
            }
            if (changed()) {
                present();
            }
            std::optional<double> wake = typing_.next_arrival();
            if (pc_->video.cursor_visible()) {
                const double blink = (std::floor(now() / cursor_blink_s) + 1) * cursor_blink_s;
                wake = std::min(wake.value_or(blink), blink);
            }
            if (wake) {
                wait(*wake);
            } else {
                last_yield_ = now();
                page_wait(-1);
            }
        }
    }

    void screen_touched() override {
        if (now() - last_present_ >= frame_s && changed()) {
            present();
        }
        if (now() - last_yield_ >= yield_interval_s) {
            take_events();
            wait(now());
        }
    }

    void show_fatal(std::string_view message) override {
        page_message(std::string(session_.info().name).c_str(), std::string(message).c_str());
        const double until = now() + fatal_message_s;
        while (now() < until) {
            wait(until);
            if (take_events()) {
                return;
            }
        }
    }

private:
    // Gives the browser its thread until the time or the next key event.
    void wait(double time) {
        page_wait(std::max(0.0, (time - now()) * 1000));
        last_yield_ = now();
    }

    bool cursor_lit() const {
        return pc_->video.cursor_visible() &&
               static_cast<long long>(std::floor(now() / cursor_blink_s)) % 2 == 0;
    }

    bool changed() const {
        return pc_->video.generation() != shown_generation_ || cursor_lit() != shown_cursor_lit_;
    }

    void present() {
        shown_generation_ = pc_->video.generation();
        shown_cursor_lit_ = cursor_lit();
        Frame frame = pc_->video.render();
        if (shown_cursor_lit_) {
            pc_->video.draw_cursor(frame);
        }
        page_draw(frame.pixels.data(), frame.width, frame.height);
        last_present_ = now();
    }

    // Puts the page's key events into the keyboard buffer; true when there
    // were any.
    bool take_events() {
        bool any = false;
        char code[32];
        int character = 0;
        int modifiers = 0;
        while (page_take_key(code, sizeof code, &character, &modifiers)) {
            any = true;
            const BrowserKey key{code,
                                 static_cast<char32_t>(character),
                                 (modifiers & 1) != 0,
                                 (modifiers & 2) != 0,
                                 (modifiers & 4) != 0,
                                 (modifiers & 8) != 0};
            if (const std::optional<KeyPress> press = pc_key(key)) {
                pc_->keyboard.push(*press);
            }
        }
        typing_.type_due(now(), pc_->keyboard);
        return any;
    }

    const Session& session_;
    Pc* pc_ = nullptr;
    double start_ms_;
    double start_time_of_day_;
    ScriptTyping typing_;
    ScriptTyping::SnapFunction snap_;
    double last_yield_ = 0;
    double last_present_ = 0;
    std::uint64_t shown_generation_ = 0;
    bool shown_cursor_lit_ = false;
    std::uint64_t generation_at_miss_ = 0;
};

}  // namespace

std::unique_ptr<Host> make_web_host(const Session& session, std::vector<ScriptItem> script,
                                    ScriptTyping::SnapFunction snap) {
    return std::make_unique<WebHost>(session, std::move(script), std::move(snap));
}

}  // namespace console
