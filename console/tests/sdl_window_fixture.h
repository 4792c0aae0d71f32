// What the window's tests share: a virtual X server (Xvfb) of their own,
// programs run in a window on it with their settings, the X tools that type,
// capture and close, and the fixture that fails under CI where a tool lacks.
#pragma once

#include <scaling/frame_scaler.h>
#include <scaling/presentation.h>
#include <scaling/screen_geometry.h>
#include <testing/headless_run.h>
#include <window/notice_banner.h>
#include <window/window_host.h>
#include "sdl_probe_program.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program. WindowedRun reads it to build the environment a
// started program gets.
extern char** environ;

namespace console::window_testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The default limit for the polling waits. It is an upper bound and not a sleep, so a wait that
// succeeds ends at the next poll.
inline constexpr auto generous = 20s;
inline constexpr int screen_width_px = 1280;
inline constexpr int screen_height_px = 1024;

// Looks the name up with the shell's own `command -v`. The name goes into the command line
// unquoted, so it must be a plain word.
inline bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The tools the window tests drive the virtual display with, and the
// packages that have them.
inline constexpr std::array<std::pair<const char*, const char*>, 6> display_tools{
    {{"Xvfb", "xvfb"},
     {"xdotool", "xdotool"},
     {"xwd", "x11-apps"},
     {"xprop", "x11-utils"},
     {"convert", "imagemagick"},
     {"openbox", "openbox"}}};

// Returns an empty string when nothing lacks. Without xwd and convert it gives "xwd (x11-apps),
// convert (imagemagick)", the text that the skip or failure message prints.
inline std::string missing_display_tools() {
    std::string missing;
    for (const auto& [tool, package] : display_tools) {
        if (!installed(tool)) {
            missing += std::string(missing.empty() ? "" : ", ") + tool + " (" + package + ")";
        }
    }
    return missing;
}

// On CI every test must run: what would be a skip elsewhere is a failure.
inline bool under_ci() {
    // The variable may be unset, and a string_view must not be built from null. Just the exact
    // text "true" counts, so CI=1 does not.
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// Runs a shell command, bounded in time, and returns what it printed.
inline std::string shell(const std::string& command) {
    std::string output;
    // `timeout` is put before the text and so bounds its first command alone; pass one command,
    // not a list or a pipeline. The exit status is dropped: a command that fails or runs out of
    // time shows up as empty or cut-off output, which callers have to check.
    if (FILE* pipe = popen(("timeout 20 " + command).c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        // Appends by length and not as a C string, because image data with zero bytes passes
        // through here.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, got);
        }
        pclose(pipe);
    }
    return output;
}

// Polls the condition every 50 ms until it holds or the limit has passed. A call in progress is
// not interrupted, so a slow condition can overrun the limit. The condition runs many times and
// must bear repeating.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::seconds limit = generous) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    // One last try, since the state may have been reached during the final sleep. It also means
    // the condition is tested at least once, even with a limit of zero.
    return condition();
}

using console::testing::read_file;

// An X server of its own for the tests, on the display number it picks.
class VirtualDisplay {
public:
    // An X server resets when its last client leaves unless told not to.
    enum class Reset { never, when_last_client_leaves };

    // Forks the server and blocks until it has written its display number to the pipe, which it
    // does once it accepts connections. On failure nothing is thrown: name() stays empty, and
    // WindowTest::SetUp checks for that.
    explicit VirtualDisplay(Reset reset = Reset::never) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(pipe_fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // The server inherits the pipe's write end across exec, so it is told the descriptor's
            // number. These strings must live until execvp, as argv holds pointers into them.
            const std::string fd = std::to_string(pipe_fds[1]);
            const std::string screen =
                std::to_string(screen_width_px) + "x" + std::to_string(screen_height_px) + "x24";
            std::vector<const char*> argv{"Xvfb", "-displayfd",   fd.c_str(),  "-screen",
                                          "0",    screen.c_str(), "-nolisten", "tcp"};
            if (reset == Reset::never) {
                argv.push_back("-noreset");
            }
            argv.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(argv.data()));
            // _exit skips the exit handlers and stdio buffers copied from the test process. Ending
            // here also closes the pipe, so the parent reads end of file and leaves the name
            // empty.
            _exit(127);
        }
        // The parent must drop its own copy of the write end. Otherwise the read below would never
        // see end of file if the server died before writing, and would hang.
        close(pipe_fds[1]);
        std::string number;
        char c = 0;
        // Takes the digits up to the newline: "99\n" becomes the display name ":99".
        while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipe_fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    // A copy would signal and reap the same process a second time.
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        // The test also covers a failed fork: kill with -1 would signal every process the user may
        // signal. SIGTERM lets the server remove its lock file and socket, and waitpid leaves no
        // zombie.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Rows run from the top, without padding: pixel x,y is at y * width + x. The top byte of each
