// What is saved can be opened: the project reader refuses a coordinate or a
// width beyond the largest coordinate, so every command that produces
// coordinates refuses, before it changes anything, a result that lands just
// past it, and makes one that lands just short of it. Either way the project
// is then saved and opened again.
//
// Each case builds its drawing for a reach r and drives its command so that
// a point lands at r (for the unit change, a magnitude a thousand times
// smaller in metres lands at r in millimetres).

#include "TopologyTestSupport.h"
#include "io/ProjectFileBytes.h"
#include "model/CoordinateLimits.h"
#include "model/RecordBuilders.h"
#include "model/UnitSystem.h"

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

constexpr double kBound = kLargestCoordinate;
// Some five hundred units in the last place at the bound: past every
// rounding of the commands' arithmetic, small against the bound.
constexpr double kStep = 1e137;

const std::string kNotHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";
const std::string kWidthNotHeld = "Width is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";

class SavedProjectsOpen;

struct FarCase {
    const char* name;
    // Draws what the command works on; the command then lands a point at the reach.
    std::function<void(SavedProjectsOpen&, double reach)> draw;
    std::function<bool(SavedProjectsOpen&, double reach)> command;
    const std::string* refusal;
};

// Past: the result lands beyond the bound and is refused; short: within it, and made.
enum class Side { Past, Short };

void PrintTo(const FarCase& c, std::ostream* out)
{
    *out << c.name;
}

void PrintTo(Side side, std::ostream* out)
{
    *out << (side == Side::Past ? "past" : "short");
}

class SavedProjectsOpen : public TopologyTest,
                          public ::testing::WithParamInterface<std::tuple<FarCase, Side>> {
public:
    using TopologyTest::AddCurve;
    using TopologyTest::AddSection;
    using TopologyTest::model;
    using TopologyTest::UseUcs;
    using TopologyTest::user;

    // The drawing every case adds to: a free point made by a command, so
    // that the undo store holds an action a refusal must keep.
    SavedProjectsOpen() { EXPECT_TRUE(model.CreatePointByCoordinate(P(-1, -1).data())); }

    std::string ProjectBytes()
    {
        ProjectFileWriter file;
        model.WriteProjectContents(file);
        return file.Bytes();
    }

    // Reads the saved bytes into a project of its own, as File > Open does.
    void ExpectSavedProjectOpens()
    {
        ScriptedUserPorts reader;
        CSectModel opened;
        opened.m_reporter.SetPorts(reader.Ports());
        ProjectFileReader file(ProjectBytes(), "saved.klx");
        EXPECT_TRUE(opened.ReadProjectFile(file, true)) << ::testing::PrintToString(reader.BoxTexts());
        EXPECT_TRUE(reader.boxes.empty()) << ::testing::PrintToString(reader.BoxTexts());
        EXPECT_EQ(opened.m_points.size(), model.m_points.size());
    }
};

// Lines from the origin up the y-axis, and down from (0, -20): curve 1 holds
// point 2 at the origin; both point and curve commands move the origin to
// (r, 0).
void TwoLines(SavedProjectsOpen& t, double)
{
    t.AddCurve({{0, 0}, {0, 10}});
    t.AddCurve({{0, -20}, {0, -30}});
}

// Curve 1 of TwoLines as a plane section.
void SectionOfALine(SavedProjectsOpen& t, double reach)
{
    TwoLines(t, reach);
    t.AddSection(SECTION_PLANE, {1});
}

bool UnitsToMillimetres(SavedProjectsOpen& t, double)
{
    t.user.QueueAnswers({true});
    return t.model.ChangeUnitSystem(LENGTH_MM, t.model.m_forceUnit, false);
}

// A work UCS with its origin at (x, 0), UCS 1 of the project.
void WorkUcsAt(SavedProjectsOpen& t, double x)
{
    t.UseUcs(x, 0, 0);
    t.model.m_nextUcsId = 2;
}

// Drawn in metres, a thousand times closer to the origin than the reach.
void MetresBefore(SavedProjectsOpen& t)
{
    t.model.m_lengthUnit = LENGTH_M;
}

const std::vector<int> kOrigin = {2};
const std::vector<int> kCurve1 = {1};
const std::vector<int> kSection1 = {1};

