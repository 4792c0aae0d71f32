// Whether the window system has input for the program, found without
// asking SDL for its events: on X a look at the connection and at Xlib's
// queue costs a third of what SDL's round of reads costs, and a program that
// polls between timer ticks asks hundreds of times a second.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace console {

class DisplayInput {
public:
    // For the display the window is on.
    explicit DisplayInput(SDL_Window* window);
    // Bytes to read on the connection or events Xlib has queued; true
    // wherever that cannot be told (another video driver).
    bool waiting() const;
    // Whether wait_for can wait on the connection itself.
    bool can_wait() const { return connection_ >= 0; }
    // Sends what Xlib holds to send and takes in what it has read already,
    // then, when no event is there, sleeps until the connection or the
    // other descriptor (when not -1) has bytes to read, or timeout_ms
    // passed (-1: no limit).
    void wait_for(int timeout_ms, int other_descriptor) const;
    // Whether the event tells that the window was destroyed (from outside:
    // SDL destroys its own only when the run ends, or when a renderer needs
    // a window of another kind, which is then the window's new one). On X,
    // SDL passes the window system's events on for this.
    bool destroys_window(const SDL_Event& event) const;

private:
    using EventsQueued = int (*)(void* display, int mode);
    SDL_Window* window_ = nullptr;
    void* display_ = nullptr;
    int connection_ = -1;
    EventsQueued events_queued_ = nullptr;
};

}  // namespace console