// pixel is zero, so whole values can be compared.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

// Reads a binary PPM (P6) as ImageMagick writes it, comments included.
inline std::optional<Picture> parse_ppm(const std::string& data) {
    // The fields share this one position, so they must be read in the order they have in the
    // header. Past the end a field is empty, which atoi turns into 0 and the check below rejects.
    std::size_t at = 0;
    auto next_field = [&]() -> std::string {
        while (at < data.size()) {
            if (data[at] == '#') {
                at = data.find('\n', at);
                at = at == std::string::npos ? data.size() : at + 1;
            } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
                ++at;
            } else {
                break;
            }
        }
        const std::size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) {
            ++at;
        }
        return data.substr(start, at - start);
    };
    const std::string magic = next_field();
    const int width = std::atoi(next_field().c_str());
    const int height = std::atoi(next_field().c_str());
    const int maximum = std::atoi(next_field().c_str());
    // Exactly one byte is skipped, because a pixel byte may itself look like a blank. With "P6\n2
    // 1\n255\n" the pixels start at byte 11, and the two of them need 17 bytes in all.
    ++at;  // the one blank before the pixels
    // Negative sizes are clamped first, since converted to size_t they would become huge counts.
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
    // A maximum of 255 means one byte a sample, which the three bytes a pixel below rely on. Short
    // data is refused before any pixel is read; extra bytes at the end are ignored.
    if (magic != "P6" || width <= 0 || height <= 0 || maximum != 255 ||
        data.size() < at + count * 3) {
        return std::nullopt;
    }
    Picture picture{width, height, std::vector<std::uint32_t>(count)};
    for (std::size_t i = 0; i < count; ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(&data[at + i * 3]);
        picture.pixels[i] = static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
    }
    return picture;
}

// The source may carry ImageMagick's format prefix, as in "xwd:FILE", and reaches the shell
// unquoted. When convert fails it prints no image, and the result is nullopt.
inline std::optional<Picture> read_image(const std::string& source) {
    return parse_ppm(shell("convert " + source + " -depth 8 ppm:-"));
}

// The frame as the window shows it: each pixel's centre in the 4:3
// rectangle, where the sharp scaling keeps its colour. Counts the pixels
// that differ and describes the first.
inline int differences(const Picture& window, const Picture& frame, std::string& first) {
    // Finds the largest centred 4:3 rectangle. A 1280x720 window would need 960 rows at full
    // width, so the height becomes 720, the width 960, and the picture starts at column 160.
    int width = window.width;
    int height = window.width * 3 / 4;
    if (height > window.height) {
        height = window.height;
        width = window.height * 4 / 3;
    }
    const int left = (window.width - width) / 2;
    const int top = (window.height - height) / 2;
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // The half moves the sample from the pixel's corner to its centre, away from edges
            // where scaling may blend neighbours. For a 320x200 frame in an 800x600 window, frame
            // pixel 0,0 is looked up at 1.25,1.5, which is window pixel 1,1.
            const int wx = left + static_cast<int>((x + 0.5) * width / frame.width);
            const int wy = top + static_cast<int>((y + 0.5) * height / frame.height);
            const std::uint32_t shown =
                window.pixels[static_cast<std::size_t>(wy) * window.width + wx];
            const std::uint32_t wanted =
                frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
            // The count goes up only on a mismatch, since && stops before it otherwise. The text
            // is written for the first one alone, and stays as the caller left it when nothing
            // differs.
            if (shown != wanted && count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d shows %06X, not %06X", x, y, shown,
                              wanted);
                first = text;
            }
        }
    }
    return count;
}

