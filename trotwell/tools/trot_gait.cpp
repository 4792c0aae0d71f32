#include "trot_gait.h"

namespace trotwell::tools {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double fore_lift = 21;
constexpr double hind_lift = 16;
constexpr double rise = 1.8;

double fraction(double t) {
    const auto whole = static_cast<long long>(t);
    double part = t - static_cast<double>(whole);
    return part < 0 ? part + 1 : part;
}

bool is_fore(Leg leg) {
    return leg == Leg::near_fore || leg == Leg::far_fore;
}

}  // namespace

double sine_turns(double t) {
    // sin(x) for x in [-pi, pi) by its series, which is close to a millionth there.
    const double x = 2 * pi * fraction(t + 0.5) - pi;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x * x / ((2.0 * n) * (2.0 * n + 1));
        sum += term;
    }
    return sum;
}

double leg_phase(Leg leg, int frame) {
    // Near fore and far hind step together, the other pair half a stride on.
    const double offset = leg == Leg::near_fore || leg == Leg::far_hind ? 0.0 : 0.5;
    return fraction(static_cast<double>(frame) / trot_frames + offset);
}

HoofPlace hoof_place(Leg leg, int frame) {
    const double s = leg_phase(leg, frame);
    // On the ground the hoof keeps pace with the ground passing under it.
    const double reach = stride_pixels * stance_part / 2;
    if (s < stance_part) {
        return {reach - 2 * reach * (s / stance_part), 0};
    }
    const double u = (s - stance_part) / (1 - stance_part);
    const double eased = u * u * (3 - 2 * u);
    const double lift = (is_fore(leg) ? fore_lift : hind_lift) * sine_turns(u / 2);
    return {-reach + 2 * reach * eased, lift};
}

double body_rise(int frame) {
    // Highest in the suspension just after each pair leaves the ground,
    // lowest in the middle of each stance: two rises a stride.
    const double suspension = (stance_part + 0.5) / 2;
    const double t = static_cast<double>(frame) / trot_frames - suspension;
    return rise * sine_turns(2 * t + 0.25);
}

}  // namespace trotwell::tools
