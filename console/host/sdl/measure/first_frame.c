/* Start to first frame: starts a program and watches the X server until
 * its window, found by title, shows the expected colour in its middle.
 * Prints the milliseconds and ends the program.
 * Usage: first_frame TITLE RRGGBB PROGRAM [ARGUMENTS] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Milliseconds on the monotonic clock, which setting the system's time does not move: 2 s and
   500000000 ns give 2500. */
static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Searches depth first below parent for a window with exactly this title, and returns 0 when there
   is none. It has to go below the root's own children because a window manager may put a program's
   window inside a frame of its own. */
static Window find_window(Display* display, Window parent, const char* title) {
    Window root;
    Window up;
    Window* children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = NULL;
        if (XFetchName(display, children[i], &name) && name) {
            if (strcmp(name, title) == 0) {
                found = children[i];
            }
            XFree(name);
        }
        if (!found) {
            found = find_window(display, children[i], title);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

/* A window can vanish between being listed and being asked about. Xlib's default handler would end
   this process then; with this one the call just fails and the loop looks again. */
static int ignore_errors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: first_frame TITLE RRGGBB PROGRAM [ARGUMENTS]\n");
        return 2;
    }
    const unsigned long wanted = strtoul(argv[2], NULL, 16);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    /* Taken before the fork, so that creating the process and loading the program count too. */
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        /* The program's path becomes its own argv[0], followed by its arguments. execv does not
           search PATH. */
        execv(argv[3], argv + 3);
        /* Reached only when execv fails; _exit leaves without running the exit handlers copied
           from the parent. */
        _exit(127);
    }
    double shown = -1;
    /* Gives up after 10 seconds; shown stays at -1 until the colour has been seen. */
    while (now_ms() - start < 10000 && shown < 0) {
        const Window window = find_window(display, DefaultRootWindow(display), argv[1]);
        XWindowAttributes attributes;
        /* XGetImage fails on a window that is not viewable, so the map state is asked first. */
        if (window && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable) {
            XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2,
                                      1, 1, AllPlanes, ZPixmap);
            if (image) {
                /* The mask keeps the 24 colour bits and drops whatever the pixel carries above
                   them. */
                if ((XGetPixel(image, 0, 0) & 0xFFFFFF) == wanted) {
                    shown = now_ms() - start;
                }
                XDestroyImage(image);
            }
        }
        /* The pause between looks keeps the watcher from taking a whole core, and limits the
           result to about a millisecond. */
        usleep(1000);
    }
    kill(pid, SIGTERM);
    /* Waits until the program has really ended, so that no zombie is left. */
    waitpid(pid, NULL, 0);
    XCloseDisplay(display);
    if (shown < 0) {
        fprintf(stderr, "first_frame: the window never showed %06lX\n", wanted);
        return 1;
    }
    printf("%.0f\n", shown);
    return 0;
}