// A program running in a window of the virtual display, in a directory of
// its own.
class WindowedRun {
public:
    WindowedRun(const std::string& display, const std::string& program,
                std::vector<std::string> settings, const std::string& title,
                std::vector<std::string> arguments = {})
        : title_(title) {
        dir_ = fs::temp_directory_path() /
               ("sdl_window_tests_" + std::to_string(getpid()) + "_" + std::to_string(next_run_++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::vector<std::string> environment;
        const auto overridden = [&settings](const std::string& text) {
            return std::any_of(settings.begin(), settings.end(), [&text](const std::string& s) {
                return text.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
            });
        };
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (text.rfind("PV_", 0) != 0 && text.rfind("DISPLAY=", 0) != 0 &&
                text.rfind("ASAN_OPTIONS=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                text.rfind("SDL_", 0) != 0 && text.rfind("XDG_STATE_HOME=", 0) != 0 &&
                !overridden(text)) {
                environment.push_back(text);
            }
        }
        // What the window remembers stays in the run's folder unless the
        // test gives a folder of its own.
        if (!overridden("XDG_STATE_HOME=")) {
            environment.push_back("XDG_STATE_HOME=" + (dir_ / "state").string());
        }
        if (!display.empty()) {
            environment.push_back("DISPLAY=" + display);
        }
        // Under the sanitizers the programs here load the system's display
        // libraries, whose leaks at exit have stacks the leak checker cannot
        // follow (no frame pointers), so it cannot tell them from ours. Our
        // own code is leak-checked by the in-process tests.
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        environment.push_back("PV_TRACE=" + (dir_ / "trace.txt").string());
        for (std::string& setting : settings) {
            environment.push_back(std::move(setting));
        }
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) {
                _exit(127);
            }
            const int out = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDERR_FILENO);
            dup2(out, STDOUT_FILENO);
            std::vector<char*> envp;
            for (std::string& text : environment) {
                envp.push_back(text.data());
            }
            envp.push_back(nullptr);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;
    ~WindowedRun() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    // The program's window, once it is shown: the one of the title, and the
    // same for as long as it is there, whatever programs it shows then.
    std::string window() {
        if (!window_.empty() &&
            !shell("xdotool getwindowname " + window_ + " 2>/dev/null").empty()) {
            return window_;
        }
        std::string& id = window_;
        eventually([&] {
            std::istringstream found(
                shell("xdotool search --onlyvisible --name '^" + title_ + "$'"));
            id.clear();
            found >> id;
            return !id.empty();
        });
        return id;
    }

    // Types with the X server's test extension, as a keyboard does, once
    // the window has the focus.
    void keys(const std::string& names) {
        const std::string id = window();
        // The keys go to whichever window has the focus, so this asks again until the server
        // reports the right one. If that never happens the keys are sent all the same, and the
        // test fails on what follows.
        eventually([&] {
            shell("xdotool windowfocus " + id);
            std::istringstream focus(shell("xdotool getwindowfocus"));
            std::string focused;
            focus >> focused;
            return focused == id;
        });
        shell("xdotool key --delay 30 " + names);
    }

    std::optional<Picture> capture() {
        const std::string id = window();
        if (id.empty()) {
            return std::nullopt;
        }
        const fs::path dump = dir_ / "window.xwd";
        shell("xwd -silent -id " + id + " -out " + dump.string());
        return read_image("xwd:" + dump.string());
    }

    // The exit status, once the program has ended.
    std::optional<int> wait_for_exit(std::chrono::seconds limit = generous) {
        // Polls with WNOHANG, since a blocking wait could not keep to the limit. A process can be
        // reaped only once, so the status is kept and later calls return it. Still running at the
        // limit gives nullopt, which compares unequal to 0.
        eventually(
            [&] {
                int status = 0;
                if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
                    // Follows the shell's convention for a program ended by a signal: SIGKILL,
                    // number 9, gives 137.
                    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                }
                return status_.has_value();
            },
            limit);
        return status_;
    }

    pid_t pid() const { return pid_; }
    const fs::path& dir() const { return dir_; }
    std::string trace() const { return read_file(dir_ / "trace.txt"); }
    std::string errors() const { return read_file(dir_ / "stderr.txt"); }

    // The keys the program took, "CHAR SCAN" each, from its trace.
    std::vector<std::string> keys_taken() const {
        std::vector<std::string> keys;
        std::istringstream lines(trace());
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t at = line.find(" key ");
            if (at != std::string::npos) {
                // Skips the five characters of " key ", so "12 key 97 30" yields "97 30".
                keys.push_back(line.substr(at + 5));
            }
        }
        return keys;
    }

    // Whether the trace stays unchanged for `quiet` within the generous
    // limit: a program that waits for a key makes no sound and takes no key,
    // so a still trace is how a test sees that a long animation has ended.
    bool settles(std::chrono::milliseconds quiet) const {
        std::size_t size = trace().size();
        auto changed = std::chrono::steady_clock::now();
        return eventually([&] {
            const std::size_t now_size = trace().size();
            const auto now = std::chrono::steady_clock::now();
            if (now_size != size) {
                size = now_size;
                changed = now;
            }
            return now - changed >= quiet;
        });
    }

