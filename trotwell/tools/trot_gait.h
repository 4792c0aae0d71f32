// The trot the sampler's horse runs: the diagonal leg pairs move together,
// half a stride apart, with a short moment of suspension between two
// stances in which the body is at its highest.
#pragma once

namespace trotwell::tools {

inline constexpr int trot_frames = 12;
// Each hoof is on the ground for this part of a stride.
inline constexpr double stance_part = 0.45;
// The ground passes 48 pixels a stride: 4 a frame.
inline constexpr double stride_pixels = 48;
inline constexpr int ground_step_pixels = 4;

enum class Leg { near_fore, far_fore, near_hind, far_hind };

// Where a hoof is, from its leg's joint under the body: x forward of the
// joint, lift above the ground (both in pixel widths).
struct HoofPlace {
    double forward = 0;
    double lift = 0;
};

// The part of the stride a leg is in at a frame, from 0 (the hoof just set
// down in front) to 1.
double leg_phase(Leg leg, int frame);
HoofPlace hoof_place(Leg leg, int frame);
// The body's rise above its middle height, in pixel widths.
double body_rise(int frame);
// One turn of a sine wave over one unit of t, from basic arithmetic alone,
// so that the picture comes out the same everywhere.
double sine_turns(double t);

}  // namespace trotwell::tools
