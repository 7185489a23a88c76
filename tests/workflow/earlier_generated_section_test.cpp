// A project may hold a plane section that an earlier build generated from
// curves Generate refuses today. Calculate checks the section's curves as
// Generate does and refuses it with Generate's reason, at every level,
// before any change; no level meshes it now and another not.

#include <gtest/gtest.h>

#include "calc/PropsTestSupport.h"
#include "workflow/CalculationDriver.h"

namespace {

const std::string kLead =
    "Cannot calculate plane section [Notched]: its curves do not pass the check that Generate makes of them.\n\n";
const std::string kClose = "\n\n(Delete the section, keeping its curves, to mend them; then generate it again.)";

class EarlierGeneratedSectionTest : public PropsTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { EXPECT_TRUE(model.m_feNodes.empty()); }

    // A square whose notch, drawn in its one closed curve, comes down from
    // the top to touch the bottom side at (5, 0), between the bottom's two
    // points, as an earlier build generated it: the section is built with
    // the notch's tip at (5, 0.5), and then the tip lies on the bottom in
    // the drawn curve and in the section's own points alike, as the
    // project stored it. The tip is point 5.
    int NotchedSectionAsStored()
    {
        model.SetTolerance(0.001);
        AddSteel();
        const int curve = Draw({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0.5}, {4, 10}, {0, 10}, {0, 0}});
        const int id = GeneratePlane({curve}, "Notched");
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        T_SECTION_D& section = *model.FindSection(id);
        for (auto& [domainId, domain] : section.domains)
            domain->materialId = 1;
        for (auto& [pointId, point] : section.points) {
            if (point->xy[0] == 5.0 && point->xy[1] == 0.5)
                point->xy[1] = 0.0;
        }
        model.FindPoint(5)->xy[1] = 0.0;
        return id;
    }
};

TEST_P(EarlierGeneratedSectionTest, IsRefusedWithGeneratesReasonAtEveryLevel)
{
    const int id = NotchedSectionAsStored();
    const int undoTop = model.m_undoTopId;
    user.ClearRecords();

    CalculateProperties(document, {id}, GetParam(), 0.0, true, false);

    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{kLead +
                                       "Curve [1] touches curve [1] at point [5] (5, 0), between two points of curve "
                                       "[1].\n\nSplit curve [1] at that point, or draw the curves apart." +
                                       kClose});
    EXPECT_FALSE(Section(id).propertiesCalculated);
    EXPECT_EQ(model.m_undoTopId, undoTop);
    EXPECT_TRUE(model.m_feElements.empty());
    EXPECT_EQ(user.LastLine().find("calculated"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlierGeneratedSectionTest, ::testing::Range(1, 6));

// The same section with its notch's tip where Generate left it passes the
// check and is calculated.
TEST_F(PropsTest, SectionGeneratedTodayPassesTheCheckAtCalculate)
{
    model.SetTolerance(0.001);
    AddSteel();
    const int curve = Draw({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0.5}, {4, 10}, {0, 10}, {0, 0}});
    const int id = GeneratePlane({curve}, "Notched");
    ASSERT_NE(id, 0);
    for (auto& [domainId, domain] : model.FindSection(id)->domains)
        domain->materialId = 1;
    user.ClearRecords();
    CalculateProperties(document, {id}, 1, 0.0, true, false);
    EXPECT_TRUE(user.BoxTexts().empty()) << ::testing::PrintToString(user.BoxTexts());
    EXPECT_TRUE(Section(id).propertiesCalculated);
}

} // namespace
