// Seeded drawings of squares, each beside or inside others, nested up to
// three deep: every square becomes one domain that holds its own outline
// and the holes of the squares directly inside it, as a look at every pair
// of squares finds; the squares that reach no outline are not used, and
// those an even number of squares in are the islands said to be left out.

#include "SectionTestSupport.h"

#include "sections/LeftOutIslands.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

struct Square {
    double x0;
    double y0;
    double side;
};

struct NestingCase {
    const char* name;
    unsigned seed;
    int islands;  // squares side by side at the top
    int cellsAcross;  // each square's inside is split into this many cells a side
    double chance;  // that a cell holds a square
};

// Squares inside `outer`, one in some of its cells, each inset by a tenth of
// its cell, and so on down to `depth` more levels.
void AddInside(const Square& outer, int depth, const NestingCase& drawing, std::mt19937& random,
               std::vector<Square>& squares)
{
    std::bernoulli_distribution holds(drawing.chance);
    const double cell = outer.side / drawing.cellsAcross;
    for (int i = 0; depth > 0 && i < drawing.cellsAcross; ++i) {
        for (int j = 0; j < drawing.cellsAcross; ++j) {
            if (!holds(random))
                continue;
            const Square inner{outer.x0 + i * cell + 0.1 * cell, outer.y0 + j * cell + 0.1 * cell, 0.8 * cell};
            squares.push_back(inner);
            AddInside(inner, depth - 1, drawing, random, squares);
        }
    }
}

std::vector<Square> SeededSquares(const NestingCase& drawing)
{
    std::mt19937 random(drawing.seed);
    std::vector<Square> squares;
    for (int k = 0; k < drawing.islands; ++k) {
        const Square top{1000.0 * k, 0.0, 810.0};
        squares.push_back(top);
        AddInside(top, 3, drawing, random, squares);
    }
    return squares;
}

bool Encloses(const Square& outer, const Square& inner)
{
    return &outer != &inner && outer.x0 < inner.x0 && outer.y0 < inner.y0 &&
           inner.x0 + inner.side < outer.x0 + outer.side && inner.y0 + inner.side < outer.y0 + outer.side;
}

// By a look at every pair: each square's nearest enclosing square (-1 at the
// top), the smallest of those enclosing it.
std::vector<int> BruteForceParents(const std::vector<Square>& squares)
{
    std::vector<int> parents(squares.size(), -1);
    for (size_t k = 0; k < squares.size(); ++k) {
        for (size_t other = 0; other < squares.size(); ++other) {
            if (Encloses(squares[other], squares[k]) &&
                (parents[k] < 0 || squares[other].side < squares[static_cast<size_t>(parents[k])].side))
                parents[k] = static_cast<int>(other);
        }
    }
    return parents;
}

// The square whose corners the loop runs round; -1 when none.
int SquareOfLoop(const T_SECTION_D& section, int loopId, const std::vector<Square>& squares)
{
    std::vector<LoopSegment> segments;
    if (!section.LoopSegments(*section.FindLoop(loopId), segments))
        return -1;
    double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const LoopSegment& s : segments) {
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min({low[axis], s.from[axis], s.to[axis]});
            high[axis] = std::max({high[axis], s.from[axis], s.to[axis]});
        }
    }
    for (size_t k = 0; k < squares.size(); ++k) {
        const Square& q = squares[k];
        if (std::fabs(low[0] - q.x0) < 1e-9 && std::fabs(low[1] - q.y0) < 1e-9 &&
            std::fabs(high[0] - q.x0 - q.side) < 1e-9 && std::fabs(high[1] - q.y0 - q.side) < 1e-9)
            return static_cast<int>(k);
    }
    return -1;
}

class SquareNestingTest : public SectionTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(SquareNestingTest, DomainsHoldTheSquaresDirectlyInside)
{
    model.SetTolerance(0.01);
    const std::vector<Square> squares = SeededSquares(GetParam());
    std::vector<int> curves;
    for (const Square& q : squares) {
        for (const int id : DrawRectangle(q.x0, q.y0, q.x0 + q.side, q.y0 + q.side))
            curves.push_back(id);
    }
    const std::vector<int> parents = BruteForceParents(squares);
    std::vector<int> depths(squares.size(), 0);
    for (size_t k = 0; k < squares.size(); ++k) {
        for (int up = parents[k]; up >= 0; up = parents[static_cast<size_t>(up)])
            ++depths[k];
    }

    const int id = GeneratePlane(curves);

    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    const T_SECTION_D& section = Section(id);
    std::vector<int> domainOfSquare(squares.size(), 0);
    std::vector<int> expectedIslands;
    for (const auto& [domainId, domain] : section.domains) {
        const int own = SquareOfLoop(section, domain->loopIds.front(), squares);
        ASSERT_GE(own, 0) << "domain " << domainId;
        EXPECT_EQ(domainOfSquare[static_cast<size_t>(own)], 0) << "square " << own << " has two domains";
        domainOfSquare[static_cast<size_t>(own)] = domainId;
        std::set<int> holes, children;
        for (size_t k = 1; k < domain->loopIds.size(); ++k) {
            EXPECT_EQ(section.FindLoop(domain->loopIds[k])->kind, LOOP_HOLE_OUTLINE);
            holes.insert(SquareOfLoop(section, domain->loopIds[k], squares));
        }
        for (size_t k = 0; k < squares.size(); ++k) {
            if (parents[k] == own)
                children.insert(static_cast<int>(k));
        }
        EXPECT_EQ(holes, children) << "square " << own;
        const int depth = depths[static_cast<size_t>(own)];
        EXPECT_EQ(domain->used, depth == 0) << "square " << own;
        if (depth > 0 && depth % 2 == 0)
            expectedIslands.push_back(domainId);
    }
    EXPECT_EQ(std::count(domainOfSquare.begin(), domainOfSquare.end(), 0), 0);
    EXPECT_EQ(LeftOutIslands(section), expectedIslands);
    EXPECT_EQ(user.lines.size(), expectedIslands.size());
}

INSTANTIATE_TEST_SUITE_P(
    SeededSquares, SquareNestingTest,
    ::testing::Values(NestingCase{"OneIslandSparse", 93, 1, 3, 0.4}, NestingCase{"OneIslandDense", 7, 1, 2, 0.8},
                      NestingCase{"ThreeIslands", 11, 3, 3, 0.35}, NestingCase{"FourIslandsDense", 23, 4, 2, 0.7},
                      NestingCase{"ManyBesideFewInside", 5, 2, 4, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
