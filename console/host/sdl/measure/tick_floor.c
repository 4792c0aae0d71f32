/* What the machine itself costs a program that sleeps until each tick of a
 * timer at 582.61 ticks a second and does nothing else: the floor under any
 * busy-waiting machine program in the window. Prints the percent of a core
 * it used over SECONDS (default 10). */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static double processor_seconds(void) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? atof(argv[1]) : 10;
    const long tick_ns = 1716401; /* 2048 / 1193182 Hz */
    const long ticks = (long)(seconds * 1e9 / tick_ns);
    struct timespec due;
    clock_gettime(CLOCK_MONOTONIC, &due);
    const double before = processor_seconds();
    for (long i = 0; i < ticks; ++i) {
        due.tv_nsec += tick_ns;
        if (due.tv_nsec >= 1000000000L) {
            due.tv_nsec -= 1000000000L;
            ++due.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, NULL);
    }
    printf("%.1f%%\n", 100 * (processor_seconds() - before) / seconds);
    return 0;
}
