#pragma once
// A seeded family of blocks, each with one hole that comes near the outline:
// a triangle whose corner points at a side, or a slot whose side runs along
// it, at a gap below, at or above the tolerance, somewhere along a side or
// by a corner. Each can be drawn a line a side, each loop as one closed
// curve, or each loop split into curves at drawn places; every drawing is
// the same material, so it is generated, or refused, alike.

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace holes_near_the_outline {

using Corner = std::array<double, 2>;

// A power of two, so that gaps of a few halves of it are exact.
inline constexpr double kTolerance = 1.0 / 1024.0;
inline constexpr double kWidth = 100.0;
inline constexpr double kHeight = 60.0;

enum class Drawing { Lines, OneCurve, Split };
inline constexpr Drawing kDrawings[] = {Drawing::Lines, Drawing::OneCurve, Drawing::Split};

inline const char* NameOf(Drawing drawing)
{
    return drawing == Drawing::Lines ? "lines" : drawing == Drawing::OneCurve ? "one curve" : "split curves";
}

struct HoleNearTheOutline {
    std::string name;
    std::vector<Corner> outline;  // counter-clockwise
    std::vector<Corner> hole;     // clockwise
    double gap = 0.0;             // how near the hole comes to the outline
    double cornerGap = 0.0;       // how near it comes to the outline's nearest corner point
    std::vector<double> cuts;     // where Drawing::Split cuts each loop: shares of its corners
};

// Whether Generate takes the block: a hole nearer to a side than the
// tolerance touches it between the side's points, unless it lies within the
// tolerance of the corner point itself, which Generate joins with it.
inline bool Generated(const HoleNearTheOutline& block)
{
    return block.gap >= kTolerance || block.cornerGap < kTolerance;
}

inline double SignedArea(const std::vector<Corner>& corners)
{
    double twice = 0.0;
    for (size_t k = 0; k < corners.size(); ++k) {
        const Corner& a = corners[k];
        const Corner& b = corners[(k + 1) % corners.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2.0;
}

// The block's area less its hole's.
inline double Area(const HoleNearTheOutline& block)
{
    return std::fabs(SignedArea(block.outline)) - std::fabs(SignedArea(block.hole));
}

// `count` blocks from `seed`: gaps of 1/2, 3/4, 1, 3/2 and 3 tolerances in
// turn; the hole by the bottom side at a drawn place along it, or by the
// lower-left corner; a triangle pointing at the side or a slot along it.
inline std::vector<HoleNearTheOutline> HolesNearTheOutline(std::uint32_t seed, int count)
{
    static constexpr double kGapsInTolerances[] = {0.5, 0.75, 1.0, 1.5, 3.0};
    std::mt19937 draws(seed);
    const auto uniform = [&draws](double low, double high) {
        return low + (high - low) * static_cast<double>(draws() - draws.min()) /
                         static_cast<double>(draws.max() - draws.min());
    };
    std::vector<HoleNearTheOutline> blocks;
    for (int k = 0; k < count; ++k) {
        HoleNearTheOutline block;
        block.gap = kGapsInTolerances[k % 5] * kTolerance;
        const bool byCorner = draws() % 3 == 0;
        const bool slot = !byCorner && draws() % 2 == 0;
        // Along the side on a grid of eighths, so the hole's corners are exact.
        const double x = byCorner ? block.gap : std::round(uniform(10.0, 80.0) * 8.0) / 8.0;
        const double y = block.gap;
        block.outline = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
        if (slot)
            block.hole = {{x, y}, {x, y + 10.0}, {x + 15.0, y + 10.0}, {x + 15.0, y}};
        else
            block.hole = {{x, y}, {x + 6.0, y + 20.0}, {x + 20.0, y + 6.0}};
        block.cornerGap = byCorner ? std::hypot(x, y) : x;
        block.cuts = {uniform(0.1, 0.45), uniform(0.55, 0.9)};
        block.name = std::string(byCorner ? "corner" : slot ? "slot" : "triangle") + " at " + std::to_string(x) +
                     ", gap " + std::to_string(kGapsInTolerances[k % 5]) + " tolerances";
        blocks.push_back(block);
    }
    return blocks;
}

// The polylines that draw a loop: a line a side, one closed curve, or the
// closed curve cut at two of its corners (drawn shares of them), each
// piece its own curve.
inline std::vector<std::vector<Corner>> LoopPolylines(const std::vector<Corner>& loop, Drawing drawing,
                                                      const std::vector<double>& cuts)
{
    std::vector<std::vector<Corner>> polylines;
    const size_t n = loop.size();
    if (drawing == Drawing::Lines) {
        for (size_t k = 0; k < n; ++k)
            polylines.push_back({loop[k], loop[(k + 1) % n]});
        return polylines;
    }
    if (drawing == Drawing::OneCurve) {
        std::vector<Corner> closed = loop;
        closed.push_back(loop.front());
        return {closed};
    }
    // Two cuts at distinct corners, the closed curve opened at the first.
    const size_t first = static_cast<size_t>(cuts[0] * static_cast<double>(n)) % n;
    size_t second = static_cast<size_t>(cuts[1] * static_cast<double>(n)) % n;
    if (second == first)
        second = (first + 1) % n;
    std::vector<Corner> piece{loop[first]};
    for (size_t step = 1; step <= n; ++step) {
        const size_t k = (first + step) % n;
        piece.push_back(loop[k]);
        if (k == second || k == first) {
            polylines.push_back(piece);
            piece = {loop[k]};
        }
    }
    return polylines;
}

}  // namespace holes_near_the_outline