const FarCase kCases[] = {
    {"CreatePoint", TwoLines, [](auto& t, double r) { return t.model.CreatePointByCoordinate(P(r, 0).data()); },
     &kNotHeld},
    {"CreateLine", TwoLines,
     [](auto& t, double r) { return t.model.CreateLine(P(0, 0).data(), P(0, -r).data(), ALIGN_CENTER, 0); },
     &kNotHeld},
    {"CreateCircle", TwoLines,
     [](auto& t, double r) { return t.model.CreateCircle(P(0, 0).data(), r, ALIGN_CENTER, 0, 0); }, &kNotHeld},
    {"ShortestPathBase", TwoLines,
     [](auto& t, double r) {
         return t.model.CreateShortestPathLines(kCurve1, P(r, 5).data(), false, ALIGN_CENTER, 0);
     },
     &kNotHeld},
    {"TranslatePoints", TwoLines, [](auto& t, double r) { return t.model.TranslatePoints(kOrigin, r, 0); },
     &kNotHeld},
    // Two copies half the reach apart.
    {"CopyPointsByTranslation", TwoLines,
     [](auto& t, double r) { return t.model.CopyPointsByTranslation(kOrigin, r / 2, 0, 2, false, ALIGN_CENTER, 0); },
     &kNotHeld},
    // Half a turn about (r/2, 0) and the mirror line x = r/2 send the origin to (r, 0).
    {"RotatePoints", TwoLines, [](auto& t, double r) { return t.model.RotatePoints(kOrigin, P(r / 2, 0).data(), 180); },
     &kNotHeld},
    {"CopyPointsByRotation", TwoLines,
     [](auto& t, double r) {
         return t.model.CopyPointsByRotation(kOrigin, P(r / 2, 0).data(), 180, 1, false, ALIGN_CENTER, 0);
     },
     &kNotHeld},
    {"MirrorPoints", TwoLines,
     [](auto& t, double r) { return t.model.MirrorPoints(kOrigin, P(r / 2, 0).data(), P(r / 2, 1).data()); },
     &kNotHeld},
    {"CopyPointsByMirroring", TwoLines,
     [](auto& t, double r) {
         return t.model.CopyPointsByMirroring(kOrigin, P(r / 2, 0).data(), P(r / 2, 1).data(), false, ALIGN_CENTER,
                                              0);
     },
     &kNotHeld},
    {"TranslateCurves", TwoLines, [](auto& t, double r) { return t.model.TranslateCurves(kCurve1, r, 0); },
     &kNotHeld},
    {"CopyCurvesByTranslation", TwoLines,
     [](auto& t, double r) { return t.model.CopyCurvesByTranslation(kCurve1, r / 2, 0, 2, false, ALIGN_CENTER, 0); },
     &kNotHeld},
    {"RotateCurves", TwoLines, [](auto& t, double r) { return t.model.RotateCurves(kCurve1, P(r / 2, 0).data(), 180); },
     &kNotHeld},
    {"CopyCurvesByRotation", TwoLines,
     [](auto& t, double r) {
         return t.model.CopyCurvesByRotation(kCurve1, P(r / 2, 0).data(), 180, 1, false, ALIGN_CENTER, 0);
     },
     &kNotHeld},
    {"MirrorCurves", TwoLines,
     [](auto& t, double r) { return t.model.MirrorCurves(kCurve1, P(r / 2, 0).data(), P(r / 2, 1).data()); },
     &kNotHeld},
    {"CopyCurvesByMirroring", TwoLines,
     [](auto& t, double r) {
         return t.model.CopyCurvesByMirroring(kCurve1, P(r / 2, 0).data(), P(r / 2, 1).data(), false, ALIGN_CENTER,
                                              0);
     },
     &kNotHeld},
    // The line from (-1, 0) to (1, 0) scaled about its midpoint.
    {"ScaleLine", [](auto& t, double) { t.AddCurve({{-1, 0}, {1, 0}}); },
     [](auto& t, double r) { return t.model.ScaleLines(kCurve1, r); }, &kNotHeld},
    // The line from (0, 2h) through (r/2, h) meets the base's line y = 0 at
    // (r, 0); h keeps it from running nearly parallel to the base.
    {"ExtendCurve",
     [](auto& t, double r) {
         const double h = 1e-6 * r;
         t.AddCurve({{0, 0}, {1, 0}});
         t.AddCurve({{0, 2 * h}, {r / 2, h}});
     },
     [](auto& t, double) { return t.model.ExtendCurves(1, {2}, false); }, &kNotHeld},
    // A band about the line y = 3/4 of the bound, as wide as twice the line's
    // distance to r, has its upper side at r.
    {"ConvertCurveWidth",
     [](auto& t, double r) {
         const double y = 0.75 * kBound;
         t.AddCurve({{0, y}, {10, y}});
         t.model.FindCurve(1)->width = 2 * (r - y);
     },
     [](auto& t, double) { return t.model.ConvertCurveWidths(kCurve1, true, true, false); }, &kNotHeld},
    {"UcsOrigin", TwoLines,
     [](auto& t, double r) {
         return t.model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "", P(r, 0).data(), 0, P(0, 0).data(), P(0, 0).data());
     },
     &kNotHeld},
    {"UcsAxisPoints", TwoLines,
     [](auto& t, double r) {
         return t.model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "", P(0, 0).data(), 0, P(0, 0).data(), P(0, r).data());
     },
     &kNotHeld},
    {"PointTypedInAFarWorkUcs",
     [](auto& t, double r) {
         TwoLines(t, r);
         WorkUcsAt(t, r / 2);
     },
     [](auto& t, double r) { return t.model.CreatePointByCoordinate(P(r / 2, 0).data()); }, &kNotHeld},
    {"TranslateSection", SectionOfALine,
     [](auto& t, double r) { return t.model.TranslateSections(&kSection1, r, 0); }, &kNotHeld},
    {"RotateSection", SectionOfALine,
     [](auto& t, double r) { return t.model.RotateSections(kSection1, P(r / 2, 0).data(), 180); }, &kNotHeld},
    // Two plane sections of extent s × s fill a matrix of 2 rows of 1 column
    // whose cells are 1.05 s square, centred on the origin: the upper
    // section's centre lies at 0.525 s and its top at 1.025 s.
    {"ArrangeSections",
     [](auto& t, double r) {
         const double s = r / 1.025;
         t.AddSection(SECTION_PLANE, {t.AddCurve({{0, 0}, {s, s}})});
         t.AddSection(SECTION_PLANE, {t.AddCurve({{0, 0}, {s, s}})});
     },
     [](auto& t, double) { return t.model.ArrangeSections({1, 2}, 0, 0, 0, true); }, &kNotHeld},
    // The merged point at a typed position, for the chosen points and for
    // each group within the snowball tolerance.
    {"EqualizeAtCoordinate", TwoLines,
     [](auto& t, double r) { return t.model.EqualizePoints({2, 4}, true, P(r, 0).data(), false, true); },
     &kNotHeld},
    {"EqualizeInToleranceAtCoordinate",
     [](auto& t, double r) {
         TwoLines(t, r);
         t.AddCurve({{1, 0}, {1, 10}});
     },
     [](auto& t, double r) {
         return t.model.EqualizePointsInTolerance({2, 6}, 2, true, P(r, 0).data(), true, true);
     },
     &kNotHeld},
    // What the unit change scales: points, sections' own points, UCS
    // positions and curve widths.
    {"UnitChangePoint",
     [](auto& t, double r) {
         MetresBefore(t);
         t.AddCurve({{0, 0}, {r / 1000, 0}});
     },
     UnitsToMillimetres, &kNotHeld},
    {"UnitChangeSectionPoint",
     [](auto& t, double r) {
         MetresBefore(t);
         SectionOfALine(t, r);
         t.model.FindSection(1)->points[1] = MakePoint(1, 0, -r / 1000);
     },
     UnitsToMillimetres, &kNotHeld},
    {"UnitChangeUcsOrigin",
     [](auto& t, double r) {
         MetresBefore(t);
         WorkUcsAt(t, r / 1000);
     },
     UnitsToMillimetres, &kNotHeld},
    {"UnitChangeCurveWidth",
     [](auto& t, double r) {
         MetresBefore(t);
         t.AddCurve({{0, 0}, {0, 10}});
         t.model.FindCurve(1)->width = r / 1000;
     },
     UnitsToMillimetres, &kWidthNotHeld},
};

