// Outlines whose lowest-id line is a very short one at a sharp tip still
// generate as an outline with its area, whichever way round they are drawn;
// a hole inside one stays a hole.

#include "SectionTestSupport.h"
#include "SharpTipOutlines.h"
#include "support/FoundRecord.h"

namespace {

// One outline drawn as straight lines, with the tolerance to generate it under and an optional
// hole drawn inside it.
struct TipCase {
    const char* name;
    Outline outline;
    double tolerance;
    Outline hole;  // empty: none
};

class SharpTipOutlineTest : public SectionTest, public ::testing::WithParamInterface<TipCase> {
protected:
    // One line per side, the first from the outline's first point.
    std::vector<int> DrawLines(const Outline& outline)
    {
        std::vector<int> ids;
        for (size_t k = 0; k < outline.size(); ++k)
            ids.push_back(Draw({outline[k], outline[(k + 1) % outline.size()]}));
        return ids;
    }

    // The loop's signed area as the section holds it.
    double LoopArea(const T_SECTION_D& section, const T_LOOP_D& loop) const
    {
        // Each curve contributes all its points but the last, since that one is the next curve's
        // first point. The corners then form the closed polygon once.
        Outline corners;
        for (int curveId : loop.curveIds) {
            const std::vector<int>& pointIds =
                FoundRecord(section.FindCurve(std::abs(curveId)), "curve", std::abs(curveId)).pointIds;
            // A negative id would mean the loop runs the curve backwards, and the corner order
            // above would be wrong.
            EXPECT_GT(curveId, 0);
            for (size_t k = 0; k + 1 < pointIds.size(); ++k) {
                const double* xy = FoundRecord(section.FindPoint(pointIds[k]), "point", pointIds[k]).xy;
                corners.push_back({xy[0], xy[1]});
            }
        }
        return ShoelaceArea(corners);
    }
};

TEST_P(SharpTipOutlineTest, GeneratesAsAnOutlineWithItsArea)
{
    const TipCase& c = GetParam();
    model.SetTolerance(c.tolerance);
    std::vector<int> curves = DrawLines(c.outline);
    if (!c.hole.empty()) {
        const std::vector<int> hole = DrawLines(c.hole);
        curves.insert(curves.end(), hole.begin(), hole.end());
    }

    const int id = GeneratePlane(curves);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.BoxTexts().empty());

    const T_SECTION_D& section = Section(id);
    // The outline and its hole must make exactly one used domain.
    std::vector<const T_DOMAIN_D*> used;
    for (const auto& [domainId, domain] : section.domains) {
        if (domain->used)
            used.push_back(domain.get());
    }
    ASSERT_EQ(used.size(), 1u);
    std::vector<int> kinds;
    double area = 0.0;
    for (int loopId : used.front()->loopIds) {
        const T_LOOP_D& loop = FoundRecord(section.FindLoop(loopId), "loop", loopId);
        kinds.push_back(loop.kind);
        area += LoopArea(section, loop);
    }
    // The loop order is checked too: the outline first, then the hole.
    std::vector<int> expectedKinds{LOOP_DOMAIN_OUTLINE};
    if (!c.hole.empty())
        expectedKinds.push_back(LOOP_HOLE_OUTLINE);
    EXPECT_EQ(kinds, expectedKinds);

    // Absolute values make the expected area independent of the direction each polygon was drawn.
    const double expected = std::fabs(ShoelaceArea(c.outline)) - std::fabs(ShoelaceArea(c.hole));
    // The signed sum must be positive, which only holds when the section's loops are oriented
    // consistently whatever order the lines were drawn in.
    EXPECT_GT(area, 0.0);
    // Relative tolerance, since the expected area depends on the shape.
    EXPECT_NEAR(area, expected, 1e-9 * expected);
}

const Outline kAirfoil = Naca0012(100.0, 200);
// The split points stand 0.00087 apart, so a coarser tolerance would join them.
const Outline kTriangle = SplitTipTriangle(100.0, 1.0, 0.05);

// Each shape is generated both ways round, and the airfoil at a finer tolerance as well.
INSTANTIATE_TEST_SUITE_P(
    ShortLineAtTheTip, SharpTipOutlineTest,
    ::testing::Values(TipCase{"AirfoilCounterClockwise", kAirfoil, 0.001, {}},
                      TipCase{"AirfoilClockwise", Reversed(kAirfoil), 0.001, {}},
                      TipCase{"AirfoilCounterClockwiseFineTolerance", kAirfoil, 0.0001, {}},
                      TipCase{"AirfoilClockwiseFineTolerance", Reversed(kAirfoil), 0.0001, {}},
                      TipCase{"OneDegreeTriangle", kTriangle, 0.0001, {}},
                      TipCase{"OneDegreeTriangleClockwise", Reversed(kTriangle), 0.0001, {}},
                      TipCase{"AirfoilWithAHole", kAirfoil, 0.001, RegularPolygon(30.0, 0.0, 2.0, 36)},
                      TipCase{"OneDegreeTriangleWithAHole", Reversed(kTriangle), 0.0001,
                              RegularPolygon(70.0, 0.0, 0.2, 12)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
