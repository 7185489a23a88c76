// Wall sides joined into limbs at the outward corners of the material.

#include "sizing/WallLimbs.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "model/Geometry.h"
#include "sizing/ArcFacets.h"
#include "sizing/OutlineFeatureLength.h"

namespace {

// Curves joined into sets, each known by one of its curves.
class CurveSets {
public:
    int RootOf(int curveId)
    {
        const auto found = parent_.find(curveId);
        if (found == parent_.end() || found->second == curveId)
            return curveId;
        return found->second = RootOf(found->second);
    }

    void Join(int a, int b) { parent_[RootOf(a)] = RootOf(b); }

private:
    std::map<int, int> parent_;
};

double Cross(const LoopSegment& in, const LoopSegment& out)
{
    return (in.to[0] - in.from[0]) * (out.to[1] - out.from[1]) - (in.to[1] - in.from[1]) * (out.to[0] - out.from[0]);
}

// Whether the boundary turns out of the material where `in` runs into `out`
// (or runs straight on), the material lying on the left when `materialLeft`.
bool BulgesOut(const LoopSegment& in, const LoopSegment& out, bool materialLeft)
{
    return (Cross(in, out) >= 0.0) == materialLeft;
}

// Whether the boundary runs on straight where `in` runs into `out`.
bool RunsStraight(const LoopSegment& in, const LoopSegment& out)
{
    const double before[2] = {in.to[0] - in.from[0], in.to[1] - in.from[1]};
    const double after[2] = {out.to[0] - out.from[0], out.to[1] - out.from[1]};
    return RunsStraightOn(before, after);
}

// The turn from `in` to `out`, in radians either way.
double TurnBetween(const LoopSegment& in, const LoopSegment& out)
{
    const double dot = (in.to[0] - in.from[0]) * (out.to[0] - out.from[0]) +
                       (in.to[1] - in.from[1]) * (out.to[1] - out.from[1]);
    return std::abs(std::atan2(Cross(in, out), dot));
}

// The curves ending where the boundary turns into the material, and among
// them those turning there by a corner's turn, not an arc's facet.
struct InwardCorners {
    std::set<int> all;
    std::set<int> sharp;
};

// Joins the wall curves of each used loop that meet at an outward corner or
// run straight on, and into one side those that run straight on; notes
// those that end at an inward corner, and those that turn out there.
void JoinAtOutwardCorners(const T_SECTION_D& section, const std::map<int, double>& walls, CurveSets& limbs,
                          CurveSets& sides, InwardCorners& atInwardCorners, std::set<int>& turningOut)
{
    for (const MaterialLoop& measured : MaterialLoopsOf(section)) {
        const std::vector<LoopSegment>& segments = measured.segments;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const LoopSegment& in = segments[(i + segments.size() - 1) % segments.size()];
            const LoopSegment& out = segments[i];
            const bool bulgesOut = BulgesOut(in, out, measured.materialLeft);
            if (bulgesOut && !RunsStraight(in, out))
                turningOut.insert({in.curveId, out.curveId});
            if (in.curveId == out.curveId)
                continue;
            // A side drawn in pieces is one side, whichever way its loop runs.
            if (RunsStraight(in, out)) {
                sides.Join(in.curveId, out.curveId);
                if (walls.count(in.curveId) != 0 && walls.count(out.curveId) != 0)
                    limbs.Join(in.curveId, out.curveId);
            } else if (!bulgesOut) {
                atInwardCorners.all.insert({in.curveId, out.curveId});
                if (IsCornerTurn(TurnBetween(in, out)))
                    atInwardCorners.sharp.insert({in.curveId, out.curveId});
            } else if (walls.count(in.curveId) != 0 && walls.count(out.curveId) != 0)
                limbs.Join(in.curveId, out.curveId);
        }
    }
}

double LengthOf(const T_SECTION_D& section, const T_SCURVE_D& curve)
{
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < curve.pointIds.size(); ++i) {
        const T_POINT_D* a = section.FindPoint(curve.pointIds[i]);
        const T_POINT_D* b = section.FindPoint(curve.pointIds[i + 1]);
        if (a && b)
            length += Distance(a->xy, b->xy);
    }
    return length;
}

}  // namespace

std::map<int, WallLimb> LimbsOfWalls(const T_SECTION_D& section, const std::map<int, double>& walls)
{
    CurveSets sets, sides;
    InwardCorners atInwardCorners;
    std::set<int> turningOut;
    JoinAtOutwardCorners(section, walls, sets, sides, atInwardCorners, turningOut);
    std::set<int> limbsTurningOut;
    for (const int curveId : turningOut)
        limbsTurningOut.insert(sets.RootOf(curveId));
    std::map<int, double> curveLengths, sideLengths;
    for (const auto& [curveId, thickness] : walls) {
        const T_SCURVE_D* curve = section.FindCurve(curveId);
        curveLengths[curveId] = curve ? LengthOf(section, *curve) : 0.0;
        sideLengths[sides.RootOf(curveId)] += curveLengths[curveId];
    }
    std::map<int, WallLimb> byRoot;
    double torsion = 0.0;
    for (const auto& [curveId, thickness] : walls) {
        const double length = curveLengths[curveId], sideLength = sideLengths[sides.RootOf(curveId)];
        WallLimb& limb = byRoot[sets.RootOf(curveId)];
        limb.length = std::max(limb.length, sideLength);
        const double sideTorsion = length * thickness * thickness * thickness / 6.0;
        limb.torsionShare += sideTorsion;
        limb.joined = limb.joined || atInwardCorners.all.count(curveId) != 0;
        if (atInwardCorners.sharp.count(curveId) != 0)
            limb.outstand = std::max(limb.outstand, sideLength);
        limb.betweenJoints = limb.joined && limbsTurningOut.count(sets.RootOf(curveId)) == 0;
        torsion += sideTorsion;
    }
    std::map<int, WallLimb> limbs;
    for (const auto& [curveId, thickness] : walls) {
        WallLimb limb = byRoot[sets.RootOf(curveId)];
        limb.torsionShare = torsion > 0.0 ? limb.torsionShare / torsion : 0.0;
        limbs.emplace(curveId, limb);
    }
    return limbs;
}
