// Many loops: a plate with many square holes, where 1,001 loops make a
// section of 501 domains, each hole's disc its own, and 999 holes ask for
// 1,000 domains, one more than a section has ids for, and are refused with
// the domain limit; and many separate squares, each an island of its own that
// holds its own curves and points only, where the 500th island's domain takes
// the last domain id (each merge moves the ids above the counter), and 501,
// 600 or 1,000 are refused before any island is claimed, in the number of
// islands drawn.

#include "SectionTestSupport.h"

#include "sections/CurvesLeftForIslands.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

struct PlateCase {
    const char* name;
    int holes;
    std::vector<std::string> boxes;
};

class ManyLoopsTest : public SectionTest, public ::testing::WithParamInterface<PlateCase> {
protected:
    // A plate 32 cells wide with a square hole 5 wide in each of the first
    // `holes` cells of side 10, row by row.
    std::vector<int> DrawPlate(int holes)
    {
        const int across = 32;
        const double height = 10.0 * ((holes + across - 1) / across);
        std::vector<int> curves = DrawRectangle(0, 0, 10.0 * across, height);
        for (int k = 0; k < holes; ++k) {
            const double x = 10.0 * (k % across) + 2.5, y = 10.0 * (k / across) + 2.5;
            for (const int id : DrawRectangle(x, y, x + 5.0, y + 5.0))
                curves.push_back(id);
        }
        return curves;
    }
};

