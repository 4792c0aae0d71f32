// The window host as a user meets it, on a virtual X server (Xvfb) started
// by the tests: the picture against the headless run's, the keyboard through
// the BIOS, the window's own keys, the speaker, closing the window and the
// place handed to the next program. Skipped when Xvfb is not installed.
#include "host/sdl/frame_scaler.h"
#include "host/sdl/notice_banner.h"
#include "host/sdl/screen_geometry.h"
#include "host/window_host.h"
#include "sdl_probe_program.h"
#include "testing/headless_run.h"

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

extern char** environ;

namespace console {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto generous = 20s;
constexpr int screen_width_px = 1280;
constexpr int screen_height_px = 1024;

bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The tools the window tests drive the virtual display with, and the
// packages that have them.
constexpr std::array<std::pair<const char*, const char*>, 4> display_tools{
    {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"xwd", "x11-apps"}, {"convert", "imagemagick"}}};

std::string missing_display_tools() {
    std::string missing;
    for (const auto& [tool, package] : display_tools) {
        if (!installed(tool)) {
            missing += std::string(missing.empty() ? "" : ", ") + tool + " (" + package + ")";
        }
    }
    return missing;
}

// On CI every test must run: what would be a skip elsewhere is a failure.
bool under_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// Runs a shell command, bounded in time, and returns what it printed.
std::string shell(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(("timeout 20 " + command).c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, got);
        }
        pclose(pipe);
    }
    return output;
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = generous) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An X server of its own for the tests, on the display number it picks.
class VirtualDisplay {
public:
    // An X server resets when its last client leaves unless told not to.
    enum class Reset { never, when_last_client_leaves };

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
            _exit(127);
        }
        close(pipe_fds[1]);
        std::string number;
        char c = 0;
        while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipe_fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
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

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

