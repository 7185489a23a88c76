// A straight side split by a point a hair off the line, its two pieces
// turning where they meet by half or twice the turn under which
// segments run straight on: every rule of the sizing that joins segments
// into sides takes the pieces as one side below that turn and as two above
// it, so that no rule judges a side drawn with a rounded point otherwise
// than the rest.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sections/SectionTestSupport.h"
#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"
#include "sizing/OutlineTips.h"
#include "sizing/SegmentedSection.h"
#include "sizing/WallLimbs.h"
#include "sizing/WallThickness.h"

namespace {

using Point = std::array<double, 2>;
using Outline = std::vector<Point>;

// A point 0.3 along the side from a to b, moved square to it, out of the
// material on the side's left, so that the side's two pieces, too unlike
// in length to be facets of an arc, turn by `turn` where they meet there.
Point KinkedPoint(const Point& a, const Point& b, double turn)
{
    constexpr double kAlong = 0.3;
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double length = std::hypot(dx, dy);
    const double off = std::tan(turn) * kAlong * (1.0 - kAlong) * length;
    return {a[0] + kAlong * dx + off * dy / length, a[1] + kAlong * dy - off * dx / length};
}

// An I 167.5 deep, flanges 43.2 x 13.9, web 15.6, the right face of its web
// split and bent by `turn` (0: split on the line).
constexpr double kDepth = 167.5, kWidth = 43.2, kFlange = 13.9, kWeb = 15.6;
constexpr double kLeftFace = (kWidth - kWeb) / 2.0, kRightFace = kLeftFace + kWeb;
constexpr Point kWebFaceFrom{kRightFace, kFlange}, kWebFaceTo{kRightFace, kDepth - kFlange};

Outline KinkedI(double turn)
{
    return {{0, 0},
            {kWidth, 0},
            {kWidth, kFlange},
            kWebFaceFrom,
            KinkedPoint(kWebFaceFrom, kWebFaceTo, turn),
            kWebFaceTo,
            {kWidth, kDepth - kFlange},
            {kWidth, kDepth},
            {0, kDepth},
            {0, kDepth - kFlange},
            {kLeftFace, kDepth - kFlange},
            {kLeftFace, kFlange},
            {0, kFlange}};
}

// A wedge 9 wide at its foot and 100 high standing on a block 100 square,
// its left side split and bent by `turn`: a slender point standing out of
// a re-entrant corner, and a tip of about 5 degrees.
constexpr Point kTip{50, 200}, kFoot{50, 100};

Outline KinkedWedgeOnABlock(double turn)
{
    return {kTip, KinkedPoint(kTip, kFoot, turn), kFoot, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {59, 100}};
}

// Each rule's answer: whether it took the bent side as one straight side.
class KinkedSides : public SectionTest {
public:
    bool CutJoinsTheTwoLinesIntoOneCurve(double turn)
    {
        SegmentedSection cut(Generated(KinkedI(turn)));
        return !CurvesBetween(cut.Section(), kWebFaceFrom, kWebFaceTo).empty();
    }

    bool CurveThroughThePointIsStraight(double turn)
    {
        model.SetTolerance(0.001);
        const Outline outline = KinkedI(turn);
        std::vector<int> curves = {Draw(Through({outline[3], outline[4], outline[5]}))};
        for (std::size_t i = 5; i != 3; i = (i + 1) % outline.size())
            curves.push_back(Draw(Through({outline[i], outline[(i + 1) % outline.size()]})));
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        const std::vector<int> face = CurvesBetween(Section(id), kWebFaceFrom, kWebFaceTo);
        EXPECT_EQ(face.size(), 1u);
        return face.size() == 1 && IsStraightCurve(Section(id), *Section(id).FindCurve(face.front()));
    }

