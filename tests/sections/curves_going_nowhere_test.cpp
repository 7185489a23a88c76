// Curves that go nowhere, from a point to itself or through one point twice
// in a row (as a project file may hold them), are refused with the curve
// named, and the model is left as it was, its next-id counters included.

#include "SectionTestSupport.h"

namespace {

const std::string kPlaneLead = "Cannot generate a new plane section.\n\n";

struct NowhereCase {
    const char* name;
    std::vector<std::vector<int>> curves;  // point ids of curve 1, 2, ...
    std::string text;
};

// The model's next-id counters, in the order the project file holds them.
std::vector<int> NextIds(const CSectModel& model)
{
    return {model.m_nextSectionId, model.m_nextClosedLoopId, model.m_nextCurveId, model.m_nextPointId,
            model.m_nextMaterialId,  model.m_nextUcsId,        model.m_nextGroupId};
}

class CurvesGoingNowhereTest : public SectionTest, public ::testing::WithParamInterface<NowhereCase> {};

// Points 1 to 4 are the corners of a 200 x 100 rectangle, 5 to 7 a triangle
// inside it; the curves run through them as the case lists.
TEST_P(CurvesGoingNowhereTest, IsRefusedNamingTheCurveAndChangesNothing)
{
    const double places[7][2] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {50, 20}, {90, 20}, {70, 60}};
    for (const auto& [x, y] : places)
        AddPoint(x, y);
    std::vector<int> curveIds;
    for (const std::vector<int>& pointIds : GetParam().curves)
        curveIds.push_back(AddCurveThrough(pointIds));
    const FullState before = Capture();
    const std::vector<int> nextIdsBefore = NextIds(model);

    ExpectRefused(GeneratePlane(curveIds), before, GetParam().text);
    EXPECT_EQ(NextIds(model), nextIdsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurvesGoingNowhereTest,
    ::testing::Values(
        // No tolerance is small enough for it: the length rule must not ask
        // for one.
        NowhereCase{"LineFromAPointToItself", {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 5}},
                    kPlaneLead + "Curve [5] has no length."},
        NowhereCase{"ClosedOutlineNamingACornerTwice", {{1, 2, 3, 3, 4, 1}},
                    kPlaneLead + "Curve [1] names point [3] twice in a row."},
        NowhereCase{"ClosedOutlineNamingItsStartTwice", {{1, 1, 2, 3, 4, 1}},
                    kPlaneLead + "Curve [1] names point [1] twice in a row."},
        NowhereCase{"HoleNamingACornerTwice", {{1, 2, 3, 4, 1}, {5, 6, 7, 7, 5}},
                    kPlaneLead + "Curve [2] names point [7] twice in a row."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