// Reads a binary PPM (P6) as ImageMagick writes it, comments included.
std::optional<Picture> parse_ppm(const std::string& data) {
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
    ++at;  // the one blank before the pixels
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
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

std::optional<Picture> read_image(const std::string& source) {
    return parse_ppm(shell("convert " + source + " -depth 8 ppm:-"));
}

// The frame as the window shows it: each pixel's centre in the 4:3
// rectangle, where the sharp scaling keeps its colour. Counts the pixels
// that differ and describes the first.
int differences(const Picture& window, const Picture& frame, std::string& first) {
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
            const int wx = left + static_cast<int>((x + 0.5) * width / frame.width);
            const int wy = top + static_cast<int>((y + 0.5) * height / frame.height);
            const std::uint32_t shown =
                window.pixels[static_cast<std::size_t>(wy) * window.width + wx];
            const std::uint32_t wanted =
                frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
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
                text.rfind("SDL_", 0) != 0 && !overridden(text)) {
                environment.push_back(text);
            }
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

    // The program's window, once it is shown.
    std::string window() {
        std::string id;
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
        eventually(
            [&] {
                int status = 0;
                if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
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
                keys.push_back(line.substr(at + 5));
            }
        }
        return keys;
    }

private:
    static inline int next_run_ = 0;
    std::string title_;
    fs::path dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Asks a window to close as a window manager does (WM_DELETE_WINDOW), with
// the X library loaded for this alone.
bool ask_to_close(const std::string& display, const std::string& window) {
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
            event.xclient.window = std::stoul(window);
            event.xclient.message_type = intern(connection, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(intern(connection, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            sent = send(connection, event.xclient.window, False, NoEventMask, &event) != 0;
            flush(connection);
            close_display(connection);
        }
    }
    dlclose(x11);
    return sent;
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

    static std::unique_ptr<WindowedRun> run_probe(std::vector<std::string> settings = {
                                                      "PV_MUTE=1"}) {
        return std::make_unique<WindowedRun>(display(), PV_SDL_PROBE, std::move(settings),
                                             std::string(testing::probe_info.title));
    }

    // Waits until the window shows the frame; reports the difference if it
    // never does.
    static void expect_window_shows(WindowedRun& run, const Frame& frame) {
        Picture expected{frame.width, frame.height, frame.pixels};
        std::string first;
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

struct PictureCase {
    const char* name;
    const char* script;     // for the headless run
    const char* key_names;  // the same keys for xdotool
    const char* renderer;   // SDL_RENDER_DRIVER
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowPictureTest : public WindowTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(WindowPictureTest, ShowsTheScreenTheHeadlessRunShows) {
    const PictureCase& c = GetParam();
    testing::RunOptions options;
    options.keys = c.script;
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    std::vector<std::string> settings{"PV_MUTE=1", std::string("SDL_RENDER_DRIVER=") + c.renderer};
    if (std::string_view(c.renderer) == "opengl") {
        // Mesa unloads its drivers before exit, so a leak checker sees their
        // allocations without a library to suppress them by.
        settings.push_back("LSAN_OPTIONS=detect_leaks=0");
    }
    auto run = run_probe(settings);
    ASSERT_FALSE(run->window().empty()) << run->errors();
    if (*c.key_names) {
        run->keys(c.key_names);
    }
    expect_window_shows(*run, headless.screen);
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPictureTest,
                         ::testing::Values(PictureCase{"cga320", "", "", "software"},
                                           PictureCase{"text80", "t", "t", "software"},
                                           PictureCase{"text40", "f", "f", "software"},
                                           PictureCase{"ega640", "e", "e", "software"},
                                           PictureCase{"display_off", "d", "d", "software"},
                                           PictureCase{"key_written_back", "tz", "t z", "software"},
                                           PictureCase{"ega640_on_opengl", "e", "e", "opengl"},
                                           PictureCase{"text80_on_opengl", "t", "t", "opengl"}),
                         [](const auto& info) { return std::string(info.param.name); });

bool shows_banner(const Picture& window, const NoticeBanner& banner);

// The window as the processor's scaler draws the frame: black around the
// picture's rectangle.
Picture scaled_window(const Frame& frame, int width, int height, Scaler scaler) {
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
    const ScreenRect rect = picture_rect(width, height, frame.width, frame.height, scaler, true);
    const std::size_t at = std::size_t(rect.y) * width + rect.x;
    FrameScaler(scaler).scale(frame, rect.width, rect.height, std::span(picture.pixels).subspan(at),
                              width, 0, frame.height - 1);
    return picture;
}

// Pixels whose channels differ from the expected picture's by more than
// tolerance; every one when the sizes differ.
std::size_t pixels_off(const Picture& shown, const Picture& expected, int tolerance) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return expected.pixels.size();
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(shown.pixels[i] >> shift & 0xFF);
            const int b = static_cast<int>(expected.pixels[i] >> shift & 0xFF);
            if (std::abs(a - b) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

TEST_F(WindowTest, EachScalerDrawsItsPictureAtTwoSizesAndCtrlF10Cycles) {
    testing::RunOptions options;
    options.keys = "e";
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    for (const char* renderer : {"software", "opengl"}) {
        const bool exact = std::string_view(renderer) == "software";
        for (Scaler scaler : {Scaler::sharp, Scaler::integer, Scaler::smooth, Scaler::crt}) {
            const std::string name(scaler_name(scaler));
            auto run = run_probe({"PV_MUTE=1", "PV_SCALER=" + name,
                                  std::string("SDL_RENDER_DRIVER=") + renderer,
                                  "LSAN_OPTIONS=detect_leaks=0"});
            const std::string window = run->window();
            ASSERT_FALSE(window.empty()) << run->errors();
            run->keys("e");
            for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1000, 700}}) {
                shell("xdotool windowsize " + window + " " + std::to_string(width) + " " +
                      std::to_string(height));
                const Picture expected = scaled_window(headless.screen, width, height, scaler);
                // The graphics processor's filters are near the processor's,
                // not equal: a few pixels at the edges of colours differ.
                const std::size_t allowed = exact ? 0 : expected.pixels.size() / 50;
                std::size_t off = 0;
                EXPECT_TRUE(eventually(
                    [&] {
                        const std::optional<Picture> shown = run->capture();
                        off = shown ? pixels_off(*shown, expected, exact ? 0 : 40)
                                    : expected.pixels.size();
                        return off <= allowed;
                    },
                    5s))
                    << renderer << ' ' << name << ' ' << width << 'x' << height << ": " << off
                    << " pixels differ";
            }
            if (scaler == Scaler::crt) {
                // The next is the first again, named in a notice.
                run->keys("ctrl+F10");
                EXPECT_TRUE(eventually([&] {
                    const std::optional<Picture> shown = run->capture();
                    return shown &&
                           shows_banner(
                               *shown, notice_banner("Scaler: sharp", shown->width, shown->height));
                })) << renderer;
            }
            run->keys("q");
            EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
        }
    }
}

TEST_F(WindowTest, ARealProgramLooksAsInItsHeadlessRun) {
    const fs::path program = fs::path(PV_BIN_DIR) / "ledgerly";
    if (!fs::exists(program)) {
        if (under_ci()) {
            FAIL() << program << " is not built";
        }
        GTEST_SKIP() << program << " is not built";
    }
    // The headless run of the same keys leaves its screenshot.
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_window_tests_ref_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keys.txt") << "x23{DOWN}{DOWN}";
    const std::string headless = "cd " + dir.string() +
                                 " && PV_HEADLESS=1 PV_KEYS=keys.txt "
                                 "PV_SCREENSHOT=ref.png " +
                                 program.string() + " >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(headless.c_str())), 3);
    const std::optional<Picture> reference = read_image((dir / "ref.png").string());
    fs::remove_all(dir);
    ASSERT_TRUE(reference);

    WindowedRun run(display(), program.string(), {"PV_MUTE=1"}, "LEDGERSCOPE");
    ASSERT_FALSE(run.window().empty()) << run.errors();
    run.keys("x 2 3 Down Down");
    expect_window_shows(run, Frame{reference->width, reference->height, reference->pixels});
    ASSERT_TRUE(ask_to_close(display(), run.window()));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
}

TEST_F(WindowTest, KeysReachTheProgramAsTheBiosGivesThemAndWindowKeysDoNot) {
    auto run = run_probe();
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys(
        "z shift+z ctrl+c alt+x ctrl+F5 1 shift+1 space ctrl+F8 ctrl+F8 Up Down Left Right "
        "Home End Prior Next Insert Delete alt+Return alt+Return F1 shift+F1 ctrl+F10 "
        "Return Escape BackSpace Tab shift+Tab KP_Add KP_Subtract KP_Home ctrl+Left q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<std::string> expected = {
        "122 44", "90 44", "3 46", "0 45", "49 2",  "33 2",  "32 57", "0 72",  "0 80",  "0 75",
        "0 77",   "0 71",  "0 79", "0 73", "0 81",  "0 82",  "0 83",  "0 59",  "0 84",  "13 28",
        "27 1",   "8 14",  "9 15", "0 15", "43 78", "45 74", "0 71",  "0 115", "113 16"};
    EXPECT_EQ(run->keys_taken(), expected);
    // Ctrl+F5 saved the screen at its own resolution, named by the time.
    std::vector<fs::path> screenshots;
    for (const auto& entry : fs::directory_iterator(run->dir())) {
        if (entry.path().filename().string().rfind("pellanorvixam-", 0) == 0) {
            screenshots.push_back(entry.path());
        }
    }
    ASSERT_EQ(screenshots.size(), 1u);
    const std::optional<Picture> screenshot = read_image(screenshots[0].string());
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->width, 320);
    EXPECT_EQ(screenshot->height, 200);
}

TEST_F(WindowTest, ScreenshotsGoToTheCaptureFolderAt43WhenAsked) {
    auto run = run_probe({"PV_MUTE=1", "PV_CAPTURE_DIR=shots", "PV_SCREENSHOT_ASPECT=1"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("e ctrl+F5");
    EXPECT_TRUE(eventually([&] {
        std::error_code error;
        return fs::is_directory(run->dir() / "shots") && !fs::is_empty(run->dir() / "shots", error);
    })) << run->errors();
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    std::vector<fs::path> screenshots;
    for (const auto& entry : fs::directory_iterator(run->dir() / "shots")) {
        screenshots.push_back(entry.path());
    }
    ASSERT_EQ(screenshots.size(), 1u);
    const std::optional<Picture> screenshot = read_image(screenshots[0].string());
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->width, 640);
    EXPECT_EQ(screenshot->height, 480);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    auto run = run_probe();
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    ASSERT_TRUE(ask_to_close(display(), window));
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_NE(run->trace().find("exit 0"), std::string::npos);
}

TEST_F(WindowTest, AMachineProgramPollingTheKeyboardGetsItsTicksAndKeys) {
    auto run = std::make_unique<WindowedRun>(
        display(), PV_SDL_MACHINE_PROBE,
        std::vector<std::string>{"PV_MUTE=1", "PV_TEXTDUMP=dump.txt"}, "MACHINE PROBE");
    ASSERT_FALSE(run->window().empty()) << run->errors();
    const auto shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1s);
    run->keys("a b q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"97 30", "98 48", "113 16"}));
    const std::string trace = run->trace();
    EXPECT_NE(trace.find(" timer 2048\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(" timer 0\n"), std::string::npos) << trace;
    // Every tick that fell due was delivered: 582.61 a second since the
    // window showed, less the time before it.
    const std::string dump = read_file(run->dir() / "dump.txt");
    const std::size_t at = dump.find("TICKS ");
    ASSERT_NE(at, std::string::npos) << dump;
    const double ticks = std::stod(dump.substr(at + 6));
    EXPECT_GT(ticks, 582.61 * 1.0);
    EXPECT_LT(ticks, 582.61 * (seconds + 2));
}

TEST_F(WindowTest, ClosingTheWindowEndsAMachineProgramWithStatusZero) {
    // Polling the keyboard, and spinning without looking at it.
    for (const std::string keys : {"", "w"}) {
        auto run =
            std::make_unique<WindowedRun>(display(), PV_SDL_MACHINE_PROBE,
                                          std::vector<std::string>{"PV_MUTE=1"}, "MACHINE PROBE");
        const std::string window = run->window();
        ASSERT_FALSE(window.empty()) << run->errors();
        if (!keys.empty()) {
            run->keys(keys);
            std::this_thread::sleep_for(300ms);
        }
        ASSERT_TRUE(ask_to_close(display(), window));
        EXPECT_EQ(run->wait_for_exit(), 0) << keys << run->errors();
        EXPECT_NE(run->trace().find("exit 0"), std::string::npos) << keys;
    }
}

TEST_F(WindowTest, AWindowDestroyedFromOutsideIsAFatalReport) {
    auto run = run_probe();
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    // The X server cuts the program's connection, as when it goes away.
    shell("xdotool windowkill " + window);
    EXPECT_EQ(run->wait_for_exit(), 2) << run->errors();
    EXPECT_EQ(run->errors(), "sdl_window_probe: lost the connection to the display\n");
    const std::string trace = run->trace();
    EXPECT_NE(trace.find(" error lost the connection to the display\n"), std::string::npos);
    EXPECT_TRUE(trace.ends_with(" exit 2\n")) << trace;
}

TEST_F(WindowTest, PlaceAndFullscreenCarryOverToTheProgramStartedInItsPlace) {
    auto run = run_probe();
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    shell("xdotool windowsize " + window + " 800 600");
    shell("xdotool windowmove " + window + " 100 50");
    eventually([&] {
        return shell("xdotool getwindowgeometry " + window).find("800x600") != std::string::npos;
    });
    run->keys("s");
    // The probe is started in its place (the same process), its window
    // where the last one was.
    auto environment = [&] {
        std::string text = read_file("/proc/" + std::to_string(run->pid()) + "/environ");
        std::replace(text.begin(), text.end(), '\0', '\n');
        return text;
    };
    ASSERT_TRUE(eventually([&] {
        return environment().find("PV_WINDOW=100,50,800,600,0") != std::string::npos;
    })) << environment();
    EXPECT_TRUE(eventually([&] {
        const std::string geometry = shell("xdotool getwindowgeometry " + run->window());
        return geometry.find("800x600") != std::string::npos &&
               geometry.find("100,50") != std::string::npos;
    }));
    // Fullscreen, then the next start: it opens fullscreen.
    run->keys("alt+Return s");
    EXPECT_TRUE(eventually([&] {
        return environment().find("PV_WINDOW=100,50,800,600,1") != std::string::npos;
    })) << environment();
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
}

TEST_F(WindowTest, AMachineProgramHandsControlBackToTheProgramThatStartedIt) {
    // Started in the window probe's place, as the menu starts one.
    auto run = std::make_unique<WindowedRun>(
        display(), PV_SDL_MACHINE_PROBE,
        std::vector<std::string>{"PV_MUTE=1", "PV_STARTED_BY=sdl_window_probe"},
        "(MACHINE|WINDOW) PROBE");
    const std::string window = run->window();
    ASSERT_FALSE(window.empty()) << run->errors();
    shell("xdotool windowsize " + window + " 800 600");
    shell("xdotool windowmove " + window + " 100 50");
    eventually([&] {
        return shell("xdotool getwindowgeometry " + window).find("800x600") != std::string::npos;
    });
    run->keys("q");
    // The starter comes back in the same process, where the window was.
    EXPECT_TRUE(eventually([&] {
        const std::string id = run->window();
        return !id.empty() &&
               shell("xdotool getwindowname " + id).find("WINDOW PROBE") != std::string::npos &&
               shell("xdotool getwindowgeometry " + id).find("800x600") != std::string::npos;
    })) << run->errors();
    run->keys("q");
    EXPECT_EQ(run->wait_for_exit(), 0) << run->errors();
}

// Sounding stretches of a mono 32-bit float recording: start, length (s)
// and pitch by rising zero crossings.
struct Sound {
    double start_s;
    double length_s;
    double hz;
};

std::vector<Sound> sounds_in(const std::string& raw, int rate) {
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    std::vector<Sound> sounds;
    std::size_t at = 0;
    const std::size_t gap = static_cast<std::size_t>(rate) / 20;
    while (at < samples.size()) {
        while (at < samples.size() && std::abs(samples[at]) < 1e-3f) {
            ++at;
        }
        if (at == samples.size()) {
            break;
        }
        const std::size_t start = at;
        std::size_t last = at;
        int crossings = 0;
        for (; at < samples.size() && at - last < gap; ++at) {
            if (std::abs(samples[at]) >= 1e-3f) {
                last = at;
            }
            if (at > start && samples[at - 1] < 0 && samples[at] >= 0) {
                ++crossings;
            }
        }
        const double length = static_cast<double>(last - start) / rate;
        sounds.push_back({static_cast<double>(start) / rate, length, crossings / length});
    }
    return sounds;
}

TEST_F(WindowTest, SpeakerSoundsTheToneAndCtrlF8MutesIt) {
    // SDL's disk driver records what the callback rendered, in real time.
    const fs::path recording =
        fs::temp_directory_path() / ("sdl_window_tests_sound_" + std::to_string(getpid()) + ".raw");
    auto run =
        run_probe({"PV_MUTE=1", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    // Muted at the start: a beep is not heard. Unmuted, a 4-tick tone of
    // 440 Hz is; muted again, not.
    run->keys("b");
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F8 b");
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F8 b");
    std::this_thread::sleep_for(500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<Sound> sounds = sounds_in(read_file(recording), 48000);
    fs::remove(recording);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0].hz, 440, 10);
    EXPECT_NEAR(sounds[0].length_s, 4 / 18.2, 0.03);
    EXPECT_EQ(run->errors().find("no sound device"), std::string::npos) << run->errors();
}

// Whether the window shows the banner where the window host draws it.
bool shows_banner(const Picture& window, const NoticeBanner& banner) {
    const Frame& picture = banner.picture;
    if (picture.pixels.empty() || banner.x + picture.width > window.width ||
        banner.y + picture.height > window.height) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(banner.y + y) * window.width + banner.x + x;
            if (window.pixels[at] !=
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x]) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(WindowTest, PrintingShowsWhereTheOutputWentForAFewSeconds) {
    const fs::path program = fs::path(PV_BIN_DIR) / "ledgerly";
    if (!fs::exists(program)) {
        GTEST_SKIP() << program << " is not built";
    }
    const fs::path dir =
        fs::temp_directory_path() / ("sdl_window_tests_print_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "keys.txt") << "x23RFIRST RUN{ENTER}Y{ENTER}";
    const std::string pdf = (dir / "report.pdf").string();
    for (const char* renderer : {"software", "opengl"}) {
        WindowedRun run(display(), program.string(),
                        {"PV_MUTE=1", "PV_KEYS=" + (dir / "keys.txt").string(), "PV_PRINTER=" + pdf,
                         std::string("SDL_RENDER_DRIVER=") + renderer},
                        "LEDGERSCOPE");
        ASSERT_FALSE(run.window().empty()) << run.errors();
        NoticeBanner banner;
        EXPECT_TRUE(eventually([&] {
            const std::optional<Picture> shown = run.capture();
            if (!shown) {
                return false;
            }
            banner = notice_banner("Printed to " + pdf, shown->width, shown->height);
            return shows_banner(*shown, banner);
        })) << renderer;
        EXPECT_TRUE(eventually([&] {
            const std::optional<Picture> shown = run.capture();
            return shown && !shows_banner(*shown, banner);
        })) << renderer;
        ASSERT_TRUE(ask_to_close(display(), run.window()));
        EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
        EXPECT_NE(run.trace().find(" print " + pdf + "\n"), std::string::npos) << run.trace();
        EXPECT_TRUE(fs::exists(pdf)) << renderer;
        fs::remove(pdf);
    }
    fs::remove_all(dir);
}

TEST_F(WindowTest, WindowKeysShowNoticesAndTheListOverThePictureOnly) {
    testing::RunOptions options;
    options.keys = "t";
    const testing::RunResult headless =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    auto run = run_probe({"PV_MUTE=1", "PV_SCREENSHOT=end.png", "PV_TEXTDUMP=end.txt"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("t ctrl+F8");
    const auto shows = [&](const std::string& text) {
        return eventually([&] {
            const std::optional<Picture> shown = run->capture();
            return shown && shows_banner(*shown, notice_banner(text, shown->width, shown->height));
        });
    };
    EXPECT_TRUE(shows("Sound on"));
    run->keys("ctrl+F11 ctrl+F11");
    EXPECT_TRUE(shows("Volume 80%"));
    run->keys("ctrl+F1");
    EXPECT_TRUE(shows("Window keys (any key closes this list)\n" + std::string(window_keys_help)));
    // The key that closes the list is not the program's.
    run->keys("z");
    EXPECT_TRUE(eventually([&] {
        const std::optional<Picture> shown = run->capture();
        return shown && !shows_banner(*shown, notice_banner("Window keys (any key closes this "
                                                            "list)\n" +
                                                                std::string(window_keys_help),
                                                            shown->width, shown->height));
    }));
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    EXPECT_EQ(run->keys_taken(), (std::vector<std::string>{"116 20", "113 16"}));
    EXPECT_EQ(read_file(run->dir() / "end.txt"), headless.text_dump);
}

TEST_F(WindowTest, PauseStopsTheProgramsClockSoAToneEndsThatMuchLater) {
    const fs::path recording =
        fs::temp_directory_path() / ("sdl_window_tests_pause_" + std::to_string(getpid()) + ".raw");
    auto run = run_probe({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    // A tone of 36 ticks (2 s), paused for about 1.5 s in its middle.
    run->keys("n");
    std::this_thread::sleep_for(700ms);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(1500ms);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(2500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::vector<Sound> sounds = sounds_in(read_file(recording), 48000);
    fs::remove(recording);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[0].length_s + sounds[1].length_s, 36 / 18.2, 0.06);
    const double paused = sounds[1].start_s - sounds[0].start_s - sounds[0].length_s;
    EXPECT_GT(paused, 1.3);
    EXPECT_LT(paused, 2.0);
}

TEST_F(WindowTest, PauseHoldsBackAMachineProgramsTimerTicks) {
    auto run = std::make_unique<WindowedRun>(
        display(), PV_SDL_MACHINE_PROBE,
        std::vector<std::string>{"PV_MUTE=1", "PV_TEXTDUMP=dump.txt"}, "MACHINE PROBE");
    ASSERT_FALSE(run->window().empty()) << run->errors();
    const auto shown = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(500ms);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(2s);
    run->keys("ctrl+F9");
    std::this_thread::sleep_for(500ms);
    run->keys("q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    const std::string dump = read_file(run->dir() / "dump.txt");
    const std::size_t at = dump.find("TICKS ");
    ASSERT_NE(at, std::string::npos) << dump;
    // 582.61 ticks a second while running, none in the 2 s paused.
    const double ticks = std::stod(dump.substr(at + 6));
    EXPECT_LT(ticks, 582.61 * (seconds - 1.8));
    EXPECT_GT(ticks, 582.61 * 0.8);
}

TEST_F(WindowTest, RecordedKeysReplayedHeadlessGiveTheSameRun) {
    auto run = run_probe({"PV_MUTE=1", "PV_RECORD=run.keys", "PV_TEXTDUMP=end.txt"});
    ASSERT_FALSE(run->window().empty()) << run->errors();
    run->keys("t z shift+a l J o braceleft space Return F1 Up e ctrl+c c q");
    ASSERT_EQ(run->wait_for_exit(), 0) << run->errors();
    const std::string script = read_file(run->dir() / "run.keys");
    EXPECT_NE(script.find("{WAIT "), std::string::npos) << script;
    testing::RunOptions options;
    options.keys = script;
    const testing::RunResult replay =
        testing::run_headless(testing::probe_info, testing::probe_run, options);
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.text_dump, read_file(run->dir() / "end.txt"));
    std::vector<std::string> replayed;
    for (const std::string& key : replay.events("key")) {
        replayed.push_back(key.substr(4));
    }
    // All but Ctrl+C, which no script token types.
    std::vector<std::string> live = run->keys_taken();
    live.erase(std::remove(live.begin(), live.end(), "3 46"), live.end());
    EXPECT_EQ(replayed, live) << script;
}

TEST_F(WindowTest, CtrlF7CapturesTheTitleAnimationAsAGifAtTheScreensResolution) {
    const fs::path program = fs::path(PV_BIN_DIR) / "quibblo";
    if (!fs::exists(program)) {
        if (under_ci()) {
            FAIL() << program << " is not built";
        }
        GTEST_SKIP() << program << " is not built";
    }
    WindowedRun run(display(), program.string(), {"PV_MUTE=1", "PV_CAPTURE_DIR=caps"}, "LEXORAMA");
    ASSERT_FALSE(run.window().empty()) << run.errors();
    run.keys("ctrl+F7");
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    run.keys("ctrl+F7");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(eventually([&] {
        return run.errors().find("Capture saved: ") != std::string::npos;
    })) << run.errors();
    ASSERT_TRUE(ask_to_close(display(), run.window()));
    EXPECT_EQ(run.wait_for_exit(), 0) << run.errors();
    std::vector<fs::path> captures;
    for (const auto& entry : fs::directory_iterator(run.dir() / "caps")) {
        captures.push_back(entry.path());
    }
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].extension(), ".gif");
    // "DELAY WIDTH HEIGHT" a frame, as ImageMagick reads the file.
    std::istringstream frames(shell("identify -format '%T %W %H\\n' " + captures[0].string()));
    int frame_count = 0;
    int total_cs = 0;
    int delay = 0;
    int width = 0;
    int height = 0;
    while (frames >> delay >> width >> height) {
        ++frame_count;
        total_cs += delay;
        EXPECT_GE(delay, 2);
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 200);
    }
    // The title moves: many frames, lasting as long as the capture ran.
    EXPECT_GT(frame_count, 10);
    EXPECT_NEAR(total_cs / 100.0, seconds, 0.5);
}

// A trace's events without their times, the exit left out (the live run is
// closed, the replay runs out of keys).
std::vector<std::string> untimed_events(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.rfind("exit ", 0) != 0) {
            events.push_back(event);
        }
    }
    return events;
}

TEST_F(WindowTest, ARecordedRunOfARealProgramReplaysHeadlessToTheSameScreenAndTrace) {
    struct Case {
        const char* program;
        const char* title;
        std::chrono::milliseconds before;  // for the title to pass
        const char* keys;
    };
    const Case cases[] = {{"quibblo", "LEXORAMA", 4000ms, "1 B O B Return"},
                          {"ledgerly", "LEDGERSCOPE", 1000ms, "x 2 3 Down Down"}};
    for (const Case& c : cases) {
        const fs::path program = fs::path(PV_BIN_DIR) / c.program;
        if (!fs::exists(program)) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << program << " is not built";
            continue;
        }
        WindowedRun live(display(), program.string(),
                         {"PV_MUTE=1", "PV_SEED=7", "PV_RECORD=run.keys", "PV_TEXTDUMP=end.txt",
                          "PV_SCREENSHOT=end.png"},
                         c.title);
        ASSERT_FALSE(live.window().empty()) << live.errors();
        std::this_thread::sleep_for(c.before);
        live.keys(c.keys);
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(ask_to_close(display(), live.window()));
        ASSERT_EQ(live.wait_for_exit(), 0) << live.errors();
        const fs::path dir = live.dir();
        const std::string replay = "cd " + dir.string() +
                                   " && PV_HEADLESS=1 PV_SEED=7 PV_KEYS=run.keys "
                                   "PV_TEXTDUMP=replay.txt PV_SCREENSHOT=replay.png "
                                   "PV_TRACE=replay.trace " +
                                   program.string() + " >/dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(replay.c_str())), 3) << c.program;
        EXPECT_EQ(read_file(dir / "replay.txt"), read_file(dir / "end.txt")) << c.program;
        const std::optional<Picture> shown = read_image((dir / "end.png").string());
        const std::optional<Picture> replayed = read_image((dir / "replay.png").string());
        ASSERT_TRUE(shown && replayed) << c.program;
        EXPECT_EQ(replayed->pixels, shown->pixels) << c.program;
        EXPECT_EQ(untimed_events(read_file(dir / "replay.trace")), untimed_events(live.trace()))
            << c.program << '\n'
            << read_file(dir / "run.keys");
    }
}

// Connects to the display and leaves it again, over and over, as the X tools
// of a desktop do, until told to stop.
void come_and_go(const std::string& display, const std::atomic<bool>& stop) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) {
        return;
    }
    auto open_display = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto close_display = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    while (open_display && close_display && !stop) {
        if (Display* connection = open_display(display.c_str())) {
            close_display(connection);
        }
        std::this_thread::sleep_for(2ms);
    }
    dlclose(x11);
}

TEST(WindowHandOver, EveryProgramOfAFastChainOpensItsWindow) {
    if (!installed("Xvfb")) {
        if (under_ci()) {
            FAIL() << "missing on this machine: Xvfb";
        }
        GTEST_SKIP() << "needs Xvfb";
    }
    // An X server that resets when its last client leaves, as Xvfb and Xorg
    // do unless told not to, refuses clients for a moment after each
    // hand-over while other clients come and go.
    const VirtualDisplay display(VirtualDisplay::Reset::when_last_client_leaves);
    ASSERT_FALSE(display.name().empty());
    const fs::path keys =
        fs::temp_directory_path() / ("sdl_window_tests_h_" + std::to_string(getpid()) + ".txt");
    std::ofstream(keys) << "h";
    std::atomic<bool> stop{false};
    std::thread others(come_and_go, display.name(), std::cref(stop));
    // Each program types h and hands over to the next at once.
    WindowedRun run(display.name(), PV_SDL_PROBE, {"PV_MUTE=1", "PV_KEYS=" + keys.string()},
                    std::string(testing::probe_info.title), {"60"});
    const std::optional<int> status = run.wait_for_exit(120s);
    stop = true;
    others.join();
    fs::remove(keys);
    EXPECT_EQ(status, 0) << run.errors();
    EXPECT_EQ(run.errors(), "");
}

TEST_F(WindowTest, NoSoundDeviceIsOneWarningForAChainOfPrograms) {
    const fs::path keys =
        fs::temp_directory_path() / ("sdl_window_tests_s_" + std::to_string(getpid()) + ".txt");
    std::ofstream(keys) << "h";
    // Each of three programs types h and hands over to the next, sound on
    // and no device to be had.
    WindowedRun run(display(), PV_SDL_PROBE,
                    {"SDL_AUDIODRIVER=nosuchdriver", "PV_KEYS=" + keys.string()},
                    std::string(testing::probe_info.title), {"3"});
    const std::optional<int> status = run.wait_for_exit(60s);
    fs::remove(keys);
    EXPECT_EQ(status, 0) << run.errors();
    const std::string errors = run.errors();
    const std::size_t first = errors.find("no sound device");
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("no sound device", first + 1), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST(WindowWithoutDisplay, IsAFatalReportPointingToHeadless) {
    WindowedRun run("", PV_SDL_PROBE, {}, "");
    EXPECT_EQ(run.wait_for_exit(), 2);
    const std::string errors = run.errors();
    EXPECT_NE(errors.find("sdl_window_probe: cannot open the window"), std::string::npos) << errors;
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
}  // namespace console