    bool WebFaceIsOneLimbAsLongAsTheFace(double turn)
    {
        const T_SECTION_D& section = Generated(KinkedI(turn));
        const std::map<int, WallLimb> limbs = LimbsOfWalls(section, WallsOfCurves(section, kDepth / 4.0));
        const std::vector<int> lower = CurvesBetween(section, kWebFaceFrom, KinkedPoint(kWebFaceFrom, kWebFaceTo, turn));
        EXPECT_EQ(lower.size(), 1u);
        return lower.size() == 1 && limbs.count(lower.front()) != 0
               && std::fabs(limbs.at(lower.front()).length - (kWebFaceTo[1] - kWebFaceFrom[1])) < 1e-3;
    }

    bool WallsFindASlenderPointAlongTheWholeSide(double turn)
    {
        const T_SECTION_D& section = Generated(KinkedWedgeOnABlock(turn));
        const std::optional<SectionWalls> walls = SurveyWalls(section, 50.0, 0.0);
        EXPECT_TRUE(walls.has_value());
        bool point = false;
        for (const int curveId : CurvesBetween(section, kTip, KinkedPoint(kTip, kFoot, turn)))
            point = point || (walls && walls->slenderPoints.count(curveId) != 0);
        return point;
    }

    bool TipReachesAlongTheWholeSide(double turn)
    {
        const std::vector<OutlineTip> tips = TipsNarrowerThan(Generated(KinkedWedgeOnABlock(turn)), 0.1);
        EXPECT_EQ(tips.size(), 1u);
        return tips.size() == 1 && tips.front().reach > 0.99 * (kTip[1] - kFoot[1]);
    }

protected:
    static Polyline Through(const std::vector<Point>& points)
    {
        Polyline line;
        for (const Point& p : points)
            line.push_back({p[0], p[1]});
        return line;
    }

    // The outline drawn one line a side and generated.
    const T_SECTION_D& Generated(const Outline& outline)
    {
        model.SetTolerance(0.001);
        std::vector<int> curves;
        for (std::size_t i = 0; i < outline.size(); ++i)
            curves.push_back(Draw(Through({outline[i], outline[(i + 1) % outline.size()]})));
        const int id = GeneratePlane(curves);
        EXPECT_NE(id, 0) << ::testing::PrintToString(user.BoxTexts());
        return Section(id);
    }
};

struct Rule {
    const char* name;
    bool (KinkedSides::*takesOneSide)(double turn);
};

const Rule kRules[] = {
    {"the cut into sides", &KinkedSides::CutJoinsTheTwoLinesIntoOneCurve},
    {"a curve's shape", &KinkedSides::CurveThroughThePointIsStraight},
    {"the walls' limbs", &KinkedSides::WebFaceIsOneLimbAsLongAsTheFace},
    {"the walls' slender points", &KinkedSides::WallsFindASlenderPointAlongTheWholeSide},
    {"the tips", &KinkedSides::TipReachesAlongTheWholeSide},
};

struct KinkRow {
    std::size_t rule;
    double share;  // of the straight-on turn
};

class KinkedSideRules : public KinkedSides, public ::testing::WithParamInterface<KinkRow> {};

TEST_P(KinkedSideRules, AreOneSideBelowTheStraightOnTurnAndTwoAboveIt)
{
    const Rule& rule = kRules[GetParam().rule];
    const double share = GetParam().share;
    SCOPED_TRACE(rule.name);
    EXPECT_EQ((this->*rule.takesOneSide)(share * kStraightOnTurn), share < 1.0) << "at " << share << " of the turn";
}

std::vector<KinkRow> EveryRuleEitherSide()
{
    std::vector<KinkRow> rows;
    for (std::size_t rule = 0; rule < std::size(kRules); ++rule) {
        for (const double share : {0.5, 2.0})
            rows.push_back({rule, share});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, KinkedSideRules, ::testing::ValuesIn(EveryRuleEitherSide()),
                         [](const ::testing::TestParamInfo<KinkRow>& info) {
                             return "Rule" + std::to_string(info.param.rule)
                                    + (info.param.share < 1.0 ? "HalfTheTurn" : "TwiceTheTurn");
                         });

}  // namespace
