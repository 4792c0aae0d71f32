#include "projection.h"

#include <cmath>

namespace cragmire {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double turn_rad = 0.5235987755982989;   // pi / 6
constexpr double tilt_rad = -0.6283185307179587;  // -pi / 5
constexpr float half_pi = 1.5707963705062866f;    // pi / 2 as a single
constexpr float axis_scale = 0.04f;

// The angle of (along, across) from the along axis; the half turn is added
// in double precision and the sum kept as a single.
float angle_of(float along, float across) {
    if (along == 0.0f) {
        return across >= 0.0f ? half_pi : -half_pi;
    }
    const float angle = std::atan(across / along);
    return along < 0.0f ? static_cast<float>(angle + pi) : angle;
}

float turned_by(float angle, double by_rad) {
    return static_cast<float>(angle + by_rad);
}

}  // namespace

ScreenPoint project(GroundPoint ground, float z) {
    float x = ground.x * axis_scale;
    float y = ground.y * axis_scale;
    float height = z * axis_scale;

    const float rho = std::sqrt(x * x + y * y);
    const float turned = turned_by(angle_of(x, y), turn_rad);
    x = rho * std::cos(turned);
    y = rho * std::sin(turned);

    // Only the tilt of the upright axis matters: the depth is not used. The
    // upright angle counts as a quarter turn whatever the height's sign.
    const float rho2 = std::sqrt(height * height + x * x);
    const float upright = x == 0.0f ? half_pi : angle_of(x, height);
    height = rho2 * std::sin(turned_by(upright, tilt_rad));

    return {static_cast<int>(std::floor(y)), static_cast<int>(std::floor(height))};
}

}  // namespace cragmire
