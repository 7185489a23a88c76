// One section, one result, wherever it is drawn: a plane section moved far
// from the origin, alone or as the second section of a model whose first
// lies at the origin, meshes as it does there and gives the same properties;
// only its centroid moves with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "DrawingWays.h"
#include "calc/SectionLocalOrigin.h"
#include "support/FoundRecord.h"

namespace {

using namespace drawing_ways;

using Offset = std::array<double, 2>;

struct Calculated {
    double results[RESULT_COUNT] = {};
    double centroid[2] = {0.0, 0.0};
    std::size_t elements = 0;
};

std::vector<int> AllCurves(const CSectModel& model)
{
    std::vector<int> ids;
    for (const auto& [id, curve] : model.m_curves)
        ids.push_back(id);
    return ids;
}

// A model of its own, whose words are heard.
class Drawing {
public:
    static constexpr int kLevel = 3;

    Drawing() { model.m_reporter.SetPorts(UserPorts{&heard, &heard, nullptr, nullptr, nullptr}); }

    // Meshes and calculates the section; its results, centroid and elements.
    Calculated Calculate(int sectionId)
    {
        T_SECTION_D& section = FoundRecord(model.FindSection(sectionId), "section", sectionId);
        model.BeginUndoAction();
        Calculated out;
        EXPECT_TRUE(model.MeshPlaneSection(&section, kLevel, 0.0)) << heard.heard;
        out.elements = model.m_feElements.size();
        EXPECT_TRUE(model.CalcPlaneSectionProperties(&section)) << heard.heard;
        for (int k = 0; k < RESULT_COUNT; ++k)
            out.results[k] = section.results[k];
        const T_POINT_D& centroid = FoundRecord(model.FindPoint(section.centroidPointId), "point",
                                                section.centroidPointId);
        out.centroid[0] = centroid.xy[0];
        out.centroid[1] = centroid.xy[1];
        return out;
    }

    // The shape drawn at the origin and moved by the offset with the Move
    // command; `back` moves it back again. Returns its curves.
    std::vector<int> DrawMoved(const Shape& shape, Way way, const Offset& offset, bool back)
    {
        const std::vector<int> before = AllCurves(model);
        DrawShape(model, shape, way);
        std::vector<int> drawn;
        for (int id : AllCurves(model)) {
            if (std::find(before.begin(), before.end(), id) == before.end())
                drawn.push_back(id);
        }
        if (offset == Offset{0.0, 0.0})
            return drawn;
        EXPECT_TRUE(model.TranslateCurves(drawn, offset[0], offset[1])) << heard.heard;
        if (back) {
            EXPECT_TRUE(model.TranslateCurves(drawn, -offset[0], -offset[1])) << heard.heard;
        }
        return drawn;
    }

