// The bar of a calculation: one for each plane section, that never moves back
// across the section's stages, also where a level's poor mesh gives way to a
// finer one, and the texts beside it that name each stage and the key that
// stops it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/MeshQualityCheck.h"
#include "calc/PropsTestSupport.h"
#include "model/ProgressRun.h"
#include "workflow/CalculationDriver.h"

namespace {

const std::string kStopsWithEscape = "\u2026 (Esc to stop)";

class CalculationProgressTest : public PropsTest {
protected:
    void SetUp() override { AddSteel(); }

    int Square(double x0, const std::string& name)
    {
        const int id = GeneratePlane(DrawRectangle(x0, 0, x0 + 100, 100), name);
        SetDomainMaterials(id, 1);
        return id;
    }

    // The positions shown, in order, and how many bars began and ended.
    std::vector<int> Positions() const
    {
        std::vector<int> positions;
        for (const std::string& call : user.progressCalls) {
            if (call.rfind("set ", 0) == 0)
                positions.push_back(std::stoi(call.substr(4)));
        }
        return positions;
    }
    int Calls(const std::string& kind) const
    {
        return static_cast<int>(std::count_if(user.progressCalls.begin(), user.progressCalls.end(),
                                              [&kind](const std::string& call) { return call.rfind(kind, 0) == 0; }));
    }

    static constexpr int kLevel = 3;
};

// Level 3's mesh of a square 100 has elements longer than 10, which the check
// is made to refuse: the finer levels follow until one passes. The meshing
// and the check of every level tried, the ordering and the property
// calculation show on one bar that only moves on.
TEST_F(CalculationProgressTest, TheBarNeverFallsAcrossALevelThatGivesWay)
{
    const int id = Square(0, "Square");
    model.m_workLimits.longestSoundEdge = 10.0;
    user.ClearRecords();
    CalculateProperties(document, {id}, kLevel, 0.0, true, false);
    ASSERT_TRUE(Section(id).propertiesCalculated) << ::testing::PrintToString(user.BoxTexts());

    // The level the mesh was made at, from the line that says it.
    const std::string gaveWay = "* The mesh of section [Square] at level 3 was poor; it is meshed at level ";
    const auto line = std::find_if(user.lines.begin(), user.lines.end(),
                                   [&gaveWay](const std::string& text) { return text.rfind(gaveWay, 0) == 0; });
    ASSERT_NE(line, user.lines.end()) << ::testing::PrintToString(user.lines);
    const int meshedLevel = std::stoi(line->substr(gaveWay.size()));
    ASSERT_GT(meshedLevel, kLevel);

    EXPECT_EQ(Calls("begin"), 1);
    EXPECT_EQ(user.progressCalls.front(), "begin " + std::to_string(ProgressRun::kRange));
    EXPECT_EQ(user.progressCalls.back(), "end");
    const std::vector<int> positions = Positions();
    ASSERT_GT(positions.size(), 10u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << ::testing::PrintToString(positions);
    EXPECT_LE(positions.back(), ProgressRun::kRange);

    std::vector<std::string> stages;
    for (int level = kLevel; level <= meshedLevel; ++level) {
        stages.push_back("Meshing" + kStopsWithEscape);
        stages.push_back("Checking the mesh" + kStopsWithEscape);
    }
    stages.push_back("Ordering the mesh" + kStopsWithEscape);
    stages.push_back("Calculating properties" + kStopsWithEscape);
    EXPECT_EQ(user.progressTexts, stages);
}

// Each plane section of a run has a bar of its own, from the start.
TEST_F(CalculationProgressTest, EachSectionHasItsOwnBarThatOnlyMovesOn)
{
    const std::vector<int> ids = {Square(0, "First"), Square(200, "Second")};
    user.ClearRecords();
    CalculateProperties(document, ids, kLevel, 0.0, true, false);
    ASSERT_EQ(user.LastLine(), "The properties of 2 sections are calculated.");
    EXPECT_EQ(Calls("begin"), 2);
    EXPECT_EQ(Calls("end"), 2);
    std::vector<int> bar;
    for (const std::string& call : user.progressCalls) {
        if (call == "end") {
            EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << ::testing::PrintToString(bar);
            bar.clear();
        } else if (call.rfind("set ", 0) == 0) {
            bar.push_back(std::stoi(call.substr(4)));
        }
    }
}

}  // namespace