TEST_P(ManyLoopsTest, AreGeneratedOrRefusedWithTheDomainLimit)
{
    const int holes = GetParam().holes;
    const std::vector<int> curves = DrawPlate(holes);

    const int id = GeneratePlane(curves);

    EXPECT_EQ(user.BoxTexts(), GetParam().boxes);
    if (!GetParam().boxes.empty()) {
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(model.m_sections.empty());
        return;
    }
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    EXPECT_EQ(section.loops.size(), static_cast<size_t>(1 + 2 * holes));
    ASSERT_EQ(section.domains.size(), static_cast<size_t>(1 + holes));
    // The plate holds its outline and every hole; each hole's disc alone.
    EXPECT_EQ(section.domains.begin()->second->loopIds.size(), static_cast<size_t>(1 + holes));
    for (const auto& [domainId, domain] : section.domains) {
        EXPECT_EQ(domain->used, domainId == 1) << domainId;
        if (domainId > 1) {
            EXPECT_EQ(domain->loopIds.size(), 1u) << domainId;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plates, ManyLoopsTest,
    ::testing::Values(PlateCase{"FiveHundredHoles", 500, {}},
                      PlateCase{"NineHundredNinetyNineHoles",
                                999,
                                {"Cannot create 1000 new domains: the section has only 999 of its 999 domain ids left.",
                                 "Failed to generate a new section."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each island of one domain takes two domain ids, less the one the last
// counter holds.
std::string TooManyIslands(int islands, int domainIds)
{
    return "Cannot generate a plane section of " + std::to_string(islands) +
           " islands.\n\nEach island takes one domain id more than it has domains, so these would take " +
           std::to_string(domainIds) + " of the section's 999 domain ids. Generate fewer islands at once.";
}

struct SquaresCase {
    const char* name;
    int squares;
    bool generated;
    std::vector<std::string> boxes;
};

class SquaresTest : public SectionTest {
protected:
    static constexpr int kAcross = 32;

    // Squares of side 5 in cells of side 10, kAcross to a row, the rows
    // from y0 up.
    std::vector<int> DrawSquares(int squares, double y0 = 0.0)
    {
        std::vector<int> curves;
        for (int k = 0; k < squares; ++k) {
            const double x = 10.0 * (k % kAcross), y = y0 + 10.0 * (k / kAcross);
            for (const int id : DrawRectangle(x, y, x + 5.0, y + 5.0))
                curves.push_back(id);
        }
        return curves;
    }

    // The cell of the square a loop runs round, from its lower-left corner,
    // and the area the loop encloses (the shoelace sum, positive when it runs
    // counter-clockwise).
    static std::pair<int, double> CellAndArea(const T_SECTION_D& section, const T_LOOP_D& loop)
    {
        std::vector<LoopSegment> segments;
        EXPECT_TRUE(section.LoopSegments(loop, segments));
        double low[2] = {HUGE_VAL, HUGE_VAL};
        double area = 0.0;
        for (const LoopSegment& s : segments) {
            low[0] = std::min(low[0], s.from[0]);
            low[1] = std::min(low[1], s.from[1]);
            area += 0.5 * (s.from[0] * s.to[1] - s.to[0] * s.from[1]);
        }
        const int column = static_cast<int>(std::lround(low[0] / 10.0));
        const int row = static_cast<int>(std::lround(low[1] / 10.0));
        return {row * kAcross + column, area};
    }
};

class SeparateSquaresTest : public SquaresTest, public ::testing::WithParamInterface<SquaresCase> {};

TEST_P(SeparateSquaresTest, AreIslandsOfTheirOwnOrRefusedAtALimit)
{
    const int squares = GetParam().squares;
    const std::vector<int> curves = DrawSquares(squares);
    const FullState before = Capture();

    const int id = GeneratePlane(curves);

    EXPECT_EQ(user.BoxTexts(), GetParam().boxes);
    if (!GetParam().generated) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(Capture().records, before.records);
        // Only the first island's id is gone, as a failed build's is.
        EXPECT_EQ(model.m_nextSectionId, 2);
        return;
    }
    ASSERT_NE(id, 0);
    const T_SECTION_D& section = Section(id);
    // Each island copies its own 4 curves and points: counters of 5 each,
    // added up by the merge, which moves every island's ids above them.
    EXPECT_EQ(section.curves.size(), static_cast<size_t>(4 * squares));
    EXPECT_EQ(section.points.size(), static_cast<size_t>(4 * squares));
    EXPECT_EQ(section.nextCurveId, 5 * squares);
    EXPECT_EQ(section.nextPointId, 5 * squares);
    EXPECT_EQ(section.nextDomainId, 2 * squares);
    ASSERT_EQ(section.domains.size(), static_cast<size_t>(squares));
    std::set<int> cells;
    int expectedId = 1;
    for (const auto& [domainId, domain] : section.domains) {
        EXPECT_EQ(domainId, expectedId) << "the merge moves each island's domain 2 ids up";
        expectedId += 2;
        EXPECT_TRUE(domain->used) << domainId;
        ASSERT_EQ(domain->loopIds.size(), 1u) << domainId;
        const T_LOOP_D& loop = *section.FindLoop(domain->loopIds.front());
        EXPECT_EQ(loop.kind, LOOP_DOMAIN_OUTLINE) << domainId;
        const auto [cell, area] = CellAndArea(section, loop);
        EXPECT_NEAR(area, 25.0, 1e-9) << domainId;
        EXPECT_TRUE(cell >= 0 && cell < squares && cells.insert(cell).second) << "cell " << cell;
    }
    EXPECT_EQ(cells.size(), static_cast<size_t>(squares));
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SeparateSquaresTest,
    ::testing::Values(
        SquaresCase{"FiveHundredSquares",
                    500,
                    true,
                    {"Selected curves have generated the plane section composed of 500 island domains!"}},
        // Refused before the islands are claimed, in the islands drawn.
        SquaresCase{"FiveHundredAndOneSquares", 501, false, {TooManyIslands(501, 1001)}},
        SquaresCase{"SixHundredSquares", 600, false, {TooManyIslands(600, 1199)}},
        // Islands past the domain ids are counted without keeping a section
        // id each: the 1,000th still finds one.
        SquaresCase{"AThousandSquares", 1000, false, {TooManyIslands(1000, 1999)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The islands of a generation hold section ids only while it runs: the
// section kept takes one, however many islands it holds, so generation after
// generation of 400 squares, which would reach the project's 999 ids at the
// third, take the next id each.
TEST_F(SquaresTest, AGenerationTakesOneSectionIdForManyIslands)
{
    const int squares = 400;
    for (int generation = 1; generation <= 3; ++generation) {
        user.ClearRecords();
        ASSERT_EQ(GeneratePlane(DrawSquares(squares, 1000.0 * generation)), generation);
        EXPECT_EQ(user.BoxTexts(),
                  std::vector<std::string>{"Selected curves have generated the plane section composed of 400 island "
                                           "domains!"});
        EXPECT_EQ(model.m_sections.size(), static_cast<size_t>(generation));
        EXPECT_EQ(model.m_nextSectionId, generation + 1);
        EXPECT_EQ(Section(generation).domains.size(), static_cast<size_t>(squares));
    }
}

// Each island is handed its own square's four curves, never the squares
// left beside it, and the mean of the corners left, scaled to their box.
TEST_F(SquaresTest, AnIslandIsHandedItsOwnCurves)
{
    const int squares = 100;
    const std::vector<int> curves = DrawSquares(squares);
    CurvesLeftForIslands left(curves);
    std::set<int> taken;
    for (int island = 0; island < squares; ++island) {
        BoundingBox extent;
        ASSERT_TRUE(left.Check(model, extent)) << island;
        double sum[2] = {0.0, 0.0};
        int corners = 0;
        for (int k = 0; k < squares; ++k) {
            if (taken.contains(k))
                continue;
            const double x = 10.0 * (k % kAcross), y = 10.0 * (k / kAcross);
            sum[0] += 4.0 * x + 10.0;
            sum[1] += 4.0 * y + 10.0;
            corners += 4;
        }
        double centroid[2];
        const std::vector<int> own = left.NextIslandCurves(extent, centroid);
        for (int axis = 0; axis < 2; ++axis)
            EXPECT_NEAR(centroid[axis], (sum[axis] / corners - extent.low[axis]) / extent.Side(axis), 1e-12);
        ASSERT_EQ(own.size(), 4u) << island;
        const auto first = std::find(curves.begin(), curves.end(), own.front());
        ASSERT_NE(first, curves.end());
        const int square = static_cast<int>(first - curves.begin()) / 4;
        EXPECT_EQ(own, std::vector<int>(curves.begin() + 4 * square, curves.begin() + 4 * square + 4));
        EXPECT_TRUE(taken.insert(square).second) << "square " << square << " again";
        left.Take(own);
    }
    EXPECT_TRUE(left.Empty());
}

// A plate with a hole, built first as it lies farthest out, leaves the
// domain counter odd: the 499th square would take domain id 1,000 and leave
// a counter no project file holds.
TEST_F(SquaresTest, MergeKeepsItsDomainIdsWithinTheLimit)
{
    std::vector<int> curves = DrawSquares(499);
    for (const int id : DrawRectangle(1000, 1000, 1100, 1100))
        curves.push_back(id);
    for (const int id : DrawRectangle(1040, 1040, 1060, 1060))
        curves.push_back(id);
    const FullState before = Capture();

    EXPECT_EQ(GeneratePlane(curves), 0);

    // The plate takes three ids (two domains), each square two.
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{TooManyIslands(500, 3 + 2 * 499 - 1)});
    EXPECT_EQ(Capture().records, before.records);
}

}  // namespace
