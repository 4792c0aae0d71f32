/*
 * Carries the web host's calls over to the page's JavaScript: each function of the namespace hands
 * its arguments to one JavaScript body, which works on fields the page keeps on Module. Text
 * crosses as pointers to zero-terminated UTF-8, and results beyond a single number come back
 * through pointers into the module's memory. Key events flow the other way, through a queue that
 * take_key empties one event at a time. Only js_wait suspends the C++ side; the other bodies
 * return before the browser does anything else.
 */
#include "web_page.h"

#include <emscripten.h>

#include <cstdint>

namespace console::page {

namespace {

// The page's side: Module.pvKeys holds the key events not yet taken,
// Module.pvWake the resolver of a wait for the next event, Module.pvCanvas
// the canvas, Module.pvAudio the speaker (see site.js).

EM_JS(void, js_exit_when_main_returns, (),
      { Asyncify.whenDone().then(function(status) { exit(status); }); });

// Counted from the page's start, not from a date, and not moved when the system clock is set.
EM_JS(double, js_now_ms, (), { return performance.now(); });

// Local time as seconds since midnight: 13:30:15.250 gives 48615.25. It starts again from 0 at
// midnight.
EM_JS(double, js_time_of_day_s, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
           now.getMilliseconds() / 1000;
});

// HEAP32 is indexed by 4-byte elements, so a byte address is shifted right by 2. With no event
// waiting the outputs stay untouched.
EM_JS(int, js_take_key, (char* code, int size, int* character, int* modifiers), {
    const event = Module.pvKeys.shift();
    if (!event) {
        return 0;
    }
    stringToUTF8(event.code, code, size);
    HEAP32[character >> 2] = event.character;
    HEAP32[modifiers >> 2] = event.modifiers;
    return 1;
});

// A wait of 0 resolves through a message, which the browser does not hold
// back as it holds back the timers of a page that sets them in a row.
EM_ASYNC_JS(void, js_wait, (double timeout_ms), {
    if (Module.pvKeys.length > 0) {
        // A key that came before the wait began has no later event to end it, so the wait must not
        // start.
        return;
    }
    await new Promise(function(resolve) {
        // A negative timeout takes neither branch below, which leaves pvWake as the only way out.
        let timer = null;
        if (timeout_ms == 0) {
            Module.pvYield(resolve);
        } else if (timeout_ms > 0) {
            timer = setTimeout(resolve, timeout_ms);
        }
        // Both the timer and a key may call resolve; a promise settles once, so the second call
        // does nothing. clearTimeout accepts the null of a wait without a timer.
        Module.pvWake = function() {
            clearTimeout(timer);
            resolve();
        };
    });
    Module.pvWake = null;
});

EM_JS(void, js_program_started, (const char* name, const char* title),
      { Module.pvProgramStarted(UTF8ToString(name), UTF8ToString(title)); });

EM_JS(void, js_draw, (const std::uint32_t* pixels, int width, int height), {
    const canvas = Module.pvCanvas;
    if (canvas.width != width || canvas.height != height) {
        // Setting a canvas's size clears it even when the value is the same, hence the test.
        canvas.width = width;
        canvas.height = height;
    }
    const context = canvas.getContext("2d");
    const image = context.createImageData(width, height);
    const source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    const target = image.data;
    for (let i = 0; i < source.length; ++i) {
        // A pixel is 0xRRGGBB and the image wants the bytes R, G, B, A: 0xAA5500 becomes 170, 85,
        // 0, 255. A new image is fully transparent, so alpha must be written too.
        const rgb = source[i];
        target[4 * i] = rgb >>> 16 & 255;
        target[4 * i + 1] = rgb >>> 8 & 255;
        target[4 * i + 2] = rgb & 255;
        target[4 * i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    if (!Module.pvDrawn) {
        // pvDrawn is still unset at the first frame, so this time is recorded once.
        Module.pvFirstDrawn = performance.now();
    }
    Module.pvDrawn = (Module.pvDrawn || 0) + 1;
});

// The run's time is taken before the canvas is read back for the tests.
EM_JS(void, js_keep_frame, (const char* name), {
    Module.pvScriptMs = performance.now() - Module.pvStarted;
    const canvas = Module.pvCanvas;
    Module.pvFrames[UTF8ToString(name)] =
        canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
});

EM_JS(void, js_message, (const char* title, const char* text),
      { Module.pvMessage(UTF8ToString(title), UTF8ToString(text)); });

// Reading the resize mark also clears it, so one resize is reported to one call only.
EM_JS(void, js_page_size, (int* width, int* height, int* resized), {
    HEAP32[width >> 2] = window.innerWidth;
    HEAP32[height >> 2] = window.innerHeight;
    HEAP32[resized >> 2] = Module.pvResized ? 1 : 0;
    Module.pvResized = false;
});

EM_JS(void, js_lay_out,
      (int x, int y, int width, int height, int notice_x, int notice_y, int notice_width,
       int notice_height, int see_through),
      {
          Module.pvLayOut(
              {x, y, width, height},
              {x : notice_x, y : notice_y, width : notice_width, height : notice_height},
              see_through != 0);
      });

EM_JS(int, js_audio_rate, (), { return Module.pvAudio.rate(); });

// The samples are a view of the module's memory, not a copy, and WebSpeaker::keep_up frees its
// vector soon after the call.
EM_JS(void, js_play, (const float* samples, int count, double at),
      { Module.pvAudio.play(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), at); });

EM_JS(void, js_offer_file, (const char* path), { Module.pvOfferFile(UTF8ToString(path)); });

}  // namespace

void exit_when_main_returns() {
    js_exit_when_main_returns();
}

double now_ms() {
    return js_now_ms();
}

double time_of_day_s() {
    return js_time_of_day_s();
}

bool take_key(KeyEvent& event) {
    // Holds 31 bytes and the terminator; stringToUTF8 cuts a longer code to fit.
    char code[32];
    int character = 0;
    int modifiers = 0;
    if (!js_take_key(code, sizeof code, &character, &modifiers)) {
        return false;
    }
    event = {code, static_cast<char32_t>(character), modifiers};
    return true;
}

void wait(double timeout_ms) {
    js_wait(timeout_ms);
}

void program_started(std::string_view name, std::string_view title) {
    // A string_view need not end in a zero byte, so each is copied to a string, which lives until
    // the call has returned.
    js_program_started(std::string(name).c_str(), std::string(title).c_str());
}

void draw(const Frame& frame) {
    js_draw(frame.pixels.data(), frame.width, frame.height);
}

void keep_frame(std::string_view name) {
    js_keep_frame(std::string(name).c_str());
}

void message(std::string_view title, std::string_view text) {
    js_message(std::string(title).c_str(), std::string(text).c_str());
}

PageSize page_size() {
    PageSize size;
    int resized = 0;
    js_page_size(&size.width, &size.height, &resized);
    size.resized = resized != 0;
    return size;
}

void lay_out(const ScreenRect& picture, const ScreenRect& notice, bool see_through) {
    js_lay_out(picture.x, picture.y, picture.width, picture.height, notice.x, notice.y,
               notice.width, notice.height, see_through ? 1 : 0);
}

int audio_rate() {
    return js_audio_rate();
}

void play(std::span<const float> samples, double at) {
    js_play(samples.data(), static_cast<int>(samples.size()), at);
}

void offer_file(std::string_view path) {
    js_offer_file(std::string(path).c_str());
}

}  // namespace console::page
