/*
 * Paints one frame of a trotting horse by filling simple shapes on a canvas, each covering what
 * was painted before it, so the order of the calls decides what is in front. Shapes are placed in
 * units of a pixel's width and turned into rows only when they are filled. The gait supplies where
 * each hoof is and how far the body has risen; the body, head, mane and tail move with that rise,
 * while the hooves are placed from the ground and the leg joints are worked out to connect the
 * two.
 */
#include "horse_drawing.h"

#include "trot_gait.h"

#include <algorithm>
#include <cmath>

namespace trotwell::tools {
namespace {

// The screen's pixels are 1.2 times as tall as they are wide: the horse is
// drawn in units of a pixel's width, y measured downwards.
constexpr double pixel_height = 1.2;

struct Point {
    double x = 0;
    double y = 0;
};

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(double k, Point a) {
    return {k * a.x, k * a.y};
}
double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// Holds a reference, so the canvas must outlive the painter. Strokes and ellipses take drawing
// units, while pixel() takes canvas columns and rows.
class Painter {
public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    // A stroke from a to b whose radius runs from ra to rb: a limb, a neck.
    void stroke(Point a, Point b, double ra, double rb, std::uint8_t colour) {
        // The box must allow for the thicker end, or a tapering stroke would be cut off there.
        const double r = std::max(ra, rb);
        const Point ab = b - a;
        // Keeps a stroke whose ends coincide from dividing by zero; it comes out as a disc of
        // radius ra.
        const double length2 = std::max(dot(ab, ab), 1e-9);
        fill_box(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                 std::max(a.y, b.y) + r, colour, [&](Point p) {
                     // How far along the stroke the nearest point lies, 0 at a and 1 at b. The
                     // clamp gives the stroke round ends.
                     const double t = std::clamp(dot(p - a, ab) / length2, 0.0, 1.0);
                     const Point d = p - (a + t * ab);
                     // The radius changes evenly along the stroke: from 4 to 2, it is 3 halfway.
                     const double radius = ra + (rb - ra) * t;
                     return dot(d, d) <= radius * radius;
                 });
    }

    void ellipse(Point centre, double rx, double ry, std::uint8_t colour) {
        fill_box(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, colour, [&](Point p) {
            const double dx = (p.x - centre.x) / rx;
            const double dy = (p.y - centre.y) / ry;
            return dx * dx + dy * dy <= 1;
        });
    }

    // Ignores anything off the canvas, which the grass and stones rely on as they pass the edges.
    void pixel(int x, int row, std::uint8_t colour) {
        if (x >= 0 && x < canvas_.width && row >= 0 && row < canvas_.height) {
            canvas_.pixels[static_cast<std::size_t>(row * canvas_.width + x)] = colour;
        }
    }

private:
    template <class Inside>
    void fill_box(double x0, double y0, double x1, double y1, std::uint8_t colour, Inside inside) {
        // The box is cut to the canvas, so a shape wholly outside leaves an empty range and paints
        // nothing.
        const int left = std::max(0, static_cast<int>(std::floor(x0)));
        const int right = std::min(canvas_.width - 1, static_cast<int>(std::ceil(x1)));
        // Drawing heights become rows here: y = 12 is the top of row 10.
        const int top = std::max(0, static_cast<int>(std::floor(y0 / pixel_height)));
        const int bottom =
            std::min(canvas_.height - 1, static_cast<int>(std::ceil(y1 / pixel_height)));
        for (int row = top; row <= bottom; ++row) {
            for (int x = left; x <= right; ++x) {
                // A pixel is painted when its centre is inside the shape; the centre of row 10 is
                // at 10.5 * 1.2 = 12.6.
                if (inside(Point{x + 0.5, (row + 0.5) * pixel_height})) {
                    pixel(x, row, colour);
                }
            }
        }
    }

