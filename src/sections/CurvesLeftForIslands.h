#pragma once
// The curves of a plane section's selection that no island holds yet. Section
// > Generate builds island after island from them; each island is built from
// the curves that may belong to it only, found through trees of the curves'
// boxes and of their points, so that the work of an island grows with its own
// curves and not with those left.
//
// An island is traced from the point farthest from the mean of every point
// left, in coordinates scaled by the box of every curve left; the island holds
// the curves joined to that point and those inside the outline they make, all
// within the box their joined curves span. So the curves that may belong to
// the island are those joined to the point through curves whose boxes touch,
// and those whose boxes meet the box of all these: a superset that the island
// build narrows as it always did, dropping what lies outside its outer loop.

#include <memory>
#include <vector>

#include "model/BoundingBox.h"
#include "sections/PlaneSectionChecks.h"

class CSectModel;
class CurveBoxIndex;

class CurvesLeftForIslands {
public:
    explicit CurvesLeftForIslands(std::vector<int> curveIds);
    ~CurvesLeftForIslands();
    CurvesLeftForIslands(const CurvesLeftForIslands&) = delete;
    CurvesLeftForIslands& operator=(const CurvesLeftForIslands&) = delete;

    bool Empty() const { return left_ == 0; }

    // The curves left in selection order for islands built with the merge of
    // straight lines, which reads and rewrites them; each such island copies
    // all of them. Not kept once Check has filed the curves.
    std::vector<int>& List();

    // CheckPlaneSectionCurves on the curves left: the whole check the first
    // time, after which the curves are filed; then, where the whole check
    // tells that a part passes the pairs, the extent and the connections
    // from the files. The box around the curves left comes back in extent.
    bool Check(const CSectModel& model, BoundingBox& extent);

    // After Check: the curves the next island may hold, in selection order,
    // and the mean of the distinct points left, scaled to the extent as the
    // island's points are.
    std::vector<int> NextIslandCurves(const BoundingBox& extent, double centroid[2]) const;

    // The island holds these curves: they are left no more. Once no curve is
    // left, the files are released.
    void Take(const std::vector<int>& curveIds);

private:
    std::vector<int> list_;
    size_t left_ = 0;
    CheckedPlaneCurves checked_;
    std::unique_ptr<CurveBoxIndex> index_;
};