    int Generate(const std::vector<int>& curves)
    {
        const int id = props_shapes::GenerateSteelSection(model, curves);
        EXPECT_NE(id, 0) << heard.heard;
        return id;
    }

private:
    outline_sweep::HeardText heard;
    CSectModel model;
};

struct FarShape {
    Shape shape;
    Way way;
};

void PrintTo(const FarShape& far, std::ostream* os) { *os << far.shape.name; }

constexpr double kLargestExtent = 200.0;  // the I's depth

const Offset kOffsets[] = {{1e4, 0}, {0, 1e6}, {1e9, 0}, {0, -1e9}, {1e9, 1e9}, {-1e9, -1e9}};

double Relative(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

// The same section at the origin and moved far out: the same mesh, the same
// area and moments to rounding, the same J and shear areas to the solver's
// rounding, and the centroid moved by the offset. The section at the origin
// is drawn there through the far place and back, so that both hold the same
// points: a circle's points computed far out round to that place's spacing,
// and the mesher may answer such a change with another mesh.
class FarFromOriginTest : public ::testing::TestWithParam<FarShape> {};

TEST_P(FarFromOriginTest, ASectionMovedFarOutGivesTheResultsItGivesAtTheOrigin)
{
    const FarShape& far = GetParam();
    for (const Offset& offset : kOffsets) {
        Drawing atOrigin;
        const Calculated home =
            atOrigin.Calculate(atOrigin.Generate(atOrigin.DrawMoved(far.shape, far.way, offset, true)));
        // As the second section, beside one at the origin, too.
        for (const bool second : {false, true}) {
            SCOPED_TRACE("moved by (" + std::to_string(offset[0]) + ", " + std::to_string(offset[1]) +
                         (second ? "), the second section" : ")"));
            Drawing farOut;
            const std::vector<int> movedCurves = farOut.DrawMoved(far.shape, far.way, offset, false);
            if (second)
                farOut.Calculate(farOut.Generate(farOut.DrawMoved(far.shape, far.way, {0, 0}, false)));
            const Calculated moved = farOut.Calculate(farOut.Generate(movedCurves));

            EXPECT_EQ(moved.elements, home.elements);
            for (const int k : {RESULT_A, RESULT_IXX, RESULT_IYY})
                EXPECT_LE(Relative(moved.results[k], home.results[k]), 1e-9) << k;
            const double inertia = std::sqrt(home.results[RESULT_IXX] * home.results[RESULT_IYY]);
            EXPECT_LE(std::fabs(moved.results[RESULT_IXY] - home.results[RESULT_IXY]), 1e-9 * inertia);
            for (const int k : {RESULT_J, RESULT_ASX, RESULT_ASY})
                EXPECT_LE(Relative(moved.results[k], home.results[k]), 1e-6) << k;
            for (int axis = 0; axis < 2; ++axis) {
                const double expected = home.centroid[axis] + offset[axis];
                const double spacing = std::fabs(std::nextafter(expected, 0.0) - expected);
                EXPECT_LE(std::fabs(moved.centroid[axis] - expected), std::max(1e-9 * kLargestExtent, 4.0 * spacing));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FarFromOriginTest,
    ::testing::Values(FarShape{RectangleShape(100, 50), Way::Lines}, FarShape{IShape(200, 100, 10, 6), Way::Lines},
                      FarShape{{"tube", {CircleLoop(0, 0, 50), CircleLoop(0, 0, 45, true)}}, Way::Arcs},
                      // Its holes' pinches were sized from coordinates far out.
                      FarShape{PlateWithHolesShape(100, 50, 3, 8), Way::Arcs}));

}  // namespace

namespace {

T_SECTION_D SectionOfPoints(const std::vector<std::array<double, 2>>& points)
{
    T_SECTION_D section;
    for (const std::array<double, 2>& xy : points) {
        auto point = std::make_unique<T_POINT_D>();
        point->id = section.nextPointId++;
        point->xy[0] = xy[0];
        point->xy[1] = xy[1];
        section.points[point->id] = std::move(point);
    }
    return section;
}

std::vector<std::array<double, 2>> PointsOf(const T_SECTION_D& section)
{
    std::vector<std::array<double, 2>> points;
    for (const auto& [id, point] : section.points)
        points.push_back({point->xy[0], point->xy[1]});
    return points;
}

// A section near the origin is meshed where it lies, bit for bit as before;
// one far out about the corner of its box, along each far axis, and both
// moves are exact.
TEST(SectionLocalOriginTest, MovesOnlyAFarSectionAndMovesItBackExactly)
{
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> points;
        std::vector<std::array<double, 2>> local;
    };
    const double x = 1e9 + 0.1, y = -1e9 - 0.3;  // not on the far place's spacing
    const Case cases[] = {
        {"at the origin", {{-50.5, -25.25}, {50.5, 25.25}}, {{-50.5, -25.25}, {50.5, 25.25}}},
        {"16 extents out", {{1600.0, 0.0}, {1700.0, 50.0}}, {{1600.0, 0.0}, {1700.0, 50.0}}},
        {"far out along x", {{1e6 + 0.1, 3.0}, {1e6 + 100.3, 53.0}}, {{0.0, 3.0}, {(1e6 + 100.3) - (1e6 + 0.1), 53.0}}},
        {"far out along both", {{x, y}, {x + 100.0, y + 50.0}}, {{0.0, 0.0}, {(x + 100.0) - x, (y + 50.0) - y}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T_SECTION_D section = SectionOfPoints(c.points);
        const SectionLocalOrigin local(section);
        local.MoveToLocal(section);
        EXPECT_EQ(PointsOf(section), c.local);
        local.MoveToModel(section);
        EXPECT_EQ(PointsOf(section), c.points);
    }
}

}  // namespace