    Canvas& canvas_;
};

// The ground: hooves stand on it at this height.
constexpr double ground_y = 124.6;
// Row 104 begins at 104 * 1.2 = 124.8, just below ground_y.
constexpr int ground_row = 104;
constexpr double hoof_length = 5;

struct LegShape {
    Point top;     // elbow or stifle, under the body
    double upper;  // forearm or gaskin
    double lower;  // cannon
    double upper_radius;
    bool joint_forward;  // the knee of a foreleg points forward, the hock of a hind leg back
};

// The middle joint of a two-part limb from top to foot.
Point middle_joint(const LegShape& leg, Point top, Point foot) {
    // Solves the triangle of upper part, lower part and the line from top to foot. A foot out of
    // reach is first drawn in along that line, to just under the full length, so that the triangle
    // still closes.
    Point along = foot - top;
    double distance = std::sqrt(dot(along, along));
    const double longest = leg.upper + leg.lower - 0.01;
    if (distance > longest) {
        along = (longest / distance) * along;
        distance = longest;
    }
    const Point unit = (1 / distance) * along;
    // The distance along the line from top to foot at which the joint stands off to the side. For
    // the foreleg's 23 and 22 with the foot 40 away it is (529 - 484 + 1600) / 80 = 20.6, and the
    // joint is then about 10.3 aside.
    const double to_joint =
        (leg.upper * leg.upper - leg.lower * leg.lower + distance * distance) / (2 * distance);
    // The max keeps rounding, or a foot too near for the two lengths, from putting a negative
    // number under the root.
    const double aside = std::sqrt(std::max(0.0, leg.upper * leg.upper - to_joint * to_joint));
    // The two perpendiculars to the leg. For a leg straight down, (0, 1), they are (1, 0), towards
    // the head, and (-1, 0), towards the tail.
    const Point side = leg.joint_forward ? Point{unit.y, -unit.x} : Point{-unit.y, unit.x};
    return top + to_joint * unit + aside * side;
}

void draw_leg(Painter& painter, const LegShape& leg, Point top, HoofPlace hoof, std::uint8_t colour,
              std::uint8_t hoof_colour) {
    // The foot is where the cannon meets the hoof, a hoof's length above the ground: y is 119.6
    // when lift is 0. It does not depend on the height of top, so a standing hoof stays put while
    // the body rises and falls.
    const Point foot{top.x + hoof.forward, ground_y - hoof_length - hoof.lift};
    const Point joint = middle_joint(leg, top, foot);
    Point cannon = foot - joint;
    cannon = (1 / std::sqrt(dot(cannon, cannon))) * cannon;
    // A lifted hoof folds back under the leg.
    const double fold = std::min(1.0, hoof.lift / 8);
    // The unfolded direction has a y of 1, so a hoof 5 long reaches from 119.6 down to ground_y.
    const Point toe_direction =
        (1 - fold) * Point{0.3, 1} + fold * (leg.joint_forward ? Point{-0.8, 0.6} : Point{0.2, 1});
    // Measured from the joint at the cannon's own length, so a hoof placed out of reach ends where
    // the leg ends and the leg never stretches.
    const Point actual_foot = joint + (leg.lower - 0.01) * cannon;
    painter.stroke(top, joint, leg.upper_radius, 3.4, colour);
    painter.stroke(joint, actual_foot, 3.0, 2.4, colour);
    painter.stroke(actual_foot, actual_foot + hoof_length * toe_direction, 2.8, 3.4, hoof_colour);
}

// Both legs are 45 long. With no rise or lift the near foreleg's top is 43.6 above its foot, so a
// hoof more than about 11 forward or back is out of reach and gets pulled in.
const LegShape foreleg{{112, 76}, 23, 22, 5.4, true};
const LegShape hindleg{{78, 77}, 22, 23, 6.0, false};

void draw_ground(Painter& painter, int frame) {
    for (int x = 0; x < frame_width; ++x) {
        painter.pixel(x, ground_row, colour::green);
        painter.pixel(x, ground_row + 1, colour::green);
    }
    // Tufts of grass and stones pass to the left, a stride every loop.
    const int shift = frame * ground_step_pixels;
    // The tufts repeat every 16 pixels, so only the remainder of the shift matters, and bases
    // beyond the right edge fill the gap as the row moves left. The loop closes without a jump
    // only if trot_frames * ground_step_pixels is a multiple of both 16 and the stones' 24.
    for (int base = 0; base < frame_width + 48; base += 16) {
        const int x = base - shift % 16;
        painter.pixel(x, ground_row - 1, colour::green);
        painter.pixel(x - 1, ground_row - 2, colour::green);
        painter.pixel(x + 1, ground_row - 2, colour::green);
        painter.pixel(x + 1, ground_row - 3, colour::green);
    }
    for (int base = 0; base < frame_width + 48; base += 24) {
        const int x = base + 7 - shift % 24;
        painter.pixel(x, ground_row + 2, colour::brown);
        painter.pixel(x + 1, ground_row + 2, colour::brown);
    }
}

void draw_tail(Painter& painter, Point lift, int frame) {
    const double sway = 2.5 * sine_turns(2.0 * frame / trot_frames + 0.1);
    // The first two points do not sway, which keeps the tail joined to the body; the share grows
    // to 1.6 at the tip, so a sway of 2.5 moves the tip from x = 33 to 37.
    const Point points[] = {
        {50, 48}, {42, 53}, {36 + 0.4 * sway, 65}, {33 + sway, 79}, {33 + 1.6 * sway, 92}};
    const double radii[] = {4.0, 4.6, 5.0, 4.2, 2.2};
    for (int i = 0; i + 1 < 5; ++i) {
        painter.stroke(points[i] + lift, points[i + 1] + lift, radii[i], radii[i + 1], colour::red);
    }
}

void draw_body_and_head(Painter& painter, Point lift) {
    // Moves each point of the body by the same lift, so the overlapping shapes stay together as
    // one outline.
    const auto at = [lift](double x, double y) { return Point{x, y} + lift; };
    painter.ellipse(at(88, 61), 39, 18, colour::brown);                // barrel
    painter.ellipse(at(65, 58), 21, 18, colour::brown);                // hindquarters
    painter.ellipse(at(113, 60), 15, 17, colour::brown);               // chest
    painter.stroke(at(108, 46), at(112, 72), 9, 6, colour::brown);     // shoulder
    painter.stroke(at(64, 58), at(76, 76), 12, 6, colour::brown);      // thigh
    painter.stroke(at(110, 52), at(138, 22), 11, 7, colour::brown);    // neck
    painter.stroke(at(118, 62), at(143, 30), 8, 6, colour::brown);     // throat
    painter.ellipse(at(145, 24), 8, 8, colour::brown);                 // jaw
    painter.stroke(at(142, 18), at(160, 40), 7, 4.6, colour::brown);   // face and muzzle
    painter.stroke(at(140, 13), at(139, 4), 2.4, 1.0, colour::brown);  // near ear
}

void draw_mane(Painter& painter, Point lift, int frame) {
    const Point crest[] = {{137, 13}, {130, 20}, {122, 28}, {114, 36}, {106, 43}};
    for (int i = 0; i + 1 < 5; ++i) {
        painter.stroke(crest[i] + lift, crest[i + 1] + lift, 4.2, 4.2, colour::red);
    }
    // Locks that fall over the neck and flick back as the horse rises.
    const double flick = 1.5 * sine_turns(2.0 * frame / trot_frames + 0.35);
    for (int i = 0; i < 5; ++i) {
        const Point root = crest[i] + lift;
        painter.stroke(root, root + Point{-6 + flick, 7}, 2.6, 1.2, colour::red);
    }
    painter.stroke(Point{140, 12} + lift, Point{146, 17} + lift, 2.2, 1.2,
                   colour::red);  // forelock
}

}  // namespace

Canvas draw_horse_frame(int frame) {
    Canvas canvas;
    Painter painter(canvas);
    draw_ground(painter, frame);
    // Minus, because y is measured downwards: a rise of 1.5 moves the body to a y smaller by 1.5.
    const Point lift{0, -body_rise(frame)};
    // Far side first, so that the body and the near legs cover it.
    painter.stroke(Point{137, 13} + lift, Point{135, 5} + lift, 2.2, 1.0, colour::red);  // far ear
    // The far legs are set 3 to the left and 1 up so that they show beside the near ones. The hoof
    // is placed from this shifted top, so it moves left with the leg.
    draw_leg(painter, foreleg, foreleg.top + lift + Point{-3, -1}, hoof_place(Leg::far_fore, frame),
             colour::red, colour::red);
    draw_leg(painter, hindleg, hindleg.top + lift + Point{-3, -1}, hoof_place(Leg::far_hind, frame),
             colour::red, colour::red);
    draw_tail(painter, lift, frame);
    draw_body_and_head(painter, lift);
    draw_mane(painter, lift, frame);
    // Painted after the body, in the same brown, so the tops of the near legs merge into it.
    draw_leg(painter, foreleg, foreleg.top + lift, hoof_place(Leg::near_fore, frame), colour::brown,
             colour::red);
    draw_leg(painter, hindleg, hindleg.top + lift, hoof_place(Leg::near_hind, frame), colour::brown,
             colour::red);
    // The eye and the nostril.
    const auto row = [&](double y) {
        // These marks are set as single pixels, so their heights need the body's rise and the
        // change to rows done here: 21 with no rise gives 17.5, cut to row 17.
        return static_cast<int>((y - body_rise(frame)) / pixel_height);
    };
    // Last of all, as the head would cover them if painted later.
    painter.pixel(147, row(21), colour::black);
    painter.pixel(148, row(21), colour::black);
    painter.pixel(157, row(38), colour::black);
    return canvas;
}

}  // namespace trotwell::tools
