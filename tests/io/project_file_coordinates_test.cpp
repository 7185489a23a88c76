// Positions the model cannot hold (not numbers, or beyond its largest
// coordinate) are refused when a project file is read, naming the record, and
// the model stays new; a drawing at the largest coordinates opens, and a
// section generates from it.

#include "ProjectFileTestSupport.h"

#include "model/CoordinateLimits.h"
#include "model/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// This is the prefix of the reader's refusal box. The reason and kNotHeld complete it, and
// kNotHeld here ends with the closing parenthesis.
const std::string kDamaged = "Cannot read the TARVO/KLX project file.\n\n(Damaged file: ";
const std::string kNotHeld = " that is not a number or is larger than 1e+150)";

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Points 1 to 4: the corners of the square from (-half, -half) to (half,
// half); points 5 to 7: a triangular hole in it. Curves 1 to 7 are the lines
// between them; no section is made.
void DrawSquareWithHole(CSectModel& model, double half)
{
    // The row at index id - 1 holds point id's position. The hole is a triangle with a base of
    // half, from -half/2 to half/2, and a height of half, from -half/2 to half/2.
    const double corners[7][2] = {{-half, -half},         {half, -half},         {half, half}, {-half, half},
                                  {-half / 2, -half / 2}, {half / 2, -half / 2}, {0.0, half / 2}};
    for (int id = 1; id <= 7; ++id)
        model.m_points[id] = MakePoint(id, corners[id - 1][0], corners[id - 1][1]);
    // Curves 1 to 4 run round the square and curves 5 to 7 run round the triangle, each joining
    // the two points in its row.
    const int lines[7][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 5}};
    for (int id = 1; id <= 7; ++id)
        model.m_curves[id] = MakeCurve(id, {lines[id - 1][0], lines[id - 1][1]}, 0, {});
    // The next ids are one past the highest ids drawn, so 8 for both points and curves.
    model.m_nextPointId = 8;
    model.m_nextCurveId = 8;
}

void ExpectRefusedWith(CSectModel& written, const std::string& reason)
{
    ReportingModel reader;
    // The model is written without the writer's check. The reader alone must refuse it, showing
    // exactly one box, printing no lines and leaving the model new.
    EXPECT_FALSE(ReadFromBytes(reader.model, ProjectBytes(written), true));
    EXPECT_EQ(reader.user.BoxTexts(), std::vector<std::string>{kDamaged + reason});
    EXPECT_TRUE(reader.user.lines.empty());
    ExpectNewModel(reader.model);
}

TEST(ProjectFileCoordinatesTest, ACornerTheModelCannotHoldIsRefusedNamingItsPoint)
{
    // The values cover not-a-number, both infinities, very large finite values, and the nearest
    // doubles just outside the largest coordinate in each direction. The limit itself is allowed,
    // as the last test shows.
    const struct {
        const char* name;
        double value;
    } values[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"+infinity", kInfinity},
        {"-infinity", -kInfinity},
        {"1e300", 1e300},
        {"1.7e308", 1.7e308},
        {"just past the largest", std::nextafter(kLargestCoordinate, kInfinity)},
        {"just past the most negative", std::nextafter(-kLargestCoordinate, -kInfinity)},
    };
    const struct {
        const char* name;
        int pointId;
    } corners[] = {{"outline corner", 3}, {"hole corner", 6}};
    // For 2 corners, 7 values and 2 axes there are 28 cases. Each case draws a fresh model, so
    // only one coordinate is bad, and the reason must name that corner's point id.
    for (const auto& corner : corners) {
        for (const auto& value : values) {
            for (int axis = 0; axis < 2; ++axis) {
                SCOPED_TRACE(std::string(corner.name) + ", " + value.name + (axis == 0 ? " as x" : " as y"));
                CSectModel drawn;
                DrawSquareWithHole(drawn, 50.0);
                drawn.m_points[corner.pointId]->xy[axis] = value.value;
                ExpectRefusedWith(drawn, FormatText("point [%d] has a coordinate", corner.pointId) + kNotHeld);
            }
        }
    }
}

// One field of each record kind that carries a position or a length is spoiled: model and section
// points, a curve width, a UCS origin and a UCS angle.
TEST(ProjectFileCoordinatesTest, EveryRecordThatCarriesAPositionIsChecked)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::function<void(CSectModel&)> damage;
        std::string reason;
    } cases[] = {
        {"model point", [](CSectModel& m) { m.m_points[9]->xy[0] = 1e300; }, "point [9] has a coordinate" + kNotHeld},
        {"section point", [nan](CSectModel& m) { m.m_sections[1]->points[3]->xy[1] = nan; },
         "point [3] of section [1] has a coordinate" + kNotHeld},
        {"curve width", [](CSectModel& m) { m.m_curves[5]->width = kInfinity; }, "curve [5] has a width" + kNotHeld},
        {"UCS origin", [](CSectModel& m) { m.m_ucs[3]->origin[1] = -1.7e308; }, "UCS [3] has an origin" + kNotHeld},
        {"UCS angle", [nan](CSectModel& m) { m.m_ucs[3]->angle = nan; }, "UCS [3] has an angle" + kNotHeld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSectModel rich;
        BuildRichModel(rich);
        c.damage(rich);
        ExpectRefusedWith(rich, c.reason);
    }
}

// The sum of the facet areas of the section's used domains.
double UsedFacetArea(const T_SECTION_D& section)
{
    double area = 0.0;
    for (const auto& [id, facet] : section.facets) {
        // Facets of domains that are not used are left out of the sum, so the result is the area
        // actually covered.
        if (!section.domains.at(facet->domainId)->used)
            continue;
        const double* a = section.points.at(facet->pointIds[0])->xy;
        const double* b = section.points.at(facet->pointIds[1])->xy;
        const double* c = section.points.at(facet->pointIds[2])->xy;
        // Half the absolute cross product of the edges AB and AC is the triangle's area. The
        // absolute value makes it count the same whichever way the facet is wound.
        area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0;
    }
    return area;
}

TEST(ProjectFileCoordinatesTest, ADrawingAtTheLargestCoordinatesOpensAndGenerates)
{
    // The square reaches the largest coordinate on every side, so each corner is at the limit that
    // the reader must still accept.
    const double half = kLargestCoordinate;
    CSectModel drawn;
    DrawSquareWithHole(drawn, half);
    ReportingModel reader;
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(drawn), true));
    // If a box appears here, the failure message prints its texts to show why the drawing was
    // refused.
    ASSERT_TRUE(reader.user.boxes.empty()) << ::testing::PrintToString(reader.user.BoxTexts());
    ExpectSameStoredContent(drawn, reader.model);

    const int grey[3] = {128, 128, 128};
    // An id of 0 means the section was not made, and the failure message prints the boxes to
    // explain why.
    const int id =
        reader.model.GenerateSection("", SECTION_PLANE, {1, 2, 3, 4, 5, 6, 7}, false, 0.0, grey, "", false, 0.0);
    ASSERT_NE(id, 0) << ::testing::PrintToString(reader.user.BoxTexts());
    // The square less the triangle of base and height `half`.
    const double expected = 4.0 * half * half - half * half / 2.0;
    EXPECT_NEAR(UsedFacetArea(*reader.model.FindSection(id)), expected, 1e-12 * expected);
}

} // namespace
