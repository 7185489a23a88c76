// A calculation stores finite numbers or nothing: a section whose moments a
// double holds is calculated at any size, every wall counted whatever its
// width, and one whose moments pass what a double holds is refused with a
// box. Either way the project saves, and the file opens again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/PropsTestSupport.h"
#include "support/TestScratchFolder.h"
#include "workflow/CalculationDriver.h"

namespace {

constexpr char kTooLarge[] = "is too large for its moments to be held";

// The eleven values as closed forms give them; the extreme fibres from the
// outline's box about the centroid.
struct Expected {
    double area = 0.0, ixx = 0.0, iyy = 0.0, ixy = 0.0, torsion = 0.0;
    double torsionBound = 0.0;  // relative; the solid model's J is a finite-element reading
    double fibres[4] = {};      // (+)Cx, (-)Cx, (+)Cy, (-)Cy
};

// Rectangles with sides along the axes, added as they are (a line section's
// bands overlap at a corner uncorrected): the area and the moments about
// the centroid by the parallel-axis rule, the fibres from their corners.
struct Box {
    double x0, x1, y0, y1;
};

Expected Rectangles(const std::vector<Box>& boxes)
{
    Expected e;
    double sx = 0.0, sy = 0.0;
    for (const Box& b : boxes) {
        const double a = (b.x1 - b.x0) * (b.y1 - b.y0);
        e.area += a;
        sx += a * (b.x0 + b.x1) / 2.0;
        sy += a * (b.y0 + b.y1) / 2.0;
    }
    const double cx = sx / e.area, cy = sy / e.area;
    for (const Box& b : boxes) {
        const double w = b.x1 - b.x0, h = b.y1 - b.y0, a = w * h;
        const double dx = (b.x0 + b.x1) / 2.0 - cx, dy = (b.y0 + b.y1) / 2.0 - cy;
        e.ixx += w * h * h * h / 12.0 + a * dy * dy;
        e.iyy += h * w * w * w / 12.0 + a * dx * dx;
        e.ixy += a * dx * dy;
        e.fibres[0] = std::max(e.fibres[0], b.x1 - cx);
        e.fibres[1] = std::max(e.fibres[1], cx - b.x0);
        e.fibres[2] = std::max(e.fibres[2], b.y1 - cy);
        e.fibres[3] = std::max(e.fibres[3], cy - b.y0);
    }
    return e;
}

// A plane square of side a at the origin: J by Saint-Venant's series, within
// the bound the Medium mesh reaches on a square of ordinary size.
Expected Square(double a)
{
    Expected e = Rectangles({{0.0, a, 0.0, a}});
    e.torsion = props_shapes::RectangleTorsion(a, a);
    e.torsionBound = 0.015;
    return e;
}

// The line section (0,0)-(0,10) 5 wide and (0,10)-(10,10) of the given
// width, both centred: two bands, J of two open walls, width³ × length / 3.
Expected TwoWalls(double width)
{
    Expected e = Rectangles({{-2.5, 2.5, 0.0, 10.0}, {0.0, 10.0, 10.0 - width / 2.0, 10.0 + width / 2.0}});
    e.torsion = 5.0 * 5.0 * 5.0 * 10.0 / 3.0 + width * width * width * 10.0 / 3.0;
    return e;
}

struct HeldCase {
    const char* name;
    bool line;
    double size;  // the square's side, or the second wall's width
    bool held;    // calculated; otherwise refused with the box
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class ResultsHeldTest : public PropsTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override
    {
        model.SetTolerance(0.001);
        ASSERT_TRUE(model.CreateMaterial(1, "Steel", 2.0e5, 0.3));
    }

