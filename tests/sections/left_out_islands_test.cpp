// Material drawn inside a hole is left out of the section it is generated
// with, and generation says so, naming the island's domain and curves; holes,
// parts of holes and holes in islands are not named.

#include "SectionTestSupport.h"

#include "sections/LeftOutIslands.h"

namespace {

class LeftOutIslandsTest;

struct LeftOutCase {
    const char* name;
    // Draws the curves to generate from, in id order from 1.
    void (*draw)(LeftOutIslandsTest&);
    std::vector<int> islands;
    std::vector<std::string> lines;
};

class LeftOutIslandsTest : public SectionTest, public ::testing::WithParamInterface<LeftOutCase> {
public:
    // Open to the drawings of the table.
    using SectionTest::DrawCircle;
    using SectionTest::DrawRectangle;
    using SectionTest::Draw;
};

// A square 100 holding a square hole 60; curves 1-4 and 5-8.
void SquareWithAHole(LeftOutIslandsTest& t)
{
    t.DrawRectangle(0, 0, 100, 100);
    t.DrawRectangle(20, 20, 80, 80);
}

const std::string kLead = "* Domain [3] of section [Section-P1], drawn inside a hole, is left out: a section holds "
                          "only what is joined to its outline. ";

TEST_P(LeftOutIslandsTest, AreNamedAtGenerate)
{
    GetParam().draw(*this);
    std::vector<int> curves;
    for (const auto& [id, curve] : model.m_curves)
        curves.push_back(id);

    const int id = GeneratePlane(curves);

    ASSERT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(user.BoxTexts().empty()) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_EQ(LeftOutIslands(Section(id)), GetParam().islands);
    EXPECT_EQ(user.lines, GetParam().lines);
    // The rule stays: only the domains that reach the outline are used.
    for (const int island : GetParam().islands)
        EXPECT_FALSE(Section(id).FindDomain(island)->used);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, LeftOutIslandsTest,
    ::testing::Values(
        LeftOutCase{"HoleAlone", SquareWithAHole, {}, {}},
        // Curves 9-12; the hole is domain 2, the island 3.
        LeftOutCase{"SquareIslandInAHole",
                    [](LeftOutIslandsTest& t) {
                        SquareWithAHole(t);
                        t.DrawRectangle(35, 35, 65, 65);
                    },
                    {3},
                    {kLead + "Generate it as a section of its own from curves [9:10:11:12] and what they enclose, "
                             "leaving them out of this one."}},
        // A round island (curve 9) with a round hole of its own (curve 10),
        // domain 4, which is a hole again.
        LeftOutCase{"IslandWithAHoleOfItsOwn",
                    [](LeftOutIslandsTest& t) {
                        SquareWithAHole(t);
                        t.DrawCircle(50, 50, 15, 16);
                        t.DrawCircle(50, 50, 5, 12);
                    },
                    {3},
                    {kLead + "Generate it as a section of its own from curve [9] and what it encloses, leaving "
                             "them out of this one."}},
        // The hole drawn as two halves split by a line from (50, 20) to
        // (50, 80): both halves are hole.
        LeftOutCase{"HoleSplitByALine",
                    [](LeftOutIslandsTest& t) {
                        t.DrawRectangle(0, 0, 100, 100);
                        t.Draw({{20, 20}, {50, 20}});
                        t.Draw({{50, 20}, {80, 20}});
                        t.Draw({{80, 20}, {80, 80}});
                        t.Draw({{80, 80}, {50, 80}});
                        t.Draw({{50, 80}, {20, 80}});
                        t.Draw({{20, 80}, {20, 20}});
                        t.Draw({{50, 20}, {50, 80}});
                    },
                    {},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