private:
    static inline int next_run_ = 0;
    std::string title_;
    std::string window_;
    fs::path dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Asks a window to close as a window manager does (WM_DELETE_WINDOW), with
// the X library loaded for this alone.
inline bool ask_to_close(const std::string& display, const std::string& window) {
    // A true result means that the event was sent, not that the window has closed; follow it with
    // wait_for_exit. The functions are looked up by name, so their pointer types must match the
    // declarations in Xlib.h.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) {
        return false;
    }
    auto open_display = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto intern =
        reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(
        dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
    auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (open_display && intern && send && flush && close_display) {
        if (Display* connection = open_display(display.c_str())) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            // Takes the decimal id that xdotool prints. stoul throws on empty text, so the window
            // must have been found before.
            event.xclient.window = std::stoul(window);
            event.xclient.message_type = intern(connection, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(intern(connection, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // With no event mask the server delivers the event to the client that created the
            // window, which is the program under test.
            sent = send(connection, event.xclient.window, False, NoEventMask, &event) != 0;
            flush(connection);
            close_display(connection);
        }
    }
    // The library must stay loaded until the connection is closed, as the pointers above lead into
    // it.
    dlclose(x11);
    return sent;
}

// The notice's banner as the window host draws it in the window, whose
// picture the scaler places for a frame of the size.
inline NoticeBanner banner_in(const Picture& window, std::string_view text,
                              Scaler scaler = Scaler::sharp, int frame_width = 320,
                              int frame_height = 200) {
    return notice_banner(
        text, window.width, window.height,
        picture_rect(window.width, window.height, frame_width, frame_height, scaler, true));
}

// Whether the window shows the banner where the window host draws it: its
// opaque pixels as they are (a translucent box lets the picture through).
inline bool shows_banner(const Picture& window, const NoticeBanner& banner) {
    const Frame& picture = banner.picture;
    if (picture.pixels.empty() || banner.x + picture.width > window.width ||
        banner.y + picture.height > window.height) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            const std::size_t at =
                static_cast<std::size_t>(banner.y + y) * window.width + banner.x + x;
            if (pixel >> 24 == 0xFF && window.pixels[at] != (pixel & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        missing_tools_ = missing_display_tools();
        if (missing_tools_.empty()) {
            display_ = new VirtualDisplay();
            // For the X tools the tests run.
            setenv("DISPLAY", display_->name().c_str(), 1);
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!missing_tools_.empty()) {
            if (under_ci()) {
                FAIL() << "missing on this machine: " << missing_tools_;
            }
            GTEST_SKIP() << "needs " << missing_tools_;
        }
        ASSERT_TRUE(display_ && !display_->name().empty()) << "the virtual display did not start";
    }

    static std::string display() { return display_->name(); }

#ifdef PV_SDL_PROBE
    // The probes are the console tests' own (console/CMakeLists.txt).
    static std::unique_ptr<WindowedRun> run_probe(std::vector<std::string> settings = {
                                                      "PV_MUTE=1"}) {
        return std::make_unique<WindowedRun>(display(), PV_SDL_PROBE, std::move(settings),
                                             std::string(testing::probe_info.title));
    }

    static std::unique_ptr<WindowedRun> run_machine_probe(std::vector<std::string> settings,
                                                          std::string title = "MACHINE PROBE") {
        return std::make_unique<WindowedRun>(display(), PV_SDL_MACHINE_PROBE, std::move(settings),
                                             std::move(title));
    }
#endif

    // Waits until the window shows the frame; reports the difference if it
    // never does.
    static void expect_window_shows(WindowedRun& run, const Frame& frame) {
        Picture expected{frame.width, frame.height, frame.pixels};
        std::string first;
        // Minus one stands for no capture at all, so that a missing window cannot pass for a
        // picture without differences.
        int count = -1;
        eventually([&] {
            const std::optional<Picture> shown = run.capture();
            count = shown ? differences(*shown, expected, first) : -1;
            return count == 0;
        });
        EXPECT_EQ(count, 0) << first;
    }

    static inline VirtualDisplay* display_ = nullptr;
    static inline std::string missing_tools_;
};

}  // namespace console::window_testing