    int Generate(const HeldCase& c)
    {
        if (!c.line) {
            const int id = GeneratePlane(DrawRectangle(0.0, 0.0, c.size, c.size), "S");
            SetDomainMaterials(id, 1);
            return id;
        }
        const int a = Draw({{0.0, 0.0}, {0.0, 10.0}});
        const int b = Draw({{0.0, 10.0}, {10.0, 10.0}});
        model.FindCurve(a)->width = 5.0;
        model.FindCurve(b)->width = c.size;
        return GenerateLine({a, b}, "S");
    }
};

// Each value within rounding of its closed form; Ixy, which is 0 or small
// beside the other moments, to rounding of their size.
void ExpectResults(const double* r, const Expected& e)
{
    constexpr double kRounding = 1e-12;
    EXPECT_PRED3(IsNear, r[RESULT_A], e.area, kRounding);
    EXPECT_PRED3(IsNear, r[RESULT_IXX], e.ixx, kRounding);
    EXPECT_PRED3(IsNear, r[RESULT_IYY], e.iyy, kRounding);
    EXPECT_NEAR(r[RESULT_IXY], e.ixy, kRounding * std::sqrt(e.ixx) * std::sqrt(e.iyy));
    EXPECT_PRED3(IsNear, r[RESULT_J], e.torsion, std::max(e.torsionBound, kRounding));
    const SectionResult fibres[4] = {RESULT_CX_PLUS, RESULT_CX_MINUS, RESULT_CY_PLUS, RESULT_CY_MINUS};
    for (int k = 0; k < 4; ++k)
        EXPECT_PRED3(IsNear, r[fibres[k]], e.fibres[k], kRounding) << "fibre " << k;
}

TEST_P(ResultsHeldTest, IsCalculatedWithinReachOrRefusedAndTheProjectOpensAgain)
{
    const HeldCase& c = GetParam();
    const int id = Generate(c);
    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    user.ClearRecords();
    CalculateProperties(document, {id}, 3, 0.0, true, false);
    const T_SECTION_D& section = Section(id);
    for (double value : section.results)
        EXPECT_TRUE(std::isfinite(value)) << value;

    if (c.held) {
        EXPECT_TRUE(user.boxes.empty()) << ::testing::PrintToString(user.BoxTexts());
        ASSERT_TRUE(section.propertiesCalculated);
        const Expected e = c.line ? TwoWalls(c.size) : Square(c.size);
        ExpectResults(section.results, e);
        if (!c.line) {
            // Cowper's coefficient of a rectangle at ν = 0.3 is 0.85, the
            // plain 5/6 at ν = 0.
            EXPECT_PRED3(IsNear, section.results[RESULT_ASX] / e.area, 0.84, 0.03);
            EXPECT_PRED3(IsNear, section.results[RESULT_ASY] / e.area, 0.84, 0.03);
        }
        EXPECT_NE(model.FindPoint(section.centroidPointId), nullptr);
        EXPECT_EQ(std::count(user.lines.begin(), user.lines.end(), "The properties of 1 section are calculated."), 1);
    } else {
        ASSERT_EQ(user.boxes.size(), 1u) << ::testing::PrintToString(user.lines);
        const std::string kind = c.line ? "Line" : "Plane";
        EXPECT_EQ(user.boxes[0].text.rfind(kind + " section [S] " + kTooLarge, 0), 0u) << user.boxes[0].text;
        EXPECT_FALSE(section.propertiesCalculated);
        EXPECT_EQ(section.centroidPointId, 0);
        EXPECT_EQ(std::count(user.lines.begin(), user.lines.end(), "The properties of 1 section are calculated."), 0);
    }

    // Save, then Open into a fresh project: the section as it was stored.
    const std::filesystem::path folder = FreshTestFolder("klx-results-held");
    const std::string path = (folder / "held.klx").string();
    ASSERT_TRUE(model.WriteProjectFile(path)) << ::testing::PrintToString(user.BoxTexts());
    CSectModel reopened;
    reopened.m_reporter.SetPorts(user.Ports());
    user.ClearRecords();
    EXPECT_TRUE(reopened.ReadProjectFile(path, true)) << ::testing::PrintToString(user.BoxTexts());
    std::filesystem::remove_all(folder);
    const T_SECTION_D* read = reopened.FindSection(id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->propertiesCalculated, section.propertiesCalculated);
    EXPECT_TRUE(std::equal(std::begin(read->results), std::end(read->results), std::begin(section.results)));
}

// A square of side 1e77 holds Ixx = 8.3e306; one of 1e78 has an area of 1e156
// but an Ixx past 1.8e308. A band 1e100 wide beside one 5 wide counts whole:
// A = 1e101 + 50, J = 3.3e300; at 1e103 its Ixx and J pass 1.8e308. The
// square of 100 and the band of 1e6 are of ordinary size.
INSTANTIATE_TEST_SUITE_P(
    SquaresAndWalls, ResultsHeldTest,
    ::testing::Values(HeldCase{"square_100", false, 100.0, true}, HeldCase{"square_1e77", false, 1e77, true},
                      HeldCase{"square_1e78", false, 1e78, false}, HeldCase{"walls_1e6", true, 1e6, true},
                      HeldCase{"walls_1e100", true, 1e100, true}, HeldCase{"walls_1e103", true, 1e103, false}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
