// A gamepad in the window: one of SDL's virtual joysticks, plugged in while
// the menu runs in this process on a virtual X server, drives the menu
// into Glyphorama and back.
#include <sdl_window_fixture.h>
#include "built_in_programs.h"

#include <SDL.h>

#include <thread>

namespace pellanorvixam {
namespace {

using namespace console::window_testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

std::string window_name(const std::string& window) {
    std::string name = shell("xdotool getwindowname " + window);
    name.erase(name.find_last_not_of('\n') + 1);
    return name;
}

// Presses the pad's buttons and stick while the menu runs; its SDL state is
// the window host's, so it is touched only while the window is there.
class PadDriver {
public:
    explicit PadDriver(fs::path trace) : trace_(std::move(trace)) {}

    // DOWNs the stick gave, held until it had repeated.
    std::size_t stick_downs = 0;

    // What went wrong, or nothing; the run is ended then.
    std::string drive() {
        std::string failure = steps();
        if (!failure.empty() && !window_.empty()) {
            ask_to_close(std::getenv("DISPLAY"), window_);
        }
        return failure;
    }

private:
    std::string steps() {
        if (!eventually([&] {
                std::istringstream found(
                    shell("xdotool search --onlyvisible --name '^Pellanorvixam$'"));
                found >> window_;
                return !window_.empty();
            })) {
            return "no window";
        }
        // SDL passes a pad's events to the window that has the focus.
        eventually([&] {
            shell("xdotool windowfocus " + window_);
            return shell("xdotool getwindowfocus").starts_with(window_);
        });
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        pad_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!pad_) {
            return std::string("no virtual joystick: ") + SDL_GetError();
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
        if (!eventually([&] { return SDL_GameControllerFromInstanceID(id) != nullptr; })) {
            return "the window did not take the pad";
        }
        const std::string picture = (trace_.parent_path() / "window.xwd").string();
        if (!eventually([&] {
                shell("xwd -silent -id " + window_ + " -out " + picture);
                const std::optional<Picture> shown = read_image("xwd:" + picture);
                return shown &&
                       shows_banner(*shown, banner_in(*shown, "Gamepad connected: Test pad"));
            })) {
            return "no notice of the pad";
        }
        // The stick held down repeats the arrow key; let go, it stops.
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
        if (!eventually([&] { return downs() >= 3; })) {
            return "the stick gave no repeated DOWN";
        }
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        if (!eventually(
                [&] { return SDL_JoystickGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY) == 0; })) {
            return "the stick was not let go";
        }
        wait_until_still();
        stick_downs = downs();
        // The bar goes round the five programs: the d-pad takes it to the
        // fifth, A starts it and takes the sample library.
        const std::size_t to_fifth = (4 + 5 - stick_downs % 5) % 5;
        for (std::size_t press = 0; press < to_fifth; ++press) {
            const std::size_t before = downs();
            if (!tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, [&] { return downs() == before + 1; })) {
                return "the d-pad gave no DOWN";
            }
        }
        for (int enter = 1; enter <= 2; ++enter) {
            if (!tap(SDL_CONTROLLER_BUTTON_A,
                     [&] { return count(trace(), " key 13 28\n") == std::size_t(enter); })) {
                return "A gave no ENTER";
            }
        }
        if (!eventually([&] { return window_name(window_) == "Glyphorama"; })) {
            return "no Glyphorama but " + window_name(window_);
        }
        if (!tap(SDL_CONTROLLER_BUTTON_B,
                 [&] { return window_name(window_) == "Pellanorvixam"; })) {
            return "B did not go back to the menu";
        }
        // B closes the menu, and the window host's SDL with it.
        SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, 1);
        return "";
    }

    // Holds the button until what it does is done, then lets it go and
    // waits until SDL has seen that.
    bool tap(SDL_GameControllerButton button, const std::function<bool()>& done) {
        SDL_JoystickSetVirtualButton(pad_, button, 1);
        const bool did = eventually(done);
        SDL_JoystickSetVirtualButton(pad_, button, 0);
        return eventually([&] { return SDL_JoystickGetButton(pad_, button) == 0; }) && did;
    }

    // Waits until no key has come for half a second, longer than a repeat
    // takes.
    void wait_until_still() {
        std::size_t keys = count(trace(), " key ");
        for (int still = 0; still < 10; std::this_thread::sleep_for(50ms)) {
            const std::size_t now = count(trace(), " key ");
            still = now == keys ? still + 1 : 0;
            keys = now;
        }
    }

    std::string trace() const { return read_file(trace_); }
    std::size_t downs() const { return count(trace(), " key 0 80\n"); }

    fs::path trace_;
    std::string window_;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(WindowTest, AVirtualGamepadDrivesTheMenuIntoGlyphoramaAndBack) {
    const fs::path dir =
        fs::temp_directory_path() / ("window_pad_tests_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.txt";
    setenv("PV_MUTE", "1", 1);
    setenv("PV_TRACE", trace.c_str(), 1);
    PadDriver driver(trace);
    std::string failure;
    std::thread driving([&] { failure = driver.drive(); });
    char name[] = "navihome";
    char* argv[] = {name, nullptr};
    const int status = console::run_built_in_programs(built_in_programs(), 1, argv);
    driving.join();
    unsetenv("PV_MUTE");
    unsetenv("PV_TRACE");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(status, 0);
    // The keys the menu and Glyphorama took, from the pad alone.
    std::vector<std::string> expected;
    const std::size_t downs = driver.stick_downs + (4 + 5 - driver.stick_downs % 5) % 5;
    expected.insert(expected.end(), downs, "key 0 80");
    expected.insert(expected.end(), {"key 13 28", "key 13 28", "key 27 1", "key 27 1"});
    std::vector<std::string> taken;
    std::istringstream lines(read_file(trace));
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" key ") != std::string::npos) {
            taken.push_back(line.substr(line.find("key ")));
        }
    }
    EXPECT_EQ(taken, expected) << read_file(trace);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pellanorvixam