TEST_P(SavedProjectsOpen, ResultsPastTheLargestCoordinateAreRefusedAndTheProjectOpens)
{
    const auto& [c, side] = GetParam();
    const double reach = side == Side::Past ? kBound + kStep : kBound - kStep;
    c.draw(*this, reach);
    user.ClearRecords();
    const std::string before = ProjectBytes();
    const int undoTop = model.m_undoTopId;
    ASSERT_FALSE(model.IsUndoEmpty());

    const bool made = c.command(*this, reach);
    if (side == Side::Past) {
        EXPECT_FALSE(made);
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{*c.refusal});
        EXPECT_TRUE(ProjectBytes() == before) << "the project changed";
        EXPECT_EQ(model.m_undoTopId, undoTop);
        EXPECT_FALSE(model.IsUndoEmpty());
    } else {
        EXPECT_TRUE(made) << ::testing::PrintToString(user.BoxTexts());
        EXPECT_TRUE(ProjectBytes() != before) << "the command changed nothing";
    }
    ExpectSavedProjectOpens();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<FarCase, Side>>& info)
{
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == Side::Past ? "_Past" : "_Short");
}

INSTANTIATE_TEST_SUITE_P(EveryCommandProducingCoordinates, SavedProjectsOpen,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(Side::Past, Side::Short)),
                         CaseName);

} // namespace
