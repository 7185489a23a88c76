// A loop that names a curve, or a curve that names a point, the section does
// not hold is left out of the feature length whole: the sides left of it are
// not the shape's, and weighed they would set the mesh size from a shape
// that is not there.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sizing/OutlineFeatureLength.h"

namespace {

using Point = std::array<double, 2>;

enum class Missing { Nothing, Curve, Point };

struct PartialLoopCase {
    const char* name;
    Missing missing;  // what the hole's loop lacks
    double meanFeatureLength;
};

void PrintTo(const PartialLoopCase& c, std::ostream* os) { *os << c.name; }

// A rectangle 10 by 4 with a square hole of side 1, each side a straight
// curve of its own.
class PartialLoop : public ::testing::TestWithParam<PartialLoopCase> {
protected:
    void AddLoop(int loopId, LoopKind kind, const std::vector<Point>& corners)
    {
        auto loop = std::make_unique<T_LOOP_D>();
        loop->id = loopId;
        loop->kind = kind;
        const int first = nextId_;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            auto point = std::make_unique<T_POINT_D>();
            point->id = first + static_cast<int>(k);
            point->xy[0] = corners[k][0];
            point->xy[1] = corners[k][1];
            section_.points[point->id] = std::move(point);
            auto curve = std::make_unique<T_SCURVE_D>();
            curve->id = first + static_cast<int>(k);
            curve->pointIds = {curve->id, first + static_cast<int>((k + 1) % corners.size())};
            loop->curveIds.push_back(curve->id);
            section_.curves[curve->id] = std::move(curve);
        }
        nextId_ += static_cast<int>(corners.size());
        section_.loops[loopId] = std::move(loop);
    }

    T_SECTION_D section_;
    int nextId_ = 1;
};

TEST_P(PartialLoop, IsLeftOutOfTheFeatureLength)
{
    const PartialLoopCase& c = GetParam();
    AddLoop(1, LOOP_DOMAIN_OUTLINE, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    AddLoop(2, LOOP_HOLE_OUTLINE, {{2, 1}, {2, 2}, {3, 2}, {3, 1}});
    const int lastOfHole = section_.loops.at(2)->curveIds.back();
    if (c.missing == Missing::Curve)
        section_.curves.erase(lastOfHole);
    if (c.missing == Missing::Point)
        section_.points.erase(section_.curves.at(lastOfHole)->pointIds.front());

    EXPECT_DOUBLE_EQ(MeanFeatureLength(section_), c.meanFeatureLength);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, PartialLoop,
    ::testing::Values(
        // Four sides of the outline (28) and four of the hole (4), alike in weight.
        PartialLoopCase{"WholeHoleCounts", Missing::Nothing, 32.0 / 8.0},
        // The outline's four sides alone: the three sides left of the hole
        // would give 31 / 7.
        PartialLoopCase{"HoleWithoutACurve", Missing::Curve, 28.0 / 4.0},
        PartialLoopCase{"HoleWithoutAPoint", Missing::Point, 28.0 / 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
