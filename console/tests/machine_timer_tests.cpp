// The interval timer and interrupt 08h on the run's clock.
#include <headless/headless_host.h>
#include <pc/pc.h>
#include <session/session.h>

#include <machine/machine.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace console {
namespace {

constexpr ProgramInfo info{"timertest", "TIMER", "timer tests"};
constexpr double input_hz = 1193182;

// A machine on the headless host, with its clock moved by hand.
struct Bench {
    Bench() : pc(Adapter::ega), session(info, default_settings()) { host.attach(pc); }
    // Moves the clock and makes a service call, which delivers what is due.
    void at(double time) {
        host.sleep_until(time);
        machine.video_mode();
    }
    // Moves the clock in the steps of key tests that find no key.
    void run_until(double time) {
        while (host.now() < time) {
            machine.key_waiting();
        }
    }
    void program_timer(std::uint16_t divisor) {
        machine.out(0x43, 0x36);
        machine.out(0x40, divisor & 0xFF);
        machine.out(0x40, divisor >> 8);
    }

    Pc pc;
    HeadlessHost host{{}, 43200, {}};
    Session session;
    Machine machine{pc, host, session};
};

TEST(MachineTimer, TicksFallDueAtExactCountsOfTheInputClock) {
    for (const std::uint16_t divisor : {std::uint16_t{0}, std::uint16_t{2048}}) {
        Bench bench;
        std::vector<double> ticks;
        bench.machine.set_timer_vector(InterruptVector([&] {
            ticks.push_back(bench.host.now());
            bench.machine.out(0x20, 0x20);
        }));
        bench.program_timer(divisor);  // counting from now
        const double period = (divisor == 0 ? 65536 : divisor) / input_hz;
        for (int n = 0; n < 5; ++n) {
            const double due = (n + 1) * period;
            bench.at(due - 1e-6);
            EXPECT_EQ(ticks.size(), static_cast<std::size_t>(n)) << divisor << " tick " << n;
            bench.at(due + 1e-6);
            ASSERT_EQ(ticks.size(), static_cast<std::size_t>(n + 1)) << divisor << " tick " << n;
        }
    }
}

// After a control byte the divisor restarts the count at once; written
// alone, it takes effect when the current period ends.
TEST(MachineTimer, ADivisorWrittenInTheHandlerCountsFromItsTickOrFromTheNextReload) {
    const double standard = 65536 / input_hz;
    const double fast = 2048 / input_hz;
    for (const bool control_byte : {true, false}) {
        Bench bench;
        std::vector<double> ticks;
        bench.machine.set_timer_vector(InterruptVector([&] {
            ticks.push_back(bench.host.now());
            if (ticks.size() == 1 && control_byte) {
                bench.program_timer(2048);
            } else if (ticks.size() == 1) {
                bench.machine.out(0x40, 0x00);
                bench.machine.out(0x40, 0x08);
            }
            bench.machine.out(0x20, 0x20);
        }));
        bench.run_until(0.2);
        ASSERT_GE(ticks.size(), 4u);
        const double second = control_byte ? standard + fast : 2 * standard;
        EXPECT_NEAR(ticks[0], standard, 1e-4) << control_byte;
        EXPECT_NEAR(ticks[1], second, 1e-4) << control_byte;
        EXPECT_NEAR(ticks[2], second + fast, 1e-4) << control_byte;
    }
}

TEST(MachineTimer, TicksWaitWhileInterruptsAreOffOrTheLastOneIsNotEnded) {
    Bench bench;
    int ticks = 0;
    bool acknowledge = true;
    bench.machine.set_timer_vector(InterruptVector([&] {
        ++ticks;
        if (acknowledge) {
            bench.machine.out(0x20, 0x20);
        }
    }));
    bench.program_timer(2048);
    bench.at(0.1);
    const int before = ticks;
    bench.machine.disable_interrupts();
    bench.at(0.2);
    EXPECT_EQ(ticks, before);
    bench.machine.enable_interrupts();  // the held ticks come now, in order
    EXPECT_GT(ticks, before + 50);

    acknowledge = false;
    bench.at(0.3);
    const int unacknowledged = ticks;
    bench.at(0.4);
    EXPECT_EQ(ticks, unacknowledged);  // the controller waits for the end of interrupt
    acknowledge = true;
    bench.machine.out(0x20, 0x20);
    EXPECT_GT(ticks, unacknowledged);
}

TEST(MachineTimer, SixtySecondsAtDivisor2048GiveTheirTicksAndTheBiosKeepsTheTime) {
    Bench bench;
    const InterruptVector bios = bench.machine.timer_vector();
    long ticks = 0;
    std::uint16_t passed_on = 0;
    bench.machine.set_timer_vector(InterruptVector([&] {
        ++ticks;
        // Passes every 32nd tick on to the BIOS, which ends the interrupt.
        const auto sum = static_cast<std::uint16_t>(passed_on + 2048);
        if (sum < passed_on) {
            bios.call();
        } else {
            bench.machine.out(0x20, 0x20);
        }
        passed_on = sum;
    }));
    bench.program_timer(2048);
    while (ticks == 0) {  // the tick after the divisor still comes at the old rate
        bench.machine.key_waiting();
    }
    ticks = 0;
    const double start = bench.host.now();
    const std::uint32_t bios_start = bench.pc.bios_clock.count();
    bench.run_until(start + 60);
    EXPECT_GE(ticks, 34956);
    EXPECT_LE(ticks, 34957);
    EXPECT_NEAR(bench.pc.bios_clock.count() - bios_start, 60 * 18.2065, 2);

    bench.program_timer(0);
    bench.machine.set_timer_vector(bios);
    EXPECT_TRUE(bench.machine.timer_vector() == bios);
    const long fast = ticks;
    const std::uint32_t bios_before = bench.pc.bios_clock.count();
    bench.at(bench.host.now() + 1);
    EXPECT_EQ(ticks, fast);
    EXPECT_NEAR(bench.pc.bios_clock.count() - bios_before, 18.2, 1.5);
}

TEST(MachineTimer, TheBiosTickCountIsTheTimeOfDay) {
    Bench bench;
    // 43200 s since midnight at 18.2065 ticks a second.
    const std::uint32_t count = bench.pc.read_byte(0x40, 0x6C) |
                                bench.pc.read_byte(0x40, 0x6D) << 8 |
                                bench.pc.read_byte(0x40, 0x6E) << 16;
    EXPECT_EQ(count, static_cast<std::uint32_t>(std::floor(43200 * input_hz / 65536)));
}

// A program started after others, 100 s into the run, finds the time of
// day moved on and its timer just switched on: no ticks of the time before.
TEST(MachineTimer, AMachineMadeLaterStartsItsTimerAndTimeOfDayThen) {
    Pc pc(Adapter::ega);
    HeadlessHost host{{}, 43200, {}};
    host.attach(pc);
    Session session(info, default_settings());
    host.sleep_until(100);
    Machine machine(pc, host, session);
    EXPECT_EQ(pc.bios_clock.count(),
              static_cast<std::uint32_t>(std::floor(43300 * input_hz / 65536)));
    int ticks = 0;
    machine.set_timer_vector(InterruptVector([&] {
        ++ticks;
        machine.out(0x20, 0x20);
    }));
    host.sleep_until(100 + 65536 / input_hz - 1e-6);
    machine.video_mode();
    EXPECT_EQ(ticks, 0);
    host.sleep_until(100 + 65536 / input_hz + 1e-6);
    machine.video_mode();
    EXPECT_EQ(ticks, 1);
}

TEST(MachineTimer, AMaskedTimerLineHoldsItsTicksUntilItIsUnmasked) {
    Bench bench;
    int ticks = 0;
    bench.machine.set_timer_vector(InterruptVector([&] {
        ++ticks;
        bench.machine.out(0x20, 0x20);
    }));
    bench.machine.out(0x21, 0x01);
    bench.at(3 * 65536 / input_hz + 1e-6);
    EXPECT_EQ(ticks, 0);
    // The three held back come at once, in order.
    bench.machine.out(0x21, 0x00);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace console
